#pragma once
// What only the X server can say about a window SDL made. Each is false when the window is not an
// X11 one (another video driver, or a build without the X11 headers).
struct SDL_Window;

namespace cocos2d {

// Whether a window manager runs on the window's screen (one that follows the desktop's standard
// announces itself on the root window). Without one, nothing acts on a request for fullscreen.
bool x11WindowManagerRuns(SDL_Window* window, bool& runs);
// The window's size on screen, which SDL may misreport after a request nobody acted on.
bool x11WindowSize(SDL_Window* window, int& width, int& height);

} // namespace cocos2d
