#include "CCObject.h"

#include "CCAutoreleasePool.h"
#include "CCCommon.h"

namespace cocos2d {

namespace {
unsigned int s_nextObjectId = 0;
}

CCObject::CCObject() : m_uID(++s_nextObjectId) {}

CCObject::~CCObject()
{
    // Deleted while the pool still lists it (a direct delete): forget it there, or the drain
    // would release freed memory.
    if (m_uAutoReleaseCount > 0)
        CCPoolManager::sharedPoolManager()->removeObject(this);
}

void CCObject::retain() { ++m_uReference; }

void CCObject::release()
{
    if (m_uReference == 0) {
        CCLog("CCObject::release: object %u released more often than retained", m_uID);
        return;
    }
    if (--m_uReference == 0)
        delete this;
}

CCObject* CCObject::autorelease()
{
    CCPoolManager::sharedPoolManager()->addObject(this);
    return this;
}

} // namespace cocos2d
