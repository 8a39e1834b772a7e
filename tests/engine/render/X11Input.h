#pragma once
#include <initializer_list>
#include <memory>

struct SDL_Window;

// Plays a window manager and a mouse on a real X11 window: focus changes and clicks that the X
// server delivers to the window the way a desktop does. Each is false when the window is not an
// X11 one.
namespace x11input {

// Moves the keyboard focus off the window (to the root window) and waits for the server.
bool focusElsewhere(SDL_Window* window);
// Gives the window the focus and, right behind it, a left click at (x, y) in window pixels: what
// a click-to-focus window manager does with the click on a window in the background.
bool focusAndClick(SDL_Window* window, int x, int y);

// A left click at (x, y) in window pixels and nothing else: what the X server delivers when no
// window manager runs, which gives no window the focus.
bool click(SDL_Window* window, int x, int y);
// The size the X server gives the window (what is on screen), whatever SDL believes.
bool realSize(SDL_Window* window, int& width, int& height);
// Whether the window has the keyboard focus, by the X server's account.
bool hasFocus(SDL_Window* window);
// Where the window's top-left pixel is on the screen.
bool screenPosition(SDL_Window* window, int& x, int& y);

// Presses the keys (X key names such as "Alt_L" or "F4") one after the other while holding the
// earlier ones, then lets them go in the opposite order: a chord typed on the window.
bool typeChord(SDL_Window* window, std::initializer_list<const char*> keys);

// Plays a window manager that draws no frame but tells how large its frame would be: it names
// itself on the root window, gives the desktop's work area, answers a window's request for its frame
// extents (if it tells them), and shows a window with the frame's corner where the window asked to
// be, as a manager that puts a frame around it does. It runs on a connection and thread of its own
// until stopped, and takes what it said away again.
class FakeWindowManager {
public:
    struct Area {
        int x, y, width, height;
    };
    struct Sides {
        int left, right, top, bottom;
    };
    FakeWindowManager();
    ~FakeWindowManager();
    // tellsFrame false: a manager that says nothing of its frame.
    bool start(const Area& workArea, const Sides& frame, bool tellsFrame);
    void stop();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace x11input
