/*
 * Tests how PPActor plays an animation over successive updates. The fixture loads a ten-frame
 * animation on the phone layout and binds one actor to a layer at five ticks per frame. Each test
 * drives the actor through update, setAction and the other setters, then reads the frame that was
 * drawn from the texture rectangle of the first pooled sprite. The tests cover queued and return
 * actions, cleared and empty actions, hit boxes, movement, the hurt tint, depth order, hiding and
 * scale.
 */
#include <gtest/gtest.h>

#include "BattleTestSupport.h"
#include "PPActor.h"
#include "PPAnimation.h"

using namespace cocos2d;

namespace {

// Frames 0..9, each drawn from module f whose atlas x is 10 * f, so the texture rectangle of the
// one part sprite tells which frame was drawn (doubled on phones).
class PPActorTest : public BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        usePhone();
        // Actions 0 to 7 play frames {0,1,2}, {3}, {4,5,6}, {7}, {8,9}, nothing, nothing and
        // {7,8}, so 5 and 6 are the empty actions and 8 is the first past the data.
        installAnimation("actor", steppedAnimation(10, {{0, 1, 2}, {3}, {4, 5, 6}, {7}, {8, 9}, {}, {}, {7, 8}}));
        animation = PPAnimation::create();
        ASSERT_TRUE(animation->loadFile("actor"));
        layer = CCLayer::create();
        actor = new PPActor();
        // The animation must be loaded before initActor binds it, and TearDown releases only the
        // actor, before the fixture's own teardown.
        actor->initActor(animation, 6, layer);
        // At five ticks per frame each step stays on screen for five consecutive updates, which
        // every expected sequence below assumes.
        actor->setTicksPerFrame(5);
    }
    void TearDown() override
    {
        actor->release();
        BattleFixture::TearDown();
    }

    // The frame the last update drew, -1 when nothing showed.
    int drawnFrame()
    {
        // Before the first draw the pool is empty.
        if (actor->spritePool->count() == 0)
            return -1;
        CCSprite* s = static_cast<CCSprite*>(actor->spritePool->objectAtIndex(0));
        // Frame f sits at atlas x 10 * f, doubled on phones, so dividing by 20 recovers it: an
        // origin x of 100 means frame 5.
        return s->isVisible() ? static_cast<int>(s->getTextureRect().origin.x / 20.0f) : -1;
    }

    // Runs n updates and returns the drawn frames.
    std::vector<int> run(int n)
    {
        std::vector<int> frames;
        for (int i = 0; i < n; ++i) {
            actor->update();
            frames.push_back(drawnFrame());
        }
        return frames;
    }

    // Repeats each listed frame in turn, so repeat({4, 5}, 2) is {4, 4, 5, 5}.
    static std::vector<int> repeat(std::initializer_list<int> frames, int times)
    {
        std::vector<int> out;
        for (int f : frames)
            out.insert(out.end(), times, f);
        return out;
    }

    PPAnimation* animation = nullptr;
    CCLayer* layer = nullptr;
    PPActor* actor = nullptr;
};

TEST_F(PPActorTest, InitSetsTheBindingAndDefaults)
{
    EXPECT_EQ(actor->container->getParent(), layer);
    EXPECT_EQ(actor->container->getZOrder(), 0);
    EXPECT_EQ(actor->type, 6);
    EXPECT_EQ(actor->animation, animation);
    EXPECT_EQ(actor->action, 0);
    EXPECT_EQ(actor->returnAction, -1);
    EXPECT_EQ(actor->nextAction, -1);
    EXPECT_FLOAT_EQ(actor->scale, 1.0f);
    EXPECT_EQ(actor->opacity, 255);
    EXPECT_EQ(actor->spritePool->count(), 0u);

    // The fixture set five ticks per frame, so a fresh actor is needed to see the default of one.
    PPActor* fresh = new PPActor();
    fresh->initActor(animation, 1, layer);
    EXPECT_EQ(fresh->ticksPerFrame, 1);
    fresh->release();
}

TEST_F(PPActorTest, ThreeStepActionAtFiveTicksPerFrameLoops)
{
    actor->setAction(2);
    // Fifteen updates cover the three steps at five ticks each, and updates 16 to 20 show the loop
    // back to frame 4.
    const std::vector<int> expected = repeat({4, 5, 6, 4}, 5);
    EXPECT_EQ(run(20), expected);
}

TEST_F(PPActorTest, ActionEndKeepsTheLastStepAndReportsFinished)
{
    actor->setAction(4);
    actor->setNextAction(3); // something to finish into
    std::vector<int> frames = run(10);
    // Two steps at five ticks give ten updates before action 4 ends.
    EXPECT_EQ(frames, repeat({8, 9}, 5));
    // The tenth update finished action 4 and started the queued one at once.
    EXPECT_EQ(actor->action, 3);
    EXPECT_EQ(actor->returnAction, 4);
    EXPECT_FALSE(actor->isActionFinished());
}

