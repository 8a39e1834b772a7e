#include <gtest/gtest.h>

#include "CoreTestNodes.h"
#include "EngineFixture.h"

using namespace cocos2d;
using coretest::Log;

namespace {

// Logs each notification it hears under its name, with the posted object's tag, and runs what a
// test gives it to do while it is being told.
class NotificationListener final : public CCObject {
public:
    NotificationListener(std::string name, Log* log) : m_name(std::move(name)), m_log(log) {}
    ~NotificationListener() override { CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, "ping"); }
    void listen()
    {
        CCNotificationCenter::sharedNotificationCenter()->addObserver(
            this, callfuncO_selector(NotificationListener::heard), "ping");
    }
    void heard(CCObject* object)
    {
        const CCNode* node = dynamic_cast<CCNode*>(object);
        m_log->push_back(m_name + (node ? ":" + std::to_string(node->getTag()) : ""));
        if (onHeard)
            onHeard();
    }
    std::function<void()> onHeard;

private:
    std::string m_name;
    Log* m_log;
};

} // namespace

class CCNotificationCenterTest : public EngineFixture {
protected:
    void post(const char* name, CCObject* object = nullptr)
    {
        CCNotificationCenter::sharedNotificationCenter()->postNotification(name, object);
    }
    Log log;
};

TEST_F(CCNotificationCenterTest, ObserversHearTheirNameOnceEachWithThePostedObject)
{
    NotificationListener a("a", &log), b("b", &log);
    a.listen();
    a.listen(); // already listening: still told once
    b.listen();
    CCNode* sender = CCNode::create();
    sender->setTag(7);
    post("ping", sender);
    post("other");
    EXPECT_EQ((Log{"a:7", "b:7"}), log);

    log.clear();
    CCNotificationCenter::sharedNotificationCenter()->removeObserver(&a, "ping");
    CCNotificationCenter::sharedNotificationCenter()->removeObserver(&b, "other"); // not what b hears
    post("ping");
    EXPECT_EQ((Log{"b"}), log);
}

// A listener that goes away while a notification is being delivered, because an earlier one took
// it away, is not called through a stale entry; one that starts listening then hears the next post.
TEST_F(CCNotificationCenterTest, ListenersChangedDuringADeliveryAreHonoured)
{
    NotificationListener a("a", &log), c("c", &log);
    auto b = std::make_unique<NotificationListener>("b", &log);
    a.listen();
    b->listen();
    a.onHeard = [&] {
        b.reset();
        c.listen();
    };
    post("ping");
    EXPECT_EQ((Log{"a"}), log);

    log.clear();
    a.onHeard = [&] { CCNotificationCenter::sharedNotificationCenter()->removeObserver(&a, "ping"); };
    post("ping");
    post("ping");
    EXPECT_EQ((Log{"a", "c", "c"}), log);
}
