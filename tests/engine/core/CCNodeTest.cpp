/*
 * Exercises CCNode inside the engine fixture: the layout-dependent scale rule, child bookkeeping
 * and draw order, enter, exit and cleanup of subtrees, the node-to-parent transform and space
 * conversions, and trees changed while they are updated or drawn. RecordingNode instances append
 * "name.event" lines to the fixture's Log, so most tests compare that log with an expected order
 * of calls. Tests that need onEnter, updates or actions first call runScene so the director has a
 * running scene, then advance it with stepFrames; a node's updates and actions take effect only
 * once it sits under that scene.
 */
#include <gtest/gtest.h>

#include "CoreTestNodes.h"
#include "EngineFixture.h"

using namespace cocos2d;
using coretest::Log;
using coretest::RecordingNode;

class CCNodeTest : public EngineFixture {
protected:
    // Creates a scene and hands it to the director, so nodes added to it are running and get
    // onEnter, updates and actions; tests that only draw or transform skip it.
    CCScene* runScene()
    {
        CCScene* scene = CCScene::create();
        CCDirector::sharedDirector()->runWithScene(scene);
        return scene;
    }
    // Outlives the test body: the fixture's tear-down still exits the nodes that write here.
    Log log;
};

// ---------------------------------------------------------------------------------------------
// Scale rule

namespace {
// Which scale setter a case calls; Never leaves the node at its default scale of 1.
enum class Setter { Uniform, Pair, X, Y, Never };
struct ScaleCase {
    // Frame and design sizes go to useFrame; x is the value for Uniform, X and Y, and y is used
    // only by Pair.
    int frameW, frameH, designW, designH;
    Setter setter;
    float x, y;
    float expectX, expectY;
};
} // namespace

TEST_F(CCNodeTest, ScaleSettersHalveOnPhoneLayoutsOnly)
{
    // Only the 480x320 and 568x320 designs halve: 1.5 becomes 0.75, and the X case stores
    // 1.1833333 / 2 = 0.59166664 while Y keeps 1. The 1024x768 designs keep the value even with a
    // 2048x1536 frame, so the frame-to-design ratio alone does not decide it.
    const ScaleCase cases[] = {
        {960, 640, 480, 320, Setter::Uniform, 1.5f, 0, 0.75f, 0.75f},
        {2048, 1536, 1024, 768, Setter::Uniform, 1.5f, 0, 1.5f, 1.5f},
        {1136, 640, 568, 320, Setter::X, 1.1833333f, 0, 0.59166664f, 1.0f},
        {1136, 640, 568, 320, Setter::Y, 1.0f, 0, 1.0f, 0.5f},
        {960, 640, 480, 320, Setter::Pair, 2.0f, 3.0f, 1.0f, 1.5f},
        {1024, 768, 1024, 768, Setter::Pair, 2.0f, 3.0f, 2.0f, 3.0f},
        {960, 640, 480, 320, Setter::Never, 0, 0, 1.0f, 1.0f},
    };
    for (const ScaleCase& c : cases) {
        // The layout is switched before the node is made, and each case gets a fresh node so an
        // earlier setter leaves nothing behind.
        useFrame(c.frameW, c.frameH, c.designW, c.designH);
        CCNode* node = CCNode::create();
        switch (c.setter) {
        case Setter::Uniform: node->setScale(c.x); break;
        case Setter::Pair: node->setScale(c.x, c.y); break;
        case Setter::X: node->setScaleX(c.x); break;
        case Setter::Y: node->setScaleY(c.x); break;
        case Setter::Never: break;
        }
        // The design size in the message names the failing case.
        EXPECT_EQ(c.expectX, node->getScaleX()) << c.designW << "x" << c.designH;
        EXPECT_EQ(c.expectY, node->getScaleY()) << c.designW << "x" << c.designH;
    }
}

TEST_F(CCNodeTest, ScaleIsKeptWhenThereIsNoWindowHeight)
{
    // With no OpenGL view there is no window height to judge the layout by, and setScale stores
    // 1.5 as given.
    CCDirector::sharedDirector()->setOpenGLView(nullptr);
    CCNode* node = CCNode::create();
    node->setScale(1.5f);
    EXPECT_EQ(1.5f, node->getScale());
}

// ---------------------------------------------------------------------------------------------
// Children

