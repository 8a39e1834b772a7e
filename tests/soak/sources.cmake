# Whole battles played by the battle driver in the test build, so every battle runs under the
# sanitizers (LeakSanitizer included): the strong team must win each one, the game must log no
# error, and playing the same battle again and again on the reused battle layer must not grow the
# heap. One sub-level of each level fits the CI budget; all 70 are a manual run (see the README).
set(FT_SOAK_ENV "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
add_test(NAME soak.StrongTeamWinsTheLastSubLevelOfEachLevel
    COMMAND battledriver --strong --levels 1-7 --sub 10 --hero 1 --seed 1)
add_test(NAME soak.RepeatedBattlesKeepTheHeapFlat
    COMMAND battledriver --strong --level 2 --sub 3 --hero 2 --repeat 12 --max-heap-growth 10 --seed 2)
set_tests_properties(soak.StrongTeamWinsTheLastSubLevelOfEachLevel soak.RepeatedBattlesKeepTheHeapFlat
    PROPERTIES ENVIRONMENT "${FT_SOAK_ENV}" TIMEOUT 900 LABELS soak)
