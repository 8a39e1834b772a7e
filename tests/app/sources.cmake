ft_add_test_suite(app_tests
    ${CMAKE_CURRENT_LIST_DIR}/AppOptionsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameStartTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ADCommonTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JewelNumberTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnalyticsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LaunchServicesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KeyboardControlsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WholeRoadTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShellFailureTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ContrastCommandLineTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveFailureTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProcessLifeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OneLinePerProblemTest.cpp
)
# The whole-road test lets the battle driver's self-playing hero fight.
target_link_libraries(app_tests PRIVATE battledriver_lib)
# The end-to-end tests run the shipped executables and the contrast report as a user would.
add_dependencies(app_tests fivetigers battledriver contrast)
target_compile_definitions(app_tests PRIVATE FT_GAME_EXECUTABLE="$<TARGET_FILE:fivetigers>"
    FT_DRIVER_EXECUTABLE="$<TARGET_FILE:battledriver>"
    FT_CONTRAST_EXECUTABLE="$<TARGET_FILE:contrast>"
    FT_LSAN_SUPPRESSIONS="${CMAKE_SOURCE_DIR}/tests/support/lsan-suppressions.txt")
include(${CMAKE_SOURCE_DIR}/tests/support/FuzzTargets.cmake)
