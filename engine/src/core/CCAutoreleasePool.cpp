#include "CCAutoreleasePool.h"

#include <algorithm>

#include "CCObject.h"

namespace cocos2d {

namespace {
CCPoolManager* s_poolManager = nullptr;
}

void CCAutoreleasePool::addObject(CCObject* object)
{
    if (!object)
        return;
    m_objects.push_back(object);
    ++object->m_uAutoReleaseCount;
}

void CCAutoreleasePool::removeObject(CCObject* object)
{
    auto it = std::remove(m_objects.begin(), m_objects.end(), object);
    const auto removed = static_cast<unsigned int>(std::distance(it, m_objects.end()));
    m_objects.erase(it, m_objects.end());
    object->m_uAutoReleaseCount -= std::min(removed, object->m_uAutoReleaseCount);
}

void CCAutoreleasePool::clear()
{
    // Take the current list: anything autoreleased by the releases below lands in the fresh
    // list and waits for the next drain.
    std::vector<CCObject*> draining;
    draining.swap(m_objects);
    for (CCObject* object : draining) {
        if (object->m_uAutoReleaseCount > 0)
            --object->m_uAutoReleaseCount;
        object->release();
    }
    // Keep the storage for the next frame's autoreleases, unless the drain has started a list.
    if (m_objects.empty()) {
        draining.clear();
        m_objects.swap(draining);
    }
}

CCPoolManager* CCPoolManager::sharedPoolManager()
{
    if (!s_poolManager)
        s_poolManager = new CCPoolManager();
    return s_poolManager;
}

void CCPoolManager::purgePoolManager()
{
    if (!s_poolManager)
        return;
    s_poolManager->pop();
    CCPoolManager* manager = s_poolManager;
    s_poolManager = nullptr;
    delete manager;
}

} // namespace cocos2d
