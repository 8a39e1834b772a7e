/*
 * Tests the battle controls layer: where its attack, jump, skill and stick controls sit and how
 * big their touch circles are on phone, wide-phone and tablet layouts, how injected touches become
 * hero actions, and how skill cool-downs run under radial overlays. InputLayerLayoutTest puts the
 * layer alone on a scene sized by useFrame. InputLayerTest puts it over a level-1 battlefield with
 * a hero attached through setPlayer. Touches are injected at the centres reported by controlArea,
 * and time moves in ticks through step or stepFrames. Expected timings assume 60 ticks per second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "ActorCatalog.h"
#include "Battlefield.h"
#include "ControlsTestSupport.h"
#include "GPlayer.h"
#include "GameHelpers.h"
#include "GameLayer.h"
#include "InputLayer.h"
#include "PlayerInfo.h"
#include "SneakyButton.h"
#include "SneakyButtonSkinnedBase.h"
#include "SneakyJoystick.h"

using namespace cocos2d;

namespace {

// The controls layer alone (no hero) on a running scene of a chosen layout.
class InputLayerLayoutTest : public ControlsFixture {
protected:
    InputLayer* build(int frameW, int frameH, int designW, int designH)
    {
        // Metrics are reset before the frame is chosen, so each layout starts from the same state.
        // TearDown resets them again so later tests do not inherit this layout's scaling.
        resetScreenMetricsForTests();
        useFrame(frameW, frameH, designW, designH);
        InputLayer* input = InputLayer::create();
        input->setupControls();
        // Added under GameLayer::kTagInput at z 3000, the same tag and z the battlefield fixture
        // below uses.
        layer->addChild(input, 3000, GameLayer::kTagInput);
        return input;
    }
    void TearDown() override
    {
        resetScreenMetricsForTests();
        ControlsFixture::TearDown();
    }
};

} // namespace

TEST_F(InputLayerLayoutTest, ControlsFanAroundTheCornerWithTouchCirclesFromTheirArt)
{
    struct Control {
        InputLayer::Control which;
        float x, y, radius;
    };
    struct Layout {
        const char* name;
        int frameW, frameH, designW, designH;
        const char* coolImage;
        Control controls[6];
    };
    // Phone sheet: buttons 62, skills 60, stick 128 pixels, at half the given scale; tablet sheet:
    // 46, 44 and 128 at the given scale. The stick's circle is 1.8 times its drawn radius.
    const Layout layouts[] = {
        {"phone",
         960,
         640,
         480,
         320,
         "anjian2_cool.png",
         {{InputLayer::kControlAttack, 396, 39, 27.9f},
          {InputLayer::kControlJump, 441, 84, 27.9f},
          {InputLayer::kControlSkill3, 431, 149, 24},
          {InputLayer::kControlSkill1, 331, 49, 24},
          {InputLayer::kControlSkill2, 376, 104, 24},
          {InputLayer::kControlJoystick, 89, 74, 86.4f}}},
        {"wide phone",
         1136,
         640,
         568,
         320,
         "anjian2_cool.png",
         {{InputLayer::kControlAttack, 484, 39, 27.9f},
          {InputLayer::kControlJump, 529, 84, 27.9f},
          {InputLayer::kControlSkill3, 519, 149, 24},
          {InputLayer::kControlSkill1, 419, 49, 24},
          {InputLayer::kControlSkill2, 464, 104, 24},
          {InputLayer::kControlJoystick, 89, 74, 86.4f}}},
        {"tablet",
         1024,
         768,
         1024,
         768,
         "anjian_cool.png",
         {{InputLayer::kControlAttack, 878.5f, 78, 41.4f},
          {InputLayer::kControlJump, 946, 145.5f, 41.4f},
          {InputLayer::kControlSkill3, 931, 243, 35.2f},
          {InputLayer::kControlSkill1, 781, 93, 35.2f},
          {InputLayer::kControlSkill2, 848.5f, 175.5f, 35.2f},
          {InputLayer::kControlJoystick, 127, 111, 149.76f}}},
    };
    // Each layout builds a fresh layer and removes it at the end of the pass, so one layout's
    // controls never answer another's touches.
    for (const Layout& l : layouts) {
        InputLayer* input = build(l.frameW, l.frameH, l.designW, l.designH);
        // The phone-sized layouts expect the anjian2 cool-down art and the tablet expects anjian.
        EXPECT_EQ(l.coolImage, input->coolImage) << l.name;
        // Attack and jump are holdable and the three skills are not.
        // EachControlDrivesItsHeroOperation below depends on this split.
        EXPECT_TRUE(input->attackButton->isHoldable()) << l.name;
        EXPECT_TRUE(input->jumpButton->isHoldable()) << l.name;
        for (SneakyButton* skill : {input->skill1Button, input->skill2Button, input->skill3Button})
            EXPECT_FALSE(skill->isHoldable()) << l.name;
        for (const Control& c : l.controls) {
            CCPoint centre;
            float radius = 0;
            // ASSERT ends the whole test on the first control with no area, instead of checking a
            // zero circle.
            ASSERT_TRUE(input->controlArea(c.which, centre, radius)) << l.name;
            EXPECT_NEAR(c.x, centre.x, 1e-3) << l.name << " control " << c.which;
            EXPECT_NEAR(c.y, centre.y, 1e-3) << l.name << " control " << c.which;
            EXPECT_NEAR(c.radius, radius, 1e-3) << l.name << " control " << c.which;
            // A finger at the centre presses it; one just beyond the circle does not.
            down(1, centre.x, centre.y);
            // With finger 1 holding the stick at its centre, a second finger that lands 1 point
            // outside the circle and drags 50 points out must not move the stick. A touch that
            // begins outside the circle does not take the stick.
            if (c.which == InputLayer::kControlJoystick) {
                down(2, centre.x + radius + 1, centre.y);
                moveTo(2, centre.x + radius + 50, centre.y);
                EXPECT_EQ(CCPointZero, input->joystick->getVelocity()) << l.name;
            }
            up(1, centre.x, centre.y);
        }
        // No tick has run since build, so every overlay still shows 100 percent. After the first
        // poll, an unused skill reads 0 (see the cool-down test).
        for (CCProgressTimer* overlay : {input->skill1Overlay, input->skill2Overlay, input->skill3Overlay}) {
            EXPECT_EQ(kCCProgressTimerTypeRadial, overlay->getType());
            EXPECT_TRUE(overlay->isReverseDirection());
            EXPECT_FLOAT_EQ(100.0f, overlay->getPercentage()) << "full until the first poll";
        }
        // The overlay is placed at the position of the skill button's parent, the skinned wrapper,
        // not the button itself.
        EXPECT_EQ(input->skill3Button->getParent()->getPosition(), input->skill3Overlay->getPosition());
        input->removeFromParentAndCleanup(true);
    }
}

// Skin and overlay share a z-order, so draw order depends on child order. The overlay must be
// added after its skin to be drawn over it.
TEST_F(InputLayerLayoutTest, OverlayIsDrawnOverItsSkillButton)
{
    InputLayer* input = build(960, 640, 480, 320);
    CCArray* children = input->getChildren();
    const unsigned skin = children->indexOfObject(input->skill1Button->getParent());
    const unsigned overlay = children->indexOfObject(input->skill1Overlay);
    EXPECT_LT(skin, overlay);
    EXPECT_EQ(input->skill1Button->getParent()->getZOrder(), input->skill1Overlay->getZOrder());
}

// Resources are pointed at an empty temporary directory so the control sheet cannot load. The
// three frames check that polling runs on a layer built without art.
TEST_F(InputLayerLayoutTest, MissingControlSheetIsReportedAndTheLayerStillPolls)
{
    std::vector<std::string> lines;
    CCLogSetSink([&lines](const std::string& line) { lines.push_back(line); });
    const std::string empty = makeTempDir("ft-no-controls-");
    CCFileUtils::sharedFileUtils()->setResourceDirectory(empty);
    InputLayer* input = build(960, 640, 480, 320);
    stepFrames(3);
    // The sink is cleared before the lambda's captured `lines` can outlive the test. The temporary
    // directory is removed only after the frames have run.
    CCLogSetSink(nullptr);
    removeTree(empty);
    // The sheet is named once; its frames, all missing with it, are not reported one by one.
    int sheet = 0, frames = 0;
    for (const std::string& line : lines) {
        // A line counts once however many times it names the sheet. Frame names are counted
        // separately, so a line naming both adds to both counts.
        sheet += line.find("anjian.plist") != std::string::npos ? 1 : 0;
        frames += line.find("stickBg") != std::string::npos || line.find("buttonBg") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(sheet, 1) << ::testing::PrintToString(lines);
    EXPECT_EQ(frames, 0) << ::testing::PrintToString(lines);
    EXPECT_NE(nullptr, input->joystick);
}

namespace {

// A level-1 battlefield with the main hero steered by the controls layer, as the battle sets it up.
class InputLayerTest : public Battlefield {
protected:
    // PlayerInfo is reset both before loading and in TearDown, so player state from one test never
    // reaches another.
    void SetUp() override
    {
        Battlefield::SetUp();
        PlayerInfo::resetForTests();
        loadSubLevel(1, 1);
        hero = addHero(1, 150.0f, 80.0f);
        input = InputLayer::create();
        input->setupControls();
        input->setPlayer(hero);
        game->addChild(input, 3000, GameLayer::kTagInput);
        step(2); // the controls' schedules start their clocks
    }
    void TearDown() override
    {
        PlayerInfo::resetForTests();
        Battlefield::TearDown();
    }

    // EXPECT rather than ASSERT: a missing control is reported, and the caller goes on with a zero
    // centre.
    CCPoint centreOf(InputLayer::Control control, float* radius = nullptr)
    {
        CCPoint centre;
        float r = 0;
        EXPECT_TRUE(input->controlArea(control, centre, r));
        if (radius)
            *radius = r;
        return centre;
    }
    // Touches go through the GL view's injection, the same dispatch path real input takes.
    void press(int id, InputLayer::Control control)
    {
        const CCPoint at = centreOf(control);
        CCEGLView::sharedOpenGLView()->injectTouchBegan(id, at);
    }
    void release(int id, InputLayer::Control control)
    {
        CCEGLView::sharedOpenGLView()->injectTouchEnded(id, centreOf(control));
    }
    void tap(int id, InputLayer::Control control)
    {
        press(id, control);
        release(id, control);
    }
    // Holds the stick with a finger pushed by (fx, fy) times the circle's radius.
    void pushStick(int id, float fx, float fy)
    {
        float r = 0;
        const CCPoint c = centreOf(InputLayer::kControlJoystick, &r);
        CCEGLView::sharedOpenGLView()->injectTouchBegan(id, c);
        CCEGLView::sharedOpenGLView()->injectTouchMoved(id, CCPoint(c.x + fx * r, c.y + fy * r));
    }

    GPlayer* hero = nullptr;
    InputLayer* input = nullptr;
};

} // namespace

// Each case uses a new touch id. The one tick between press and release lets the holdable attack
// and jump buttons act before the finger lifts.
TEST_F(InputLayerTest, EachControlDrivesItsHeroOperation)
{
    struct Case {
        const char* what;
        InputLayer::Control control;
        int action;
    };
    const Case cases[] = {
        {"attack", InputLayer::kControlAttack, HeroAction::Attack},
        {"jump", InputLayer::kControlJump, HeroAction::Jump},
        {"skill 1", InputLayer::kControlSkill1, HeroAction::Skill1},
        {"skill 2", InputLayer::kControlSkill2, HeroAction::Skill2},
        {"skill 3", InputLayer::kControlSkill3, HeroAction::Skill3},
    };
    int id = 1;
    for (const Case& c : cases) {
        hero->setAction(HeroAction::Stand);
        // Attack and jump act while held; a skill button acts on a tap.
        press(id, c.control);
        step(1);
        release(id++, c.control);
        EXPECT_EQ(c.action, hero->action) << c.what;
        // Whatever it started, let it finish before the next case.
        for (int t = 0; t < 300 && hero->action != HeroAction::Stand; ++t)
            step(1);
    }
}

// The stick is pushed, then one tick runs before x is sampled, so dx measures one steady walking
// tick. The ×2 push is clamped to length 1 and gives the same 2.24. A 0.1 push falls inside the
// hero's dead zone, so it keeps Stand with no direction.
TEST_F(InputLayerTest, StickAtTheRimWalksTheHeroAndTheDeadZoneStopsIt)
{
    struct Case {
        const char* what;
        float fx, fy;
        int action, direction;
        float dx;
    };
    // Full deflection: 200 points/s × 1/60 s = 3.33 per tick, doubled and capped at 3.2, times 0.7.
    const Case cases[] = {
        {"right at the rim", 1, 0, HeroAction::Walk, GPlayer::kDirRight, 2.24f},
        {"twice beyond the rim: still length 1", 2, 0, HeroAction::Walk, GPlayer::kDirRight, 2.24f},
        {"left at the rim", -1, 0, HeroAction::Walk, GPlayer::kDirLeft, -2.24f},
        {"a nudge inside the hero's dead zone", 0.1f, 0, HeroAction::Stand, GPlayer::kDirNone, 0},
    };
    int id = 1;
    for (const Case& c : cases) {
        hero->setPosition(150.0f, 80.0f);
        hero->setAction(HeroAction::Stand);
        pushStick(id, c.fx, c.fy);
        step(1);
        const float before = hero->x;
        step(1);
        EXPECT_EQ(c.action, hero->action) << c.what;
        EXPECT_EQ(c.direction, hero->direction) << c.what;
        EXPECT_NEAR(c.dx, hero->x - before, 1e-3) << c.what;
        // The release position does not matter: ending the touch re-centres the stick, and the
        // next tick must return the hero to Stand.
        CCEGLView::sharedOpenGLView()->injectTouchEnded(id++, CCPointZero);
        step(1);
        EXPECT_EQ(HeroAction::Stand, hero->action) << c.what << ": a centred stick stops the walk";
    }
}

// With both buttons held in the same tick, attack takes precedence over jump.
TEST_F(InputLayerTest, HoldingAttackAndJumpTogetherAttacks)
{
    press(1, InputLayer::kControlAttack);
    press(2, InputLayer::kControlJump);
    step(1);
    EXPECT_EQ(HeroAction::Attack, hero->action);
}

// Worked timing: one tick after the use, the overlay is 100 × (5 − 1/60) / 5 ≈ 99.667 percent. At
// 150 ticks (2.5 s) it reaches 50. Another 150 ticks brings the remaining time to 0 and re-enables
// the button.
TEST_F(InputLayerTest, UsedSkillCoolsDownForFiveSecondsUnderAShrinkingOverlay)
{
    tap(1, InputLayer::kControlSkill1);
    step(1);
    ASSERT_EQ(HeroAction::Skill1, hero->action);
    EXPECT_FLOAT_EQ(5.0f, input->skill1Remaining);
    EXPECT_FALSE(input->skill1Button->isEnabled());
    // Skill 2 was never used, so once polled its overlay reads 0, not the 100 it showed before the
    // first poll.
    EXPECT_FLOAT_EQ(0.0f, input->skill2Overlay->getPercentage());

    step(1);
    EXPECT_NEAR(100.0f * (5.0f - 1.0f / 60) / 5.0f, input->skill1Overlay->getPercentage(), 1e-3);
    step(149); // 2.5 s after the use
    EXPECT_NEAR(50.0f, input->skill1Overlay->getPercentage(), 0.01f);
    EXPECT_FALSE(input->skill1Button->isEnabled());
    // A tap during the cool-down is refused by the button: the hero is not asked.
    hero->setAction(HeroAction::Stand);
    tap(2, InputLayer::kControlSkill1);
    step(1);
    EXPECT_EQ(HeroAction::Stand, hero->action);

    step(150);
    EXPECT_FLOAT_EQ(0.0f, input->skill1Remaining);
    EXPECT_FLOAT_EQ(0.0f, input->skill1Overlay->getPercentage());
    EXPECT_TRUE(input->skill1Button->isEnabled());
    tap(3, InputLayer::kControlSkill1);
    step(1);
    EXPECT_EQ(HeroAction::Skill1, hero->action);
}

// The hero is mid-jump and does not take Skill3. The cool-down starts only when the hero actually
// takes the skill, so the button stays enabled with 0 remaining.
TEST_F(InputLayerTest, SkillTheHeroRefusesStartsNoCoolDown)
{
    hero->setAction(HeroAction::Jump);
    tap(1, InputLayer::kControlSkill3);
    step(2);
    EXPECT_NE(HeroAction::Skill3, hero->action);
    EXPECT_FLOAT_EQ(0.0f, input->skill3Remaining);
    EXPECT_TRUE(input->skill3Button->isEnabled());
}

// With the stick held straight down, pressing jump makes the hero perform Skill2, but the skill-2
// button's cool-down is not started.
TEST_F(InputLayerTest, JumpWithTheStickDownIsSkillTwoWithoutItsCoolDown)
{
    pushStick(1, 0, -1);
    step(1);
    press(2, InputLayer::kControlJump);
    step(1);
    EXPECT_EQ(HeroAction::Skill2, hero->action);
    EXPECT_FLOAT_EQ(0.0f, input->skill2Remaining);
    EXPECT_TRUE(input->skill2Button->isEnabled());
}

// With no hero attached, the skill tap starts no cool-down and the stick push moves no one.
TEST_F(InputLayerTest, LayerWithoutAHeroOnlyKeepsItsCoolDowns)
{
    input->setPlayer(nullptr);
    tap(1, InputLayer::kControlSkill2);
    pushStick(2, 1, 0);
    step(3);
    EXPECT_FLOAT_EQ(0.0f, input->skill2Remaining);
    EXPECT_EQ(HeroAction::Stand, hero->action);
}

// Worked overlay: 62 ticks after the tap is about 1.033 s of the 5 s, leaving about 79.3 percent,
// within 0.5 of 80. The stick at (0.7, 0.7) is pushed about 0.99 of its radius on the diagonal.
TEST_F(InputLayerTest, PressedButtonsStickAndCoolingSkillAreDrawn)
{
    tap(1, InputLayer::kControlSkill2);
    step(60); // a second into the cool-down
    press(2, InputLayer::kControlAttack);
    pushStick(3, 0.7f, 0.7f);
    step(2);
    CCNode* attackSkin = input->attackButton->getParent();
    // The attack button's parent is its skinned wrapper. The wrapper shows the pressed sprite and
    // hides the idle one while the finger is down.
    auto* skin = static_cast<SneakyButtonSkinnedBase*>(attackSkin);
    EXPECT_TRUE(skin->getPressedSprite()->isVisible());
    EXPECT_FALSE(skin->getIdleSprite()->isVisible());
    EXPECT_NEAR(80.0f, input->skill2Overlay->getPercentage(), 0.5f);
    std::filesystem::create_directories(FT_BATTLE_RENDER_DIR);
    const std::string path = std::string(FT_BATTLE_RENDER_DIR) + "/controls-pressed.png";
    // The rendered frame, with the held attack, pushed stick and cooling skill 2, is written as a
    // PNG under FT_BATTLE_RENDER_DIR.
    EXPECT_TRUE(CCEGLView::sharedOpenGLView()->saveFrameToPNG(path.c_str())) << path;
}