TEST_F(CCNodeTest, AddingAChildThatHasAParentIsLoggedAndIgnored)
{
    CCNode* first = CCNode::create();
    CCNode* second = CCNode::create();
    CCNode* child = CCNode::create();
    first->addChild(child, 3, 77);
    std::vector<std::string> lines;
    // The lambda captures `lines` by reference and collects every log line of the rejected
    // addChild.
    CCLogSetSink([&](const std::string& line) { lines.push_back(line); });
    second->addChild(child, 1, 5);
    // Clears the sink before `lines` goes out of scope.
    CCLogSetSink(nullptr);

    // Exactly one line is logged, and the child keeps its first parent, tag 77 and z 3; the second
    // call's tag 5 and z 1 are never applied.
    EXPECT_EQ(1u, lines.size());
    EXPECT_EQ(first, child->getParent());
    EXPECT_EQ(0u, second->getChildrenCount());
    EXPECT_EQ(child, first->getChildByTag(77));
    EXPECT_EQ(3, child->getZOrder());
    EXPECT_EQ(nullptr, first->getChildByTag(5));
}

TEST_F(CCNodeTest, DrawsByZThenArrivalWithNegativeZBelowTheParent)
{
    // Children with negative z draw before their parent and the rest after it; equal z draws in
    // arrival order, so z0a, added first, precedes z0b.
    RecordingNode* root = RecordingNode::make("root", &log);
    root->addChild(RecordingNode::make("z1", &log), 1);
    root->addChild(RecordingNode::make("z-1", &log), -1);
    RecordingNode* firstZero = RecordingNode::make("z0a", &log);
    root->addChild(firstZero, 0);
    root->addChild(RecordingNode::make("z0b", &log), 0);
    root->addChild(RecordingNode::make("z-2", &log), -2);

    root->visit();
    EXPECT_EQ((Log{"z-2.draw", "z-1.draw", "root.draw", "z0a.draw", "z0b.draw", "z1.draw"}), log);

    // Reordering gives a fresh arrival: z0a now goes above its equal-z sibling.
    log.clear();
    // Same z 0, but the reorder counts as a fresh arrival, so z0a now draws after z0b.
    root->reorderChild(firstZero, 0);
    root->visit();
    EXPECT_EQ((Log{"z-2.draw", "z-1.draw", "root.draw", "z0b.draw", "z0a.draw", "z1.draw"}), log);
}

TEST_F(CCNodeTest, ReorderedChildrenDrawByZThenByTheirLastReorder)
{
    // Battle actors are reordered by depth on every tick; the in-place sort must keep the order
    // by z, then by arrival (a reorder counts as a fresh arrival), however the list stood.
    RecordingNode* root = RecordingNode::make("root", &log);
    // Node i gets z 5 - i, so n0 has z 5 and n5 has z 0, and all of them draw after root.
    RecordingNode* nodes[6];
    for (int i = 0; i < 6; ++i) {
        nodes[i] = RecordingNode::make("n" + std::to_string(i), &log);
        root->addChild(nodes[i], 5 - i);
    }
    root->visit();
    EXPECT_EQ((Log{"root.draw", "n5.draw", "n4.draw", "n3.draw", "n2.draw", "n1.draw", "n0.draw"}), log);

    log.clear();
    // n0 drops to z 0 and arrives after n5, so it draws between n5 and n4 (z 1).
    root->reorderChild(nodes[0], 0);
    root->visit();
    EXPECT_EQ((Log{"root.draw", "n5.draw", "n0.draw", "n4.draw", "n3.draw", "n2.draw", "n1.draw"}), log);

    log.clear();
    // All six end at z 7 and differ only by reorder order, so they draw 3, 1, 5, 0, 2, 4 whatever
    // order the list held before.
    for (int i : {3, 1, 5, 0, 2, 4})
        root->reorderChild(nodes[i], 7);
    root->visit();
    EXPECT_EQ((Log{"root.draw", "n3.draw", "n1.draw", "n5.draw", "n0.draw", "n2.draw", "n4.draw"}), log);

    log.clear();
    // n2 at z -1 draws below root; n4, already last at z 7, stays last after being reordered to 7
    // again.
    root->reorderChild(nodes[2], -1);
    root->reorderChild(nodes[4], 7);
    root->visit();
    EXPECT_EQ((Log{"n2.draw", "root.draw", "n3.draw", "n1.draw", "n5.draw", "n0.draw", "n4.draw"}), log);
}

