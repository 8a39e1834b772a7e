#include "SneakyButton.h"

using namespace cocos2d;

SneakyButton* SneakyButton::create(const CCRect& rect)
{
    SneakyButton* button = new SneakyButton();
    button->autorelease();
    button->initButton(rect);
    return button;
}

bool SneakyButton::initButton(const CCRect& rect)
{
    active = false;
    value = false;
    holdable = false;
    status = true;
    toggleMode = false;
    radius = 32.0f;
    // A tap stays on for about one frame, long enough for the controls' next poll to see it.
    releaseDelay = 1.0f / 120.0f;
    enabled = true;
    setPosition(rect.origin);
    return true;
}

void SneakyButton::setRadius(float r)
{
    radius = r;
    radiusSquared = r * r;
}

void SneakyButton::onEnterTransitionDidFinish()
{
    CCNode::onEnterTransitionDidFinish();
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void SneakyButton::onExit()
{
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCNode::onExit();
}

bool SneakyButton::touchInSquare(CCTouch* touch, CCPoint& local)
{
    local = convertTouchToNodeSpace(touch);
    return !(local.x < -radius || local.x > radius || local.y < -radius || local.y > radius);
}

bool SneakyButton::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    (void)event;
    if (active || !enabled)
        return false;
    CCPoint local;
    if (!touchInSquare(touch, local))
        return false;
    if (local.x * local.x + local.y * local.y >= radiusSquared)
        return false;
    active = true;
    value = true;
    if (!holdable)
        schedule(schedule_selector(SneakyButton::releaseTap), releaseDelay);
    return true;
}

void SneakyButton::ccTouchMoved(CCTouch* touch, CCEvent* event)
{
    (void)event;
    if (!active)
        return;
    CCPoint local;
    if (!touchInSquare(touch, local))
        return;
    if (local.x * local.x + local.y * local.y < radiusSquared) {
        if (holdable)
            value = true;
        return;
    }
    // Slid off: the button lets go although the touch goes on; only a new touch presses it again.
    if (holdable)
        value = false;
    active = false;
}

void SneakyButton::ccTouchEnded(CCTouch* touch, CCEvent* event)
{
    (void)touch;
    (void)event;
    // A momentary button's pulse is ended by its timed release, not by the finger.
    if (active && holdable) {
        value = false;
        active = false;
    }
}

void SneakyButton::ccTouchCancelled(CCTouch* touch, CCEvent* event) { ccTouchEnded(touch, event); }

void SneakyButton::releaseTap(float dt)
{
    (void)dt;
    value = false;
    unschedule(schedule_selector(SneakyButton::releaseTap));
    active = false;
}
