/*
 * Exercises SneakyButton's touch handling and its skin through the ControlsFixture layer and its
 * down, moveTo, up and stepFrames helpers. A button claims a touch only strictly inside its
 * circle. A holdable button stays pressed until the touch ends or slides off within its square. A
 * momentary button keeps its value as a pulse that a timed release clears two frames later.
 * Controls added later are asked first, and a busy button passes a second finger on. The skin
 * tests set the sprites in a fixed order, because after the three setters the idle sprite reports
 * the last size and that size drives the button's touch circle.
 */
#include <gtest/gtest.h>

#include "ControlsTestSupport.h"
#include "SneakyButton.h"
#include "SneakyButtonSkinnedBase.h"

using namespace cocos2d;

namespace {

// A button of radius 20 at world (100, 100).
class SneakyButtonTest : public ControlsFixture {
protected:
    // The button's position comes from the rect's origin. A radius of zero or less skips
    // setRadius, which leaves the squared radius at 0, so that button takes no touch. Each button
    // goes onto the fixture's layer, so a button added later is asked about a touch before earlier
    // ones.
    SneakyButton* addButton(bool holdable, float radius = 20.0f)
    {
        SneakyButton* button = SneakyButton::create(CCRect(100, 100, 0, 0));
        button->setHoldable(holdable);
        if (radius > 0)
            button->setRadius(radius);
        layer->addChild(button);
        return button;
    }
};

} // namespace

// The radius reads 32 while the squared radius reads 0, which is why a button that never had
// setRadius called claims nothing. The release delay is 1/120 s.
TEST_F(SneakyButtonTest, InitLeavesAMomentaryEnabledButtonOfRadius32)
{
    SneakyButton* button = SneakyButton::create(CCRect(30, 40, 10, 10));
    EXPECT_EQ(CCPoint(30, 40), button->getPosition());
    EXPECT_FLOAT_EQ(32.0f, button->getRadius());
    EXPECT_FLOAT_EQ(0.0f, button->getRadiusSquared());
    EXPECT_FLOAT_EQ(0.008333334f, button->getReleaseDelay());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(button->getStatus());
    EXPECT_FALSE(button->isHoldable());
    EXPECT_FALSE(button->isToggleMode());
    EXPECT_FALSE(button->isActive());
    EXPECT_FALSE(button->getValue());
}

TEST_F(SneakyButtonTest, TouchCircleBoundaries)
{
    struct Case {
        float dx, dy;
        bool claimed;
        const char* what;
    };
    const Case cases[] = {
        {0, 0, true, "centre"},
        {19.5f, 0, true, "just inside the rim"},
        {20, 0, false, "exactly on the rim"},
        {0, -20, false, "on the rim below"},
        {14, 14, true, "diagonal inside (392 < 400)"},
        {15, 15, false, "inside the square, outside the circle (450 > 400)"},
        {21, 0, false, "outside the square"},
        {-25, 3, false, "outside the square on the left"},
    };
    // Each case gets a fresh button and a fresh touch id. The button is removed afterwards so it
    // cannot claim the next case's touch. The rim cases show the test is strict: at (20, 0), 20² =
    // 400 is not below 400.
    int id = 1;
    for (const Case& c : cases) {
        SneakyButton* button = addButton(true);
        down(id, 100 + c.dx, 100 + c.dy);
        EXPECT_EQ(c.claimed, button->isActive()) << c.what;
        EXPECT_EQ(c.claimed, button->getValue()) << c.what;
        up(id, 100 + c.dx, 100 + c.dy);
        EXPECT_FALSE(button->isActive()) << c.what;
        button->removeFromParentAndCleanup(true);
        ++id;
    }
}

TEST_F(SneakyButtonTest, ButtonWhoseRadiusWasNeverSetTakesNoTouch)
{
    SneakyButton* button = addButton(true, 0);
    down(1, 100, 100);
    EXPECT_FALSE(button->isActive());
}

TEST_F(SneakyButtonTest, HoldableIsPressedExactlyWhileTheTouchRestsInside)
{
    SneakyButton* button = addButton(true);
    down(1, 100, 100);
    // Frames passing do not release a holdable button; only the touch moving or ending does.
    stepFrames(5);
    EXPECT_TRUE(button->isActive());
    EXPECT_TRUE(button->getValue());
    moveTo(1, 110, 105); // still inside
    EXPECT_TRUE(button->getValue());
    moveTo(1, 117, 117); // inside the square, outside the circle: lets go
    EXPECT_FALSE(button->isActive());
    EXPECT_FALSE(button->getValue());
    moveTo(1, 100, 100); // back inside: the same touch does not press again
    EXPECT_FALSE(button->isActive());
    up(1, 100, 100);
    down(2, 100, 100); // a new touch does
    EXPECT_TRUE(button->isActive());
}

