/*
 * Declares the engine's actions, which a node runs over time. CCAction holds the target pointers
 * and a tag. CCFiniteTimeAction adds a stored duration. From there the tree splits into interval
 * actions, which spread their work over that duration, and instant actions, which are done at
 * once. Each concrete action (move, delay, sequence, repeat, animate, callbacks, self-removal)
 * overrides only the calls it needs, mostly update and startWithTarget, and inherits the rest.
 */
#pragma once
#include "CCGeometry.h"
#include "CCObject.h"

namespace cocos2d {

class CCNode;
class CCArray;
class CCAnimation;
class CCSpriteFrame;

// This is the default of m_nTag, so an action that is never given a tag carries -1.
enum { kCCActionTagInvalid = -1 };

// Something a node runs over time; stepped by the action manager once per frame.
class CCAction : public CCObject {
public:
    ~CCAction() override;
    virtual bool isDone();
    virtual void startWithTarget(CCNode* target);
    virtual void stop();
    virtual void step(float dt);
    // t in 0..1 for timed actions.
    virtual void update(float t) override;
    CCNode* getTarget() const { return m_pTarget; }
    void setTarget(CCNode* target) { m_pTarget = target; }
    CCNode* getOriginalTarget() const { return m_pOriginalTarget; }
    int getTag() const { return m_nTag; }
    void setTag(int tag) { m_nTag = tag; }

protected:
    // Both targets are plain pointers that nothing shown here retains. getOriginalTarget has no
    // setter, so only the action's own methods change it.
    CCNode* m_pOriginalTarget = nullptr;
    CCNode* m_pTarget = nullptr;
    int m_nTag = kCCActionTagInvalid;
};

// Adds nothing but a stored duration, which stays 0 until setDuration or a subclass's init sets
// it.
class CCFiniteTimeAction : public CCAction {
public:
    float getDuration() const { return m_fDuration; }
    void setDuration(float d) { m_fDuration = d; }

protected:
    float m_fDuration = 0.0f;
};

// An action with a duration; update(t) gets elapsed/duration clamped to 0..1.
class CCActionInterval : public CCFiniteTimeAction {
public:
    bool initWithDuration(float d);
    float getElapsed() const { return m_elapsed; }
    bool isDone() override;
    void step(float dt) override;
    void startWithTarget(CCNode* target) override;

protected:
    float m_elapsed = 0.0f;
    bool m_bFirstTick = true;
};

// An action that happens at once, on its first step.
class CCActionInstant : public CCFiniteTimeAction {
public:
    // isDone is fixed at true and update ignores t, so each instant subclass puts its whole effect
    // in its own update override, as CCRemoveSelf, CCCallFunc and CCCallFuncN do.
    bool isDone() override { return true; }
    void step(float dt) override;
    void update(float t) override { (void)t; }
};

class CCSequence : public CCActionInterval {
public:
    ~CCSequence() override;
    // Variadic form ends with a null pointer.
    static CCSequence* create(CCFiniteTimeAction* action1, ...);
    static CCSequence* create(CCArray* actions);
    static CCSequence* createWithTwoActions(CCFiniteTimeAction* one, CCFiniteTimeAction* two);
    bool initWithTwoActions(CCFiniteTimeAction* one, CCFiniteTimeAction* two);
    void startWithTarget(CCNode* target) override;
    void stop() override;
    void update(float t) override;

protected:
    // There are only two slots, so a sequence of three or more actions has to be held as nested
    // sequences, each holding a pair.
    CCFiniteTimeAction* m_pActions[2] = {nullptr, nullptr};
    float m_split = 0.0f;
    int m_last = -1;
};

// update ignores t, so this action changes nothing and only lets its duration pass.
class CCDelayTime : public CCActionInterval {
public:
    static CCDelayTime* create(float d);
    void update(float t) override { (void)t; }
};

class CCMoveBy : public CCActionInterval {
public:
    static CCMoveBy* create(float duration, const CCPoint& deltaPosition);
    bool initWithDuration(float duration, const CCPoint& deltaPosition);
    void startWithTarget(CCNode* target) override;
    void update(float t) override;

protected:
    CCPoint m_positionDelta;
    CCPoint m_startPosition;
    CCPoint m_previousPosition;
};

// Stores the end position and overrides only startWithTarget; it has no update of its own, so the
// movement for each t comes from CCMoveBy's update and fields.
class CCMoveTo : public CCMoveBy {
public:
    static CCMoveTo* create(float duration, const CCPoint& position);
    bool initWithDuration(float duration, const CCPoint& position);
    void startWithTarget(CCNode* target) override;

protected:
    CCPoint m_endPosition;
};

// isDone is always false, so this action never ends on its own and stays until something removes
// or stops it.
class CCRepeatForever : public CCActionInterval {
public:
    ~CCRepeatForever() override;
    static CCRepeatForever* create(CCActionInterval* action);
    bool initWithAction(CCActionInterval* action);
    void startWithTarget(CCNode* target) override;
    void step(float dt) override;
    // Hard-coded, unlike the base class, so no amount of elapsed time ever completes it.
    bool isDone() override { return false; }
    CCActionInterval* getInnerAction() const { return m_pInnerAction; }

protected:
    CCActionInterval* m_pInnerAction = nullptr;
};

// Instant: its single update call is where the target is removed, with the cleanup flag kept in
// m_bIsNeedCleanUp.
class CCRemoveSelf : public CCActionInstant {
public:
    static CCRemoveSelf* create(bool isNeedCleanUp = true);
    bool init(bool isNeedCleanUp);
    void update(float t) override;

protected:
    bool m_bIsNeedCleanUp = true;
};

// Instant: holds an object and a member selector with no argument, both set through create.
class CCCallFunc : public CCActionInstant {
public:
    ~CCCallFunc() override;
    static CCCallFunc* create(CCObject* target, SEL_CallFunc selector);
    void update(float t) override;

protected:
    CCObject* m_pSelectorTarget = nullptr;
    SEL_CallFunc m_pCallFunc = nullptr;
};

// Like CCCallFunc, but the selector type is SEL_CallFuncN rather than SEL_CallFunc.
class CCCallFuncN : public CCActionInstant {
public:
    ~CCCallFuncN() override;
    static CCCallFuncN* create(CCObject* target, SEL_CallFuncN selector);
    void update(float t) override;

protected:
    CCObject* m_pSelectorTarget = nullptr;
    SEL_CallFuncN m_pCallFuncN = nullptr;
};

// Shows the animation's frames on the target sprite, each for delayPerUnit seconds.
class CCAnimate : public CCActionInterval {
public:
    ~CCAnimate() override;
    static CCAnimate* create(CCAnimation* animation);
    bool initWithAnimation(CCAnimation* animation);
    CCAnimation* getAnimation() const { return m_pAnimation; }
    void startWithTarget(CCNode* target) override;
    void stop() override;
    void update(float t) override;

protected:
    CCAnimation* m_pAnimation = nullptr;
    CCSpriteFrame* m_pOrigFrame = nullptr;
    int m_nNextFrame = 0;
    unsigned int m_uExecutedLoops = 0;
};

} // namespace cocos2d
