/*
 * Checks the timing of engine actions on a node in a running scene. An interval action's first
 * step comes at elapsed zero, and each later frame adds its delta. So a one-second move stepped at
 * 0.25 s reaches 0, 25, 50, 75 and 100 over five frames and is then removed. Later tests cover
 * moves, sequences, instant callbacks, delays, RemoveSelf, repetition and tags, and CCAnimateTest
 * adds frame animation on a sprite over a small white texture.
 */
#include <gtest/gtest.h>

#include "CoreTestNodes.h"
#include "EngineFixture.h"

using namespace cocos2d;
using coretest::Log;
using coretest::RecordingNode;

class CCActionTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        scene = CCScene::create();
        CCDirector::sharedDirector()->runWithScene(scene);
        node = RecordingNode::make("n", &log);
        node->only = {"called", "calledWith:self", "tick"};
        scene->addChild(node);
    }
    CCScene* scene = nullptr;
    RecordingNode* node = nullptr;
    Log log;
};

TEST_F(CCActionTest, IntervalActionStartsOnItsFirstStepAndEndsAtItsDuration)
{
    node->runAction(CCMoveBy::create(1.0f, CCPoint(100, 0)));
    const float expected[] = {0, 25, 50, 75, 100};
    for (float x : expected) {
        stepFrames(1, 0.25f);
        EXPECT_FLOAT_EQ(x, node->getPositionX());
    }
    EXPECT_EQ(0u, node->numberOfRunningActions());
}

TEST_F(CCActionTest, MoveToReachesItsPointFromWhereverItStarts)
{
    node->setPosition(CCPoint(10, 10));
    node->runAction(CCMoveTo::create(0.5f, CCPoint(50, -30)));
    // Steps at elapsed 0 and 0.25 leave the move halfway: (10 + 50) / 2 = 30 and (10 − 30) / 2 =
    // −10.
    stepFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(30.0f, node->getPositionX());
    EXPECT_FLOAT_EQ(-10.0f, node->getPositionY());
    stepFrames(1, 0.25f);
    EXPECT_EQ(CCPoint(50, -30), node->getPosition());
}

TEST_F(CCActionTest, SequenceSplitsItsTimeBetweenTwoActions)
{
    node->runAction(
        CCSequence::create(CCMoveBy::create(1.0f, CCPoint(100, 0)), CCMoveBy::create(1.0f, CCPoint(0, 100)), nullptr));
    struct Expect {
        float x, y;
    };
    // Each move gets one second, so at elapsed 0.5 the first is halfway and at 1.5 the second is.
    const Expect expected[] = {{0, 0}, {50, 0}, {100, 0}, {100, 50}, {100, 100}};
    for (const Expect& e : expected) {
        stepFrames(1, 0.5f);
        EXPECT_FLOAT_EQ(e.x, node->getPositionX());
        EXPECT_FLOAT_EQ(e.y, node->getPositionY());
    }
    EXPECT_EQ(0u, node->numberOfRunningActions());
}

TEST_F(CCActionTest, SequenceOfInstantActionsRunsThemInOrderOnTheFirstStep)
{
    Log order;
    RecordingNode* a = RecordingNode::make("a", &order);
    RecordingNode* b = RecordingNode::make("b", &order);
    node->runAction(CCSequence::create(CCCallFunc::create(a, callfunc_selector(RecordingNode::called)),
                                       CCCallFunc::create(b, callfunc_selector(RecordingNode::called)),
                                       CCCallFuncN::create(a, callfuncN_selector(RecordingNode::calledWith)), nullptr));
    // All three fire on the first step, in list order; CCCallFuncN passes the action's target,
    // node n, so a logs it as other.
    stepFrames(1);
    EXPECT_EQ((Log{"a.called", "b.called", "a.calledWith:other"}), order);
    // Later frames run nothing more, and the sequence is gone.
    stepFrames(2);
    EXPECT_EQ(3u, order.size());
    EXPECT_EQ(0u, node->numberOfRunningActions());
}

TEST_F(CCActionTest, DelayThenCallbackFiresOnceTheDelayHasPassed)
{
    node->runAction(CCSequence::create(
        CCDelayTime::create(0.5f), CCCallFuncN::create(node, callfuncN_selector(RecordingNode::calledWith)), nullptr));
    // Elapsed 0 and 0.25 fall short of the delay; the third step, at 0.5, fires the callback.
    stepFrames(2, 0.25f);
    EXPECT_TRUE(log.empty());
    stepFrames(1, 0.25f);
    EXPECT_EQ((Log{"n.calledWith:self"}), log);
    // A sequence of one action takes that action's duration.
    EXPECT_FLOAT_EQ(0.5f, CCSequence::create(CCDelayTime::create(0.5f), nullptr)->getDuration());
}

TEST_F(CCActionTest, RemoveSelfTakesTheNodeOutWithOrWithoutCleanup)
{
    for (bool cleanupWanted : {true, false}) {
        RecordingNode* target = RecordingNode::make("t", &log);
        scene->addChild(target);
        // The 100 s interval keeps tick from firing, so only whether it stays scheduled is
        // checked.
        target->schedule(schedule_selector(RecordingNode::tick), 100.0f);
        // Retained so the node outlives its removal from the scene.
        target->retain();
        target->runAction(cleanupWanted ? CCRemoveSelf::create() : CCRemoveSelf::create(false));
        stepFrames(1);
        EXPECT_EQ(nullptr, target->getParent());
        // Cleanup unschedules tick, while CCRemoveSelf::create(false) leaves it scheduled.
        EXPECT_EQ(!cleanupWanted, target->isScheduled(schedule_selector(RecordingNode::tick)));
        target->cleanup();
        target->release();
    }
}

