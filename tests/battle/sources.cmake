ft_add_test_suite(battle_tests
    ${CMAKE_CURRENT_LIST_DIR}/BattleSceneRenderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BattlefieldTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BattleTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ControlsTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DuelTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameBgLayerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameFrontLayerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameLayerAnimationCacheTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameLayerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GBox1Test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GEnemyTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GPlayerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InputLayerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GWeaponTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PPActorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PPAnimationDataTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PPAnimationTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SneakyButtonTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SneakyJoystickTest.cpp
)
# The rendered battle frames are kept here for a human to look at.
target_compile_definitions(battle_tests PRIVATE FT_BATTLE_RENDER_DIR="${CMAKE_CURRENT_BINARY_DIR}/battle-renders")

# The animation reader's libFuzzer target. libFuzzer needs clang; when the main build uses another
# compiler the target is built by clang++ on the side (only the reader is compiled into it, so no
# runtime of the main build is mixed in). CTest runs it briefly on a seed corpus; for a long run:
#   <build>/tests/fuzz/ppanimation_fuzz -max_total_time=600 <corpus dir> <build>/tests/ppanimation_fuzz_seeds.d
set(FT_FUZZ_SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/PPAnimationFuzz.cpp ${CMAKE_SOURCE_DIR}/Classes/battle/PPAnimationData.cpp)
set(FT_FUZZ_FLAGS -std=c++17 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
set(FT_FUZZ_EXE ${CMAKE_CURRENT_BINARY_DIR}/fuzz/ppanimation_fuzz)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(FT_FUZZ_CLANGXX ${CMAKE_CXX_COMPILER})
else()
    find_program(FT_FUZZ_CLANGXX NAMES clang++)
endif()
set(FT_FUZZ_WORKS FALSE)
# A second build of the same sources (the Release run of scripts/run-tests.sh) skips it.
option(FT_BUILD_FUZZER "Build and run the animation reader's libFuzzer target" ON)
if(FT_FUZZ_CLANGXX AND FT_BUILD_FUZZER)
    # Some clang installs lack the libFuzzer runtime; try it once before promising a target.
    set(_probe ${CMAKE_CURRENT_BINARY_DIR}/fuzz_probe.cpp)
    file(WRITE ${_probe} "#include <cstddef>\n#include <cstdint>\nextern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
    execute_process(COMMAND ${FT_FUZZ_CLANGXX} -fsanitize=fuzzer ${_probe} -o ${CMAKE_CURRENT_BINARY_DIR}/fuzz_probe
                    RESULT_VARIABLE _probe_result OUTPUT_QUIET ERROR_QUIET)
    if(_probe_result EQUAL 0)
        set(FT_FUZZ_WORKS TRUE)
    endif()
endif()

if(FT_FUZZ_WORKS)
    add_custom_command(OUTPUT ${FT_FUZZ_EXE}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/fuzz
        COMMAND ${FT_FUZZ_CLANGXX} ${FT_FUZZ_FLAGS} -I${CMAKE_SOURCE_DIR}/Classes/battle ${FT_FUZZ_SOURCES} -o ${FT_FUZZ_EXE}
        DEPENDS ${FT_FUZZ_SOURCES} ${CMAKE_SOURCE_DIR}/Classes/battle/PPAnimationData.h
        COMMENT "Building the animation reader fuzz target with clang")
    add_custom_target(ppanimation_fuzz ALL DEPENDS ${FT_FUZZ_EXE})

    add_executable(ppanimation_fuzz_seeds ${CMAKE_CURRENT_LIST_DIR}/fuzz/WriteFuzzSeeds.cpp)
    ft_target_setup(ppanimation_fuzz_seeds)
    set(_seeds ${CMAKE_CURRENT_BINARY_DIR}/ppanimation_fuzz_seeds.d)
    set(_corpus ${CMAKE_CURRENT_BINARY_DIR}/ppanimation_fuzz_corpus)
    add_test(NAME battle.PPAnimationFuzzSeeds
        COMMAND ${CMAKE_COMMAND} -E make_directory ${_seeds} ${_corpus})
    add_test(NAME battle.PPAnimationFuzzSeedsWrite COMMAND ppanimation_fuzz_seeds ${_seeds})
    set_tests_properties(battle.PPAnimationFuzzSeeds PROPERTIES FIXTURES_SETUP fuzz_dirs)
    set_tests_properties(battle.PPAnimationFuzzSeedsWrite PROPERTIES FIXTURES_SETUP fuzz_seeds FIXTURES_REQUIRED fuzz_dirs)
    # Also from the kept seeds and the game's own animation files (tests/support/FuzzTargets.cmake).
    add_test(NAME battle.PPAnimationFuzz
        COMMAND ${FT_FUZZ_EXE} -max_total_time=4 -timeout=10 -seed=1 -rss_limit_mb=1024 ${_corpus} ${_seeds}
                ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/ppanimation_fuzz ${CMAKE_CURRENT_BINARY_DIR}/fuzz_seeds/ppanimation_fuzz)
    set_tests_properties(battle.PPAnimationFuzz PROPERTIES FIXTURES_REQUIRED "fuzz_seeds;fuzz_resource_seeds" TIMEOUT 120)
else()
    message(STATUS "clang++ with libFuzzer not found: the animation reader is fuzzed only by battle_tests' random-buffer test")
endif()
