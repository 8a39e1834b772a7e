#include "InputLayer.h"

#include <cmath>

#include "GPlayer.h"
#include "GameLayer.h"
#include "GameHelpers.h"
#include "SneakyButton.h"
#include "SneakyButtonSkinnedBase.h"
#include "SneakyJoystick.h"
#include "SneakyJoystickSkinnedBase.h"

using namespace cocos2d;

namespace {

// A sprite of a frame of the control sheet. A missing frame still gives a (blank) sprite so the
// battle goes on; the frame cache names a frame that a loaded sheet lacks, and a sheet that could
// not be loaded has said why once: its frames are not looked up one by one.
CCSprite* frameSprite(const char* frameName, bool sheetLoaded)
{
    if (sheetLoaded)
        if (CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName))
            return CCSprite::createWithSpriteFrame(frame);
    return CCSprite::create();
}

bool isTablet() { return getScreenType() == 2; }

} // namespace

void InputLayer::setupControls()
{
    // Phone artwork unless on a tablet that has not been told to use it too. The cool-down names
    // are crossed on purpose: phones (frames of "anjian") take "anjian2_cool.png" and tablets take
    // "anjian_cool.png". Each image is made to the size of the skill button it covers on its own
    // device, so pairing them by name would put a tablet-sized overlay on a phone's button.
    if (isPhoneLayoutForced() || getScreenType() != 2) {
        sheetLoaded = CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("anjian.plist");
        coolImage = "anjian2_cool.png";
    } else {
        sheetLoaded = CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("anjian2.plist");
        coolImage = "anjian_cool.png";
    }

    // The buttons fan around the corner point (W − s/2, s/2); the tablet spreads them 1.5 times as
    // far. Offsets are (left of the corner, above it).
    const float w = CCDirector::sharedDirector()->getWinSize().width;
    const float s = 78 * getPadFactor();
    const double spread = isTablet() ? 1.5 : 1.0;
    auto around = [&](double left, double up) {
        return CCPoint(static_cast<float>(w - s / 2 - left * spread), static_cast<float>(s / 2 + up * spread));
    };

    attackButton = addButton(true, "buttonBg", 1.8f, "buttonPressed", 1.9f, around(45, 0));
    jumpButton = addButton(true, "buttonBg", 1.8f, "buttonPressed", 1.9f, around(0, 45));

    const CCPoint skill3At = around(10, 110);
    skill3Button = addButton(false, "button1Bg", 1.6f, "button1Pressed", 1.7f, skill3At);
    skill3CoolDown = kSkillCoolDown;
    skill3Remaining = 0;
    skill3Overlay = addCoolDownOverlay(skill3At);

    const CCPoint skill1At = around(110, 10);
    skill1Button = addButton(false, "button1Bg", 1.6f, "button1Pressed", 1.7f, skill1At);
    skill1CoolDown = kSkillCoolDown;
    skill1Remaining = 0;
    skill1Overlay = addCoolDownOverlay(skill1At);

    const CCPoint skill2At = around(65, 65);
    skill2Button = addButton(false, "button1Bg", 1.6f, "button1Pressed", 1.7f, skill2At);
    skill2CoolDown = kSkillCoolDown;
    skill2Remaining = 0;
    skill2Overlay = addCoolDownOverlay(skill2At);

    addJoystick();
    scheduleUpdate();
}

SneakyButton* InputLayer::addButton(bool holdable, const char* idleFrame, float idleScale, const char* pressedFrame,
                                    float pressedScale, const CCPoint& position)
{
    SneakyButton* button = SneakyButton::create(CCRectZero);
    button->setHoldable(holdable);
    button->setToggleMode(false);

    SneakyButtonSkinnedBase* skin = SneakyButtonSkinnedBase::create();
    skin->setPosition(position);
    CCSprite* idle = frameSprite(idleFrame, sheetLoaded);
    skin->setIdleSprite(idle);
    idle->setScale(idleScale);
    CCSprite* pressed = frameSprite(pressedFrame, sheetLoaded);
    skin->setPressedSprite(pressed);
    pressed->setScale(pressedScale);
    CCSprite* activated = frameSprite(pressedFrame, sheetLoaded);
    skin->setActivatedSprite(activated);
    activated->setScale(pressedScale);
    skin->setButton(button);
    addChild(skin);
    return button;
}

