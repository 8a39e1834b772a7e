#include "CCEGLView.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "CCApplication.h"
#include "CCCommon.h"
#include "CCDirector.h"
#include "CCNotificationCenter.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"
#include "LibraryMessages.h"
#include "SdlRenderBackend.h"
#include "UrlOpener.h"
#include "X11Window.h"

namespace cocos2d {

const char* const kCCNotificationFocusLost = "focus_lost";

namespace {

CCEGLView* s_sharedView = nullptr;

// Input state of the one view: touches alive between their began and ended (the same CCTouch for
// the same id, as delegates compare them), the mouse button, and whether the window is minimised.
struct ViewInput {
    std::map<int, CCTouch*> touches;
    std::set<int> keysDown;
    bool mouseDown = false;
    bool minimised = false;
    bool videoStarted = false;
    int windowedWidth = 0; // the window's size before it went fullscreen
    int windowedHeight = 0;
    // Without a window manager nobody acts on SDL's request for fullscreen: the view then covers
    // the screen itself, and puts the window back where it was on the way out.
    bool coveringScreen = false;
    int windowedX = 0;
    int windowedY = 0;

    void releaseTouches()
    {
        for (auto& entry : touches)
            entry.second->release();
        touches.clear();
    }
};

ViewInput& viewInput()
{
    static ViewInput input;
    return input;
}

enum TouchPhase { kPhaseBegan, kPhaseMoved, kPhaseEnded, kPhaseCancelled };

// A video start that found no display still set up SDL's desktop-bus connection; only a full quit
// lets it go, and only when nothing else of SDL is in use.
void quitSdlIfUnused()
{
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

// Presses in the black bars beside the picture are on no part of the game and begin nothing.
bool inPicture(const CCRect& viewport, float x, float y)
{
    return x >= viewport.getMinX() && x < viewport.getMaxX() && y >= viewport.getMinY() && y < viewport.getMaxY();
}

// A touch that began on the picture and is dragged into a bar (or out of the window) stays on the
// picture's edge, as a finger does at the edge of a phone's screen.
void clampToPicture(const CCRect& viewport, float& x, float& y)
{
    x = std::clamp(x, viewport.getMinX(), viewport.getMaxX());
    y = std::clamp(y, viewport.getMinY(), viewport.getMaxY());
}

// A window of the asked size, or, when that would not fit on the first display's usable area (a
// tablet's 2048 x 1536 on a laptop), the largest of the same shape that fits together with the
// frame the window manager puts around it. Where the window manager has said how large that frame
// is, the window and its frame are also centred in the usable area (at) and nothing is assumed;
// elsewhere room is left for a common title bar, and SDL centres the window.
void fitToDisplay(int& width, int& height, const X11FrameExtents* frame = nullptr, SDL_Point* at = nullptr)
{
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return;
    constexpr int kTitleBar = 32; // what a window manager's title bar commonly takes
    const int frameW = frame ? frame->left + frame->right : 0;
    const int frameH = frame ? frame->top + frame->bottom : kTitleBar;
    const double roomW = std::max(1, usable.w - frameW), roomH = std::max(1, usable.h - frameH);
    if (width > roomW || height > roomH) {
        const double zoom = std::min(roomW / width, roomH / height);
        const int fittedW = std::max(1, static_cast<int>(width * zoom));
        const int fittedH = std::max(1, static_cast<int>(height * zoom));
        CCLog(kCCLogDebug, "CCEGLView: a %dx%d window does not fit the %dx%d screen; opening it at %dx%d", width,
              height, usable.w, usable.h, fittedW, fittedH);
        width = fittedW;
        height = fittedH;
    }
    // A window manager puts the frame's corner where the window asks to be.
    if (frame && at) {
        at->x = usable.x + std::max(0, (usable.w - width - frameW) / 2);
        at->y = usable.y + std::max(0, (usable.h - height - frameH) / 2);
    }
}

// Null when the view draws through a backend of its caller's (useRenderBackend).
SdlRenderBackend* sdlBackend(CCRenderBackend* backend) { return dynamic_cast<SdlRenderBackend*>(backend); }

// The keys the game knows by their symbol, so the layout of the keyboard decides what a key is.
CCKeyCode keyCodeOf(SDL_Keycode sym)
{
    switch (sym) {
    case SDLK_LEFT: return kCCKeyLeft;
    case SDLK_RIGHT: return kCCKeyRight;
    case SDLK_UP: return kCCKeyUp;
    case SDLK_DOWN: return kCCKeyDown;
    case SDLK_SPACE: return kCCKeySpace;
    case SDLK_ESCAPE: return kCCKeyEscape;
    default: break;
    }
    if (sym >= SDLK_a && sym <= SDLK_z)
        return static_cast<CCKeyCode>(kCCKeyA + (sym - SDLK_a));
    return kCCKeyUnknown;
}

} // namespace

CCEGLView* CCEGLView::sharedOpenGLView()
{
    if (!s_sharedView)
        s_sharedView = new CCEGLView();
    return s_sharedView;
}

void CCEGLView::purgeSharedOpenGLView()
{
    delete s_sharedView;
    s_sharedView = nullptr;
}

CCEGLView::CCEGLView() = default;

CCEGLView::~CCEGLView()
{
    viewInput().keysDown.clear();
    viewInput().releaseTouches();
    viewInput().mouseDown = false;
    viewInput().minimised = false;
    viewInput().coveringScreen = false;
    m_backend.reset(); // the renderer goes before its window
    if (m_window)
        SDL_DestroyWindow(static_cast<SDL_Window*>(m_window));
    m_window = nullptr;
    if (viewInput().videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        viewInput().videoStarted = false;
    }
}

bool CCEGLView::initWindowed(const char* title, int frameWidth, int frameHeight)
{
    m_noDisplay = false;
    if (!viewInput().videoStarted) {
        // No display is the caller's to report (hasNoDisplay); the details go to the log, and so
        // does what the display libraries say while SDL looks for one.
        routeLibraryMessagesToLog();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            CCLog(kCCLogDebug, "CCEGLView: cannot start the video system: %s", SDL_GetError());
            m_noDisplay = true;
            quitSdlIfUnused();
            return false;
        }
        viewInput().videoStarted = true;
        // SDL falls back to an invisible driver when no display answers; a game that runs with
        // nothing on screen is worse than one that says why it cannot start. Only a person who
        // names such a driver gets it.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
        if (invisible && (!asked || !*asked)) {
            CCLog(kCCLogDebug, "CCEGLView: no display (SDL chose its \"%s\" video driver)", driver);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            viewInput().videoStarted = false;
            m_noDisplay = true;
            quitSdlIfUnused();
            return false;
        }
    }
    m_backend.reset();
    if (m_window)
        SDL_DestroyWindow(static_cast<SDL_Window*>(m_window));
    int openWidth = frameWidth, openHeight = frameHeight;
    fitToDisplay(openWidth, openHeight);
    SDL_Window* window = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, openWidth,
                                          openHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    m_window = window;
    if (!window) {
        CCLog("CCEGLView: cannot open a %dx%d window: %s", frameWidth, frameHeight, SDL_GetError());
        m_ready = false;
        return false;
    }
    // Before it shows, the window manager can say how large a frame it will put around the window:
    // the window and its frame then fit the screen by that, not by a guess.
    X11FrameExtents frame;
    if (x11FrameExtents(window, frame)) {
        openWidth = frameWidth;
        openHeight = frameHeight;
        SDL_Point at{};
        fitToDisplay(openWidth, openHeight, &frame, &at);
        SDL_SetWindowSize(window, openWidth, openHeight);
        SDL_SetWindowPosition(window, at.x, at.y);
    }
    SDL_ShowWindow(window);
    // Touchscreens are read as fingers; their emulated mouse events would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The click that brings the window to the front is a click on the game too. SDL's X11 layer
    // otherwise drops a press that arrives within a few milliseconds of the focus, which is just
    // when a window manager hands over the click that focused the window: the player's first
    // click after switching back to the game did nothing.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    std::unique_ptr<SdlRenderBackend> backend = SdlRenderBackend::createForWindow(window);
    if (!backend) {
        SDL_DestroyWindow(window);
        m_window = nullptr;
        m_ready = false;
        return false;
    }
    m_backend = std::move(backend);
    m_headless = false;
    m_closed = false;
    m_ready = true;
    setViewName(title);
    viewInput().coveringScreen = false;
    int w = openWidth, h = openHeight;
    SDL_GetWindowSize(window, &w, &h);
    m_frameSize = CCSize(static_cast<float>(w), static_cast<float>(h));
    m_startFrame = m_frameSize;
    m_backend->setDesignSize(m_designSize.width > 0 ? m_designSize : m_frameSize);
    showPictureShape();
    return true;
}

void CCEGLView::useRenderBackend(std::unique_ptr<CCRenderBackend> backend)
{
    m_backend = std::move(backend);
    m_ready = m_backend != nullptr;
    if (m_backend)
        m_backend->setDesignSize(m_designSize.width > 0 ? m_designSize : m_frameSize);
    showPictureShape();
}

bool CCEGLView::initHeadless(int frameWidth, int frameHeight)
{
    viewInput().keysDown.clear();
    viewInput().releaseTouches();
    viewInput().mouseDown = false;
    m_backend.reset();
    if (m_window) {
        SDL_DestroyWindow(static_cast<SDL_Window*>(m_window));
        m_window = nullptr;
    }
    m_headless = true;
    m_closed = false;
    m_backend = SdlRenderBackend::createHeadless(frameWidth, frameHeight);
    m_ready = m_backend != nullptr;
    m_frameSize = CCSize(static_cast<float>(frameWidth), static_cast<float>(frameHeight));
    m_startFrame = m_frameSize;
    if (m_backend)
        m_backend->setDesignSize(m_designSize.width > 0 ? m_designSize : m_frameSize);
    showPictureShape();
    return m_ready;
}

void CCEGLView::setFrameSize(float width, float height)
{
    if (width <= 0 || height <= 0)
        return;
    m_frameSize = CCSize(width, height);
    if (m_window) {
        int w = 0, h = 0;
        SDL_GetWindowSize(static_cast<SDL_Window*>(m_window), &w, &h);
        if (w != static_cast<int>(width) || h != static_cast<int>(height))
            SDL_SetWindowSize(static_cast<SDL_Window*>(m_window), static_cast<int>(width), static_cast<int>(height));
    }
    if (m_backend) {
        if (SdlRenderBackend* sdl = sdlBackend(m_backend.get()))
            sdl->resize(static_cast<int>(width), static_cast<int>(height));
        if (m_designSize.width <= 0 || m_designSize.height <= 0)
            m_backend->setDesignSize(m_frameSize);
    }
}

void CCEGLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    if (width <= 0 || height <= 0)
        return;
    // Every policy is drawn as exact fit: the game asks for nothing else. The design area fills
    // the frame it was chosen for; that frame's shape is the picture's from now on.
    m_designSize = CCSize(width, height);
    m_policy = policy;
    m_startFrame = m_frameSize;
    if (m_backend)
        m_backend->setDesignSize(m_designSize);
    showPictureShape();
}