TEST_F(CCActionTest, RepeatForeverRestartsItsActionWithoutEnding)
{
    node->runAction(CCRepeatForever::create(CCSequence::create(
        CCDelayTime::create(0.5f), CCCallFunc::create(node, callfunc_selector(RecordingNode::called)), nullptr)));
    // Four half-second cycles fit in 2.0 s, each ending in one call, and the repeat never
    // finishes.
    stepFrames(9, 0.25f); // elapsed 2.0 s after the starting step
    EXPECT_EQ(4u, log.size());
    EXPECT_EQ(1u, node->numberOfRunningActions());
}

TEST_F(CCActionTest, StoppingAnActionByTagLeavesTheOthers)
{
    CCAction* moveX = node->runAction(CCMoveBy::create(1.0f, CCPoint(100, 0)));
    moveX->setTag(3);
    node->runAction(CCMoveBy::create(1.0f, CCPoint(0, 100)));
    EXPECT_EQ(moveX, node->getActionByTag(3));
    node->stopActionByTag(3);
    // Only the vertical move is left, and five steps reach its full second.
    stepFrames(5, 0.25f);
    EXPECT_EQ(CCPoint(0, 100), node->getPosition());
}

// ---------------------------------------------------------------------------------------------
// Frame animation

class CCAnimateTest : public CCActionTest {
protected:
    void SetUp() override
    {
        CCActionTest::SetUp();
        // 8 by 8 RGBA pixels, all set to 255.
        std::vector<uint8_t> pixels(8 * 8 * 4, 255);
        CCImage* image = new CCImage();
        ASSERT_TRUE(image->initWithRawData(pixels.data(), 8, 8));
        texture = new CCTexture2D();
        ASSERT_TRUE(texture->initWithImage(image));
        image->release();
        texture->autorelease();
        // Held by the test: the sprite only shows a frame, it does not keep it.
        for (int i = 0; i < 3; ++i) {
            // Three 2 by 2 frames at x 0, 2 and 4, apart from the original at (4, 4), so each can
            // be told apart.
            frames[i] = CCSpriteFrame::createWithTexture(texture, CCRect(2.0f * i, 0, 2, 2));
            frames[i]->retain();
        }
        original = CCSpriteFrame::createWithTexture(texture, CCRect(4, 4, 4, 4));
        original->retain();
        sprite = CCSprite::createWithSpriteFrame(original);
        scene->addChild(sprite);
    }
    void TearDown() override
    {
        for (CCSpriteFrame* frame : frames)
            CC_SAFE_RELEASE(frame);
        CC_SAFE_RELEASE(original);
        CCActionTest::TearDown();
    }
    // Three frames of 0.1 s each, 0.3 s in all; restore decides whether the sprite goes back to
    // its starting frame when the animation stops.
    CCAnimation* animation(bool restore)
    {
        CCAnimation* a =
            CCAnimation::createWithSpriteFrames(CCArray::create(frames[0], frames[1], frames[2], nullptr), 0.1f);
        a->setRestoreOriginalFrame(restore);
        return a;
    }
    // Index of the frame shown, −1 for the original, −2 for none of them.
    int shownFrame()
    {
        for (int i = 0; i < 3; ++i) {
            if (sprite->isFrameDisplayed(frames[i]))
                return i;
        }
        return sprite->isFrameDisplayed(original) ? -1 : -2;
    }
    CCTexture2D* texture = nullptr;
    CCSpriteFrame* frames[3] = {};
    CCSpriteFrame* original = nullptr;
    CCSprite* sprite = nullptr;
};

TEST_F(CCAnimateTest, ShowsFrameIOnceIDelaysHavePassed)
{
    sprite->runAction(CCAnimate::create(animation(false)));
    // 1/32 s frames: elapsed 0, .031, .063, .094, .125, .156, .188, .219, .25, .281, .313
    const int expected[] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2};
    // Frame i shows once elapsed reaches i × 0.1. 0.125 is the first step past 0.1 and 0.219 the
    // first past 0.2, and the last step, at 0.313, passes 0.3 and ends the action.
    for (size_t i = 0; i < sizeof(expected) / sizeof(expected[0]); ++i) {
        stepFrames(1, 1.0f / 32.0f);
        EXPECT_EQ(expected[i], shownFrame()) << "frame " << i;
    }
    EXPECT_EQ(0u, sprite->numberOfRunningActions());
    EXPECT_EQ(2, shownFrame()) << "without restore the last frame stays";
}

TEST_F(CCAnimateTest, RestoresTheOriginalFrameOnStopOnlyWhenAsked)
{
    sprite->runAction(CCAnimate::create(animation(true)));
    // Twelve steps reach 0.344 s, past the 0.3 s total, so the action has stopped and, with
    // restore set, the original frame is back.
    stepFrames(12, 1.0f / 32.0f);
    EXPECT_EQ(0u, sprite->numberOfRunningActions());
    EXPECT_EQ(-1, shownFrame());
}
