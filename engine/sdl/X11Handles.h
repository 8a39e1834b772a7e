#pragma once
// The X server's handles of a window SDL made, for the code that talks to the X server directly.
// Only for builds with the X11 headers.
#include <X11/Xlib.h>

struct SDL_Window;

namespace cocos2d {

// The display and window behind an SDL window; false when it is not an X11 one.
bool x11Handles(SDL_Window* window, Display*& display, Window& xwindow);

} // namespace cocos2d