CCSize CCEGLView::pictureShape() const
{
    return m_designSize.width > 0 && m_designSize.height > 0 ? m_startFrame : CCSizeZero;
}

void CCEGLView::showPictureShape()
{
    if (SdlRenderBackend* sdl = sdlBackend(m_backend.get()))
        sdl->setPictureShape(pictureShape());
}

CCRect CCEGLView::letterbox(const CCSize& frame, const CCSize& picture)
{
    const double fw = std::max(0.0, std::floor(static_cast<double>(frame.width)));
    const double fh = std::max(0.0, std::floor(static_cast<double>(frame.height)));
    const double pw = picture.width, ph = picture.height;
    if (pw <= 0 || ph <= 0 || fw <= 0 || fh <= 0)
        return CCRect(0, 0, static_cast<float>(fw), static_cast<float>(fh));
    double w = fw, h = fh;
    if (fw * ph > fh * pw)
        w = std::max(1.0, std::round(fh * pw / ph)); // wider than the picture: bars left and right
    else if (fw * ph < fh * pw)
        h = std::max(1.0, std::round(fw * ph / pw)); // taller: bars above and below
    return CCRect(static_cast<float>(std::floor((fw - w) / 2)), static_cast<float>(std::floor((fh - h) / 2)),
                  static_cast<float>(w), static_cast<float>(h));
}

