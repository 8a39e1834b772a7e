set(GAME_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/GameHelpers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SceneManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AppDelegate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlayerInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameSave.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpriteNumber.cpp
)
