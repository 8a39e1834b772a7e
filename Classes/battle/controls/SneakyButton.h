#pragma once
#include "cocos2d.h"

// A round on-screen button: claims a touch that starts inside its circle and reports whether it is
// pressed; a holdable one while the touch rests on it, a momentary one as a short pulse per tap.
class SneakyButton final : public cocos2d::CCNode, public cocos2d::CCTargetedTouchDelegate {
public:
    SneakyButton() = default;
    // A new button at the rect's origin, initialised and autoreleased.
    static SneakyButton* create(const cocos2d::CCRect& rect);

    // Always true: idle, momentary, radius 32, enabled, at the rect's origin. The radius only
    // takes effect through setRadius (a button that never had one set accepts no touch).
    bool initButton(const cocos2d::CCRect& rect);

    virtual bool getStatus() const { return status; }
    virtual void setStatus(bool on) { status = on; }
    virtual bool isActive() const { return active; }
    virtual bool getValue() const { return value; }
    virtual bool isHoldable() const { return holdable; }
    virtual void setHoldable(bool on) { holdable = on; }
    virtual bool isToggleMode() const { return toggleMode; }
    virtual void setToggleMode(bool on) { toggleMode = on; }
    virtual float getReleaseDelay() const { return releaseDelay; }
    virtual void setReleaseDelay(float seconds) { releaseDelay = seconds; }
    virtual bool isEnabled() const { return enabled; }
    // Only new touches are refused while disabled; a press under way goes on.
    virtual void setEnabled(bool on) { enabled = on; }
    virtual float getRadius() const { return radius; }

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void setRadius(float r);
    float getRadiusSquared() const { return radiusSquared; }
    // Ends a momentary tap's pulse; scheduled by the tap with releaseDelay as its interval.
    void releaseTap(float dt);

    // Touch priority of the controls: after the menus, before the layers.
    static constexpr int kTouchPriority = 1;

private:
    // Where the touch falls in node space; false outside the circle's bounding square.
    bool touchInSquare(cocos2d::CCTouch* touch, cocos2d::CCPoint& local);

    float radius = 0.0f;
    float radiusSquared = 0.0f;
    bool status = false;
    bool active = false;
    bool value = false;
    bool holdable = false;
    bool toggleMode = false;
    float releaseDelay = 0.0f;
    bool enabled = false;
};
