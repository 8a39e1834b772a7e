/*
 * Tests a progress timer by wrapping a white square sprite in one, changing its settings,
 * rendering a frame and sampling design points at fixed offsets from its centre. makeTimer builds
 * the timer and puts it on the scene at (240, 160), and lit reads the red channel of the rendered
 * point, so white counts as drawn and the black frame does not. Each test sets the type,
 * direction, midpoint, rate or percentage first, then calls renderFrame, then probes. The radial
 * and bar cases are parameterised tables, and each row lists what should be drawn at each probe.
 */
#include <cmath>

#include "RenderTestSupport.h"

using namespace cocos2d;

namespace {

// A white square timer on the running scene, probed by rendering.
class CCProgressTimerTest : public RenderFixture {
protected:
    // A white 100 x 100 timer centred on (240, 160), unscaled (100 points wide).
    CCProgressTimer* makeTimer()
    {
        // The timer takes its size from this sprite, so the first test expects a content size of
        // 100 x 100.
        CCSprite* sprite = CCSprite::create(writeSolidPng("white.png", 100, 100, rgba(255, 255, 255)).c_str());
        CCProgressTimer* timer = CCProgressTimer::create(sprite);
        timer->setPosition(240, 160);
        scene->addChild(timer);
        return timer;
    }
    // Whether the design point at (dx, dy) from the centre is drawn.
    bool lit(float dx, float dy) const { return atDesign(240 + dx, 160 + dy).r > 128; }
};

TEST_F(CCProgressTimerTest, PercentageIsClampedAndSizeIsTheSprite)
{
    CCProgressTimer* timer = makeTimer();
    EXPECT_EQ(CCSize(100, 100), timer->getContentSize());
    // A new timer starts radial, with its midpoint at the sprite's centre.
    EXPECT_EQ(kCCProgressTimerTypeRadial, timer->getType());
    EXPECT_EQ(CCPoint(0.5f, 0.5f), timer->getMidpoint());
    const struct {
        float in, out;
    } cases[] = {{-5, 0}, {0, 0}, {42.5f, 42.5f}, {100, 100}, {150, 100}, {NAN, 0}};
    for (auto c : cases) {
        timer->setPercentage(c.in);
        EXPECT_EQ(c.out, timer->getPercentage()) << c.in;
    }
}

struct RadialCase {
    float percent;
    bool reverse;
    // Drawn or not at: 14 degrees past 12 o'clock, then the centres of the top-right,
    // bottom-right, bottom-left and top-left quadrants (45, 135, 225, 315 degrees clockwise).
    bool at14, tr, br, bl, tl;
};

class CCProgressTimerRadialTest : public CCProgressTimerTest, public ::testing::WithParamInterface<RadialCase> {};

TEST_P(CCProgressTimerRadialTest, PieGrowsClockwiseFromTwelve)
{
    const RadialCase& c = GetParam();
    CCProgressTimer* timer = makeTimer();
    timer->setReverseDirection(c.reverse);
    timer->setPercentage(c.percent);
    renderFrame();
    // A reversed pie grows counter-clockwise, so the probe near twelve moves to the left, at (-10,
    // 40). atan(10 / 40) is about 14 degrees, inside the 36 degrees that 10% sweeps.
    const float mirror = c.reverse ? -1.0f : 1.0f;
    EXPECT_EQ(c.at14, lit(mirror * 10, 40)) << "near twelve";
    EXPECT_EQ(c.tr, lit(25, 25)) << "top-right";
    EXPECT_EQ(c.br, lit(25, -25)) << "bottom-right";
    EXPECT_EQ(c.bl, lit(-25, -25)) << "bottom-left";
    EXPECT_EQ(c.tl, lit(-25, 25)) << "top-left";
}

// Forward at 25% the sweep reaches 90 degrees, past the top-right centre at 45 but short of
// bottom-right at 135. Reversed at 25% it covers 270 to 360, so only top-left is drawn besides the
// probe near twelve.
INSTANTIATE_TEST_SUITE_P(Coverage, CCProgressTimerRadialTest,
                         ::testing::Values(RadialCase{0, false, false, false, false, false, false},
                                           RadialCase{10, false, true, false, false, false, false},
                                           RadialCase{25, false, true, true, false, false, false},
                                           RadialCase{50, false, true, true, true, false, false},
                                           RadialCase{75, false, true, true, true, true, false},
                                           RadialCase{100, false, true, true, true, true, true},
                                           // Reversed: counter-clockwise, the cool-down overlays.
                                           RadialCase{10, true, true, false, false, false, false},
                                           RadialCase{25, true, true, false, false, false, true},
                                           RadialCase{50, true, true, false, false, true, true},
                                           RadialCase{100, true, true, true, true, true, true}));

struct BarCase {
    CCPoint midpoint, rate;
    float percent;
    // Drawn or not at these offsets from the centre.
    struct Probe {
        float dx, dy;
        bool lit;
    } probes[3];
};

class CCProgressTimerBarTest : public CCProgressTimerTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(CCProgressTimerBarTest, BarGrowsFromTheMidpoint)
{
    const BarCase& c = GetParam();
    CCProgressTimer* timer = makeTimer();
    // Switching to the bar type makes the midpoint and rate below decide which part of the sprite
    // is shown.
    timer->setType(kCCProgressTimerTypeBar);
    timer->setMidpoint(c.midpoint);
    timer->setBarChangeRate(c.rate);
    timer->setPercentage(c.percent);
    renderFrame();
    for (const auto& p : c.probes)
        EXPECT_EQ(p.lit, lit(p.dx, p.dy)) << p.dx << "," << p.dy;
}

// At 25% the exp bar spans x -50..-25, so -30 is drawn and -20 is not. At 50% it spans -50..0. A
// rate of 0 on an axis keeps that axis at full size. The vertical bar at 25% spans y -50..-25. The
// centred two-axis bar at 50% covers -25..25 on both axes, so (20, 20) is drawn and (30, 0) is
// not.
INSTANTIATE_TEST_SUITE_P(
    Coverage, CCProgressTimerBarTest,
    ::testing::Values(
        // The hub's exp bar: midpoint (0, 1), rate (1, 0) fills from the left at full height.
        BarCase{CCPoint(0, 1), CCPoint(1, 0), 0, {{-45, 0, false}, {0, 45, false}, {45, 0, false}}},
        BarCase{CCPoint(0, 1), CCPoint(1, 0), 25, {{-30, -45, true}, {-30, 45, true}, {-20, 0, false}}},
        BarCase{CCPoint(0, 1), CCPoint(1, 0), 50, {{-5, -45, true}, {-45, 45, true}, {5, 0, false}}},
        BarCase{CCPoint(0, 1), CCPoint(1, 0), 100, {{-45, 0, true}, {45, 45, true}, {45, -45, true}}},
        // Vertical, from the bottom.
        BarCase{CCPoint(0, 0), CCPoint(0, 1), 25, {{-45, -40, true}, {45, -30, true}, {0, -20, false}}},
        // Both axes around the centre.
        BarCase{CCPoint(0.5f, 0.5f), CCPoint(1, 1), 50, {{0, 0, true}, {20, 20, true}, {30, 0, false}}}));

TEST_F(CCProgressTimerTest, ColourAndOpacityReachTheSprite)
{
    CCProgressTimer* timer = makeTimer();
    timer->setPercentage(100);
    timer->setColor(ccc3(255, 0, 0));
    timer->setOpacity(128);
    // Colour and opacity set on the timer are read back from its sprite, so the sprite is what
    // carries them.
    EXPECT_EQ(ccc3(255, 0, 0), timer->getSprite()->getColor());
    EXPECT_EQ(128, timer->getSprite()->getOpacity());
    renderFrame();
    // At full percentage the centre shows the red tint at half opacity, which is expected as
    // half-strength red.
    EXPECT_TRUE(colorNear(atDesign(240, 160), rgba(128, 0, 0)));
}

} // namespace