TEST_F(CCNodeTest, HiddenNodeDrawsNeitherItselfNorItsChildren)
{
    RecordingNode* root = RecordingNode::make("root", &log);
    RecordingNode* hidden = RecordingNode::make("hidden", &log);
    hidden->addChild(RecordingNode::make("child", &log));
    root->addChild(hidden);
    // Hiding the middle node after it is added cuts both it and its child out of the visit.
    hidden->setVisible(false);
    root->visit();
    EXPECT_EQ((Log{"root.draw"}), log);
}

TEST_F(CCNodeTest, ChildAddedToARunningParentEntersAndRemovedOneExits)
{
    CCScene* scene = runScene();
    RecordingNode* child = RecordingNode::make("c", &log);
    child->addChild(RecordingNode::make("grandchild", &log));
    // Adding to a running scene enters the subtree at once: onEnter goes parent then child, then a
    // second pass sends onEnterTransitionDidFinish in the same order.
    scene->addChild(child);
    EXPECT_TRUE(child->isRunning());
    EXPECT_EQ((Log{"c.onEnter", "grandchild.onEnter", "c.onEnterTransitionDidFinish",
                   "grandchild.onEnterTransitionDidFinish"}),
              log);

    log.clear();
    // Removal with cleanup sends onExit down the whole subtree first, then cleanup down it, and
    // clears the parent pointer.
    scene->removeChild(child, true);
    EXPECT_EQ((Log{"c.onExit", "grandchild.onExit", "c.cleanup", "grandchild.cleanup"}), log);
    EXPECT_EQ(nullptr, child->getParent());
}

TEST_F(CCNodeTest, CleanupStopsTheSubtreesActionsAndSchedulesButPlainRemovalOnlyPausesThem)
{
    CCScene* scene = runScene();
    // Runs once with cleanup and once without, each time on a fresh parent and child.
    for (bool cleanup : {true, false}) {
        log.clear();
        RecordingNode* parent = RecordingNode::make("p", &log);
        RecordingNode* child = RecordingNode::make("c", &log);
        parent->addChild(child);
        scene->addChild(parent);
        child->runAction(CCMoveBy::create(10.0f, CCPoint(10, 0)));
        child->schedule(schedule_selector(RecordingNode::tick));
        // Keeps the child alive after the scene lets go of its parent, so it can still be
        // inspected and stepped below.
        child->retain();

        scene->removeAllChildrenWithCleanup(cleanup);
        // With cleanup the ten-second move is gone (0 actions) and the tick unscheduled; without
        // it both stay registered but, as the next frames show, do not run.
        EXPECT_EQ(cleanup ? 0u : 1u, child->numberOfRunningActions()) << cleanup;
        EXPECT_EQ(!cleanup, child->isScheduled(schedule_selector(RecordingNode::tick))) << cleanup;
        log.clear();
        // Three frames later nothing has ticked and x is still 0, although the move would have
        // advanced it.
        stepFrames(3);
        EXPECT_TRUE(log.empty()) << "a removed node neither ticks nor moves";
        EXPECT_EQ(0.0f, child->getPositionX());
        // Stops what plain removal left registered before dropping the reference taken above.
        child->cleanup();
        child->release();
    }
}

