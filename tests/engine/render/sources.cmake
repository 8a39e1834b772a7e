# The X11 window tests focus and click the window as a window manager would, and fake what a
# desktop says about itself (SDL's X11 headers come with SDL's development package). Their helpers
# are in the list before the suite is made, so that they count in its even unity units; last, so
# that Xlib's macros reach no other test file of their unit.
find_package(X11)
set(_render_x11_sources)
if(X11_FOUND)
    set(_render_x11_sources ${CMAKE_CURRENT_LIST_DIR}/X11Input.cpp)
endif()
ft_add_test_suite(engine_render_tests
    ${CMAKE_CURRENT_LIST_DIR}/RenderTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CCImageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageCodecTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CCTextureCacheTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CCSpriteTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CCSpriteFrameCacheTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CCLabelTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CCProgressTimerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CCEGLViewTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RendererChoiceTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SoftwareRenderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UrlOpenerTest.cpp
    ${_render_x11_sources}
)
# The software-rendering test reads the backend's cache figures; the codec test reads its fuzz seed.
target_include_directories(engine_render_tests PRIVATE ${CMAKE_SOURCE_DIR}/engine/sdl ${CMAKE_SOURCE_DIR}/engine/src/render)
target_compile_definitions(engine_render_tests PRIVATE FT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
if(X11_FOUND)
    target_link_libraries(engine_render_tests PRIVATE X11::X11)
    target_compile_definitions(engine_render_tests PRIVATE FT_TEST_X11=1)
endif()
# Fullscreen, letterboxing in both renderers and the focusing click need a real X server: a
# virtual one, when xvfb-run is installed.
find_program(FT_XVFB_RUN xvfb-run)
if(FT_XVFB_RUN)
    # So does the renderer choice, in a process of its own so that no other test's GL driver is
    # loaded; one at a time, as two xvfb-run -a started together can pick the same display number.
    # -noreset: each test closes its display, and a server resetting after its last client has gone
    # refuses the next test's connection now and then.
    foreach(_x11 "X11Window;*CCEGLViewX11*" "RendererChoice;RendererChoiceOnX11Test.*")
        list(GET _x11 0 _name)
        list(GET _x11 1 _filter)
        add_test(NAME render.${_name}UnderXvfb
            COMMAND ${FT_XVFB_RUN} -a -s "-screen 0 1280x800x24 -noreset" $<TARGET_FILE:engine_render_tests>
                    --gtest_filter=${_filter})
        set_tests_properties(render.${_name}UnderXvfb PROPERTIES
            ENVIRONMENT "SDL_VIDEODRIVER=x11;SDL_AUDIODRIVER=dummy;FT_REQUIRE_X11=1;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/support/lsan-suppressions.txt"
            TIMEOUT 120 RESOURCE_LOCK xvfb)
        # One at a time: started last, they ended the run on one core.
        ft_test_cost(render.${_name}UnderXvfb 5 _cost)
        set_tests_properties(render.${_name}UnderXvfb PROPERTIES COST ${_cost})
    endforeach()
endif()