CCRect CCEGLView::getViewportRect() const { return letterbox(m_frameSize, pictureShape()); }

float CCEGLView::getScaleX() const
{
    return m_designSize.width > 0 ? getViewportRect().size.width / m_designSize.width : 1.0f;
}

float CCEGLView::getScaleY() const
{
    return m_designSize.height > 0 ? getViewportRect().size.height / m_designSize.height : 1.0f;
}

CCPoint CCEGLView::viewToDesign(float x, float y) const
{
    const CCRect viewport = getViewportRect();
    return CCPoint((x - viewport.getMinX()) / getScaleX(), (viewport.getMaxY() - y) / getScaleY());
}

CCPoint CCEGLView::designToView(const CCPoint& p) const
{
    const CCRect viewport = getViewportRect();
    return CCPoint(viewport.getMinX() + p.x * getScaleX(), viewport.getMaxY() - p.y * getScaleY());
}

void CCEGLView::dispatchTouches(int phase, int num, const int ids[], const float xs[], const float ys[])
{
    ViewInput& input = viewInput();
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    std::vector<CCTouch*> batch;
    for (int i = 0; i < num; ++i) {
        const int id = ids[i];
        const CCPoint viewPoint(xs[i], ys[i]);
        const CCPoint designPoint = viewToDesign(xs[i], ys[i]);
        auto it = input.touches.find(id);
        CCTouch* touch = nullptr;
        if (phase == kPhaseBegan) {
            if (it != input.touches.end()) {
                // A begin without an end for this id: the old touch is over. Its claimers are told
                // so first, or they would take the new touch's moves and end for their own.
                CCTouch* old = it->second;
                input.touches.erase(it);
                if (dispatcher)
                    dispatcher->touchesCancelled({old});
                old->release();
            }
            touch = new CCTouch();
            input.touches[id] = touch;
        } else {
            if (it == input.touches.end())
                continue; // moves and ends of touches that never began are dropped
            touch = it->second;
        }
        touch->setTouchInfo(id, designPoint, viewPoint);
        touch->retain(); // alive for the dispatch even if the map lets go of it
        batch.push_back(touch);
    }
    if (batch.empty())
        return;

    if (dispatcher) {
        switch (phase) {
        case kPhaseBegan: dispatcher->touchesBegan(batch); break;
        case kPhaseMoved: dispatcher->touchesMoved(batch); break;
        case kPhaseEnded: dispatcher->touchesEnded(batch); break;
        default: dispatcher->touchesCancelled(batch); break;
        }
    }
    if (phase == kPhaseEnded || phase == kPhaseCancelled) {
        for (CCTouch* touch : batch) {
            auto it = input.touches.find(touch->getID());
            if (it != input.touches.end() && it->second == touch) {
                touch->release();
                input.touches.erase(it);
            }
        }
    }
    for (CCTouch* touch : batch)
        touch->release();
}

