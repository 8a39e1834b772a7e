/*
 * Tests the platform application on the headless engine that EngineFixture provides: registration
 * as the shared application, run() launching and then starting the animation clock, runMainLoop
 * with frame limits, ends and quit requests, windowed pacing on the fake clock, and language
 * choice from the locale variables. TestApplication reports what its launch saw and returns the
 * result the test picked. FrameCounter is scheduled for updates on every frame, so its count and
 * last delta show what the loop did, and it can end the director or request a quit on a chosen
 * frame. SetUp runs an empty scene before scheduling the counter, and TearDown undoes both before
 * the fixture's own teardown.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "CCApplication.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCScene.h"
#include "CCScheduler.h"
#include "CCTime.h"
#include "EngineFixture.h"
#include "PlatformTestHelpers.h"

using namespace cocos2d;

namespace {

// An application whose launch result is chosen by the test.
class TestApplication final : public CCApplication {
public:
    // The launch result is what run() acts on: false makes it return nonzero and leave the
    // animation clock stopped.
    explicit TestApplication(bool launches = true) : m_launches(launches) {}
    bool applicationDidFinishLaunching() override
    {
        ++launchCalls;
        // Sampled during the launch to show that run() starts the clock only after the launch
        // succeeds.
        animatingDuringLaunch = CCDirector::sharedDirector()->isAnimating();
        return m_launches;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    int launchCalls = 0;
    // Starts true so a test whose launch never ran cannot pass by accident.
    bool animatingDuringLaunch = true;

private:
    bool m_launches;
};

// Counts frames and their deltas; ends the director on a given frame.
class FrameCounter final : public CCObject {
public:
    void update(float dt) override
    {
        ++frames;
        lastDelta = dt;
        // Frames are counted from 1 and the -1 defaults never match, so neither trigger fires
        // unless a test sets it. The count is taken first, so with endOnFrame = 25 the 25th frame
        // is counted before the loop stops.
        if (frames == endOnFrame)
            CCDirector::sharedDirector()->end();
        if (frames == quitOnFrame)
            CCApplication::requestQuit();
    }
    int frames = 0;
    int endOnFrame = -1;
    int quitOnFrame = -1;
    float lastDelta = 0.0f;
};

// A headless engine running an empty scene with a frame counter scheduled.
class CCApplicationTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        CCDirector::sharedDirector()->runWithScene(CCScene::create());
        // The counter is a fixture member rather than an autoreleased object, so TearDown must
        // unschedule it while the scheduler still holds it.
        CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(&counter, 0, false);
    }
    void TearDown() override
    {
        // The quit request is static and survives the application object; without clearing it, one
        // test's request would stop the next test's loop before its first frame.
        CCApplication::clearQuitRequest();
        CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(&counter);
        EngineFixture::TearDown();
    }
    FrameCounter counter;
};

} // namespace

TEST_F(CCApplicationTest, LatestConstructedApplicationIsSharedUntilItIsDestroyed)
{
    auto* first = new TestApplication();
    EXPECT_EQ(first, CCApplication::sharedApplication());
    auto* second = new TestApplication();
    EXPECT_EQ(second, CCApplication::sharedApplication());
    // Deleting an application that is not the current one leaves the current registration alone.
    delete first; // not the current one: the registration stays
    EXPECT_EQ(second, CCApplication::sharedApplication());
    delete second;
    EXPECT_EQ(nullptr, CCApplication::sharedApplication());
}

TEST_F(CCApplicationTest, RunLaunchesThenStartsTheAnimationClock)
{
    CCDirector::sharedDirector()->stopAnimation();
    TestApplication app;
    EXPECT_EQ(0, app.run());
    EXPECT_EQ(1, app.launchCalls);
    EXPECT_FALSE(app.animatingDuringLaunch);
    EXPECT_TRUE(CCDirector::sharedDirector()->isAnimating());
    // run() only launches and starts the clock; frames come from runMainLoop.
    EXPECT_EQ(0, counter.frames); // run returns before any frame
}

TEST_F(CCApplicationTest, FailedLaunchLeavesTheClockStopped)
{
    CCDirector::sharedDirector()->stopAnimation();
    TestApplication app(false);
    EXPECT_NE(0, app.run());
    EXPECT_FALSE(CCDirector::sharedDirector()->isAnimating());
}

TEST_F(CCApplicationTest, HeadlessLoopRunsTheGivenFramesAtTheAnimationInterval)
{
    TestApplication app;
    app.run();
    // Set after run(); the headless loop hands this interval to every update as its delta.
    app.setAnimationInterval(1.0 / 30.0);
    EXPECT_DOUBLE_EQ(1.0 / 30.0, CCDirector::sharedDirector()->getAnimationInterval());

    EXPECT_EQ(0, app.runMainLoop(12));
    EXPECT_EQ(12, counter.frames);
    EXPECT_FLOAT_EQ(1.0f / 30.0f, counter.lastDelta);
}

TEST_F(CCApplicationTest, HeadlessLoopWithoutALimitRunsUntilTheDirectorEnds)
{
    TestApplication app;
    app.run();
    counter.endOnFrame = 25;
    // A limit of -1 means no frame limit, so only the director's end stops this loop.
    EXPECT_EQ(0, app.runMainLoop(-1));
    EXPECT_EQ(25, counter.frames);
}

TEST_F(CCApplicationTest, StoppedAnimationRunsNoFrames)
{
    TestApplication app;
    app.run();
    CCDirector::sharedDirector()->stopAnimation();
    // With the clock stopped the loop draws nothing, yet it still returns after its 5 turns.
    app.runMainLoop(5);
    EXPECT_EQ(0, counter.frames);
}

TEST_F(CCApplicationTest, WindowedLoopPacesFramesThroughTheEngineClockUntilTheDirectorEnds)
{
    ScopedEnv video("SDL_VIDEODRIVER", std::string("dummy"));
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    ASSERT_TRUE(view->initWindowed("loop", 480, 320));
    CCDirector::sharedDirector()->setOpenGLView(view);

    // On the fake clock every pause between frames must advance time instead of blocking.
    CCTime::setFakeTime(1000);
    const long long start = CCTime::monotonicMicros();
    TestApplication app;
    app.run();
    counter.endOnFrame = 4;
    EXPECT_EQ(0, app.runMainLoop());

    EXPECT_EQ(4, counter.frames);
    const long long interval = 16666; // 1/60 s in whole microseconds
    // Four frames, each paced by a fake sleep of 16666 µs, move the clock by exactly 66664 µs.
    EXPECT_EQ(4 * interval, CCTime::monotonicMicros() - start);
    // 16666 µs is 0.016666 s, within 1e-5 of 1/60.
    EXPECT_NEAR(1.0 / 60.0, counter.lastDelta, 1e-5); // measured on the same clock
}

// A quit request (a signal's) ends the loop before its next frame, headless and in a window, as
// closing the window does; it stays until cleared.
TEST_F(CCApplicationTest, QuitRequestEndsTheLoopBeforeTheNextFrame)
{
    TestApplication app;
    app.run();
    counter.quitOnFrame = 7;
    // The quit on frame 7 ends the loop long before its limit of 100, and the loop still returns
    // 0.
    EXPECT_EQ(0, app.runMainLoop(100));
    EXPECT_EQ(7, counter.frames);
    EXPECT_TRUE(CCApplication::quitRequested());
    // The request stays in place, so a new loop ends before its first frame.
    EXPECT_EQ(0, app.runMainLoop(5));
    EXPECT_EQ(7, counter.frames);

    CCApplication::clearQuitRequest();
    ScopedEnv video("SDL_VIDEODRIVER", std::string("dummy"));
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    ASSERT_TRUE(view->initWindowed("loop", 480, 320));
    CCDirector::sharedDirector()->setOpenGLView(view);
    CCTime::setFakeTime(1000);
    counter.frames = 0;
    counter.quitOnFrame = 3;
    // endOnFrame is only a backstop here; the quit on frame 3 is expected to stop the windowed
    // loop first.
    counter.endOnFrame = 40; // a loop that missed the request still ends
    EXPECT_EQ(0, app.runMainLoop());
    EXPECT_EQ(3, counter.frames);
}

TEST(CCApplicationLanguageTest, LocaleEnvironmentPicksTheLanguage)
{
    struct Case {
        std::optional<std::string> lcAll, lcMessages, lang;
        ccLanguageType expected;
    };
    using S = std::string;
    // Locales with no listed language fall back to English, and so do "C", a one-letter value and
    // no variable at all.
    const Case cases[] = {
        {std::nullopt, std::nullopt, S("zh_CN.UTF-8"), kLanguageChinese},
        {std::nullopt, std::nullopt, S("zh_TW"), kLanguageChinese},
        {std::nullopt, std::nullopt, S("en_US.UTF-8"), kLanguageEnglish},
        {std::nullopt, std::nullopt, S("fr_FR"), kLanguageFrench},
        {std::nullopt, std::nullopt, S("de_DE"), kLanguageGerman},
        {std::nullopt, std::nullopt, S("it_IT"), kLanguageItalian},
        {std::nullopt, std::nullopt, S("es_ES"), kLanguageSpanish},
        {std::nullopt, std::nullopt, S("ru_RU"), kLanguageRussian},
        {std::nullopt, std::nullopt, S("ko_KR"), kLanguageKorean},
        {std::nullopt, std::nullopt, S("ja_JP"), kLanguageJapanese},
        {std::nullopt, std::nullopt, S("hu_HU"), kLanguageHungarian},
        {std::nullopt, std::nullopt, S("pt_BR"), kLanguagePortuguese},
        {std::nullopt, std::nullopt, S("ar_EG"), kLanguageArabic},
        {std::nullopt, std::nullopt, S("nl_NL"), kLanguageEnglish},
        {std::nullopt, std::nullopt, S("C"), kLanguageEnglish},
        {std::nullopt, std::nullopt, S("z"), kLanguageEnglish},
        {std::nullopt, std::nullopt, std::nullopt, kLanguageEnglish},
        // Precedence: LC_ALL, then LC_MESSAGES, then LANG; empty values are skipped.
        {S("zh_CN"), S("fr_FR"), S("de_DE"), kLanguageChinese},
        {std::nullopt, S("fr_FR"), S("zh_CN"), kLanguageFrench},
        {S(""), S(""), S("zh_CN"), kLanguageChinese},
        {S("en_GB"), std::nullopt, S("zh_CN"), kLanguageEnglish},
    };
    TestApplication app;
    for (const Case& c : cases) {
        ScopedEnv all("LC_ALL", c.lcAll);
        ScopedEnv messages("LC_MESSAGES", c.lcMessages);
        ScopedEnv lang("LANG", c.lang);
        // On failure the three inputs are printed, with "-" for a variable the case leaves unset.
        EXPECT_EQ(c.expected, app.getCurrentLanguage())
            << c.lcAll.value_or("-") << " / " << c.lcMessages.value_or("-") << " / " << c.lang.value_or("-");
    }
    EXPECT_EQ(kTargetLinux, app.getTargetPlatform());
}
