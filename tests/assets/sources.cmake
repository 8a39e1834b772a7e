ft_add_test_suite(assets_tests
    ${CMAKE_CURRENT_LIST_DIR}/ManifestTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimationDataTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimationFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ArtReadabilityTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ResourceToolsTest.cpp
)
target_link_libraries(assets_tests PRIVATE assetgen_manifest assetgen_record contrast_meter)
target_compile_definitions(assets_tests PRIVATE FT_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    FT_ASSETGEN_CHECK_EXECUTABLE="$<TARGET_FILE:assetgen_check>")
add_dependencies(assets_tests assetgen_check)
# The generator is built only where this build generates its resources.
if(TARGET assetgen)
    target_compile_definitions(assets_tests PRIVATE FT_ASSETGEN_EXECUTABLE="$<TARGET_FILE:assetgen>")
endif()

# The resource step as the build runs it, on a scratch project whose generator writes two files,
# under Ninja and Unix Makefiles (those installed) with parallel builds: a file deleted or replaced
# in its output is generated again, and a build with nothing changed generates nothing.
add_test(NAME assets.ResourcesStepRegenerates
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DCHECKER=$<TARGET_FILE:assetgen_check>
        -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/resources-step-scratch
        -P ${CMAKE_CURRENT_LIST_DIR}/ResourcesStepTest.cmake)
# About ten builds under each generator, a Makefile build's being mostly CMake's own processes: some
# 5 s of one core, so CTest starts it among the long tests rather than last.
set_tests_properties(assets.ResourcesStepRegenerates PROPERTIES COST 6)
