set(ENGINE_SDL_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sdl/ImageCodec.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl/FontResolver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl/TextRenderer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl/SdlRenderBackend.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl/CCEGLView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl/MixerAudio.cpp
)
