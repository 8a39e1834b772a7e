/*
 * Drives an SDL window through its X11 window and reads back what the X server says of it; most
 * helpers get the Display and Window from x11Handles and return false when that fails. Clicks and
 * key chords are XEvents sent with XSendEvent and followed by XSync, so the server has handled
 * them before the call returns. FakeWindowManager opens a connection of its own, selects
 * substructure redirect on the root and sets its EWMH properties there. Its thread then answers
 * configure, map and frame-extent requests until stop joins it, deletes those root properties and
 * closes the connection.
 */
#include "X11Input.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <atomic>
#include <poll.h>
#include <thread>
#include <vector>

#include "X11Handles.h"
#include "X11Window.h"

namespace x11input {

namespace {

// What a button or key event sent to the window says of where it comes from, at (x, y) in it.
template <typename Input>
void aimAt(Input& input, Display* display, Window xwindow, int type, int x, int y)
{
    // Works for both XButtonEvent and XKeyEvent because they name these fields alike. The root
    // coordinates come from the server translating (x, y): a window whose corner is at (100, 50)
    // on screen turns (10, 20) into (110, 70).
    input.type = type;
    input.display = display;
    input.window = xwindow;
    input.root = DefaultRootWindow(display);
    input.subwindow = None;
    input.time = CurrentTime;
    input.x = x;
    input.y = y;
    Window child = None;
    XTranslateCoordinates(display, xwindow, input.root, x, y, &input.x_root, &input.y_root, &child);
    input.same_screen = True;
}

XEvent buttonEvent(Display* display, Window xwindow, int type, int x, int y)
{
    XEvent event{};
    aimAt(event.xbutton, display, xwindow, type, x, y);
    // X reports the buttons held just before the event, so the press carries no button and the
    // release carries Button1Mask.
    event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
    event.xbutton.button = Button1;
    return event;
}

XEvent keyEvent(Display* display, Window xwindow, int type, KeyCode code, unsigned int state)
{
    XEvent event{};
    aimAt(event.xkey, display, xwindow, type, 1, 1);
    event.xkey.state = state;
    event.xkey.keycode = code;
    return event;
}

// The modifier bits a key sets while it is held (Mod1Mask for Alt), or none.
unsigned int modifierOf(Display* display, KeyCode code)
{
    // The map has eight rows, Shift, Lock, Control and Mod1 to Mod5, of max_keypermod keycodes
    // each, and row n stands for bit 1 << n: a key in row 3 gives 8, which is Mod1Mask. A key in
    // several rows gets all their bits; a null map gives 0.
    XModifierKeymap* map = XGetModifierMapping(display);
    unsigned int mask = 0;
    for (int modifier = 0; modifier < 8 && map; ++modifier) {
        for (int i = 0; i < map->max_keypermod; ++i) {
            if (map->modifiermap[modifier * map->max_keypermod + i] == code)
                mask |= 1u << modifier;
        }
    }
    if (map)
        XFreeModifiermap(map);
    return mask;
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

bool screenPosition(SDL_Window* window, int& x, int& y)
{
    Display* display = nullptr;
    Window xwindow = None;
    if (!cocos2d::x11Handles(window, display, xwindow))
        return false;
    XSync(display, False);
    Window child = None;
    // Translating the window's (0, 0) to the root gives its top-left pixel on screen; the result
    // is false when the two are on different screens.
    return XTranslateCoordinates(display, xwindow, DefaultRootWindow(display), 0, 0, &x, &y, &child);
}

bool typeChord(SDL_Window* window, std::initializer_list<const char*> keys)
{
    Display* display = nullptr;
    Window xwindow = None;
    if (!cocos2d::x11Handles(window, display, xwindow))
        return false;
    // All names are resolved before any key is sent, so an unknown name (keycode 0) returns false
    // with nothing pressed.
    std::vector<KeyCode> codes;
    for (const char* name : keys) {
        const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(name));
        if (code == 0)
            return false;
        codes.push_back(code);
    }
    // Each event carries the modifiers held before it. For Alt_L then F4: Alt's press has state 0
    // and F4's press Mod1Mask; F4's release still has Mod1Mask, and Alt's release has it too,
    // because its own bit is added back after held drops it.
    unsigned int held = 0;
    for (KeyCode code : codes) {
        XEvent press = keyEvent(display, xwindow, KeyPress, code, held);
        XSendEvent(display, xwindow, False, KeyPressMask, &press);
        held |= modifierOf(display, code);
    }
    for (auto it = codes.rbegin(); it != codes.rend(); ++it) {
        held &= ~modifierOf(display, *it);
        XEvent release = keyEvent(display, xwindow, KeyRelease, *it, held | modifierOf(display, *it));
        XSendEvent(display, xwindow, False, KeyReleaseMask, &release);
    }
    XSync(display, False);
    return true;
}

// Shared by the owner and the manager thread: every field but stopping is set before the thread
// starts and only read by it, and the owner touches the display again only after the join.
struct FakeWindowManager::State {
    Display* display = nullptr;
    Window check = None;
    Sides frame{};
    bool tellsFrame = false;
    std::atomic<bool> stopping{false};
    std::thread thread;

