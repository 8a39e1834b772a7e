/*
 * Tests how CCDirector starts and replaces scenes, runs, pauses and stops frames, converts
 * coordinates, draws and shuts down. RecordingScene appends its life-cycle calls to a shared Log
 * and owns a RecordingNode child scheduled for update, so one log shows both the scene's callbacks
 * and whether a frame's tick reached it. Frames are driven by the fixture's stepFrames or by
 * mainLoop directly, with CCTime's fake clock supplying the deltas. Each scene is autoreleased, so
 * once the director lets go of a scene it is destroyed, which the optional destroyed flag reports.
 */
#include <gtest/gtest.h>

#include "CoreTestNodes.h"
#include "EngineFixture.h"

using namespace cocos2d;
using coretest::Log;
using coretest::RecordingNode;

namespace {
// A scene that logs its life cycle and owns one updating child.
class RecordingScene final : public CCScene {
public:
    RecordingScene(std::string name, Log* log, bool* destroyed)
        : m_name(std::move(name)), m_log(log), m_destroyed(destroyed)
    {}
    ~RecordingScene() override
    {
        if (m_destroyed)
            *m_destroyed = true;
    }
    // Init comes before addChild, and autorelease leaves the director's retain as the one that
    // keeps the scene alive.
    static RecordingScene* make(const std::string& name, Log* log, bool* destroyed = nullptr)
    {
        RecordingScene* scene = new RecordingScene(name, log, destroyed);
        scene->init();
        scene->autorelease();
        RecordingNode* child = RecordingNode::make(name + "/child", log);
        child->only = {"update"};
        scene->addChild(child);
        // The scheduled update makes each ticked frame add the child's update entry, as the
        // expected logs show.
        child->scheduleUpdate();
        return scene;
    }
    void onEnter() override
    {
        // Each callback logs before calling the base, so the scene's entry comes ahead of anything
        // the base call triggers.
        m_log->push_back(m_name + ".onEnter");
        CCScene::onEnter();
    }
    void onEnterTransitionDidFinish() override
    {
        m_log->push_back(m_name + ".onEnterTransitionDidFinish");
        CCScene::onEnterTransitionDidFinish();
    }
    void onExit() override
    {
        m_log->push_back(m_name + ".onExit");
        CCScene::onExit();
    }
    void cleanup() override
    {
        m_log->push_back(m_name + ".cleanup");
        CCScene::cleanup();
    }

private:
    std::string m_name;
    Log* m_log;
    bool* m_destroyed;
};
} // namespace

class CCDirectorTest : public EngineFixture {
protected:
    CCDirector* director() { return CCDirector::sharedDirector(); }
    Log log;
};

TEST_F(CCDirectorTest, RunWithSceneMakesItRunningAtOnce)
{
    RecordingScene* scene = RecordingScene::make("a", &log);
    director()->runWithScene(scene);
    EXPECT_EQ(scene, director()->getRunningScene());
    EXPECT_TRUE(scene->isRunning());
    EXPECT_EQ((Log{"a.onEnter", "a.onEnterTransitionDidFinish"}), log);
    // Running a scene gives it the 480 x 320 window size.
    EXPECT_EQ(CCSize(480, 320), scene->getContentSize());
}

TEST_F(CCDirectorTest, ReplaceSceneTakesEffectAfterTheNextFramesTick)
{
    bool oldGone = false;
    director()->runWithScene(RecordingScene::make("old", &log, &oldGone));
    RecordingScene* next = RecordingScene::make("new", &log);
    log.clear();

    // replaceScene only records the next scene; the log stays empty until a frame runs.
    director()->replaceScene(next);
    EXPECT_NE(next, director()->getRunningScene());
    EXPECT_EQ(next, director()->getNextScene());
    EXPECT_TRUE(log.empty());

    stepFrames(1);
    // The old scene's child is ticked first, then the old scene exits and is cleaned up, and only
    // then does the new one enter, all within one frame.
    EXPECT_EQ((Log{"old/child.update", "old.onExit", "old.cleanup", "new.onEnter", "new.onEnterTransitionDidFinish"}),
              log);
    EXPECT_EQ(next, director()->getRunningScene());
    EXPECT_EQ(nullptr, director()->getNextScene());
    EXPECT_TRUE(oldGone);

    log.clear();
    stepFrames(1);
    EXPECT_EQ((Log{"new/child.update"}), log);
}

