#include "CCNotificationCenter.h"

#include <algorithm>

namespace cocos2d {

CCNotificationCenter* CCNotificationCenter::sharedNotificationCenter()
{
    // Lives for the process: a purge only empties it, so none can pull it from under a delivery.
    static CCNotificationCenter center;
    return &center;
}

void CCNotificationCenter::purgeNotificationCenter() { sharedNotificationCenter()->m_observers.clear(); }

void CCNotificationCenter::addObserver(CCObject* target, SEL_CallFuncO selector, const char* name)
{
    if (!target || !selector || !name)
        return;
    for (const Observer& o : m_observers) {
        if (o.target == target && o.name == name)
            return;
    }
    m_observers.push_back(Observer{target, selector, name, m_nextId++});
}

void CCNotificationCenter::removeObserver(CCObject* target, const char* name)
{
    if (!name)
        return;
    m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(),
                                     [&](const Observer& o) { return o.target == target && o.name == name; }),
                      m_observers.end());
}

void CCNotificationCenter::postNotification(const char* name, CCObject* object)
{
    if (!name)
        return;
    // An observer may add or remove observers, itself included: deliver to those registered when
    // the notification was posted and still registered when their turn comes.
    std::vector<unsigned long long> due;
    for (const Observer& o : m_observers) {
        if (o.name == name)
            due.push_back(o.id);
    }
    for (unsigned long long id : due) {
        const auto it =
            std::find_if(m_observers.begin(), m_observers.end(), [id](const Observer& o) { return o.id == id; });
        if (it == m_observers.end())
            continue;
        CCObject* target = it->target;
        const SEL_CallFuncO selector = it->selector;
        (target->*selector)(object);
    }
}

} // namespace cocos2d
