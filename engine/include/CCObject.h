#pragma once

namespace cocos2d {

class CCNode;
class CCEvent;
class CCObject;

typedef void (CCObject::*SEL_SCHEDULE)(float);
typedef void (CCObject::*SEL_CallFunc)();
typedef void (CCObject::*SEL_CallFuncN)(CCNode*);
typedef void (CCObject::*SEL_CallFuncO)(CCObject*);
typedef void (CCObject::*SEL_MenuHandler)(CCObject*);

#define schedule_selector(_SELECTOR) (cocos2d::SEL_SCHEDULE)(&_SELECTOR)
#define callfunc_selector(_SELECTOR) (cocos2d::SEL_CallFunc)(&_SELECTOR)
#define callfuncN_selector(_SELECTOR) (cocos2d::SEL_CallFuncN)(&_SELECTOR)
#define callfuncO_selector(_SELECTOR) (cocos2d::SEL_CallFuncO)(&_SELECTOR)
#define menu_selector(_SELECTOR) (cocos2d::SEL_MenuHandler)(&_SELECTOR)

// Reference-counted base of every engine object. A new object holds one reference;
// autorelease() hands that reference to the pool, which drops it once per frame.
class CCObject {
public:
    CCObject();
    virtual ~CCObject();
    CCObject(const CCObject&) = delete;
    CCObject& operator=(const CCObject&) = delete;

    void retain();
    void release();
    CCObject* autorelease();
    unsigned int retainCount() const { return m_uReference; }
    bool isSingleReference() const { return m_uReference == 1; }
    unsigned int autoreleaseCount() const { return m_uAutoReleaseCount; }
    virtual bool isEqual(const CCObject* other) const { return this == other; }
    // Scheduler targets receive their per-frame update here.
    virtual void update(float dt) { (void)dt; }

    unsigned int m_uID = 0;

protected:
    unsigned int m_uReference = 1;
    unsigned int m_uAutoReleaseCount = 0;
    friend class CCAutoreleasePool;
};

} // namespace cocos2d
