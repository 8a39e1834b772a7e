/*
 * Checks SneakyJoystick's mapping from a touch to a velocity and a knob offset, using a stick
 * whose rect is scaled into a 90-point base circle. trackTouch takes points relative to the
 * stick's centre. The velocity has length at most 1 and is clamped onto the rim beyond it, and the
 * knob offset is the velocity times the radius over 1.8. Touches are claimed only when they start
 * strictly inside the circle; once claimed they steer from anywhere, and an end or a cancel resets
 * both values to zero. The skin test shows a background sprite resizing the circle and the thumb
 * sprite following the knob after a frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ControlsTestSupport.h"
#include "SneakyJoystick.h"
#include "SneakyJoystickSkinnedBase.h"

using namespace cocos2d;

namespace {

// A stick from a 100-point rect at world (200, 150): base radius 50 × 1.8 = 90.
class SneakyJoystickTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        stick = SneakyJoystick::create(CCRect(200, 150, 100, 100));
        layer->addChild(stick);
    }
    SneakyJoystick* stick = nullptr;
    // The 100-point rect gives a 50-point radius, and 50 × 1.8 = 90.
    static constexpr float r = 90.0f;
};

} // namespace

TEST_F(SneakyJoystickTest, InitSizesTheCircleAtOnePointEightTimesTheRadius)
{
    EXPECT_FLOAT_EQ(r, stick->getBaseRadius());
    EXPECT_FLOAT_EQ(r * r, stick->getBaseRadiusSquared());
    EXPECT_EQ(CCPoint(200, 150), stick->getPosition());
    EXPECT_EQ(CCPointZero, stick->getVelocity());
    EXPECT_EQ(CCPointZero, stick->getKnobOffset());
}

TEST_F(SneakyJoystickTest, VelocityAndThumbInsideAtAndBeyondTheRim)
{
    struct Case {
        float x, y;
        float vx, vy;
        const char* what;
    };
    // sqrt(0.5) ≈ 0.7071 is each component of a unit vector on the diagonal.
    const float d = static_cast<float>(std::sqrt(0.5));
    const Case cases[] = {
        {0, 0, 0, 0, "centre"},
        {1, 0, 1 / r, 0, "a hair off centre: no dead zone in the stick"},
        {45, 0, 0.5f, 0, "half way right"},
        {0, -r, 0, -1, "on the rim below"},
        {2 * r, 0, 1, 0, "twice the radius right: clamped onto the rim"},
        {-3 * r, -3 * r, -d, -d, "far down-left: direction kept, length 1"},
        {0, 500, 0, 1, "far above"},
    };
    for (const Case& c : cases) {
        stick->trackTouch(CCPoint(c.x, c.y));
        const CCPoint v = stick->getVelocity();
        const CCPoint k = stick->getKnobOffset();
        EXPECT_NEAR(c.vx, v.x, 1e-5) << c.what;
        EXPECT_NEAR(c.vy, v.y, 1e-5) << c.what;
        // For example, "half way right" gives a velocity of 45 / 90 = 0.5 and a knob x of 0.5 × 90
        // / 1.8 = 25.
        EXPECT_LE(std::hypot(v.x, v.y), 1.0 + 1e-6) << c.what;
        // The thumb is drawn at most at the drawn radius (the circle over 1.8).
        EXPECT_NEAR(v.x * r / 1.8, k.x, 1e-3) << c.what;
        EXPECT_NEAR(v.y * r / 1.8, k.y, 1e-3) << c.what;
    }
}

TEST_F(SneakyJoystickTest, TouchStartedInsideSteersBeyondTheRimAndSpringsBackOnEnd)
{
    // The touch is 10 points right of the centre, so the velocity is 10 / 90 ≈ 0.111.
    down(1, 210, 150);
    EXPECT_NEAR(10 / r, stick->getVelocity().x, 1e-5);
    moveTo(1, 200 + 2 * r, 150);
    EXPECT_FLOAT_EQ(1.0f, stick->getVelocity().x);
    EXPECT_NEAR(0.0f, stick->getVelocity().y, 1e-6);
    EXPECT_FLOAT_EQ(r / 1.8f, stick->getKnobOffset().x);
    up(1, 200 + 2 * r, 150);
    EXPECT_EQ(CCPointZero, stick->getVelocity());
    EXPECT_EQ(CCPointZero, stick->getKnobOffset());

    // This touch starts 50 below the centre, inside the circle, then drags 150 below. The velocity
    // is clamped to -1, and cancel clears it just as up does.
    down(2, 200, 100);
    moveTo(2, 200, 0);
    EXPECT_FLOAT_EQ(-1.0f, stick->getVelocity().y);
    cancel(2, 200, 0);
    EXPECT_EQ(CCPointZero, stick->getVelocity());
}

TEST_F(SneakyJoystickTest, TouchStartedOutsideIsRefusedEvenWhenDraggedIn)
{
    struct Case {
        float x, y;
        const char* what;
    };
    const Case outside[] = {
        {200 + r, 150, "exactly on the circle"},
        {200 + 70, 150 + 70, "inside the square, outside the circle"},
        {200 + r + 1, 150, "outside the square"},
    };
    int id = 1;
    for (const Case& c : outside) {
        down(id, c.x, c.y);
        EXPECT_EQ(CCPointZero, stick->getVelocity()) << c.what;
        // The drag ends 30 points right of the centre, well inside the circle, yet the refused
        // touch still moves nothing. The middle case gives 70² + 70² = 9800 > 8100.
        moveTo(id, 230, 150);
        EXPECT_EQ(CCPointZero, stick->getVelocity()) << c.what;
        up(id, 230, 150);
        ++id;
    }
}

TEST(SneakyJoystickUnsized, StickWithoutARadiusReportsNoMovement)
{
    // A stick that was never created with a rect has no radius, and it reports zero for any touch
    // rather than a direction.
    SneakyJoystick stick;
    stick.trackTouch(CCPoint(5, 5));
    EXPECT_EQ(CCPointZero, stick.getVelocity());
    EXPECT_EQ(CCPointZero, stick.getKnobOffset());
}

namespace {

class SneakyJoystickSkinTest : public ControlsFixture {};

} // namespace

TEST_F(SneakyJoystickSkinTest, BackgroundSizesTheCircleAndTheThumbFollowsTheKnob)
{
    SneakyJoystickSkinnedBase* skin = SneakyJoystickSkinnedBase::create();
    skin->setPosition(CCPoint(100, 100));
    CCSprite* background = blankSprite(128, 128);
    skin->setBackgroundSprite(background);
    // The background becomes 128 × 0.75 = 96 points wide, so its half-width of 48 gives a circle
    // of 48 × 1.8 = 86.4 that replaces the radius from the 148-point rect.
    background->setScale(1.5f); // stored as 0.75 on a phone layout
    CCSprite* thumb = blankSprite(56, 56);
    skin->setThumbSprite(thumb);
    thumb->setScale(1.5f);
    SneakyJoystick* stick = SneakyJoystick::create(CCRect(0, 0, 148, 148));
    skin->setJoystick(stick);
    layer->addChild(skin);
    stepFrames(1); // the skin's per-frame selector starts its clock

    EXPECT_EQ(CCSize(128, 128), skin->getContentSize());
    EXPECT_FLOAT_EQ(static_cast<float>(48 * 1.8), stick->getBaseRadius());
    EXPECT_EQ(skin, stick->getParent());
    EXPECT_EQ(stick, skin->getJoystick());

    down(1, 100 + 200, 100); // outside: refused
    // The touch is 43 points right, inside 86.4, while the refused touch 200 points out is outside
    // it. The velocity is 43 / 86.4, so the thumb sits at 43 / 86.4 × 86.4 / 1.8 = 43 / 1.8 ≈
    // 23.9.
    down(2, 100 + 43, 100);
    stepFrames(1);
    EXPECT_NEAR(43 / 1.8, thumb->getPosition().x, 1e-3);
    EXPECT_NEAR(0.0, thumb->getPosition().y, 1e-6);
    up(2, 100 + 43, 100);
    stepFrames(1);
    EXPECT_EQ(CCPointZero, thumb->getPosition());
}
