ft_add_test_suite(screens_tests
    ${CMAKE_CURRENT_LIST_DIR}/TopLayerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StartLayerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RankLayerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UpdateLayerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HubScreensPicturesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LevelLayerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SubLevelLayerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RoleLayerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SelectionScreenshotsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BattleScreenshotsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenKitTest.cpp
)
# The battle pictures need a won battle: the battle driver's self-playing hero wins it; the
# pictures measure their floating messages with the contrast meter.
target_link_libraries(screens_tests PRIVATE battledriver_lib contrast_meter)
