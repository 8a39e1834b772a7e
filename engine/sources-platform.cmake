set(ENGINE_PLATFORM_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/src/platform/CCApplication.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/platform/CCFileUtils.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/platform/CCTime.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/platform/DurableFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/platform/CCUserDefault.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/platform/SimpleAudioEngine.cpp
)