CCProgressTimer* InputLayer::addCoolDownOverlay(const CCPoint& position)
{
    CCSprite* image = CCSprite::create(coolImage.c_str());
    if (!image) {
        CCLog("InputLayer: missing cool-down image \"%s\"", coolImage.c_str());
        image = CCSprite::create();
    }
    CCProgressTimer* overlay = CCProgressTimer::create(image);
    overlay->setType(kCCProgressTimerTypeRadial);
    overlay->setReverseProgress(true);
    overlay->setPosition(position);
    overlay->setPercentage(100);
    addChild(overlay);
    return overlay;
}

void InputLayer::addJoystick()
{
    const float j = isTablet() ? 222.0f : 148.0f;
    joystick = SneakyJoystick::create(CCRect(0, 0, j, j));

    SneakyJoystickSkinnedBase* skin = SneakyJoystickSkinnedBase::create();
    skin->setPosition(CCPoint(j / 2 + 15 * getBackgroundScaleX(), j / 2));
    const float scale = isTablet() ? 1.3f : 1.5f;
    CCSprite* background = frameSprite("stickBg", sheetLoaded);
    skin->setBackgroundSprite(background);
    background->setScale(scale);
    CCSprite* thumb = frameSprite("stickBlock", sheetLoaded);
    skin->setThumbSprite(thumb);
    thumb->setScale(scale);
    skin->setJoystick(joystick);
    addChild(skin);
}

void InputLayer::update(float dt)
{
    if (!joystick || !attackButton || !jumpButton)
        return; // not set up
    // The field stands still under the pause panel: a stick or button held there must not walk,
    // strike or cast behind it, and a skill must not come off cool-down while nobody plays.
    if (battlePaused())
        return;
    // Every frame, also with the stick centred: that is what stops a walking hero.
    const CCPoint velocity = joystick->getVelocity() * kStickSpeed;
    if (player)
        player->move(velocity.x * dt, velocity.y * dt);
    if (player && attackButton->isActive())
        player->attack();
    if (player && jumpButton->isActive())
        player->jump();
    pollSkill(skill3Button, skill3Overlay, skill3CoolDown, skill3Remaining, &GPlayer::useSkill3, dt);
    pollSkill(skill1Button, skill1Overlay, skill1CoolDown, skill1Remaining, &GPlayer::useSkill1, dt);
    pollSkill(skill2Button, skill2Overlay, skill2CoolDown, skill2Remaining, &GPlayer::useSkill2, dt);
}

bool InputLayer::battlePaused() const
{
    const auto* battle = dynamic_cast<const GameLayer*>(getParent());
    return battle && battle->paused;
}

void InputLayer::pollSkill(SneakyButton* button, CCProgressTimer* overlay, float coolDown, float& remaining,
                           bool (GPlayer::*useSkill)(), float dt)
{
    if (remaining >= 0) {
        remaining -= dt;
        if (remaining <= 0) {
            remaining = 0;
            button->setEnabled(true);
        }
    }
    overlay->setPercentage(remaining * 100 / coolDown);
    // A tap stays active for a frame or two; the hero refuses the repeats since the skill runs.
    if (player && button->isActive() && (player->*useSkill)()) {
        button->setEnabled(false);
        remaining = coolDown;
    }
}

bool InputLayer::controlArea(Control control, CCPoint& centre, float& radius)
{
    CCNode* node = nullptr;
    float reach = 0;
    switch (control) {
    case kControlJoystick:
        node = joystick;
        reach = joystick ? joystick->getBaseRadius() : 0;
        break;
    case kControlAttack: node = attackButton; break;
    case kControlJump: node = jumpButton; break;
    case kControlSkill1: node = skill1Button; break;
    case kControlSkill2: node = skill2Button; break;
    case kControlSkill3: node = skill3Button; break;
    }
    if (!node)
        return false;
    if (control != kControlJoystick)
        reach = static_cast<SneakyButton*>(node)->getRadius();
    centre = node->convertToWorldSpace(CCPointZero);
    const CCPoint rim = node->convertToWorldSpace(CCPoint(reach, 0));
    radius = std::hypot(rim.x - centre.x, rim.y - centre.y);
    return true;
}