    Atom atom(const char* name) const { return XInternAtom(display, name, False); }
    void tellFrame(Window window) const
    {
        // Left, right, top, bottom is the order _NET_FRAME_EXTENTS uses; format-32 data goes to
        // Xlib as an array of long.
        const long sides[4] = {frame.left, frame.right, frame.top, frame.bottom};
        XChangeProperty(display, window, atom("_NET_FRAME_EXTENTS"), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(sides), 4);
    }
    void handle(XEvent& event) const
    {
        switch (event.type) {
        case ClientMessage:
            // A manager that does not tell its frame ignores the request, so the window gets no
            // extents.
            if (tellsFrame && event.xclient.message_type == atom("_NET_REQUEST_FRAME_EXTENTS"))
                tellFrame(event.xclient.window);
            break;
        case ConfigureRequest: {
            // Grants the request as asked: value_mask limits the change to the fields the client
            // set, and detail carries its stack mode.
            const XConfigureRequestEvent& asked = event.xconfigurerequest;
            XWindowChanges changes{};
            changes.x = asked.x;
            changes.y = asked.y;
            changes.width = asked.width;
            changes.height = asked.height;
            changes.border_width = asked.border_width;
            changes.sibling = asked.above;
            changes.stack_mode = asked.detail;
            XConfigureWindow(display, asked.window, static_cast<unsigned int>(asked.value_mask), &changes);
            break;
        }
        case MapRequest: {
            // The frame's corner goes where the window asked to be; the window sits inside it.
            const Window window = event.xmaprequest.window;
            XWindowAttributes at{};
            XGetWindowAttributes(display, window, &at);
            // Asked at (100, 50) with a frame of left 4 and top 24, the window lands at (104, 74);
            // the extents are written before the map, so the client finds them once it is shown.
            XMoveWindow(display, window, at.x + frame.left, at.y + frame.top);
            if (tellsFrame)
                tellFrame(window);
            XMapWindow(display, window);
            break;
        }
        default: break;
        }
        XFlush(display);
    }
    void run()
    {
        // Drains the queued events, then waits at most 5 ms on the socket, which bounds how long
        // stop waits for the flag to be seen.
        while (!stopping) {
            while (XPending(display)) {
                XEvent event{};
                XNextEvent(display, &event);
                handle(event);
            }
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            ::poll(&connection, 1, 5);
        }
    }
};

FakeWindowManager::FakeWindowManager() = default;

FakeWindowManager::~FakeWindowManager() { stop(); }

bool FakeWindowManager::start(const Area& workArea, const Sides& frame, bool tellsFrame)
{
    // A second start first ends the running one; if the display cannot be opened the new state is
    // freed and the manager stays stopped.
    stop();
    auto state = std::make_unique<State>();
    state->display = XOpenDisplay(nullptr);
    if (!state->display)
        return false;
    state->frame = frame;
    state->tellsFrame = tellsFrame;
    Display* display = state->display;
    const Window root = DefaultRootWindow(display);
    // With redirect selected, the server hands top-level windows' configure and map requests to
    // this connection instead of carrying them out.
    XSelectInput(display, root, SubstructureRedirectMask | SubstructureNotifyMask);
    state->check = XCreateSimpleWindow(display, root, -1, -1, 1, 1, 0, 0, 0);
    for (Window on : {root, state->check})
        XChangeProperty(display, on, state->atom("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&state->check), 1);
    const long area[4] = {workArea.x, workArea.y, workArea.width, workArea.height};
    XChangeProperty(display, root, state->atom("_NET_WORKAREA"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(area), 4);
    std::vector<Atom> supported{state->atom("_NET_WORKAREA"), state->atom("_NET_SUPPORTING_WM_CHECK")};
    if (tellsFrame) {
        supported.push_back(state->atom("_NET_FRAME_EXTENTS"));
        supported.push_back(state->atom("_NET_REQUEST_FRAME_EXTENTS"));
    }
    XChangeProperty(display, root, state->atom("_NET_SUPPORTED"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(supported.data()), static_cast<int>(supported.size()));
    XSync(display, False);
    // The raw pointer stays valid after the unique_ptr moves into m_state, since the State object
    // itself does not move; stop resets it only after the join.
    State* running = state.get();
    state->thread = std::thread([running] { running->run(); });
    m_state = std::move(state);
    return true;
}

void FakeWindowManager::stop()
{
    if (!m_state)
        return;
    // The thread sees the flag within one poll; after the join the owner has the display to
    // itself.
    m_state->stopping = true;
    m_state->thread.join();
    Display* display = m_state->display;
    const Window root = DefaultRootWindow(display);
    for (const char* said : {"_NET_SUPPORTING_WM_CHECK", "_NET_WORKAREA", "_NET_SUPPORTED"})
        XDeleteProperty(display, root, m_state->atom(said));
    XDestroyWindow(display, m_state->check);
    XCloseDisplay(display);
    m_state.reset();
}

} // namespace x11input
