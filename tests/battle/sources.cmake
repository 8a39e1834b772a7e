ft_add_test_suite(battle_tests
    ${CMAKE_CURRENT_LIST_DIR}/BattleSceneRenderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BattlefieldTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BattleLaneTest.cpp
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
# The resize test reads the software renderer's count of the copies it made.
target_include_directories(battle_tests PRIVATE ${CMAKE_SOURCE_DIR}/engine/sdl ${CMAKE_SOURCE_DIR}/engine/src/render)
