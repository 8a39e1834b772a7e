#include "X11Window.h"

#include <SDL.h>

#if __has_include(<X11/Xlib.h>)
#include <SDL_syswm.h>
#include <algorithm>
#include <chrono>
#include <poll.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "X11Handles.h"
#define FT_X11_WINDOW 1
#endif

namespace cocos2d {

#if defined(FT_X11_WINDOW) && defined(SDL_VIDEO_DRIVER_X11)

namespace {

// Reads a property of owner made of 32-bit items of the given type and hands them to use (Xlib
// gives such items as longs). False when owner has no such property or use refuses it.
template <typename Use>
bool withProperty(Display* display, Window owner, const char* name, Atom type, long maxItems, Use use)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(display, name, False);
    const bool used = XGetWindowProperty(display, owner, property, 0, maxItems, False, type, &actualType, &format,
                                         &count, &after, &data) == Success &&
                      actualType == type && format == 32 && data &&
                      use(reinterpret_cast<const unsigned long*>(data), count);
    if (data)
        XFree(data);
    return used;
}

// The window named by a WINDOW property of owner, or None.
Window windowProperty(Display* display, Window owner, const char* name)
{
    Window found = None;
    withProperty(display, owner, name, XA_WINDOW, 1, [&](const unsigned long* items, unsigned long count) {
        found = count == 1 ? items[0] : None;
        return true;
    });
    return found;
}

// The four sides of the window's _NET_FRAME_EXTENTS, if it has a sensible one.
bool frameExtentsProperty(Display* display, Window xwindow, X11FrameExtents& extents)
{
    return withProperty(
        display, xwindow, "_NET_FRAME_EXTENTS", XA_CARDINAL, 4, [&](const unsigned long* sides, unsigned long count) {
            constexpr unsigned long kLargest = 4096; // more is no frame but a broken property
            if (count != 4 || std::any_of(sides, sides + 4, [](unsigned long side) { return side > kLargest; }))
                return false;
            extents = {static_cast<int>(sides[0]), static_cast<int>(sides[1]), static_cast<int>(sides[2]),
                       static_cast<int>(sides[3])};
            return true;
        });
}

// Whether the running window manager lists the feature among those it supports.
bool managerSupports(Display* display, const char* feature)
{
    const Atom wanted = XInternAtom(display, feature, False);
    return withProperty(display, DefaultRootWindow(display), "_NET_SUPPORTED", XA_ATOM, 4096,
                        [&](const unsigned long* atoms, unsigned long count) {
                            return std::find(atoms, atoms + count, wanted) != atoms + count;
                        });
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
    const char* const check = "_NET_SUPPORTING_WM_CHECK";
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

bool x11FrameExtents(SDL_Window* window, X11FrameExtents& extents)
{
    Display* display = nullptr;
    Window xwindow = 0;
    bool runs = false;
    if (!x11Handles(window, display, xwindow) || !x11WindowManagerRuns(window, runs) || !runs)
        return false;
    if (frameExtentsProperty(display, xwindow, extents))
        return true;
    if (!managerSupports(display, "_NET_REQUEST_FRAME_EXTENTS"))
        return false;
    XEvent ask{};
    ask.xclient.type = ClientMessage;
    ask.xclient.window = xwindow;
    ask.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    ask.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &ask);
    XFlush(display);
    // A manager that lists the request answers it at once, even on a busy desktop; one that has not
    // within half a second never will, and the window opens as if it had said nothing. Each look
    // at the property is a round trip that queues whatever else the server sent for SDL; between
    // looks, the wait ends as soon as the server sends more (the property's change among it).
    using Clock = std::chrono::steady_clock;
    const Clock::time_point giveUp = Clock::now() + std::chrono::milliseconds(500);
    for (;;) {
        if (frameExtentsProperty(display, xwindow, extents))
            return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        ::poll(&connection, 1, static_cast<int>(std::min<long long>(left, 10)));
    }
}

#else

bool x11WindowManagerRuns(SDL_Window*, bool&) { return false; }
bool x11WindowSize(SDL_Window*, int&, int&) { return false; }
bool x11FrameExtents(SDL_Window*, X11FrameExtents&) { return false; }

#endif

} // namespace cocos2d