TEST_F(SneakyButtonTest, HoldableStaysPressedWhenTheTouchLeavesTheSquare)
{
    SneakyButton* button = addButton(true);
    down(1, 100, 100);
    // This move is 100 points right, beyond the 40-point square. A holdable button ignores it,
    // whereas the move to (117, 117) in the test above lets go because it stays within the square:
    // 17² + 17² = 578 > 400.
    moveTo(1, 200, 100);
    EXPECT_TRUE(button->isActive());
    EXPECT_TRUE(button->getValue());
    up(1, 200, 100);
    EXPECT_FALSE(button->isActive());
    EXPECT_FALSE(button->getValue());
}

TEST_F(SneakyButtonTest, MomentaryTapPulsesUntilItsTimedRelease)
{
    SneakyButton* button = addButton(false);
    down(1, 100, 100);
    up(1, 100, 100); // the end of the touch does not end the pulse
    EXPECT_TRUE(button->isActive());
    EXPECT_TRUE(button->getValue());
    // After this frame the pulse still shows. The release fires on the second frame, so
    // stepFrames(2) is enough to clear it.
    stepFrames(1); // the release's clock starts
    EXPECT_TRUE(button->isActive());
    stepFrames(1);
    EXPECT_FALSE(button->isActive());
    EXPECT_FALSE(button->getValue());
    stepFrames(3); // and it runs once only
    down(2, 100, 100);
    EXPECT_TRUE(button->isActive());
}

TEST_F(SneakyButtonTest, MomentarySlidOffLetsGoButKeepsItsPulse)
{
    SneakyButton* button = addButton(false);
    down(1, 100, 100);
    // Here 578 > 400, so the touch is dropped. A momentary button still reports true until its
    // timed release runs.
    moveTo(1, 117, 117);
    EXPECT_FALSE(button->isActive());
    EXPECT_TRUE(button->getValue());
    stepFrames(2);
    EXPECT_FALSE(button->getValue());
}

TEST_F(SneakyButtonTest, DisabledRefusesNewTouchesButKeepsAPressUnderWay)
{
    for (bool holdable : {true, false}) {
        SneakyButton* button = addButton(holdable);
        button->setEnabled(false);
        down(1, 100, 100);
        EXPECT_FALSE(button->isActive()) << holdable;
        up(1, 100, 100);
        button->setEnabled(true);
        down(2, 100, 100);
        // Disabling the button only stops new touches from being taken; the press that is already
        // under way carries on. A holdable button then keeps its value across frames until the
        // touch ends. A momentary button is cleared by its timer after the up.
        button->setEnabled(false);
        EXPECT_TRUE(button->isActive()) << holdable;
        if (holdable) {
            stepFrames(3);
            EXPECT_TRUE(button->getValue());
            up(2, 100, 100);
            EXPECT_FALSE(button->isActive());
        } else {
            up(2, 100, 100);
            stepFrames(2);
            EXPECT_FALSE(button->isActive());
        }
        button->removeFromParentAndCleanup(true);
    }
}

TEST_F(SneakyButtonTest, HeldButtonRefusesASecondFingerWhichReachesTheNextControl)
{
    SneakyButton* under = addButton(true);
    // The second finger at (102, 100) lies inside both circles. `over` already holds touch 1 and
    // refuses it, so it reaches `under`. Releasing touch 1 leaves `under` pressed.
    SneakyButton* over = addButton(true); // registered last: asked first
    down(1, 100, 100);
    EXPECT_TRUE(over->isActive());
    EXPECT_FALSE(under->isActive());
    down(2, 102, 100);
    EXPECT_TRUE(under->isActive());
    up(1, 100, 100);
    EXPECT_FALSE(over->isActive());
    EXPECT_TRUE(under->isActive());
}

TEST_F(SneakyButtonTest, ButtonLeavingTheSceneStopsTakingTouches)
{
    SneakyButton* button = addButton(true);
    // The retain keeps the button alive after its removal so that isActive can still be read. The
    // release at the end balances it.
    button->retain();
    button->removeFromParentAndCleanup(true);
    down(1, 100, 100);
    EXPECT_FALSE(button->isActive());
    button->release();
}

