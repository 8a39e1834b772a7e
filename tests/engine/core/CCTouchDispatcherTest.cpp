/*
 * Tests CCTouchDispatcher with targeted delegates, and CCTouch's location history. Handler logs
 * "name.phase:id" for each call and claims a touch when its predicate accepts it; the fixture
 * fetches the director's dispatcher and owns every CCTouch it hands out. Tests feed touches
 * straight into touchesBegan, Moved, Ended and Cancelled and compare the log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "CoreTestNodes.h"
#include "EngineFixture.h"

using namespace cocos2d;
using coretest::Log;

namespace {
// A targeted delegate that logs every call and claims touches its predicate accepts.
class Handler final : public CCObject, public CCTargetedTouchDelegate {
public:
    Handler(std::string name, Log* log, std::function<bool(CCTouch*)> claims)
        : m_name(std::move(name)), m_log(log), m_claims(std::move(claims))
    {}
    static Handler* make(const std::string& name, Log* log, bool claims = true)
    {
        // Claims every touch or none.
        Handler* h = new Handler(name, log, [claims](CCTouch*) { return claims; });
        h->autorelease();
        return h;
    }
    bool ccTouchBegan(CCTouch* touch, CCEvent*) override
    {
        // Logs before onBegan and the claim, so a handler that changes registration still shows as
        // asked.
        add("began", touch);
        if (onBegan)
            onBegan();
        // The return value decides whether this handler later gets the touch's moves, ends and
        // cancels.
        return m_claims(touch);
    }
    void ccTouchMoved(CCTouch* touch, CCEvent*) override { add("moved", touch); }
    void ccTouchEnded(CCTouch* touch, CCEvent*) override { add("ended", touch); }
    void ccTouchCancelled(CCTouch* touch, CCEvent*) override { add("cancelled", touch); }
    std::function<void()> onBegan;

private:
    void add(const char* what, CCTouch* touch)
    {
        m_log->push_back(m_name + "." + what + ":" + std::to_string(touch->getID()));
    }
    std::string m_name;
    Log* m_log;
    std::function<bool(CCTouch*)> m_claims;
};
} // namespace

class CCTouchDispatcherTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    }
    CCTouch* touch(int id, float x = 0, float y = 0)
    {
        // Owned by the fixture, so each touch lives for the whole test.
        touches.push_back(std::make_unique<CCTouch>());
        // The view point is derived from the location: (50, 10) gives (100, 620).
        touches.back()->setTouchInfo(id, CCPoint(x, y), CCPoint(x * 2, 640 - y * 2));
        return touches.back().get();
    }
    CCTouchDispatcher* dispatcher = nullptr;
    std::vector<std::unique_ptr<CCTouch>> touches;
    Log log;
};

TEST_F(CCTouchDispatcherTest, AsksLowerPrioritiesFirstAndAmongEqualsTheLastRegistered)
{
    dispatcher->addTargetedDelegate(Handler::make("p0-first", &log, false), 0, false);
    dispatcher->addTargetedDelegate(Handler::make("p5", &log, false), 5, false);
    dispatcher->addTargetedDelegate(Handler::make("p0-second", &log, false), 0, false);
    dispatcher->addTargetedDelegate(Handler::make("menu", &log, false), kCCMenuHandlerPriority, false);
    dispatcher->touchesBegan({touch(1)});
    // Lower priority numbers are asked first, the menu priority before 0; of the two at 0 the
    // later registration goes first. Nobody claims, so all four are asked.
    EXPECT_EQ((Log{"menu.began:1", "p0-second.began:1", "p0-first.began:1", "p5.began:1"}), log);
}

TEST_F(CCTouchDispatcherTest, SwallowingClaimerStopsTheTouchButOthersShareIt)
{
    struct Case {
        bool firstSwallows;
        Log expected;
    };
    const Case cases[] = {
        {true, {"a.began:1", "a.moved:1", "a.ended:1"}},
        {false, {"a.began:1", "b.began:1", "a.moved:1", "b.moved:1", "a.ended:1", "b.ended:1"}},
    };
    for (const Case& c : cases) {
        log.clear();
        dispatcher->removeAllDelegates();
        dispatcher->addTargetedDelegate(Handler::make("b", &log), 1, false);
        // a at 0 is asked before b at 1. Swallowing keeps the touch from b; otherwise both claim
        // and each gets the move and the end.
        dispatcher->addTargetedDelegate(Handler::make("a", &log), 0, c.firstSwallows);
        CCTouch* t = touch(1);
        dispatcher->touchesBegan({t});
        dispatcher->touchesMoved({t});
        dispatcher->touchesEnded({t});
        dispatcher->touchesMoved({t}); // after the end nobody holds the touch
        EXPECT_EQ(c.expected, log) << c.firstSwallows;
    }
}

TEST_F(CCTouchDispatcherTest, MovesAndEndsGoOnlyToTheClaimersOfEachTouch)
{
    auto left = new Handler("left", &log, [](CCTouch* t) { return t->getLocation().x < 100; });
    auto right = new Handler("right", &log, [](CCTouch* t) { return t->getLocation().x >= 100; });
    left->autorelease();
    right->autorelease();
    // Both sit at 0 and swallow; right, registered later, is asked first. It refuses touch 1 at x
    // 50, which left takes, and swallows touch 2 at x 300.
    dispatcher->addTargetedDelegate(left, 0, true);
    dispatcher->addTargetedDelegate(right, 0, true);
    CCTouch* a = touch(1, 50, 10);
    CCTouch* b = touch(2, 300, 10);
    dispatcher->touchesBegan({a, b});
    log.clear();
    dispatcher->touchesMoved({a, b});
    dispatcher->touchesCancelled({b});
    dispatcher->touchesEnded({a});
    // Each phase reaches only the handler that claimed that touch.
    EXPECT_EQ((Log{"left.moved:1", "right.moved:2", "right.cancelled:2", "left.ended:1"}), log);
}

TEST_F(CCTouchDispatcherTest, RegistrationChangesDuringADispatchWaitForItsEnd)
{
    Handler* adder = Handler::make("adder", &log, false);
    Handler* victim = Handler::make("victim", &log, false);
    Handler* newcomer = Handler::make("newcomer", &log, false);
    dispatcher->addTargetedDelegate(adder, 0, false);
    dispatcher->addTargetedDelegate(victim, 1, false);
    // Adds newcomer at -5 and removes the victim and the adder itself while the dispatch is
    // running.
    adder->onBegan = [&] {
        dispatcher->addTargetedDelegate(newcomer, -5, false);
        dispatcher->removeDelegate(victim);
        dispatcher->removeDelegate(adder);
    };
    dispatcher->touchesBegan({touch(1)});
    EXPECT_EQ((Log{"adder.began:1"}), log) << "the newcomer waits, the removed one is not asked";
    // Registration queries already reflect the changes made mid-dispatch.
    EXPECT_TRUE(dispatcher->isDelegateRegistered(newcomer));
    EXPECT_FALSE(dispatcher->isDelegateRegistered(victim));

    log.clear();
    dispatcher->touchesBegan({touch(2)});
    // Only newcomer is asked; the adder removed itself.
    EXPECT_EQ((Log{"newcomer.began:2"}), log);
}

TEST_F(CCTouchDispatcherTest, RegisteredObjectsAreHeldAndPriorityCanChange)
{
    Handler* a = Handler::make("a", &log, false);
    Handler* b = Handler::make("b", &log, false);
    const unsigned int before = a->retainCount();
    dispatcher->addTargetedDelegate(a, 0, false);
    dispatcher->addTargetedDelegate(b, 1, false);
    // Registration takes one reference; removal gives it back.
    EXPECT_EQ(before + 1, a->retainCount());

    // a moves from 0 to 2, behind b at 1.
    dispatcher->setPriority(2, a);
    dispatcher->touchesBegan({touch(1)});
    EXPECT_EQ((Log{"b.began:1", "a.began:1"}), log);

    dispatcher->removeDelegate(a);
    EXPECT_EQ(before, a->retainCount());
    EXPECT_FALSE(dispatcher->isDelegateRegistered(a));
}

TEST_F(CCTouchDispatcherTest, TouchKeepsItsStartAndPreviousLocation)
{
    CCTouch t;
    t.setTouchInfo(4, CCPoint(10, 20), CCPoint(20, 600));
    // The first setTouchInfo makes start and previous the same point, so the delta is zero.
    EXPECT_EQ(CCPoint(10, 20), t.getPreviousLocation());
    EXPECT_EQ(CCPointZero, t.getDelta());
    t.setTouchInfo(4, CCPoint(15, 22), CCPoint(30, 596));
    t.setTouchInfo(4, CCPoint(18, 30), CCPoint(36, 580));
    EXPECT_EQ(CCPoint(10, 20), t.getStartLocation());
    EXPECT_EQ(CCPoint(15, 22), t.getPreviousLocation());
    // Delta is current minus previous, (18 - 15, 30 - 22) = (3, 8), while start stays at the first
    // point.
    EXPECT_EQ(CCPoint(3, 8), t.getDelta());
    EXPECT_EQ(CCPoint(30, 596), t.getPreviousLocationInView());
    EXPECT_EQ(4, t.getID());
}
