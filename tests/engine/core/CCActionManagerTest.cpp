/*
 * Checks that the action manager keeps stepping correctly in three cases: an action removes its
 * own target, a callback stops and starts actions on another node mid-step, and a target is
 * paused. Each test runs a fresh scene through the director.
 */
#include <gtest/gtest.h>

#include "CoreTestNodes.h"
#include "EngineFixture.h"

using namespace cocos2d;
using coretest::Log;
using coretest::RecordingNode;

class CCActionManagerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        scene = CCScene::create();
        CCDirector::sharedDirector()->runWithScene(scene);
    }
    CCScene* scene = nullptr;
    Log log;
};

TEST_F(CCActionManagerTest, ActionRemovingItsOwnTargetMidSequenceIsSafe)
{
    bool gone = false;
    RecordingNode* node = RecordingNode::make("n", &log, &gone);
    node->only = {"calledWith:self"};
    scene->addChild(node);
    // The target's only owner is its parent; the sequence goes on after removing it.
    node->runAction(CCSequence::create(CCMoveBy::create(0.0f, CCPoint(1, 0)), CCRemoveSelf::create(),
                                       CCCallFuncN::create(node, callfuncN_selector(RecordingNode::calledWith)),
                                       nullptr));
    // In one frame the zero-length move ends, the node leaves the scene, and the callback still
    // runs with the node as its argument.
    stepFrames(1);
    EXPECT_EQ(0u, scene->getChildrenCount());
    EXPECT_EQ((Log{"n.calledWith:self"}), log);
    EXPECT_TRUE(gone);
    // Two more frames step the manager after the target has been removed.
    stepFrames(2);
}

TEST_F(CCActionManagerTest, ActionsAddedOrStoppedDuringTheStepAreSafe)
{
    RecordingNode* a = RecordingNode::make("a", &log);
    RecordingNode* b = RecordingNode::make("b", &log);
    scene->addChild(a);
    scene->addChild(b);
    b->runAction(CCMoveBy::create(1.0f, CCPoint(100, 0)));
    // a's callback stops b's actions and starts a new one on b; the new one starts next frame.
    struct Hook : CCObject {
        CCNode* other = nullptr;
        void fire()
        {
            other->stopAllActions();
            other->runAction(CCMoveBy::create(0.0f, CCPoint(0, 7)));
        }
    };
    // Hook derives from CCObject so that its member can be the callback target.
    Hook* hook = new Hook();
    hook->autorelease();
    hook->other = b;
    a->runAction(CCCallFunc::create(hook, callfunc_selector(Hook::fire)));

    stepFrames(1);
    // b has not moved: the old move was stopped, and the new one is counted but has not stepped
    // yet.
    EXPECT_EQ(CCPoint(0, 0), b->getPosition());
    EXPECT_EQ(1u, b->numberOfRunningActions());
    stepFrames(1);
    EXPECT_EQ(CCPoint(0, 7), b->getPosition());
    EXPECT_EQ(0u, b->numberOfRunningActions());
}

TEST_F(CCActionManagerTest, PausedTargetsKeepTheirActionsWithoutStepping)
{
    CCNode* node = CCNode::create();
    scene->addChild(node);
    node->runAction(CCMoveBy::create(1.0f, CCPoint(100, 0)));
    // Steps at elapsed 0 and 0.25 take the one-second move to 25.
    stepFrames(2, 0.25f);
    node->pauseSchedulerAndActions();
    stepFrames(4, 0.25f);
    EXPECT_FLOAT_EQ(25.0f, node->getPositionX());
    node->resumeSchedulerAndActions();
    stepFrames(1, 0.25f);
    // Paused frames add no time, so one more step reaches 50, not 100.
    EXPECT_FLOAT_EQ(50.0f, node->getPositionX());
}