void CCEGLView::handleTouchesBegin(int num, const int ids[], const float xs[], const float ys[])
{
    dispatchTouches(kPhaseBegan, num, ids, xs, ys);
}

void CCEGLView::handleTouchesMove(int num, const int ids[], const float xs[], const float ys[])
{
    dispatchTouches(kPhaseMoved, num, ids, xs, ys);
}

void CCEGLView::handleTouchesEnd(int num, const int ids[], const float xs[], const float ys[])
{
    dispatchTouches(kPhaseEnded, num, ids, xs, ys);
}

void CCEGLView::handleTouchesCancel(int num, const int ids[], const float xs[], const float ys[])
{
    dispatchTouches(kPhaseCancelled, num, ids, xs, ys);
}

void CCEGLView::injectTouchBegan(int id, const CCPoint& designPoint)
{
    CCPoint v = designToView(designPoint);
    handleTouchesBegin(1, &id, &v.x, &v.y);
}

void CCEGLView::injectTouchMoved(int id, const CCPoint& designPoint)
{
    CCPoint v = designToView(designPoint);
    handleTouchesMove(1, &id, &v.x, &v.y);
}

void CCEGLView::injectTouchEnded(int id, const CCPoint& designPoint)
{
    CCPoint v = designToView(designPoint);
    handleTouchesEnd(1, &id, &v.x, &v.y);
}

void CCEGLView::injectTouchCancelled(int id, const CCPoint& designPoint)
{
    CCPoint v = designToView(designPoint);
    handleTouchesCancel(1, &id, &v.x, &v.y);
}

void CCEGLView::injectTap(const CCPoint& designPoint, int id)
{
    injectTouchBegan(id, designPoint);
    injectTouchEnded(id, designPoint);
}

void CCEGLView::handleKeyDown(CCKeyCode key)
{
    if (key == kCCKeyUnknown || !viewInput().keysDown.insert(key).second)
        return;
    if (m_keyboardDelegate)
        m_keyboardDelegate->keyPressed(key);
}

void CCEGLView::handleKeyUp(CCKeyCode key)
{
    if (viewInput().keysDown.erase(key) == 0)
        return;
    if (m_keyboardDelegate)
        m_keyboardDelegate->keyReleased(key);
}

bool CCEGLView::isKeyDown(CCKeyCode key) const { return viewInput().keysDown.count(key) != 0; }

