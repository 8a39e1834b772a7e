ft_add_test_suite(engine_platform_tests
    ${CMAKE_CURRENT_LIST_DIR}/PlatformTestHelpers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CCApplicationTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CCFileUtilsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CCTimeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CCUserDefaultTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MixerAudioTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RegularFileReadTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SimpleAudioEngineTest.cpp
)
# The mixer test drives the SDL-facing class directly.
target_include_directories(engine_platform_tests PRIVATE ${CMAKE_SOURCE_DIR}/engine/sdl)
