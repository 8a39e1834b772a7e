#include "X11Input.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <vector>

#include "X11Handles.h"
#include "X11Window.h"

namespace x11input {

namespace {

// What a button or key event sent to the window says of where it comes from, at (x, y) in it.
template <typename Input>
void aimAt(Input& input, Display* display, Window xwindow, int type, int x, int y)
{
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

bool typeChord(SDL_Window* window, std::initializer_list<const char*> keys)
{
    Display* display = nullptr;
    Window xwindow = None;
    if (!cocos2d::x11Handles(window, display, xwindow))
        return false;
    std::vector<KeyCode> codes;
    for (const char* name : keys) {
        const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(name));
        if (code == 0)
            return false;
        codes.push_back(code);
    }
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

} // namespace x11input
