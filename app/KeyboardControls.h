#pragma once
// Keyboard play on the desktop: held keys become held touches on the battle's on-screen controls.
#include <array>
#include "cocos2d.h"

class InputLayer;

// Presses the battle's stick and buttons for the keyboard, so the game sees only touches and the
// controls show their pressed state and cool-downs as they do under fingers. Arrows and WASD push
// the stick toward its rim, J attacks, K or Space jumps, U, I and O use the skills, and Escape taps
// the pause or resume button. Outside a battle, and while it is paused, the keys press nothing.
class KeyboardControls final : public cocos2d::CCObject, public cocos2d::CCKeyboardDelegate {
public:
    static KeyboardControls* create();
    ~KeyboardControls() override;

    // Hears the view's keys and follows the controls every frame (before the controls poll).
    void attach(cocos2d::CCEGLView* view);
    // Lets go of every held touch and stops hearing the keys. The caller holds a reference: the
    // scheduler's is given up here.
    void detach();

    void keyPressed(cocos2d::CCKeyCode key) override;
    void keyReleased(cocos2d::CCKeyCode key) override;
    // Per frame: catches up with a battle that began, or a control that moved, while keys were held.
    void update(float dt) override;

    // What a key does.
    enum Action { kMoveLeft, kMoveRight, kMoveUp, kMoveDown, kAttack, kJump, kSkill1, kSkill2, kSkill3, kPause, kNone };
    static Action actionOf(cocos2d::CCKeyCode key);

    // Touch ids of the keys' touches: far from the mouse's 0 and from the fingers' small ids.
    static constexpr int kTouchIdBase = 0x4B000;
    // The touch id the key touches of a control use, and the one of Escape's tap.
    static int touchIdOf(int control) { return kTouchIdBase + control; }
    static constexpr int kPauseTapId = kTouchIdBase + 99;

private:
    KeyboardControls() = default;
    // Brings the held touches in line with the held keys and the controls now on screen.
    void sync();
    // The controls layer of the running battle, or null.
    InputLayer* findControls() const;
    void tapPauseButton();
    void endAllTouches();

    struct KeyTouch {
        bool live = false;
        cocos2d::CCPoint at;
    };
    // One per InputLayer::Control.
    std::array<KeyTouch, 6> m_touches{};
    std::array<int, kNone> m_held{};  // keys held per action
    InputLayer* m_controls = nullptr; // retained while it is the one pressed
    cocos2d::CCEGLView* m_view = nullptr;
    cocos2d::CCScheduler* m_scheduler = nullptr; // retained while attached
};