namespace {

// A button skin on the layer at (100, 100) with sprites of distinct sizes.
class SneakyButtonSkinTest : public ControlsFixture {
protected:
    void build()
    {
        skin = SneakyButtonSkinnedBase::create();
        skin->setPosition(CCPoint(100, 100));
        idle = blankSprite(40, 40);
        pressed = blankSprite(50, 50);
        activated = blankSprite(60, 60);
        // The controls layer's order: idle, pressed, activated; each scaled after it is set.
        skin->setIdleSprite(idle);
        idle->setScale(1.8f);
        skin->setPressedSprite(pressed);
        pressed->setScale(1.9f);
        skin->setActivatedSprite(activated);
        activated->setScale(1.9f);
        // A zero rect is enough because the skin takes the button as its child and gives it a
        // radius. Holdable keeps the pressed look for as long as the touch lasts.
        button = SneakyButton::create(CCRectZero);
        button->setHoldable(true);
        skin->setButton(button);
        layer->addChild(skin);
    }
    SneakyButtonSkinnedBase* skin = nullptr;
    CCSprite *idle = nullptr, *pressed = nullptr, *activated = nullptr;
    SneakyButton* button = nullptr;
};

} // namespace

TEST_F(SneakyButtonSkinTest, IdleSpriteCarriesTheLastSizeAndSizesTheTouchCircle)
{
    build();
    EXPECT_EQ(CCSize(60, 60), skin->getContentSize());
    // The idle sprite was created at 40 points but reports the 60 points of the activated sprite,
    // the last one set. The skin's content size follows it.
    EXPECT_EQ(CCSize(60, 60), idle->getContentSize());
    // 1.8 is stored halved on a phone layout: a 60-point box at 0.9.
    EXPECT_FLOAT_EQ(27.0f, button->getRadius());
    EXPECT_FLOAT_EQ(27.0f * 27.0f, button->getRadiusSquared());
    EXPECT_EQ(skin, button->getParent());
    EXPECT_EQ(nullptr, skin->getDisabledSprite());
    // The touch is 26 points right of the centre: 26² = 676 < 729, so the 27-point circle claims
    // it.
    down(1, 126, 100);
    EXPECT_TRUE(button->isActive());
}

TEST_F(SneakyButtonSkinTest, ShowsTheSpriteOfTheButtonState)
{
    build();
    struct Expect {
        bool idle, activated, pressed;
    };
    auto shown = [&]() { return Expect{idle->isVisible(), activated->isVisible(), pressed->isVisible()}; };
    // Two frames let the skin's per-frame update run and show the idle sprite before any touch.
    stepFrames(2);
    Expect e = shown();
    EXPECT_TRUE(e.idle);
    EXPECT_FALSE(e.activated);
    EXPECT_FALSE(e.pressed);

    down(1, 100, 100);
    stepFrames(1);
    e = shown();
    EXPECT_FALSE(e.idle);
    EXPECT_TRUE(e.pressed);

    up(1, 100, 100);
    stepFrames(1);
    e = shown();
    EXPECT_TRUE(e.idle);
    EXPECT_FALSE(e.activated);
    EXPECT_FALSE(e.pressed);

    // A momentary button slid off keeps its value for the pulse: the activated look shows.
    button->setHoldable(false);
    down(2, 100, 100);
    // The touch is at (23, 23): 529 + 529 = 1058 > 729, yet still inside the 27-point square. So
    // the momentary button lets go but keeps its value, and the activated sprite shows rather than
    // the pressed one.
    moveTo(2, 123, 123);
    CCDirector::sharedDirector()->getScheduler()->update(0.0f); // skins only: no time passes
    e = shown();
    EXPECT_TRUE(e.activated);
    EXPECT_FALSE(e.pressed);
}

TEST_F(SneakyButtonSkinTest, ReplacingASpriteTakesTheOldOneOffTheSkin)
{
    build();
    idle->retain();
    CCSprite* next = blankSprite(30, 30);
    skin->setIdleSprite(next);
    EXPECT_EQ(nullptr, idle->getParent());
    // The skin no longer holds the old idle sprite, so only the test's retain and the pending
    // autorelease remain.
    EXPECT_EQ(2u, idle->retainCount()); // ours and the autorelease pool's: the skin let go
    EXPECT_EQ(next, skin->getIdleSprite());
    EXPECT_EQ(skin, next->getParent());
    idle->release();
    // Same sprite again: nothing changes.
    skin->setIdleSprite(next);
    EXPECT_EQ(skin, next->getParent());
}
