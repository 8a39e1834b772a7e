#pragma once
#include <string>
#include "cocos2d.h"

class GPlayer;
class SneakyButton;
class SneakyJoystick;

// The battle's on-screen controls: a stick at the bottom left and five buttons around the bottom
// right corner, turned into the main hero's moves, attacks, jumps and skills once per frame, with
// a cool-down on each skill button.
class InputLayer final : public cocos2d::CCLayer {
public:
    InputLayer() = default;
    CREATE_FUNC(InputLayer);

    // Loads the control sprites, builds the stick and the buttons and starts the per-frame poll.
    void setupControls();
    // The hero to steer (kept by the battle scene, not retained here).
    void setPlayer(GPlayer* hero) { player = hero; }
    // Polls the controls and drives the hero; runs before the battle's own step each frame. While
    // the battle is paused nothing reaches the hero and the cool-downs wait with the field.
    void update(float dt) override;
    // Whether the battle holding these controls is paused (false outside a battle).
    bool battlePaused() const;

    // The controls a finger (or a key standing in for one) can press.
    enum Control { kControlJoystick, kControlAttack, kControlJump, kControlSkill1, kControlSkill2, kControlSkill3 };
    // Where the control takes touches: the centre of its touch circle and the circle's radius, in
    // world points. False when the control is not built.
    bool controlArea(Control control, cocos2d::CCPoint& centre, float& radius);

    SneakyButton* attackButton = nullptr;
    SneakyButton* jumpButton = nullptr;
    SneakyButton* skill3Button = nullptr;
    SneakyButton* skill1Button = nullptr;
    SneakyButton* skill2Button = nullptr;
    SneakyJoystick* joystick = nullptr;
    cocos2d::CCProgressTimer* skill3Overlay = nullptr;
    cocos2d::CCProgressTimer* skill1Overlay = nullptr;
    cocos2d::CCProgressTimer* skill2Overlay = nullptr;
    float skill3CoolDown = 0.0f;
    float skill1CoolDown = 0.0f;
    float skill2CoolDown = 0.0f;
    float skill3Remaining = 0.0f;
    float skill1Remaining = 0.0f;
    float skill2Remaining = 0.0f;
    std::string coolImage;
    // Whether the control sheet of this layout could be loaded.
    bool sheetLoaded = false;
    GPlayer* player = nullptr;

    // Seconds a used skill's button stays disabled.
    static constexpr float kSkillCoolDown = 5.0f;
    // Stick velocity (length up to 1) to hero speed in points per second.
    static constexpr float kStickSpeed = 200.0f;

private:
    SneakyButton* addButton(bool holdable, const char* idleFrame, float idleScale, const char* pressedFrame,
                            float pressedScale, const cocos2d::CCPoint& position);
    cocos2d::CCProgressTimer* addCoolDownOverlay(const cocos2d::CCPoint& position);
    void addJoystick();
    // Counts the skill's cool-down down and uses the skill when its button is pressed.
    void pollSkill(SneakyButton* button, cocos2d::CCProgressTimer* overlay, float coolDown, float& remaining,
                   bool (GPlayer::*useSkill)(), float dt);
};
