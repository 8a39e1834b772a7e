/*
 * Launches AppDelegate on headless frames of many sizes and checks the log line, the exact-fit
 * policy and the design size. It also checks the screen type and wide flag chosen from the nearest
 * aspect-ratio row, and that the title scene is running. The tie rule of nearestAspectRatioIndex
 * is shown on a table whose midpoints are exact, and the shipped rows are probed just either side
 * of their midpoints. A lifecycle test shows that going to the background stops frames and pauses
 * music and effects, and that coming back resumes them without changing the running scene.
 */
#include <cstdio>
#include <string>

#include "AppDelegate.h"
#include "GameStartFixture.h"
#include "SimpleAudioEngine.h"

using namespace cocos2d;
using CocosDenshion::SimpleAudioEngine;

namespace {

struct FrameCase {
    int frameWidth;
    int frameHeight;
    int resolution; // row of the aspect-ratio table
    int designWidth;
    int designHeight;
    int screenType;
    bool wide;
};

// This gives the case names, for example "f1136x640".
std::string frameName(const FrameCase& c) { return std::to_string(c.frameWidth) + "x" + std::to_string(c.frameHeight); }

} // namespace

class AppDelegateLaunchTest : public GameStartFixture, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(AppDelegateLaunchTest, PicksTheNearestLayoutAndRunsTheTitleScene)
{
    const FrameCase& c = GetParam();
    CCEGLView::sharedOpenGLView()->initHeadless(c.frameWidth, c.frameHeight);
    // Stats are switched on first so that the check below shows the launch turning them off.
    CCDirector::sharedDirector()->setDisplayStats(true);

    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());

    char expectedLog[128];
    // %f prints six decimals, so a frame of 1136 appears as 1136.000000 in the expected line.
    std::snprintf(expectedLog, sizeof expectedLog, "cocos2d width:%f height:%f Resolution:%d",
                  static_cast<double>(c.frameWidth), static_cast<double>(c.frameHeight), c.resolution);
    EXPECT_TRUE(logged(expectedLog)) << "missing log line: " << expectedLog;

    CCEGLView* view = CCEGLView::sharedOpenGLView();
    EXPECT_EQ(CCDirector::sharedDirector()->getOpenGLView(), view);
    EXPECT_EQ(view->getResolutionPolicy(), kResolutionExactFit);
    EXPECT_FALSE(CCDirector::sharedDirector()->isDisplayStats());
    // The screens lay out against the design size, whatever the frame.
    EXPECT_EQ(getWinWidth(), c.designWidth);
    EXPECT_EQ(getWinHeight(), c.designHeight);
    EXPECT_EQ(s_screenType, c.screenType);
    EXPECT_EQ(getScreenType(), c.screenType);
    EXPECT_EQ(isWideScreen(), c.wide);

    stepFrames(1);
    SceneManager* scenes = SceneManager::getInstance();
    ASSERT_NE(CCDirector::sharedDirector()->getRunningScene(), nullptr);
    EXPECT_EQ(CCDirector::sharedDirector()->getRunningScene(), SceneManagerTestAccess::topScene(scenes));
    // The interval stays the engine's 1/60 s.
    EXPECT_DOUBLE_EQ(CCDirector::sharedDirector()->getAnimationInterval(), 1.0 / 60.0);
}

// The ratios pick the rows: 1136/640 = 1.775 gives row 0, 960/640 = 1.5 gives row 1, and 1024/768
// ≈ 1.333 gives row 2. 1280/800 = 1.6 falls below the 1.6375 midpoint and so takes row 1, and
// 800/800 = 1.0 takes row 2.
INSTANTIATE_TEST_SUITE_P(
    Frames, AppDelegateLaunchTest,
    ::testing::Values(FrameCase{1136, 640, 0, 568, 320, 1, true}, FrameCase{960, 640, 1, 480, 320, 1, false},
                      FrameCase{480, 320, 1, 480, 320, 1, false}, FrameCase{2048, 1536, 2, 1024, 768, 2, false},
                      FrameCase{1024, 768, 2, 1024, 768, 2, false}, FrameCase{1334, 750, 0, 568, 320, 1, true},
                      FrameCase{1920, 1080, 0, 568, 320, 1, true}, FrameCase{2436, 1125, 0, 568, 320, 1, true},
                      FrameCase{1280, 800, 1, 480, 320, 1, false},
                      // Taller than any table row: nearest is the tablet.
                      FrameCase{800, 800, 2, 1024, 768, 2, false}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return "f" + frameName(info.param); });

TEST(AspectRatioTableTest, ExactTieGoesToTheLaterRow)
{
    // The shipped ratios cannot tie exactly in single precision, so the rule is shown on a table
    // whose midpoints are exact.
    const AspectRatioRow rows[3] = {
        {2.0f, 0, 0, 1, true},
        {1.5f, 0, 0, 1, false},
        {1.0f, 0, 0, 2, false},
    };
    struct Case {
        float aspect;
        int expected;
    };
    // The midpoints are 1.75 and 1.25, which tie and go to the later rows 1 and 2. Ratios beyond
    // either end go to the nearest end row.
    const Case cases[] = {{1.75f, 1}, {1.25f, 2}, {1.7499999f, 1}, {1.7500001f, 0}, {3.0f, 0}, {0.5f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aspect);
        EXPECT_EQ(nearestAspectRatioIndex(c.aspect, rows, 3), c.expected);
    }
    const AspectRatioRow same[3] = {{1.5f, 0, 0, 1, false}, {1.5f, 0, 0, 1, false}, {1.5f, 0, 0, 1, false}};
    // With every row equal, the tie rule picks the last row.
    EXPECT_EQ(nearestAspectRatioIndex(1.5f, same, 3), 2);
}

TEST(AspectRatioTableTest, ShippedRowsSplitAtTheirMidpoints)
{
    struct Case {
        float aspect;
        int expected;
    };
    // Just either side of (1.775 + 1.5) / 2 and (1.5 + 1.33) / 2.
    const Case cases[] = {{1.6376f, 0}, {1.6374f, 1}, {1.4151f, 1}, {1.4149f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aspect);
        EXPECT_EQ(nearestAspectRatioIndex(c.aspect), c.expected);
    }
}

class AppDelegateLifecycleTest : public GameStartFixture {};

TEST_F(AppDelegateLifecycleTest, BackgroundStopsFramesAndAudioForegroundResumesThem)
{
    CCEGLView::sharedOpenGLView()->initHeadless(1136, 640);
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    useSoundFiles({"bg.mp3", "hit.mp3"});
    playMusic("bg.mp3");
    playEffect("hit.mp3");
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();

    // Going to the background stops the director's animation and pauses both the music and the
    // effects.
    app.applicationDidEnterBackground();
    EXPECT_FALSE(CCDirector::sharedDirector()->isAnimating());
    EXPECT_TRUE(audio->isMusicPaused());
    EXPECT_TRUE(audio->areEffectsPaused());

    app.applicationWillEnterForeground();
    EXPECT_TRUE(CCDirector::sharedDirector()->isAnimating());
    EXPECT_FALSE(audio->isMusicPaused());
    EXPECT_FALSE(audio->areEffectsPaused());
    // The same track is current again after the resume.
    EXPECT_EQ(audio->currentMusic(), "bg.mp3");
    // The running scene is left as it was.
    stepFrames(1);
    EXPECT_EQ(CCDirector::sharedDirector()->getRunningScene(),
              SceneManagerTestAccess::topScene(SceneManager::getInstance()));
}
