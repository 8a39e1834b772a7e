ft_add_test_suite(screens_tests
    ${CMAKE_CURRENT_LIST_DIR}/TopLayerTest.cpp
)
