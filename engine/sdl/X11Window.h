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

// What a window manager puts around a window: its title bar and borders, in pixels.
struct X11FrameExtents {
    int left = 0, right = 0, top = 0, bottom = 0;
};
// The frame the window manager will put around the window, asked before the window is shown (as the
// desktop's standard lets a window ask). False when nobody says: no window manager, one that does
// not answer such a request, or no answer within half a second.
bool x11FrameExtents(SDL_Window* window, X11FrameExtents& extents);

} // namespace cocos2d
