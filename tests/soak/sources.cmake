# Whole battles played by the battle driver in the test build, so every battle runs under the
# sanitizers (LeakSanitizer included): the strong team must win each one, the game must log no
# error, and playing the same battle again and again on the reused battle layer must not grow the
# heap. All 70 sub-levels take under three minutes on one core under the sanitizers, so CI plays
# them all; one test per level, so that the levels run side by side and a failure names its level.
# Every battle they play is also in the golden table (golden-traces.txt) and must play exactly as it
# says, as must the table's battles with a partner and those the starting team loses.
set(FT_SOAK_ENV "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
set(FT_GOLDEN --golden ${CMAKE_CURRENT_LIST_DIR}/golden-traces.txt)
set(FT_SOAK_TESTS)
foreach(level RANGE 1 7)
    add_test(NAME soak.StrongTeamWinsEverySubLevelOfLevel${level}
        COMMAND battledriver --strong --level ${level} --sub 1-10 --hero 1 --seed 1 ${FT_GOLDEN})
    list(APPEND FT_SOAK_TESTS soak.StrongTeamWinsEverySubLevelOfLevel${level})
endforeach()
add_test(NAME soak.GoldenBattlesWithAPartner
    COMMAND battledriver --strong --level 1-7 --sub 5 --hero 4 --partner 5 --seed 11 ${FT_GOLDEN})
add_test(NAME soak.GoldenBattlesOfTheStartingTeamWithAPartner
    COMMAND battledriver --level 1-7 --sub 10 --hero 2 --partner 4 --seed 9 ${FT_GOLDEN})
add_test(NAME soak.GoldenBattlesOfTheStartingTeamAlone
    COMMAND battledriver --level 2-7 --sub 1 --hero 3 --seed 2 ${FT_GOLDEN})
list(APPEND FT_SOAK_TESTS soak.GoldenBattlesWithAPartner soak.GoldenBattlesOfTheStartingTeamWithAPartner
    soak.GoldenBattlesOfTheStartingTeamAlone)
add_test(NAME soak.RepeatedBattlesKeepTheHeapFlat
    COMMAND battledriver --strong --level 2 --sub 3 --hero 2 --repeat 12 --max-heap-growth 10 --seed 2)
list(APPEND FT_SOAK_TESTS soak.RepeatedBattlesKeepTheHeapFlat)
set_tests_properties(${FT_SOAK_TESTS} PROPERTIES ENVIRONMENT "${FT_SOAK_ENV}" TIMEOUT 900 LABELS soak)
foreach(_soak IN LISTS FT_SOAK_TESTS)
    ft_test_cost(${_soak} 10 _cost)
    set_tests_properties(${_soak} PROPERTIES COST ${_cost})
endforeach()

# The driver's self-playing hero and its repeats.
ft_add_test_suite(soak_tests ${CMAKE_CURRENT_LIST_DIR}/BattleDriverTest.cpp)
target_link_libraries(soak_tests PRIVATE battledriver_lib)
