#pragma once
#include "cocos2d.h"

class SneakyJoystick;

// The look of the on-screen stick: holds its background and thumb sprites and the stick node, and
// keeps the thumb on the stick's knob offset every frame.
class SneakyJoystickSkinnedBase final : public cocos2d::CCLayer {
public:
    SneakyJoystickSkinnedBase() = default;
    ~SneakyJoystickSkinnedBase() override;
    CREATE_FUNC(SneakyJoystickSkinnedBase);
    bool init() override;

    virtual cocos2d::CCSprite* getBackgroundSprite() const { return backgroundSprite; }
    virtual cocos2d::CCSprite* getThumbSprite() const { return thumbSprite; }
    virtual SneakyJoystick* getJoystick() const { return joystick; }

    // Each setter replaces (and lets go of) the previous node of its kind.
    void setBackgroundSprite(cocos2d::CCSprite* sprite);
    void setThumbSprite(cocos2d::CCSprite* sprite);
    // Sizes the stick's touch circle from the background sprite when there is one.
    void setJoystick(SneakyJoystick* newJoystick);

    // Per-frame: moves the thumb to the stick's knob offset.
    void followThumb(float dt);

private:
    cocos2d::CCSprite* backgroundSprite = nullptr;
    cocos2d::CCSprite* thumbSprite = nullptr;
    SneakyJoystick* joystick = nullptr;
};
