ft_add_test_suite(engine_render_tests
    ${CMAKE_CURRENT_LIST_DIR}/RenderTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CCImageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CCTextureCacheTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CCSpriteTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CCSpriteFrameCacheTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CCLabelTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CCProgressTimerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CCEGLViewTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SoftwareRenderTest.cpp
)
# The software-rendering test reads the backend's cache figures.
target_include_directories(engine_render_tests PRIVATE ${CMAKE_SOURCE_DIR}/engine/platform)