void CCEGLView::handleFocusLost()
{
    // Keys let go while another window has the focus would never be seen released.
    const std::set<int> held = viewInput().keysDown;
    for (int key : held)
        handleKeyUp(static_cast<CCKeyCode>(key));
    m_focusLost = true;
    CCDirector::sharedDirector()->pause();
    CCNotificationCenter::sharedNotificationCenter()->postNotification(kCCNotificationFocusLost);
}

void CCEGLView::handleFocusGained()
{
    m_focusLost = false;
    CCDirector::sharedDirector()->resume();
}

bool CCEGLView::pollEvents()
{
    if (m_closed)
        return false;
    if (!m_window)
        return true; // headless: nothing arrives from outside
    // An opener that failed is told about once it has finished.
    collectUrlOpeners(false);
    ViewInput& input = viewInput();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The desktop's fullscreen keys: Alt+Enter and F11.
        if (event.type == SDL_KEYDOWN && !event.key.repeat &&
            (event.key.keysym.sym == SDLK_F11 ||
             ((event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) &&
              (event.key.keysym.mod & KMOD_ALT)))) {
            toggleFullscreen();
            continue;
        }
        switch (event.type) {
        case SDL_QUIT: m_closed = true; break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_CLOSE: m_closed = true; break;
            case SDL_WINDOWEVENT_FOCUS_LOST: handleFocusLost(); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: handleFocusGained(); break;
            case SDL_WINDOWEVENT_MINIMIZED:
                if (!input.minimised) {
                    input.minimised = true;
                    if (CCApplication* app = CCApplication::sharedApplication())
                        app->applicationDidEnterBackground();
                }
                break;
            case SDL_WINDOWEVENT_RESTORED:
                if (input.minimised) {
                    input.minimised = false;
                    if (CCApplication* app = CCApplication::sharedApplication())
                        app->applicationWillEnterForeground();
                }
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                setFrameSize(static_cast<float>(event.window.data1), static_cast<float>(event.window.data2));
                break;
            default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // A click makes the window the active one, as a window manager does. Without one the
            // window never got the focus, and the game stayed paused behind the click.
            if (SDL_GetKeyboardFocus() != m_window) {
                SDL_RaiseWindow(static_cast<SDL_Window*>(m_window));
                SDL_SetWindowInputFocus(static_cast<SDL_Window*>(m_window));
            }
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && !input.mouseDown) {
                int id = 0;
                float x = static_cast<float>(event.button.x), y = static_cast<float>(event.button.y);
                if (!inPicture(getViewportRect(), x, y))
                    break;
                input.mouseDown = true;
                handleTouchesBegin(1, &id, &x, &y);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && input.mouseDown) {
                int id = 0;
                float x = static_cast<float>(event.motion.x), y = static_cast<float>(event.motion.y);
                clampToPicture(getViewportRect(), x, y);
                handleTouchesMove(1, &id, &x, &y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && input.mouseDown) {
                input.mouseDown = false;
                int id = 0;
                float x = static_cast<float>(event.button.x), y = static_cast<float>(event.button.y);
                clampToPicture(getViewportRect(), x, y);
                handleTouchesEnd(1, &id, &x, &y);
            }
            break;
        case SDL_KEYDOWN:
            // Alt+F4 closes the window, as a window manager would; with one, the key never gets here.
            if (event.key.keysym.sym == SDLK_F4 && (event.key.keysym.mod & KMOD_ALT)) {
                m_closed = true;
                break;
            }
            if (!event.key.repeat)
                handleKeyDown(keyCodeOf(event.key.keysym.sym));
            break;
        case SDL_KEYUP: handleKeyUp(keyCodeOf(event.key.keysym.sym)); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are normalised to the window.
            int id = static_cast<int>(event.tfinger.fingerId);
            float x = event.tfinger.x * m_frameSize.width, y = event.tfinger.y * m_frameSize.height;
            const CCRect viewport = getViewportRect();
            if (event.type == SDL_FINGERDOWN) {
                if (inPicture(viewport, x, y))
                    handleTouchesBegin(1, &id, &x, &y);
                break;
            }
            clampToPicture(viewport, x, y);
            if (event.type == SDL_FINGERMOTION)
                handleTouchesMove(1, &id, &x, &y);
            else
                handleTouchesEnd(1, &id, &x, &y);
            break;
        }
        default: break;
        }
        if (m_closed)
            break;
    }
    return !m_closed;
}