TEST_F(CCDirectorTest, PausedDirectorSkipsTheTickButKeepsCountingFrames)
{
    director()->runWithScene(RecordingScene::make("s", &log));
    log.clear();
    director()->pause();
    const unsigned int before = director()->getTotalFrames();
    stepFrames(3);
    EXPECT_TRUE(log.empty());
    // Paused frames skip the tick yet still add to the frame count.
    EXPECT_EQ(before + 3, director()->getTotalFrames());
    director()->resume();
    stepFrames(1);
    EXPECT_EQ((Log{"s/child.update"}), log);
}

TEST_F(CCDirectorTest, StoppedAnimationRunsNoFramesAndRestartsWithAZeroDelta)
{
    director()->runWithScene(RecordingScene::make("s", &log));
    CCTime::setFakeTime(100);
    // The first loop after setting the clock gives a zero delta; advancing 20000 then gives 0.02,
    // so the fake clock counts microseconds.
    director()->mainLoop();
    EXPECT_EQ(0.0f, director()->getDeltaTime());
    CCTime::advanceFakeTime(20000);
    director()->mainLoop();
    EXPECT_FLOAT_EQ(0.02f, director()->getDeltaTime());

    director()->stopAnimation();
    EXPECT_FALSE(director()->isAnimating());
    log.clear();
    const unsigned int frames = director()->getTotalFrames();
    // Five seconds pass while stopped, and neither mainLoop nor stepFrames runs a frame.
    CCTime::advanceFakeTime(5000000);
    director()->mainLoop();
    stepFrames(2);
    EXPECT_EQ(frames, director()->getTotalFrames());
    EXPECT_TRUE(log.empty());

    // Restarting must not count the stopped time as a frame's delta.
    director()->startAnimation();
    director()->mainLoop();
    EXPECT_EQ(0.0f, director()->getDeltaTime()) << "the time spent stopped is not one long frame";
    EXPECT_EQ(frames + 1, director()->getTotalFrames());
}

TEST_F(CCDirectorTest, WindowSizeAndCoordinateConversionFollowTheView)
{
    EXPECT_EQ(CCSize(480, 320), director()->getWinSize());
    // Trace: the 960 x 640 view shows the 480 x 320 design, so x is 100 / 2 = 50 and y is 320 - 40
    // / 2 = 300, with the y axis flipped.
    const CCPoint gl = director()->convertToGL(CCPoint(100, 40));
    EXPECT_FLOAT_EQ(50.0f, gl.x);
    EXPECT_FLOAT_EQ(300.0f, gl.y);
    const CCPoint ui = director()->convertToUI(gl);
    EXPECT_FLOAT_EQ(100.0f, ui.x);
    EXPECT_FLOAT_EQ(40.0f, ui.y);

    // Without a view the window size is zero.
    director()->setOpenGLView(nullptr);
    EXPECT_EQ(CCSizeZero, director()->getWinSize());
}

TEST_F(CCDirectorTest, HeadlessFramesDoNotDrawButDrawSceneDoes)
{
    CCScene* scene = CCScene::create();
    RecordingNode* node = RecordingNode::make("n", &log);
    node->only = {"draw"};
    scene->addChild(node);
    director()->runWithScene(scene);
    // Stepped frames draw nothing; only drawScene calls the node's draw.
    stepFrames(2);
    EXPECT_TRUE(log.empty());
    director()->drawScene();
    EXPECT_EQ((Log{"n.draw"}), log);
}

TEST_F(CCDirectorTest, PurgeExitsTheSceneAndTheNextDirectorIsFresh)
{
    bool gone = false;
    director()->runWithScene(RecordingScene::make("s", &log, &gone));
    director()->pause();
    log.clear();
    // Purging exits and cleans up the running scene; popping the pool then drops its autoreleased
    // reference, so the scene is destroyed.
    CCDirector::purgeSharedDirector();
    CCPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ((Log{"s.onExit", "s.cleanup"}), log);
    EXPECT_TRUE(gone);
    // The next sharedDirector call gives a fresh director with no scene, not paused and with no
    // frames counted.
    EXPECT_EQ(nullptr, director()->getRunningScene());
    EXPECT_FALSE(director()->isPaused());
    EXPECT_EQ(0u, director()->getTotalFrames());
}

TEST_F(CCDirectorTest, EndExitsTheSceneAndReportsEnding)
{
    director()->runWithScene(RecordingScene::make("s", &log));
    log.clear();
    // end exits and cleans up the running scene at once and marks the director as ending.
    director()->end();
    EXPECT_TRUE(director()->isEnding());
    EXPECT_EQ((Log{"s.onExit", "s.cleanup"}), log);
}
