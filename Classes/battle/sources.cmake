# The battle: its world, rules and HUD here; the actors, their animation and the on-screen controls
# in subfolders of their own.
set(GAME_BATTLE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BattleArt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BattleHud.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BattlePanels.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BattleWorld.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameLayer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameBgLayer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameBgLayerLoad.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameFrontLayer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/actors/ActorTypes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/actors/CombatRules.cpp
    ${CMAKE_CURRENT_LIST_DIR}/actors/GBox1.cpp
    ${CMAKE_CURRENT_LIST_DIR}/actors/GEffect.cpp
    ${CMAKE_CURRENT_LIST_DIR}/actors/GEnemy.cpp
    ${CMAKE_CURRENT_LIST_DIR}/actors/GPlayer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/actors/GWeapon.cpp
    ${CMAKE_CURRENT_LIST_DIR}/animation/PPActor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/animation/PPAnimation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/animation/PPAnimationData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/controls/InputLayer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/controls/SneakyButton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/controls/SneakyButtonSkinnedBase.cpp
    ${CMAKE_CURRENT_LIST_DIR}/controls/SneakyJoystick.cpp
    ${CMAKE_CURRENT_LIST_DIR}/controls/SneakyJoystickSkinnedBase.cpp
)
