/*
 * Keeps a button's skin in step with its SneakyButton. Each setter swaps one node into a fixed
 * z-order slot through replaceSkinSlot: idle at 0, activated at 1, pressed at 3, and the button on
 * top at 4. A per-frame refreshSkin, scheduled by init, sets sprite visibility from the button's
 * active and value flags. Set the idle sprite before the button, since setButton sizes the touch
 * circle from the idle sprite only at that moment.
 */
#include "SneakyButtonSkinnedBase.h"

#include "SkinSlot.h"
#include "SneakyButton.h"

using namespace cocos2d;

// Balances the retain each slot took in replaceSkinSlot; an empty slot is skipped.
SneakyButtonSkinnedBase::~SneakyButtonSkinnedBase()
{
    CC_SAFE_RELEASE(idleSprite);
    CC_SAFE_RELEASE(activatedSprite);
    CC_SAFE_RELEASE(pressedSprite);
    CC_SAFE_RELEASE(button);
}

bool SneakyButtonSkinnedBase::init()
{
    if (!CCLayer::init())
        return false;
    idleSprite = nullptr;
    activatedSprite = nullptr;
    pressedSprite = nullptr;
    button = nullptr;
    schedule(schedule_selector(SneakyButtonSkinnedBase::refreshSkin));
    return true;
}

void SneakyButtonSkinnedBase::sizeFrom(CCSprite* sprite)
{
    if (!sprite)
        return;
    // Every setter calls this, so the last sprite set decides the skin's content size, and the
    // idle sprite is stretched to that size as well.
    const CCSize size = sprite->getContentSize();
    setContentSize(size);
    if (idleSprite)
        idleSprite->setContentSize(size);
}

void SneakyButtonSkinnedBase::setIdleSprite(CCSprite* sprite)
{
    replaceSkinSlot(this, idleSprite, sprite, 0);
    sizeFrom(sprite);
}

void SneakyButtonSkinnedBase::setActivatedSprite(CCSprite* sprite)
{
    replaceSkinSlot(this, activatedSprite, sprite, 1);
    sizeFrom(sprite);
}

void SneakyButtonSkinnedBase::setPressedSprite(CCSprite* sprite)
{
    replaceSkinSlot(this, pressedSprite, sprite, 3);
    sizeFrom(sprite);
}

void SneakyButtonSkinnedBase::setButton(SneakyButton* newButton)
{
    replaceSkinSlot(this, button, newButton, 4);
    // The radius is half the idle sprite's on-screen width, e.g. a 64-point-wide sprite at scale 1
    // gives radius 32. Without an idle sprite the button keeps its old radius; if it was never
    // set, radiusSquared stays 0 and no touch is accepted.
    if (button && idleSprite)
        button->setRadius(idleSprite->boundingBox().size.width / 2);
}

void SneakyButtonSkinnedBase::refreshSkin(float dt)
{
    (void)dt;
    if (!button)
        return;
    // While a touch holds the button the pressed sprite shows; the activated sprite's visibility
    // is left as it was.
    if (button->isActive()) {
        if (idleSprite)
            idleSprite->setVisible(false);
        if (pressedSprite)
            pressedSprite->setVisible(true);
        return;
    }
    if (pressedSprite)
        pressedSprite->setVisible(false);
    // Not held but value still on (a momentary button slid off before its pulse ends): the
    // activated sprite shows, and the idle sprite keeps its visibility.
    if (button->getValue()) {
        if (activatedSprite)
            activatedSprite->setVisible(true);
    } else {
        if (activatedSprite)
            activatedSprite->setVisible(false);
        if (idleSprite)
            idleSprite->setVisible(true);
    }
}
