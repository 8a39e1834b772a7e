/*
 * Checks CCObject reference counting and the autorelease pool: retain and release, deletion
 * deferred to a pool drain, objects autoreleased while a drain is running, direct deletion of a
 * pooled object, CREATE_FUNC factories, and the director draining the pool once per frame. Probe
 * sets the bool it is given when destroyed, which is how each test observes a deletion.
 */
#include <gtest/gtest.h>

#include "CoreTestNodes.h"
#include "EngineFixture.h"

using namespace cocos2d;
using coretest::Probe;

namespace {

// Autoreleases another object from its destructor, as nodes do when they drop children.
class Chained final : public CCObject {
public:
    explicit Chained(CCObject* next) : m_next(next) {}
    // Runs during a drain, so m_next is autoreleased while a pool is being emptied.
    ~Chained() override { m_next->autorelease(); }

private:
    CCObject* m_next;
};

class FailingNode final : public CCNode {
public:
    // Makes CREATE_FUNC's create return null.
    bool init() override { return false; }
    CREATE_FUNC(FailingNode);
};

class PlainNode final : public CCNode {
public:
    CREATE_FUNC(PlainNode);
};

} // namespace

TEST(CCObjectTest, RetainAndReleaseCountReferencesAndDeleteAtZero)
{
    bool destroyed = false;
    Probe* probe = new Probe(&destroyed);
    EXPECT_EQ(1u, probe->retainCount());
    probe->retain();
    probe->release();
    EXPECT_FALSE(destroyed);
    probe->release();
    EXPECT_TRUE(destroyed);
}

TEST(CCObjectTest, AutoreleasedObjectLivesUntilThePoolDrains)
{
    // Drains whatever earlier code left, so the counts below start from zero.
    CCPoolManager::sharedPoolManager()->pop();
    bool destroyed = false;
    Probe* probe = new Probe(&destroyed);
    probe->autorelease();
    EXPECT_EQ(1u, probe->autoreleaseCount());
    EXPECT_EQ(1u, CCPoolManager::sharedPoolManager()->getCurReleasePool()->count());
    EXPECT_FALSE(destroyed);
    CCPoolManager::sharedPoolManager()->pop();
    EXPECT_TRUE(destroyed);
}

TEST(CCObjectTest, ObjectAutoreleasedWhileDrainingWaitsForTheNextDrain)
{
    CCPoolManager::sharedPoolManager()->pop();
    bool nextDestroyed = false;
    Probe* next = new Probe(&nextDestroyed);
    (new Chained(next))->autorelease();

    // Draining destroys the Chained, whose destructor autoreleases next; next waits in the pool
    // (count 1) and dies only at the following drain.
    CCPoolManager::sharedPoolManager()->pop();
    EXPECT_FALSE(nextDestroyed);
    EXPECT_EQ(1u, CCPoolManager::sharedPoolManager()->getCurReleasePool()->count());
    CCPoolManager::sharedPoolManager()->pop();
    EXPECT_TRUE(nextDestroyed);
}

TEST(CCObjectTest, DeletingAnAutoreleasedObjectDirectlyTakesItOutOfThePool)
{
    CCPoolManager::sharedPoolManager()->pop();
    Probe* probe = new Probe(nullptr);
    probe->autorelease();
    // Deleting directly takes it out of the pool, leaving a count of 0.
    delete probe;
    EXPECT_EQ(0u, CCPoolManager::sharedPoolManager()->getCurReleasePool()->count());
    CCPoolManager::sharedPoolManager()->pop(); // must not touch the freed object (ASan)
}

class CCObjectFrameTest : public EngineFixture {
protected:
    coretest::Log log; // outlives the test body, for the tear-down's exits
};

TEST_F(CCObjectFrameTest, CreateFactoriesAutoreleaseAndGiveNullWhenInitFails)
{
    EXPECT_EQ(nullptr, FailingNode::create());
    PlainNode* node = PlainNode::create();
    ASSERT_NE(nullptr, node);
    // create leaves a single reference, owned through one pending autorelease.
    EXPECT_EQ(1u, node->retainCount());
    EXPECT_EQ(1u, node->autoreleaseCount());
}

TEST_F(CCObjectFrameTest, DirectorDrainsThePoolOncePerFrameAfterTheFramesWork)
{
    CCScene* scene = CCScene::create();
    CCDirector::sharedDirector()->runWithScene(scene);

    bool destroyed = false;
    bool seenAliveInUpdate = false;
    Probe* probe = new Probe(&destroyed);
    probe->autorelease();
    coretest::RecordingNode* node = coretest::RecordingNode::make("n", &log);
    // Records whether any update saw the probe alive; the OR keeps an earlier true.
    node->onUpdate = [&](coretest::RecordingNode*) { seenAliveInUpdate = seenAliveInUpdate || !destroyed; };
    scene->addChild(node);
    node->scheduleUpdate();

    // One frame: the update ran while the probe lived, and the drain after it freed the probe and
    // emptied the pool.
    stepFrames(1);
    EXPECT_TRUE(seenAliveInUpdate);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(0u, CCPoolManager::sharedPoolManager()->getCurReleasePool()->count());
}
