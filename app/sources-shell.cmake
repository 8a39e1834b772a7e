set(APP_SHELL_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AppOptions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameRunner.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KeyboardControls.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StartupChecks.cpp
)
