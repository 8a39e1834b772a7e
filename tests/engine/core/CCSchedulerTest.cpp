/*
 * Tests the scheduler as driven by the director's frames: the order of actions, updates and
 * selectors within a frame, timer interval, repeat and delay, pausing, changes made during a tick,
 * rescheduling and time scale. SetUp runs a scene, added puts a RecordingNode that logs only
 * update, tick and called under it, and tickFrames steps one frame at a time, noting each frame in
 * which anything logged.
 */
#include <gtest/gtest.h>

#include "CoreTestNodes.h"
#include "EngineFixture.h"

using namespace cocos2d;
using coretest::Log;
using coretest::RecordingNode;

class CCSchedulerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        scene = CCScene::create();
        CCDirector::sharedDirector()->runWithScene(scene);
    }
    RecordingNode* added(const std::string& name)
    {
        RecordingNode* node = RecordingNode::make(name, &log);
        // Filters the log to scheduler and action calls, so onEnter and onExit do not count as
        // firing.
        node->only = {"update", "tick", "called"};
        scene->addChild(node);
        return node;
    }
    // Frames (1-based) in which the node ticked, over `frames` frames of dt.
    std::vector<int> tickFrames(int frames, float dt)
    {
        std::vector<int> fired;
        for (int f = 1; f <= frames; ++f) {
            log.clear();
            stepFrames(1, dt);
            // A frame counts once however many entries it logged.
            if (!log.empty())
                fired.push_back(f);
        }
        return fired;
    }
    CCScene* scene = nullptr;
    Log log;
};

TEST_F(CCSchedulerTest, FrameRunsActionsThenUpdatesByPriorityThenSelectors)
{
    RecordingNode* selectorNode = added("selector");
    selectorNode->schedule(schedule_selector(RecordingNode::tick));
    RecordingNode* late = added("p5");
    late->scheduleUpdateWithPriority(5);
    RecordingNode* firstZero = added("p0a");
    firstZero->scheduleUpdate();
    RecordingNode* early = added("p-1");
    early->scheduleUpdateWithPriority(-1);
    RecordingNode* secondZero = added("p0b");
    secondZero->scheduleUpdate();
    RecordingNode* actor = added("action");

    stepFrames(1); // the selector's clock starts
    // Run after that frame so the call-func fires in the next one, ahead of the updates.
    actor->runAction(CCCallFunc::create(actor, callfunc_selector(RecordingNode::called)));
    log.clear();
    stepFrames(1);
    // Actions first, then updates by ascending priority with equal priorities in scheduling order,
    // then selectors, regardless of the order the nodes were added.
    EXPECT_EQ((Log{"action.called", "p-1.update", "p0a.update", "p0b.update", "p5.update", "selector.tick"}), log);
}

namespace {
struct TimerCase {
    const char* what;
    float interval;
    // Fires after the first one: repeat 1 gives two fires.
    unsigned int repeat;
    float delay;
    std::vector<int> firesIn;
};
} // namespace

TEST_F(CCSchedulerTest, TimersStartOnTheirFirstTickAndHonourIntervalRepeatAndDelay)
{
    // At dt 0.25 the first frame only starts each clock. Interval 0.5 reaches 0.5 in frame 3, then
    // every second frame. Delay 0.25 fires in frame 2, then interval 0.5 adds frames 4 and 6, the
    // first fire plus repeat 2.
    const TimerCase cases[] = {
        {"every frame", 0.0f, kCCRepeatForever, 0.0f, {2, 3, 4, 5, 6, 7, 8}},
        {"interval 0.5", 0.5f, kCCRepeatForever, 0.0f, {3, 5, 7}},
        {"repeat once more", 0.5f, 1, 0.0f, {3, 5}},
        {"one shot after 0.5", 0.0f, 0, 0.5f, {3}},
        {"delay then interval", 0.5f, 2, 0.25f, {2, 4, 6}},
    };
    for (const TimerCase& c : cases) {
        RecordingNode* node = added(c.what);
        node->schedule(schedule_selector(RecordingNode::tick), c.interval, c.repeat, c.delay);
        EXPECT_EQ(c.firesIn, tickFrames(8, 0.25f)) << c.what;
        // Removes the case's node with cleanup so it cannot tick into the next case's frames.
        node->removeFromParentAndCleanup(true);
    }
}

