#include "X11Input.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "X11Handles.h"
#include "X11Window.h"

namespace x11input {

namespace {

XEvent buttonEvent(Display* display, Window xwindow, int type, int x, int y)
{
    XEvent event{};
    XButtonEvent& button = event.xbutton;
    button.type = type;
    button.display = display;
    button.window = xwindow;
    button.root = DefaultRootWindow(display);
    button.subwindow = None;
    button.time = CurrentTime;
    button.x = x;
    button.y = y;
    Window child = None;
    XTranslateCoordinates(display, xwindow, button.root, x, y, &button.x_root, &button.y_root, &child);
    button.state = type == ButtonRelease ? Button1Mask : 0;
    button.button = Button1;
    button.same_screen = True;
    return event;
}

} // namespace

bool focusElsewhere(SDL_Window* window)
{
    Display* display = nullptr;
    Window xwindow = None;
    if (!cocos2d::x11Handles(window, display, xwindow))
        return false;
    XSetInputFocus(display, DefaultRootWindow(display), RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    return true;
}

bool click(SDL_Window* window, int x, int y)
{
    Display* display = nullptr;
    Window xwindow = None;
    if (!cocos2d::x11Handles(window, display, xwindow))
        return false;
    XEvent press = buttonEvent(display, xwindow, ButtonPress, x, y);
    XEvent release = buttonEvent(display, xwindow, ButtonRelease, x, y);
    XSendEvent(display, xwindow, False, ButtonPressMask, &press);
    XSendEvent(display, xwindow, False, ButtonReleaseMask, &release);
    XSync(display, False);
    return true;
}

bool focusAndClick(SDL_Window* window, int x, int y)
{
    Display* display = nullptr;
    Window xwindow = None;
    if (!cocos2d::x11Handles(window, display, xwindow))
        return false;
    XSetInputFocus(display, xwindow, RevertToParent, CurrentTime);
    return click(window, x, y);
}

bool realSize(SDL_Window* window, int& width, int& height) { return cocos2d::x11WindowSize(window, width, height); }

bool hasFocus(SDL_Window* window)
{
    Display* display = nullptr;
    Window xwindow = None;
    if (!cocos2d::x11Handles(window, display, xwindow))
        return false;
    Window focused = None;
    int revert = 0;
    XGetInputFocus(display, &focused, &revert);
    return focused == xwindow;
}

} // namespace x11input
