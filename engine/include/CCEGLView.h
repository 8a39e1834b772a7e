#pragma once
#include <memory>
#include <cstdint>
#include <string>
#include <vector>
#include "CCGeometry.h"

namespace cocos2d {

class CCRenderBackend;

// Keys of a desktop keyboard, as the view reports them. Letters are kCCKeyA + (letter − 'a').
enum CCKeyCode {
    kCCKeyUnknown = 0,
    kCCKeyLeft,
    kCCKeyRight,
    kCCKeyUp,
    kCCKeyDown,
    kCCKeySpace,
    kCCKeyEscape,
    kCCKeyA,
    kCCKeyZ = kCCKeyA + 25,
};

// The key of a letter 'a'..'z' (either case); kCCKeyUnknown for anything else.
inline CCKeyCode ccKeyForLetter(char letter)
{
    if (letter >= 'A' && letter <= 'Z')
        letter = static_cast<char>(letter - 'A' + 'a');
    return letter >= 'a' && letter <= 'z' ? static_cast<CCKeyCode>(kCCKeyA + (letter - 'a')) : kCCKeyUnknown;
}

// The name of the notification the view posts, with no object, when its window loses the focus.
extern const char* const kCCNotificationFocusLost;

// Receives the keyboard's presses and releases (not the repeats of a held key).
class CCKeyboardDelegate {
public:
    virtual ~CCKeyboardDelegate() = default;
    virtual void keyPressed(CCKeyCode key) = 0;
    virtual void keyReleased(CCKeyCode key) = 0;
};

enum ResolutionPolicy {
    kResolutionExactFit, // x and y stretched separately, no borders
    kResolutionNoBorder,
    kResolutionShowAll,
    kResolutionFixedHeight,
    kResolutionFixedWidth,
    kResolutionUnKnown,
};

// The view: a window with a renderer (windowed backend) or an off-screen software surface
// (headless backend). Turns mouse and touchscreen input into touches in design points.
class CCEGLView {
public:
    static CCEGLView* sharedOpenGLView();
    // Closes the window and drops the view (tests start from a fresh one).
    static void purgeSharedOpenGLView();
    ~CCEGLView();

    // Opens a window of the frame size. False (with a log line) when no window can be made.
    bool initWindowed(const char* title, int frameWidth, int frameHeight);
    // After a failed initWindowed: the failure was that no display could be reached.
    bool hasNoDisplay() const { return m_noDisplay; }
    // No window; frames are stepped by the caller and rendered only on request.
    bool initHeadless(int frameWidth, int frameHeight);
    bool isHeadless() const { return m_headless; }
    bool isOpenGLReady() const { return m_ready; }

