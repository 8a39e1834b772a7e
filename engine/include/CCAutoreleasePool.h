#pragma once
#include <cstddef>
#include <vector>

namespace cocos2d {

class CCObject;

// Objects handed over by autorelease(); released when the pool is drained.
class CCAutoreleasePool {
public:
    void addObject(CCObject* object);
    void removeObject(CCObject* object);
    // Releases every object once; objects autoreleased while draining wait for the next drain.
    void clear();
    size_t count() const { return m_objects.size(); }

private:
    std::vector<CCObject*> m_objects;
};

// The process-wide pool; the director drains it once per frame after the frame's work.
class CCPoolManager {
public:
    static CCPoolManager* sharedPoolManager();
    static void purgePoolManager();
    CCAutoreleasePool* getCurReleasePool() { return &m_pool; }
    void addObject(CCObject* object) { m_pool.addObject(object); }
    void removeObject(CCObject* object) { m_pool.removeObject(object); }
    void pop() { m_pool.clear(); }

private:
    CCAutoreleasePool m_pool;
};

} // namespace cocos2d