TEST_F(PPActorTest, QueuedActionReturnsAndOverwritesAnEarlierReturn)
{
    actor->setAction(2);
    actor->setNextAction(4);
    actor->setReturnAction(7);
    // Fifteen updates run action 2 to its end, and the queued action 4 then starts with 2 as its
    // return, replacing the 7 set by hand.
    std::vector<int> frames = run(15);
    EXPECT_EQ(frames, repeat({4, 5, 6}, 5));
    EXPECT_EQ(actor->action, 4);
    EXPECT_EQ(actor->returnAction, 2);
    EXPECT_EQ(actor->nextAction, -1);
    frames = run(10);
    EXPECT_EQ(frames, repeat({8, 9}, 5));
    EXPECT_EQ(actor->action, 2); // 7 was lost
    EXPECT_EQ(actor->returnAction, -1);
    // The returned-to action starts again from step 0, so frame 4 shows for five updates.
    EXPECT_EQ(run(5), repeat({4}, 5));
}

TEST_F(PPActorTest, SettingTheRunningActionChangesNothing)
{
    actor->setAction(2);
    run(7);
    const int step = actor->step, tick = actor->tick;
    actor->setAction(2);
    EXPECT_EQ(actor->step, step);
    EXPECT_EQ(actor->tick, tick);

    // A finished action stays finished when set again.
    actor->setAction(1);
    // Five ticks per frame, so five nextFrame calls are enough to run out action 1's single step.
    actor->nextFrame();
    actor->nextFrame();
    actor->nextFrame();
    actor->nextFrame();
    actor->nextFrame();
    ASSERT_TRUE(actor->isActionFinished());
    actor->setAction(1);
    EXPECT_TRUE(actor->isActionFinished());

    // restartAction is the way to replay an action that setAction with the same id leaves alone.
    actor->restartAction();
    EXPECT_EQ(actor->step, 0);
    EXPECT_FALSE(actor->isActionFinished());
}

TEST_F(PPActorTest, ClearedActionDrawsNothing)
{
    actor->setAction(2);
    run(1);
    // A drawn frame must have loaded boxes first, so that clearing them below is observable.
    ASSERT_GT(actor->bodyBoxCount, 0);
    actor->setAction(-1);
    EXPECT_EQ(actor->action, -1);
    EXPECT_EQ(actor->frame, -1);
    EXPECT_EQ(actor->step, -1);
    EXPECT_EQ(actor->bodyBoxCount, 0);
    EXPECT_EQ(actor->attackBoxCount, 0);
    EXPECT_EQ(actor->bodyBoxes->count(), 0u);
    EXPECT_EQ(run(3), (std::vector<int>{-1, -1, -1}));

    // An action without frames, or past the data, shows nothing either, and does not crash.
    for (int empty : {5, 99}) {
        actor->setAction(empty);
        EXPECT_EQ(run(3), (std::vector<int>{-1, -1, -1})) << empty;
    }
    actor->setAction(1);
    // Leaving an empty action still lets a real one draw on the next update.
    EXPECT_EQ(run(1), (std::vector<int>{3}));
}

TEST_F(PPActorTest, TickIsZeroExactlyOnEachStepsFirstTick)
{
    actor->setAction(2);
    std::vector<int> ticks;
    for (int i = 0; i < 11; ++i) {
        // Read before each update: 0 right after setAction, then it counts to 4 and wraps when the
        // step advances.
        ticks.push_back(actor->tick);
        actor->update();
    }
    EXPECT_EQ(ticks, (std::vector<int>{0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0}));
}

TEST_F(PPActorTest, FrameBoxesFollowTheFrame)
{
    actor->setAction(2); // frame 4: one body box, no attack box
    // setAction loads the boxes of the first frame at once, before any update.
    EXPECT_EQ(actor->bodyBoxCount, 1);
    EXPECT_EQ(actor->attackBoxCount, 0);
    EXPECT_EQ(static_cast<CCString*>(actor->bodyBoxes->objectAtIndex(0))->intValue(), 4);
    run(5); // now frame 5
    EXPECT_EQ(actor->frame, 5);
    EXPECT_EQ(actor->attackBoxCount, 1);
    EXPECT_EQ(static_cast<CCString*>(actor->bodyBoxes->objectAtIndex(0))->intValue(), 5);
    // A negative frame clears the box counts.
    actor->loadFrameBoxes(-3);
    EXPECT_EQ(actor->bodyBoxCount, 0);
}