bool CCEGLView::isFullscreen() const
{
    return m_window && (viewInput().coveringScreen ||
                        (SDL_GetWindowFlags(static_cast<SDL_Window*>(m_window)) & SDL_WINDOW_FULLSCREEN) != 0);
}

bool CCEGLView::toggleFullscreen()
{
    if (!m_window)
        return false;
    // Desktop fullscreen keeps the screen's mode; the new size arrives as a size event and the
    // picture keeps its shape in it like in any window size.
    SDL_Window* window = static_cast<SDL_Window*>(m_window);
    ViewInput& input = viewInput();
    const bool leaving = isFullscreen();
    if (!leaving)
        SDL_GetWindowSize(window, &input.windowedWidth, &input.windowedHeight);
    // Without a window manager SDL reports the screen's size for a window that kept its own, and
    // the frame drawn for the screen showed zoomed and cropped: the view covers the screen itself.
    bool managed = true;
    if (input.coveringScreen || (!leaving && x11WindowManagerRuns(window, managed) && !managed)) {
        SDL_Rect screen{};
        if (!leaving) {
            if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &screen) != 0) {
                CCLog("CCEGLView: cannot switch fullscreen: %s", SDL_GetError());
                return false;
            }
            SDL_GetWindowPosition(window, &input.windowedX, &input.windowedY);
            SDL_SetWindowPosition(window, screen.x, screen.y);
            SDL_SetWindowSize(window, screen.w, screen.h);
        } else {
            SDL_SetWindowSize(window, input.windowedWidth, input.windowedHeight);
            SDL_SetWindowPosition(window, input.windowedX, input.windowedY);
        }
        input.coveringScreen = !leaving;
        int w = 0, h = 0;
        if (!x11WindowSize(window, w, h))
            SDL_GetWindowSize(window, &w, &h);
        setFrameSize(static_cast<float>(w), static_cast<float>(h));
        return true;
    }
    if (SDL_SetWindowFullscreen(window, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        CCLog("CCEGLView: cannot switch fullscreen: %s", SDL_GetError());
        return false;
    }
    // Not every window manager gives the old size back by itself.
    if (leaving && input.windowedWidth > 0 && input.windowedHeight > 0)
        SDL_SetWindowSize(window, input.windowedWidth, input.windowedHeight);
    // SDL already knows the new size; without a window manager no size event may follow.
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    setFrameSize(static_cast<float>(w), static_cast<float>(h));
    return true;
}

void CCEGLView::swapBuffers()
{
    // The backend presents at the end of every drawn frame.
}

void CCEGLView::end() { m_closed = true; }

bool CCEGLView::renderFrame()
{
    if (!m_backend)
        return false;
    CCDirector* director = CCDirector::sharedDirector();
    if (!director->getOpenGLView())
        director->setOpenGLView(this);
    director->drawScene();
    return true;
}

bool CCEGLView::renderCapturedFrame()
{
    if (!m_backend)
        return false;
    // In a window the frame is read back before it is presented.
    if (SdlRenderBackend* sdl = sdlBackend(m_backend.get()); sdl && m_window)
        sdl->captureNextFrame();
    return renderFrame();
}

bool CCEGLView::saveFrameToPNG(const char* path, std::string* error)
{
    std::string reason;
    if (!renderCapturedFrame())
        reason = "nothing draws the frame";
    else if (!m_backend->saveFrameToPNG(path)) {
        SdlRenderBackend* sdl = sdlBackend(m_backend.get());
        reason = sdl && !sdl->saveError().empty() ? sdl->saveError() : "the renderer cannot save frames";
    } else
        return true;
    if (error)
        *error = reason;
    else
        CCLog("CCEGLView: cannot write %s: %s", path ? path : "(null)", reason.c_str());
    return false;
}

bool CCEGLView::readFrame(std::vector<uint8_t>& rgba, int& width, int& height)
{
    return renderCapturedFrame() && m_backend->readFrame(rgba, width, height);
}

bool CCEGLView::openURL(const char* url)
{
    m_lastOpenedURL = url ? url : "";
    if (m_headless) {
        CCLog("CCEGLView: would open %s", m_lastOpenedURL.c_str());
        return true;
    }
    // Not SDL_OpenURL: it reports success even when no opener could be started.
    std::string error;
    if (!startUrlOpener(m_lastOpenedURL, error)) {
        CCLog("CCEGLView: cannot open %s: %s", m_lastOpenedURL.c_str(), error.c_str());
        return false;
    }
    return true;
}

} // namespace cocos2d