TEST_F(CCNodeTest, ActionsAndSchedulesOfANodeWaitUntilItEnters)
{
    CCScene* scene = runScene();
    RecordingNode* node = RecordingNode::make("n", &log);
    // Limits this node's log to update calls, which keeps the onEnter from addChild out of the
    // log.
    node->only = {"update"};
    node->scheduleUpdate();
    // A zero-duration move completes in the first frame it runs, so x = 5 plainly shows the action
    // ran.
    node->runAction(CCMoveBy::create(0.0f, CCPoint(5, 0)));
    // Scheduled and given an action before it has a parent, the node neither updates nor moves.
    stepFrames(2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(0.0f, node->getPositionX());

    scene->addChild(node);
    // One frame after entering, both the update and the pending move run.
    stepFrames(1);
    EXPECT_EQ((Log{"n.update"}), log);
    EXPECT_EQ(5.0f, node->getPositionX());
}

// ---------------------------------------------------------------------------------------------
// Geometry

namespace {
// One transform check: position, anchor, rotation in degrees, scale and anchor flag for a node
// with 40x20 content, a point in that content space and where it must land in the parent.
struct TransformCase {
    const char* what;
    CCPoint position;
    CCPoint anchor;
    float rotation;
    float scale; // passed to setScale (halved on this phone layout)
    bool ignoreAnchor;
    CCPoint local;
    CCPoint expected;
};
} // namespace

TEST_F(CCNodeTest, NodeToParentTransformPlacesAnchorRotatesClockwiseAndScales)
{
    // With anchor (0.5, 0.5) the anchor in points is (20, 10) and setScale(2) stores 1, so corner
    // (0, 0) lands at (0 - 20, 0 - 10) + (100, 50) = (80, 40). Quarter turn: (40, 10) - (20, 10) =
    // (20, 0) turns clockwise to (0, -20) and lands at (100, 30). Scale 4 stores 2, so (20, 0)
    // becomes (40, 0) and lands at (140, 50). Ignoring the anchor puts the content origin itself
    // on the position.
    const TransformCase cases[] = {
        {"corner with centred anchor", {100, 50}, {0.5f, 0.5f}, 0, 2, false, {0, 0}, {80, 40}},
        {"anchor lands on position", {100, 50}, {0.5f, 0.5f}, 0, 2, false, {20, 10}, {100, 50}},
        {"bottom-left anchor", {100, 50}, {0, 0}, 0, 2, false, {0, 0}, {100, 50}},
        {"quarter turn clockwise", {100, 50}, {0.5f, 0.5f}, 90, 2, false, {40, 10}, {100, 30}},
        {"scale about the anchor", {100, 50}, {0.5f, 0.5f}, 0, 4, false, {40, 10}, {140, 50}},
        {"anchor ignored for position", {100, 50}, {0.5f, 0.5f}, 0, 2, true, {0, 0}, {100, 50}},
    };
    for (const TransformCase& c : cases) {
        CCNode* node = CCNode::create();
        node->setContentSize(CCSize(40, 20));
        node->setAnchorPoint(c.anchor);
        node->setPosition(c.position);
        node->setRotation(c.rotation);
        node->setScale(c.scale);
        node->ignoreAnchorPointForPosition(c.ignoreAnchor);
        expectPointNear(c.expected, CCPointApplyAffineTransform(c.local, node->nodeToParentTransform()), c.what);
    }
}

TEST_F(CCNodeTest, AnchorInPointsFollowsAnchorAndContentSize)
{
    CCNode* node = CCNode::create();
    // The default anchor is the centre; in points it is anchor times content size, (0.5 * 40, 0.5
    // * 20) = (20, 10), and anchor (0, 1) gives (0, 20).
    EXPECT_EQ(CCPoint(0.5f, 0.5f), node->getAnchorPoint());
    node->setContentSize(CCSize(40, 20));
    EXPECT_EQ(CCPoint(20, 10), node->getAnchorPointInPoints());
    node->setAnchorPoint(CCPoint(0, 1));
    EXPECT_EQ(CCPoint(0, 20), node->getAnchorPointInPoints());
}

TEST_F(CCNodeTest, SpaceConversionsWalkTheParentChain)
{
    CCNode* parent = CCNode::create();
    // With a bottom-left anchor the anchor offset is zero, so the parent's origin sits on (100,
    // 100).
    parent->setAnchorPoint(CCPoint(0, 0));
    parent->setPosition(CCPoint(100, 100));
    parent->setScale(4.0f); // stored 2 on this layout
    CCNode* child = CCNode::create();
    child->setContentSize(CCSize(10, 10));
    child->setPosition(CCPoint(10, 0));
    child->setRotation(90);
    parent->addChild(child);

    // The child's centre sits at parent (10, 0), world (120, 100).
    expectPointNear(CCPoint(120, 100), child->convertToWorldSpace(CCPoint(5, 5)), "world");
    // The inverse maps the world point back to the child's centre: (5, 5) in content space, (0, 0)
    // relative to the anchor.
    expectPointNear(CCPoint(5, 5), child->convertToNodeSpace(CCPoint(120, 100)), "node");
    expectPointNear(CCPoint(0, 0), child->convertToNodeSpaceAR(CCPoint(120, 100)), "node AR");
    expectPointNear(CCPoint(120, 100), child->convertToWorldSpaceAR(CCPointZero), "world AR");
    // One point right of the centre in the child is two points below it in the world.
    expectPointNear(CCPoint(120, 98), child->convertToWorldSpaceAR(CCPoint(1, 0)), "clockwise");

    CCTouch touch;
    // The first point is the GL location and the second the view point, (2 * 120, 640 - 2 * 100) =
    // (240, 440); the conversion works from the location.
    touch.setTouchInfo(0, CCPoint(120, 100), CCPoint(240, 440));
    expectPointNear(CCPoint(5, 5), child->convertTouchToNodeSpace(&touch), "touch");
}

TEST_F(CCNodeTest, BoundingBoxIsTheContentRectInParentSpace)
{
    CCNode* node = CCNode::create();
    node->setContentSize(CCSize(40, 20));
    node->setPosition(CCPoint(100, 50));
    node->setRotation(90);
    // A quarter turn of the 40x20 content about its centre at (100, 50) gives a box 20 wide and 40
    // tall, origin (100 - 10, 50 - 20) = (90, 30).
    const CCRect box = node->boundingBox();
    EXPECT_NEAR(90.0f, box.origin.x, 1e-3f);
    EXPECT_NEAR(30.0f, box.origin.y, 1e-3f);
    EXPECT_NEAR(20.0f, box.size.width, 1e-3f);
    EXPECT_NEAR(40.0f, box.size.height, 1e-3f);
}

// ---------------------------------------------------------------------------------------------
// Changes to the tree while it is walked

TEST_F(CCNodeTest, NodeRemovingASiblingOrItselfInItsUpdateIsSafe)
{
    // Each flag is set when its node is destroyed, showing the removals freed both nodes.
    bool selfGone = false, siblingGone = false;
    CCScene* scene = runScene();
    RecordingNode* remover = RecordingNode::make("remover", &log, &selfGone);
    RecordingNode* sibling = RecordingNode::make("sibling", &log, &siblingGone);
    remover->only = sibling->only = {"update"};
    scene->addChild(remover);
    scene->addChild(sibling);
    remover->scheduleUpdate();
    sibling->scheduleUpdate();
    // The remover runs first and removes the sibling before the sibling's own update comes up in
    // that frame, then removes itself while its own update is still running.
    remover->onUpdate = [&](RecordingNode* self) {
        sibling->removeFromParentAndCleanup(true);
        self->removeFromParentAndCleanup(true);
    };

    stepFrames(2);
    // Over two frames only the remover's single update runs; the removed sibling never updates.
    EXPECT_EQ((Log{"remover.update"}), log);
    EXPECT_EQ(0u, scene->getChildrenCount());
    EXPECT_TRUE(selfGone);
    EXPECT_TRUE(siblingGone);
}

namespace {
// Removes a sibling while it is being drawn.
class SiblingRemover final : public CCNode {
public:
    // Not owned; cleared after one removal so later draws do nothing.
    CCNode* victim = nullptr;
    void draw() override
    {
        // Takes the victim out of the child list while root's visit is still walking it.
        if (victim)
            victim->removeFromParentAndCleanup(true);
        victim = nullptr;
    }
};
} // namespace

TEST_F(CCNodeTest, NodeRemovingASiblingWhileDrawingIsSafe)
{
    bool victimGone = false;
    CCNode* root = CCNode::create();
    SiblingRemover* remover = new SiblingRemover();
    remover->autorelease();
    RecordingNode* victim = RecordingNode::make("victim", &log, &victimGone);
    // The remover at z 0 draws before the victim at z 1, so the victim is removed while it is
    // still ahead in the walk.
    root->addChild(remover, 0);
    root->addChild(victim, 1);
    remover->victim = victim;
    // Holds root past the pool drain; released at the end.
    root->retain();
    CCPoolManager::sharedPoolManager()->pop(); // the tree is now the victim's only owner
    EXPECT_FALSE(victimGone);
    root->visit(); // the pass walks a held copy, so the victim dies only after it (ASan checks)
    EXPECT_TRUE(victimGone);
    // Only the remover is left.
    EXPECT_EQ(1u, root->getChildrenCount());
    root->release();
}
