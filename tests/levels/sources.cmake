ft_add_test_suite(levels_tests
    ${CMAKE_CURRENT_LIST_DIR}/LevelContentTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameBgLayerLoadTest.cpp
)
