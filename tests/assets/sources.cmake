ft_add_test_suite(assets_tests
    ${CMAKE_CURRENT_LIST_DIR}/ManifestTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimationDataTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimationFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ArtReadabilityTest.cpp
)
target_link_libraries(assets_tests PRIVATE assetgen_manifest contrast_meter)
target_compile_definitions(assets_tests PRIVATE FT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
