/*
 * Turns a touch on the on-screen stick into a velocity of length at most 1 and a knob offset for
 * drawing. create and initJoystick size the touch circle from half the rect's width times
 * kTouchReach. The touch delegate registers once the enter transition finishes and leaves on exit.
 * ccTouchBegan claims only touches inside the circle; after that every begin, move and end goes
 * through trackTouch, which clamps the offset onto the rim and writes both outputs. An end feeds
 * the zero offset, so the stick springs back.
 */
#include "SneakyJoystick.h"

#include <cmath>

#include "SneakyButton.h"

using namespace cocos2d;

SneakyJoystick* SneakyJoystick::create(const CCRect& rect)
{
    SneakyJoystick* stick = new SneakyJoystick();
    stick->autorelease();
    stick->initJoystick(rect);
    return stick;
}

bool SneakyJoystick::initJoystick(const CCRect& rect)
{
    knobOffset = CCPointZero;
    velocity = CCPointZero;
    setBaseRadius(rect.size.width / 2);
    setPosition(rect.origin);
    return true;
}

void SneakyJoystick::setBaseRadius(float r)
{
    // Example: a drawn radius of 50 gives a touch radius of 90 and a squared radius of 8100.
    baseRadius = static_cast<float>(r * kTouchReach);
    baseRadiusSquared = baseRadius * baseRadius;
}

void SneakyJoystick::onEnterTransitionDidFinish()
{
    CCNode::onEnterTransitionDidFinish();
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, SneakyButton::kTouchPriority, true);
}

void SneakyJoystick::onExit()
{
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCNode::onExit();
}

void SneakyJoystick::trackTouch(const CCPoint& offset)
{
    float x = offset.x;
    float y = offset.y;
    const float d2 = x * x + y * y;
    // Only the cos and sin of the angle are used, so shifting atan2f's negative range by a full
    // turn leaves the clamped point unchanged.
    float angle = atan2f(y, x);
    if (angle < 0)
        angle += 6.2831855f;
    // Outside the circle the point moves onto the rim along the same angle, e.g. radius 90 and
    // offset (180, 0) becomes (90, 0).
    if (d2 > baseRadiusSquared) {
        x = std::cos(angle) * baseRadius;
        y = std::sin(angle) * baseRadius;
    }
    if (baseRadius <= 0) {
        // A stick that was never sized has no circle to measure against.
        velocity = CCPointZero;
        knobOffset = CCPointZero;
        return;
    }
    // Velocity is the clamped offset over the touch radius, so (45, 0) at radius 90 gives (0.5,
    // 0). The knob is the offset shrunk back by kTouchReach to the drawn scale, here (25, 0), so
    // the thumb stays within the art.
    velocity = CCPoint(x / baseRadius, y / baseRadius);
    knobOffset = CCPoint(static_cast<float>(x / kTouchReach), static_cast<float>(y / kTouchReach));
}

bool SneakyJoystick::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    (void)event;
    const CCPoint local = convertTouchToNodeSpace(touch);
    // The square test is a cheap first reject, then the strict circle test; a touch exactly on the
    // rim is refused.
    if (local.x < -baseRadius || local.x > baseRadius || local.y < -baseRadius || local.y > baseRadius)
        return false;
    if (local.x * local.x + local.y * local.y >= baseRadiusSquared)
        return false;
    trackTouch(local);
    return true;
}

void SneakyJoystick::ccTouchMoved(CCTouch* touch, CCEvent* event)
{
    (void)event;
    // Moves are not bounds-checked: once claimed, a touch dragged far outside the circle still
    // steers, clamped to full length.
    trackTouch(convertTouchToNodeSpace(touch));
}

void SneakyJoystick::ccTouchEnded(CCTouch* touch, CCEvent* event)
{
    (void)touch;
    (void)event;
    trackTouch(CCPointZero);
}

void SneakyJoystick::ccTouchCancelled(CCTouch* touch, CCEvent* event) { ccTouchEnded(touch, event); }
