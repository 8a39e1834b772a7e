#pragma once
#include "cocos2d.h"

// An analog on-screen stick: claims a touch that starts inside its circle and reports the touch's
// offset from the centre as a velocity of length at most 1, springing back when the touch ends.
class SneakyJoystick final : public cocos2d::CCNode, public cocos2d::CCTargetedTouchDelegate {
public:
    SneakyJoystick() = default;
    // A new stick sized and placed by the rect, initialised and autoreleased.
    static SneakyJoystick* create(const cocos2d::CCRect& rect);

    // Always true: centred, touch circle from half the rect's width, at the rect's origin.
    bool initJoystick(const cocos2d::CCRect& rect);

    // The touch circle is 1.8 times the drawn radius r, so a thumb resting on the drawn rim is
    // not yet at full speed and a finger slightly outside the art still steers.
    virtual void setBaseRadius(float r);
    virtual float getBaseRadius() const { return baseRadius; }
    virtual cocos2d::CCPoint getKnobOffset() const { return knobOffset; }
    virtual cocos2d::CCPoint getVelocity() const { return velocity; }

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // Sets velocity and thumb from a touch offset in node space, clamped onto the rim.
    void trackTouch(const cocos2d::CCPoint& offset);

    float getBaseRadiusSquared() const { return baseRadiusSquared; }

    // Ratio of the touch circle to the drawn radius.
    static constexpr double kTouchReach = 1.8;

private:
    float baseRadius = 0.0f;
    float baseRadiusSquared = 0.0f;
    cocos2d::CCPoint knobOffset;
    cocos2d::CCPoint velocity;
};
