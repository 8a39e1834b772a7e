#pragma once
#include <initializer_list>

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

// Presses the keys (X key names such as "Alt_L" or "F4") one after the other while holding the
// earlier ones, then lets them go in the opposite order: a chord typed on the window.
bool typeChord(SDL_Window* window, std::initializer_list<const char*> keys);

} // namespace x11input
