/*
 * Dresses a SneakyJoystick. The background at z 0, the thumb at 1 and the stick at 2 are each held
 * in a slot by replaceSkinSlot. A per-frame followThumb, scheduled in init, puts the thumb at the
 * stick's knob offset. Set the background before the stick, since setJoystick sizes the touch
 * circle from it only at that moment.
 */
#include "SneakyJoystickSkinnedBase.h"

#include "SkinSlot.h"
#include "SneakyJoystick.h"

using namespace cocos2d;

SneakyJoystickSkinnedBase::~SneakyJoystickSkinnedBase()
{
    CC_SAFE_RELEASE(backgroundSprite);
    CC_SAFE_RELEASE(thumbSprite);
    CC_SAFE_RELEASE(joystick);
}

bool SneakyJoystickSkinnedBase::init()
{
    if (!CCLayer::init())
        return false;
    backgroundSprite = nullptr;
    thumbSprite = nullptr;
    joystick = nullptr;
    schedule(schedule_selector(SneakyJoystickSkinnedBase::followThumb));
    return true;
}

void SneakyJoystickSkinnedBase::setBackgroundSprite(CCSprite* sprite)
{
    replaceSkinSlot(this, backgroundSprite, sprite, 0);
    if (sprite)
        setContentSize(sprite->getContentSize());
}

void SneakyJoystickSkinnedBase::setThumbSprite(CCSprite* sprite) { replaceSkinSlot(this, thumbSprite, sprite, 1); }

void SneakyJoystickSkinnedBase::setJoystick(SneakyJoystick* newJoystick)
{
    replaceSkinSlot(this, joystick, newJoystick, 2);
    if (joystick && backgroundSprite)
        joystick->setBaseRadius(backgroundSprite->boundingBox().size.width / 2);
}

void SneakyJoystickSkinnedBase::followThumb(float dt)
{
    (void)dt;
    if (joystick && thumbSprite)
        thumbSprite->setPosition(joystick->getKnobOffset());
}
