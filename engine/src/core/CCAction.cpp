/*
 * Implements actions that change a node over time: an interval action turns the seconds given to
 * step into a fraction t from 0 to 1 and hands it to update, an instant action goes straight to
 * update(1), and composites drive inner actions through the same calls. A caller runs
 * startWithTarget, then step once per frame until isDone holds, then stop. CCSequence joins any
 * number of actions as nested pairs, each splitting its own time at its first action's share, and
 * CCRepeatForever restarts its inner action whenever it is done. Objects an action keeps are
 * retained and released in its destructor, and each create that succeeds returns an autoreleased
 * object.
 */
#include "CCAction.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdarg>
#include <vector>

#include "CCAnimation.h"
#include "CCArray.h"
#include "CCCommon.h"
#include "CCNode.h"
#include "CCPlatformMacros.h"
#include "CCSprite.h"
#include "CCSpriteFrame.h"

namespace cocos2d {

namespace {

// Pads a one-action sequence to the usual pair.
class CCExtraAction final : public CCActionInstant {
public:
    // Overrides nothing, so it does whatever CCActionInstant does; it only fills the second slot
    // of a pair so that a sequence of one action can be built.
    static CCExtraAction* create()
    {
        CCExtraAction* action = new CCExtraAction();
        action->autorelease();
        return action;
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------

CCAction::~CCAction() = default;

// An action that keeps this default counts as done after its first step, so the action manager
// stops and removes it then.
bool CCAction::isDone() { return true; }

// The original target outlives stop, which clears only m_pTarget; the action manager finds an
// action's list through getOriginalTarget, so it can still remove a stopped action.
void CCAction::startWithTarget(CCNode* target) { m_pOriginalTarget = m_pTarget = target; }

void CCAction::stop() { m_pTarget = nullptr; }

void CCAction::step(float dt) { (void)dt; }

void CCAction::update(float t) { (void)t; }

// ---------------------------------------------------------------------------------------------

bool CCActionInterval::initWithDuration(float d)
{
    // Rewinds the clock as well, so an action set up again starts from zero; a duration of zero or
    // less makes every step pass t = 1.
    m_fDuration = d;
    m_elapsed = 0.0f;
    m_bFirstTick = true;
    return true;
}

bool CCActionInterval::isDone() { return m_elapsed >= m_fDuration; }

// Example: duration 2, steps of 0.5 s: the first passes t = 0, the next 0.25, then 0.5, 0.75 and
// 1; a long frame that takes elapsed past 2 still passes 1, and isDone then holds.
void CCActionInterval::step(float dt)
{
    // The first step only starts the clock: an action begins at t = 0 on the frame it is first
    // stepped, whatever that frame's length.
    if (m_bFirstTick) {
        m_bFirstTick = false;
        m_elapsed = 0.0f;
    } else {
        m_elapsed += dt;
    }
    const float t = m_fDuration > 0.0f ? std::max(0.0f, std::min(1.0f, m_elapsed / m_fDuration)) : 1.0f;
    update(t);
}

// Rewinds the clock, which lets a composite restart an inner action (CCRepeatForever does each
// round), with the next step again only starting the clock.
void CCActionInterval::startWithTarget(CCNode* target)
{
    CCFiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0f;
    m_bFirstTick = true;
}

// Ignores dt: one step finishes the action.
void CCActionInstant::step(float dt)
{
    (void)dt;
    update(1.0f);
}

// ---------------------------------------------------------------------------------------------

CCSequence::~CCSequence()
{
    CC_SAFE_RELEASE(m_pActions[0]);
    CC_SAFE_RELEASE(m_pActions[1]);
}

// The list ends with a null pointer. Pairs nest to the left: create(a, b, c, nullptr) builds the
// pair of (the pair of a and b) and c, so the outer split is the share of a and b together. A
// single action is paired with the filler; a null first one gives nullptr.
CCSequence* CCSequence::create(CCFiniteTimeAction* action1, ...)
{
    if (!action1)
        return nullptr;
    std::vector<CCFiniteTimeAction*> actions{action1};
    va_list args;
    va_start(args, action1);
    for (CCFiniteTimeAction* next = va_arg(args, CCFiniteTimeAction*); next; next = va_arg(args, CCFiniteTimeAction*))
        actions.push_back(next);
    va_end(args);

    if (actions.size() == 1)
        return createWithTwoActions(action1, CCExtraAction::create());
    CCFiniteTimeAction* chain = actions[0];
    CCSequence* sequence = nullptr;
    for (size_t i = 1; i < actions.size(); ++i) {
        sequence = createWithTwoActions(chain, actions[i]);
        chain = sequence;
    }
    return sequence;
}

// Entries that are not finite-time actions are skipped; when none after the first is usable, the
// first is paired with the filler. A missing or empty array, or a first entry of another type,
// gives nullptr.
CCSequence* CCSequence::create(CCArray* actions)
{
    if (!actions || actions->count() == 0)
        return nullptr;
    CCFiniteTimeAction* first = dynamic_cast<CCFiniteTimeAction*>(actions->objectAtIndex(0));
    if (!first)
        return nullptr;
    if (actions->count() == 1)
        return createWithTwoActions(first, CCExtraAction::create());
    CCFiniteTimeAction* chain = first;
    CCSequence* sequence = nullptr;
    for (unsigned int i = 1; i < actions->count(); ++i) {
        CCFiniteTimeAction* next = dynamic_cast<CCFiniteTimeAction*>(actions->objectAtIndex(i));
        if (!next)
            continue;
        sequence = createWithTwoActions(chain, next);
        chain = sequence;
    }
    return sequence ? sequence : createWithTwoActions(first, CCExtraAction::create());
}

// Nullptr when either action is null; the unused sequence is deleted outright, as it was never
// autoreleased.
CCSequence* CCSequence::createWithTwoActions(CCFiniteTimeAction* one, CCFiniteTimeAction* two)
{
    CCSequence* sequence = new CCSequence();
    if (sequence->initWithTwoActions(one, two)) {
        sequence->autorelease();
        return sequence;
    }
    delete sequence;
    return nullptr;
}

bool CCSequence::initWithTwoActions(CCFiniteTimeAction* one, CCFiniteTimeAction* two)
{
    if (!one || !two)
        return false;
    // The duration is the sum of both; the pair is retained only after the null check, so a failed
    // init holds nothing.
    initWithDuration(one->getDuration() + two->getDuration());
    one->retain();
    two->retain();
    m_pActions[0] = one;
    m_pActions[1] = two;
    return true;
}

void CCSequence::startWithTarget(CCNode* target)
{
    CCActionInterval::startWithTarget(target);
    // m_split is the first action's share of the time: durations 1 and 3 give 0.25. A total of
    // zero gives 0, so every t lands in the second half and the first action runs whole at once.
    // m_last of -1 means neither half has started.
    m_split = m_fDuration > 0.0f ? m_pActions[0]->getDuration() / m_fDuration : 0.0f;
    m_last = -1;
}

void CCSequence::stop()
{
    // Only the half last entered can still be running; the other has been stopped on the way out
    // or never started.
    if (m_last != -1)
        m_pActions[m_last]->stop();
    CCActionInterval::stop();
}

// Maps t into one half. With m_split 0.25, t = 0.1 gives the first action 0.4, and t = 0.5 gives
// the second (0.5 - 0.25) / 0.75 = 1/3. A second action that takes no time (m_split 1) gets 1.
void CCSequence::update(float t)
{
    int found;
    float newT;
    if (t < m_split) {
        found = 0;
        newT = m_split != 0.0f ? t / m_split : 1.0f;
    } else {
        found = 1;
        newT = m_split == 1.0f ? 1.0f : (t - m_split) / (1.0f - m_split);
    }

    // On entering the second half the first is brought to its end, update(1) then stop, so its
    // final state is applied even when a frame skipped past it.
    if (found == 1) {
        if (m_last == -1) {
            // The first action took no time of its own (or this frame jumped past it): run it whole.
            m_pActions[0]->startWithTarget(m_pTarget);
            m_pActions[0]->update(1.0f);
            m_pActions[0]->stop();
        } else if (m_last == 0) {
            m_pActions[0]->update(1.0f);
            m_pActions[0]->stop();
        }
    } else if (m_last == 1) {
        // Going backwards in time (only a reversed parent does this).
        m_pActions[1]->update(0.0f);
        m_pActions[1]->stop();
    }

    // The sequence calls a child's update, never its step, so an interval child's elapsed time
    // stays where startWithTarget left it; this check therefore holds, for example, for a child of
    // zero duration once entered, and keeps it from being updated again on later frames.
    if (found == m_last && m_pActions[found]->isDone())
        return;
    if (found != m_last)
        m_pActions[found]->startWithTarget(m_pTarget);
    m_pActions[found]->update(newT);
    m_last = found;
}

// ---------------------------------------------------------------------------------------------

CCDelayTime* CCDelayTime::create(float d)
{
    CCDelayTime* action = new CCDelayTime();
    action->initWithDuration(d);
    action->autorelease();
    return action;
}

// ---------------------------------------------------------------------------------------------

CCMoveBy* CCMoveBy::create(float duration, const CCPoint& deltaPosition)
{
    CCMoveBy* action = new CCMoveBy();
    action->initWithDuration(duration, deltaPosition);
    action->autorelease();
    return action;
}

bool CCMoveBy::initWithDuration(float duration, const CCPoint& deltaPosition)
{
    CCActionInterval::initWithDuration(duration);
    m_positionDelta = deltaPosition;
    return true;
}

void CCMoveBy::startWithTarget(CCNode* target)
{
    CCActionInterval::startWithTarget(target);
    // The target must not be null; start and previous position both begin at its position.
    m_previousPosition = m_startPosition = target->getPosition();
}

void CCMoveBy::update(float t)
{
    if (!m_pTarget)
        return;
    // Moves stack: whatever else moved the node since the last step is kept.
    const CCPoint current = m_pTarget->getPosition();
    // Example: start (0, 0), delta (100, 0). At t = 0.5 the node goes to (50, 0); if something
    // else then moves it to (50, 10), the start becomes (0, 10) and t = 1 ends at (100, 10).
    m_startPosition = m_startPosition + (current - m_previousPosition);
    const CCPoint next = m_startPosition + m_positionDelta * t;
    m_pTarget->setPosition(next);
    m_previousPosition = next;
}

CCMoveTo* CCMoveTo::create(float duration, const CCPoint& position)
{
    CCMoveTo* action = new CCMoveTo();
    action->initWithDuration(duration, position);
    action->autorelease();
    return action;
}

bool CCMoveTo::initWithDuration(float duration, const CCPoint& position)
{
    CCActionInterval::initWithDuration(duration);
    m_endPosition = position;
    return true;
}

void CCMoveTo::startWithTarget(CCNode* target)
{
    CCMoveBy::startWithTarget(target);
    // The base records the start, then the delta is taken from where the node is now: a node at
    // (30, 0) moving to (100, 0) gets (70, 0), and a restart heads for the same end from wherever
    // the node has got to.
    m_positionDelta = m_endPosition - target->getPosition();
}

// ---------------------------------------------------------------------------------------------

CCRepeatForever::~CCRepeatForever() { CC_SAFE_RELEASE(m_pInnerAction); }

// Nullptr for a null inner action.
CCRepeatForever* CCRepeatForever::create(CCActionInterval* action)
{
    CCRepeatForever* repeat = new CCRepeatForever();
    if (repeat->initWithAction(action)) {
        repeat->autorelease();
        return repeat;
    }
    delete repeat;
    return nullptr;
}

bool CCRepeatForever::initWithAction(CCActionInterval* action)
{
    if (!action)
        return false;
    action->retain();
    m_pInnerAction = action;
    return true;
}

void CCRepeatForever::startWithTarget(CCNode* target)
{
    CCActionInterval::startWithTarget(target);
    m_pInnerAction->startWithTarget(target);
}

// Example: inner duration 1 and elapsed 1.2 after a step give an overshoot of 0.2. The restart's
// first step only starts the clock, so step(0) spends that tick and step(0.2) puts the new round
// at t = 0.2; without it the overshoot would be swallowed as the first tick.
void CCRepeatForever::step(float dt)
{
    m_pInnerAction->step(dt);
    if (m_pInnerAction->isDone()) {
        // Carry the overshoot into the next round so long runs do not drift.
        const float overshoot = m_pInnerAction->getElapsed() - m_pInnerAction->getDuration();
        m_pInnerAction->startWithTarget(m_pTarget);
        m_pInnerAction->step(0.0f);
        if (overshoot > 0.0f)
            m_pInnerAction->step(overshoot);
    }
}

// ---------------------------------------------------------------------------------------------

CCRemoveSelf* CCRemoveSelf::create(bool isNeedCleanUp)
{
    CCRemoveSelf* action = new CCRemoveSelf();
    action->init(isNeedCleanUp);
    action->autorelease();
    return action;
}

bool CCRemoveSelf::init(bool isNeedCleanUp)
{
    m_bIsNeedCleanUp = isNeedCleanUp;
    return true;
}

void CCRemoveSelf::update(float t)
{
    (void)t;
    // Runs on the step that updates the action; the cleanup flag given to create is passed on to
    // the removal.
    if (m_pTarget)
        m_pTarget->removeFromParentAndCleanup(m_bIsNeedCleanUp);
}

// ---------------------------------------------------------------------------------------------

CCCallFunc::~CCCallFunc() { CC_SAFE_RELEASE(m_pSelectorTarget); }

CCCallFunc* CCCallFunc::create(CCObject* target, SEL_CallFunc selector)
{
    CCCallFunc* action = new CCCallFunc();
    // The selector target is retained for the action's life and released in the destructor; a null
    // target is allowed and makes update do nothing.
    CC_SAFE_RETAIN(target);
    action->m_pSelectorTarget = target;
    action->m_pCallFunc = selector;
    action->autorelease();
    return action;
}

void CCCallFunc::update(float t)
{
    (void)t;
    if (m_pSelectorTarget && m_pCallFunc)
        (m_pSelectorTarget->*m_pCallFunc)();
}

CCCallFuncN::~CCCallFuncN() { CC_SAFE_RELEASE(m_pSelectorTarget); }

CCCallFuncN* CCCallFuncN::create(CCObject* target, SEL_CallFuncN selector)
{
    CCCallFuncN* action = new CCCallFuncN();
    CC_SAFE_RETAIN(target);
    action->m_pSelectorTarget = target;
    action->m_pCallFuncN = selector;
    action->autorelease();
    return action;
}

void CCCallFuncN::update(float t)
{
    (void)t;
    // Hands the selector the node the action runs on.
    if (m_pSelectorTarget && m_pCallFuncN)
        (m_pSelectorTarget->*m_pCallFuncN)(m_pTarget);
}

// ---------------------------------------------------------------------------------------------

CCAnimate::~CCAnimate()
{
    CC_SAFE_RELEASE(m_pAnimation);
    CC_SAFE_RELEASE(m_pOrigFrame);
}

CCAnimate* CCAnimate::create(CCAnimation* animation)
{
    CCAnimate* action = new CCAnimate();
    if (action->initWithAnimation(animation)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

bool CCAnimate::initWithAnimation(CCAnimation* animation)
{
    if (!animation) {
        CCLog("CCAnimate: no animation given");
        return false;
    }
    // The duration covers every loop: 0.5 s per round and 3 loops give 1.5 s. The new animation is
    // retained before the old one is released, so init with the same animation again does not free
    // it.
    CCActionInterval::initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
    animation->retain();
    CC_SAFE_RELEASE(m_pAnimation);
    m_pAnimation = animation;
    m_nNextFrame = 0;
    m_uExecutedLoops = 0;
    return true;
}

void CCAnimate::startWithTarget(CCNode* target)
{
    CCActionInterval::startWithTarget(target);
    // A restart drops the frame captured last time before capturing anew; without restoring,
    // nothing is captured and stop leaves the last frame shown.
    CC_SAFE_RELEASE_NULL(m_pOrigFrame);
    CCSprite* sprite = dynamic_cast<CCSprite*>(target);
    if (sprite && m_pAnimation->getRestoreOriginalFrame()) {
        // The sprite keeps no frame object of its own; rebuild one from what it shows.
        const CCRect& rect = sprite->getTextureRect();
        const CCSize& size = sprite->getContentSize();
        // Turns the sprite's offset back into a frame offset: content of 100 by 100 with a rect of
        // 80 by 60 subtracts (10, 20) from it.
        const CCPoint offset = sprite->getOffsetPosition() -
                               CCPoint((size.width - rect.size.width) / 2.0f, (size.height - rect.size.height) / 2.0f);
        m_pOrigFrame =
            CCSpriteFrame::createWithTexture(sprite->getTexture(), rect, sprite->isTextureRectRotated(), offset, size);
        CC_SAFE_RETAIN(m_pOrigFrame);
    }
    m_nNextFrame = 0;
    m_uExecutedLoops = 0;
}

void CCAnimate::stop()
{
    // Puts back the frame captured at the start, before the base clears the target.
    if (m_pOrigFrame && m_pTarget && m_pAnimation->getRestoreOriginalFrame()) {
        if (CCSprite* sprite = dynamic_cast<CCSprite*>(m_pTarget))
            sprite->setDisplayFrame(m_pOrigFrame);
    }
    CCActionInterval::stop();
}

void CCAnimate::update(float t)
{
    CCSprite* sprite = dynamic_cast<CCSprite*>(m_pTarget);
    if (!sprite)
        return;
    // t is scaled by the loops and its fraction kept as the place in the round. Example: 3 loops
    // and 4 frames at t = 0.5 give 1.5, loop 1 is past the 0 loops done, so the frame index starts
    // over and t becomes 0.5, showing frames 0, 1 and 2. At t = 1 there is no scaling, so every
    // frame left in the round is shown and the last one stays.
    const unsigned int loops = std::max(1u, m_pAnimation->getLoops());
    if (t < 1.0f) {
        t *= static_cast<float>(loops);
        const unsigned int loop = static_cast<unsigned int>(t);
        if (loop > m_uExecutedLoops) {
            m_nNextFrame = 0;
            ++m_uExecutedLoops;
        }
        t = std::fmod(t, 1.0f);
    }
    CCArray* frames = m_pAnimation->getFrames();
    const int count = frames ? static_cast<int>(frames->count()) : 0;
    // Frame i shows from i / count of the round on, that is from i * delayPerUnit seconds.
    for (int i = m_nNextFrame; i < count; ++i) {
        const float splitTime = static_cast<float>(i) / static_cast<float>(count);
        if (splitTime > t)
            break;
        // Starting at m_nNextFrame sets each frame once per round; frames a long step passes over
        // are all set in order, so the latest one is what shows.
        sprite->setDisplayFrame(static_cast<CCSpriteFrame*>(frames->objectAtIndex(static_cast<unsigned int>(i))));
        m_nNextFrame = i + 1;
    }
}

} // namespace cocos2d