    void setFrameSize(float width, float height);
    const CCSize& getFrameSize() const { return m_frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const CCSize& getDesignResolutionSize() const { return m_designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    float getScaleX() const; // frame pixels per design point
    float getScaleY() const;
    // Where the picture stands in the frame (frame pixels, y down). It fills the frame the game
    // started with (the frame when the design resolution was set); a frame of another shape keeps
    // the picture's proportions with black bars, as desktop games do, rather than stretching it.
    CCRect getViewportRect() const;
    // The largest rectangle of the picture's shape centred in the frame, in whole pixels; the
    // whole frame when the picture has no size.
    static CCRect letterbox(const CCSize& frame, const CCSize& picture);
    // A frame point (pixels, y down) as a design point (y up), and back; through the viewport.
    CCPoint viewToDesign(float x, float y) const;
    CCPoint designToView(const CCPoint& p) const;
    CCSize getVisibleSize() const { return m_designSize; }
    CCPoint getVisibleOrigin() const { return CCPointZero; }
    void setViewName(const char* name) { m_viewName = name ? name : ""; }

    // Windowed: handles pending window events (touches, focus, minimise, close). Returns false
    // once the window has been closed.
    bool pollEvents();
    // Windowed: switches between the window and desktop fullscreen (Alt+Enter and F11 do it too).
    // False when there is no window or the system refused.
    bool toggleFullscreen();
    bool isFullscreen() const;
    void swapBuffers();
    void end();

    // Touches in frame pixels with y down, as a window reports them.
    void handleTouchesBegin(int num, const int ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int num, const int ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int num, const int ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int num, const int ids[], const float xs[], const float ys[]);
    // Headless input: one touch at a design point (y up).
    void injectTouchBegan(int id, const CCPoint& designPoint);
    void injectTouchMoved(int id, const CCPoint& designPoint);
    void injectTouchEnded(int id, const CCPoint& designPoint);
    void injectTouchCancelled(int id, const CCPoint& designPoint);
    // Presses and releases at one point (begin, end).
    void injectTap(const CCPoint& designPoint, int id = 0);

    // Who hears the keyboard (not owned; null for nobody).
    void setKeyboardDelegate(CCKeyboardDelegate* delegate) { m_keyboardDelegate = delegate; }
    CCKeyboardDelegate* getKeyboardDelegate() const { return m_keyboardDelegate; }
    // Key events as the window delivers them; a press of a key already down is a repeat and is
    // not passed on, nor is the release of a key that is not down.
    void handleKeyDown(CCKeyCode key);
    void handleKeyUp(CCKeyCode key);
    bool isKeyDown(CCKeyCode key) const;
    // The window's focus as the window reports it. Losing it releases the held keys (their real
    // release goes to the other window), pauses the director and posts kCCNotificationFocusLost;
    // regaining it resumes the director. Whatever else stops with the focus is the listener's to
    // keep stopped.
    void handleFocusLost();
    void handleFocusGained();
    // False from a loss of the focus until it comes back; a view counts as focused until it hears
    // otherwise (a headless one hears nothing from a window).
    bool hasFocus() const { return !m_focusLost; }

    // Draws the running scene now (headless: into the software surface). False without a renderer.
    bool renderFrame();
    // Renders the running scene with the software renderer at the frame size and writes a PNG.
    // On failure the reason goes to error when given, else to the log.
    bool saveFrameToPNG(const char* path, std::string* error = nullptr);
    // Renders the running scene the same way and hands the frame over as straight RGBA rows from
    // the top, without a file.
    bool readFrame(std::vector<uint8_t>& rgba, int& width, int& height);

    CCRenderBackend* getRenderBackend() const { return m_backend.get(); }
    // The platform's window (an SDL_Window), null when headless.
    void* getWindowHandle() const { return m_window; }
    // Draws through the given backend from now on (one that records or checks frames); the
    // window, if any, stays. Null leaves the view without a renderer.
    void useRenderBackend(std::unique_ptr<CCRenderBackend> backend);

    // Opens an address in the user's browser. A headless run only logs it and remembers it, so a
    // test can see what a button would have opened. False when the system could not open it.
    bool openURL(const char* url);
    const std::string& getLastOpenedURL() const { return m_lastOpenedURL; }

private:
    // Draws the running scene so that the backend keeps the frame for reading back.
    bool renderCapturedFrame();
    CCEGLView();
    // The shape the picture keeps: the starting frame once a design resolution is set, else none
    // (the picture then follows the frame).
    CCSize pictureShape() const;
    void showPictureShape();
    void dispatchTouches(int phase, int num, const int ids[], const float xs[], const float ys[]);

    std::unique_ptr<CCRenderBackend> m_backend;
    bool m_headless = true;
    bool m_ready = false;
    bool m_closed = false;
    bool m_noDisplay = false;
    bool m_focusLost = false;
    CCSize m_frameSize;
    CCSize m_designSize;
    CCSize m_startFrame; // the frame the design resolution was chosen for
    ResolutionPolicy m_policy = kResolutionUnKnown;
    std::string m_viewName;
    std::string m_lastOpenedURL;
    void* m_window = nullptr; // platform window handle
    CCKeyboardDelegate* m_keyboardDelegate = nullptr;
};

} // namespace cocos2d