TEST_F(PPActorTest, BoxListShorterThanFourValuesCountsNoBox)
{
    // Box lists only come from files in whole boxes, so build the short list by hand.
    CCArray* perFrame = static_cast<CCArray*>(animation->getBodyBoxes()->objectAtIndex(3));
    perFrame->removeLastObject();
    actor->loadFrameBoxes(3);
    // The three remaining strings are still copied, but a box needs four values, so none is
    // counted.
    EXPECT_EQ(actor->bodyBoxes->count(), 3u);
    EXPECT_EQ(actor->bodyBoxCount, 0);
}

TEST_F(PPActorTest, MovesByItsVelocityEveryFrameStep)
{
    actor->setPosition(10, 20);
    actor->vx = 1.5f;
    actor->vy = -2.0f;
    run(4);
    // Four updates at vx 1.5 give 10 + 4 * 1.5 = 16, and at vy -2 give 20 - 4 * 2 = 12, so the
    // position changes on every update, not only on step changes.
    EXPECT_FLOAT_EQ(actor->x, 16.0f);
    EXPECT_FLOAT_EQ(actor->y, 12.0f);
}

TEST_F(PPActorTest, HurtTintLasts29TicksSetBeforeUpdateAnd30SetAfter)
{
    actor->setAction(2);
    run(1);
    CCSprite* s = static_cast<CCSprite*>(actor->spritePool->objectAtIndex(0));
    const ccColor3B red = {255, 100, 100};

    actor->startHurtFlash();
    int redTicks = 0;
    for (int i = 0; i < 40; ++i) {
        actor->update();
        redTicks += s->getColor() == red ? 1 : 0;
    }
    // Started before an update, the tint covers 29 of the next updates and then returns to white.
    EXPECT_EQ(redTicks, 29);
    EXPECT_EQ(s->getColor(), ccWHITE);

    // Set after an update, the frame drawn right then is red too.
    actor->update();
    actor->startHurtFlash();
    // Started after an update, the sprite already drawn turns red at once, adding one to the 29
    // later updates for 30.
    redTicks = s->getColor() == red ? 1 : 0;
    for (int i = 0; i < 40; ++i) {
        actor->update();
        redTicks += s->getColor() == red ? 1 : 0;
    }
    EXPECT_EQ(redTicks, 30);

    // A second flash during a tint restarts the count.
    actor->startHurtFlash();
    run(20);
    actor->startHurtFlash();
    // After 20 red updates, a second flash restarts the count, so red lasts 29 more updates and
    // not just the remaining 9.
    run(29);
    EXPECT_EQ(s->getColor(), red);
    run(1);
    EXPECT_EQ(s->getColor(), ccWHITE);
}

TEST_F(PPActorTest, DepthOrderComesFromY)
{
    struct Case {
        float y;
        int z;
    };
    // z falls as y rises: 0 gives 320, 100 gives 220, and 319.5 reaches 0, while 100.7 already
    // sorts one below 100.
    for (const Case& c : {Case{100.0f, 220}, Case{100.7f, 219}, Case{0.0f, 320}, Case{319.5f, 0}}) {
        actor->setPosition(50, c.y);
        actor->update();
        EXPECT_EQ(actor->container->getZOrder(), c.z) << c.y;
    }

    // Equal depth: the one updated later in the tick arrives later, so it draws on top.
    PPActor* other = new PPActor();
    other->initActor(animation, 7, layer);
    actor->setPosition(0, 100);
    other->setPosition(0, 100);
    other->update();
    actor->update();
    // With equal z, cocos2d draws the later arrival on top, and the actor updated later arrives
    // later.
    EXPECT_GT(actor->container->getOrderOfArrival(), other->container->getOrderOfArrival());
    other->release();
}

TEST_F(PPActorTest, HideLastsUntilTheNextUpdate)
{
    actor->hide();
    // hide acts at once, but the next update shows the container again.
    EXPECT_FALSE(actor->container->isVisible());
    actor->update();
    EXPECT_TRUE(actor->container->isVisible());
}

TEST_F(PPActorTest, ReleasedActorLeavesItsContainerWithTheParent)
{
    PPActor* gone = new PPActor();
    gone->initActor(animation, 8, layer);
    gone->update();
    CCLayer* container = gone->container;
    gone->hide();
    gone->release();
    // Releasing the actor does not detach its container, which stays under the layer, hidden.
    EXPECT_EQ(container->getParent(), layer);
    EXPECT_FALSE(container->isVisible());
}

TEST_F(PPActorTest, ScaleFollowsTheLayout)
{
    actor->setScale(1.5f);
    EXPECT_FLOAT_EQ(actor->scale, 1.5f);
    useTablet();
    actor->setScale(1.5f);
    // The same scale of 1.5 is stored as 1.8 under the tablet layout.
    EXPECT_FLOAT_EQ(actor->scale, 1.8f);
}

} // namespace