TEST_F(CCSchedulerTest, ShortOneShotScheduledBetweenFramesFiresOnTheSecondFrame)
{
    // A tap's release at 1/120 s scheduled from a touch handler, at 60 fps.
    RecordingNode* button = added("button");
    button->scheduleOnce(schedule_selector(RecordingNode::tick), 1.0f / 120.0f);
    // Frame 1 only starts the clock; frame 2 adds 1/60, past 1/120, and fires once.
    EXPECT_EQ((std::vector<int>{2}), tickFrames(4, 1.0f / 60.0f));

    // The same with a repeating selector that unschedules itself when it runs.
    button->onTick = [](RecordingNode* self) { self->unschedule(schedule_selector(RecordingNode::tick)); };
    button->schedule(schedule_selector(RecordingNode::tick), 1.0f / 120.0f);
    EXPECT_EQ((std::vector<int>{2}), tickFrames(4, 1.0f / 60.0f));
    // The unschedule made inside its own tick took effect.
    EXPECT_FALSE(button->isScheduled(schedule_selector(RecordingNode::tick)));
}

TEST_F(CCSchedulerTest, PausedTargetsDoNotTickAndUnscheduleAllRemovesTimersAndUpdate)
{
    RecordingNode* node = added("n");
    node->scheduleUpdate();
    node->schedule(schedule_selector(RecordingNode::tick));
    stepFrames(1);
    node->pauseSchedulerAndActions();
    EXPECT_TRUE(tickFrames(3, 0.1f).empty());
    node->resumeSchedulerAndActions();
    log.clear();
    stepFrames(1);
    // After resuming, one frame gives the update and then the tick.
    EXPECT_EQ((Log{"n.update", "n.tick"}), log);

    // Also drops the update: the three frames afterwards log nothing.
    node->unscheduleAllSelectors();
    EXPECT_FALSE(node->isScheduled(schedule_selector(RecordingNode::tick)));
    EXPECT_TRUE(tickFrames(3, 0.1f).empty());
}

TEST_F(CCSchedulerTest, SchedulingAndUnschedulingDuringATickIsSafe)
{
    RecordingNode* first = added("first");
    RecordingNode* second = added("second");
    RecordingNode* third = added("third");
    first->scheduleUpdate();
    second->scheduleUpdate();
    // Within first's update, second is unscheduled before it runs, third is added at priority -10,
    // and first removes itself.
    first->onUpdate = [&](RecordingNode*) {
        second->unscheduleUpdate();
        third->scheduleUpdateWithPriority(-10);
        first->unscheduleUpdate();
    };
    stepFrames(1);
    EXPECT_EQ((Log{"first.update"}), log) << "an entry removed this frame does not run; a new one waits";
    log.clear();
    stepFrames(1);
    // In the next frame only third runs.
    EXPECT_EQ((Log{"third.update"}), log);
}

TEST_F(CCSchedulerTest, RescheduledSelectorKeepsOneTimerWithTheNewInterval)
{
    RecordingNode* node = added("n");
    node->schedule(schedule_selector(RecordingNode::tick), 0.25f);
    node->schedule(schedule_selector(RecordingNode::tick), 0.5f);
    // The second call replaces the interval: 0.25 would fire in frames 2 to 5, but 0.5 fires in 3
    // and 5, once each.
    EXPECT_EQ((std::vector<int>{3, 5}), tickFrames(5, 0.25f));
}

TEST_F(CCSchedulerTest, TimeScaleStretchesTheDeltaTime)
{
    CCDirector::sharedDirector()->getScheduler()->setTimeScale(2.0f);
    RecordingNode* node = added("n");
    node->schedule(schedule_selector(RecordingNode::tick), 0.5f);
    // The scaled dt is 0.5, so after frame 1 starts the clock every frame reaches the 0.5
    // interval.
    EXPECT_EQ((std::vector<int>{2, 3, 4}), tickFrames(4, 0.25f));
}
