#include "X11Window.h"

#include <SDL.h>

#if __has_include(<X11/Xlib.h>)
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "X11Handles.h"
#define FT_X11_WINDOW 1
#endif

namespace cocos2d {

#if defined(FT_X11_WINDOW) && defined(SDL_VIDEO_DRIVER_X11)

namespace {

// The window named by a WINDOW property of owner, or None.
Window windowProperty(Display* display, Window owner, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window found = None;
    if (XGetWindowProperty(display, owner, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
            Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data)
        found = *reinterpret_cast<Window*>(data);
    if (data)
        XFree(data);
    return found;
}

} // namespace

bool x11Handles(SDL_Window* window, Display*& display, Window& xwindow)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return display != nullptr;
}

bool x11WindowManagerRuns(SDL_Window* window, bool& runs)
{
    Display* display = nullptr;
    Window xwindow = 0;
    if (!x11Handles(window, display, xwindow))
        return false;
    // The manager names a window of its own on the root, and that window names itself again: a
    // manager that died leaves the first and not the second.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Window child = windowProperty(display, DefaultRootWindow(display), check);
    runs = child != None && windowProperty(display, child, check) == child;
    return true;
}

bool x11WindowSize(SDL_Window* window, int& width, int& height)
{
    Display* display = nullptr;
    Window xwindow = 0;
    if (!x11Handles(window, display, xwindow))
        return false;
    XSync(display, False);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, xwindow, &attributes))
        return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

#else

bool x11WindowManagerRuns(SDL_Window*, bool&) { return false; }
bool x11WindowSize(SDL_Window*, int&, int&) { return false; }

#endif

} // namespace cocos2d
