#include "CCScheduler.h"

#include <algorithm>

#include "CCActionManager.h"
#include "CCPlatformMacros.h"

namespace cocos2d {

namespace {

template <typename Timers, typename Updates>
bool targetHasEntries(const Timers& timers, const Updates& updates, const CCObject* target)
{
    for (const auto* timer : timers) {
        if (!timer->removed && timer->target == target)
            return true;
    }
    for (const auto* entry : updates) {
        if (!entry->removed && entry->target == target)
            return true;
    }
    return false;
}

template <typename Entry>
void purgeRemoved(std::vector<Entry*>& entries)
{
    auto keep = std::stable_partition(entries.begin(), entries.end(), [](Entry* e) { return !e->removed; });
    std::vector<Entry*> dead(keep, entries.end());
    entries.erase(keep, entries.end());
    for (Entry* e : dead) {
        CCObject* target = e->target;
        delete e;
        // Through the pool: the unschedule may come from the target's own code, which must
        // not see its object vanish under it.
        target->autorelease();
    }
}

// Drops marked entries and forgets the paused state of targets left without entries.
template <typename Timers, typename Updates>
void purgeAll(Timers& timers, Updates& updates, std::vector<CCObject*>& pausedTargets)
{
    purgeRemoved(timers);
    purgeRemoved(updates);
    pausedTargets.erase(std::remove_if(pausedTargets.begin(), pausedTargets.end(),
                                       [&](CCObject* target) { return !targetHasEntries(timers, updates, target); }),
                        pausedTargets.end());
}

} // namespace

CCScheduler::CCScheduler() = default;

CCScheduler::~CCScheduler()
{
    m_updating = false;
    unscheduleAll();
    CC_SAFE_RELEASE_NULL(m_pActionManager);
}

void CCScheduler::setActionManager(CCActionManager* manager)
{
    CC_SAFE_RETAIN(manager);
    CC_SAFE_RELEASE(m_pActionManager);
    m_pActionManager = manager;
}

bool CCScheduler::paused(const CCObject* target) const
{
    return std::find(m_pausedTargets.begin(), m_pausedTargets.end(), target) != m_pausedTargets.end();
}

void CCScheduler::update(float dt)
{
    const bool nested = m_updating;
    m_updating = true;
    dt *= m_fTimeScale;

    if (m_pActionManager)
        m_pActionManager->update(dt);

    // Copies: callbacks may schedule or unschedule anything. New entries start next frame;
    // removed ones are only marked until the tick is over. The copies reuse the scheduler's own
    // storage, so a steady frame allocates nothing; an update run from inside another (which
    // the engine never does) takes copies of its own.
    std::vector<UpdateEntry*> nestedUpdates;
    std::vector<Timer*> nestedTimers;
    std::vector<UpdateEntry*>& updates = nested ? nestedUpdates : m_updatesRunning;
    std::vector<Timer*>& timers = nested ? nestedTimers : m_timersRunning;

    updates.assign(m_updates.begin(), m_updates.end());
    for (UpdateEntry* entry : updates) {
        if (!entry->removed && !paused(entry->target))
            entry->target->update(dt);
    }

    timers.assign(m_timers.begin(), m_timers.end());
    for (Timer* timer : timers) {
        if (!timer->removed && !paused(timer->target))
            tickTimer(*timer, dt);
    }
    updates.clear();
    timers.clear();

    m_updating = nested;
    if (!nested)
        purgeAll(m_timers, m_updates, m_pausedTargets);
}

bool CCScheduler::tickTimer(Timer& timer, float dt)
{
    // A new timer's first tick only starts its clock, so what is scheduled between frames waits
    // at least one whole frame.
    if (timer.elapsed == -1.0f) {
        timer.elapsed = 0.0f;
        timer.timesExecuted = 0;
        return false;
    }
    timer.elapsed += dt;
    bool fired = false;
    if (timer.runForever && !timer.useDelay) {
        if (timer.elapsed >= timer.interval) {
            const float elapsed = timer.elapsed;
            timer.elapsed = 0.0f;
            (timer.target->*timer.selector)(elapsed);
            fired = true;
        }
        return fired;
    }
    if (timer.useDelay) {
        if (timer.elapsed >= timer.delay) {
            const float elapsed = timer.elapsed;
            timer.elapsed -= timer.delay;
            timer.timesExecuted += 1;
            timer.useDelay = false;
            (timer.target->*timer.selector)(elapsed);
            fired = true;
        }
    } else if (timer.elapsed >= timer.interval) {
        const float elapsed = timer.elapsed;
        timer.elapsed = 0.0f;
        timer.timesExecuted += 1;
        (timer.target->*timer.selector)(elapsed);
        fired = true;
    }
    if (!timer.removed && !timer.runForever && timer.timesExecuted > timer.repeat) {
        timer.removed = true;
        if (!m_updating)
            purgeAll(m_timers, m_updates, m_pausedTargets);
    }
    return fired;
}

void CCScheduler::scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, unsigned int repeat,
                                   float delay, bool pausedState)
{
    if (!selector || !target)
        return;
    for (Timer* timer : m_timers) {
        if (!timer->removed && timer->target == target && timer->selector == selector) {
            // Already scheduled: only the interval changes, the clock keeps running.
            timer->interval = interval;
            return;
        }
    }
    if (!targetHasEntries(m_timers, m_updates, target)) {
        // A target's paused state lives as long as it has entries; its first entry sets it.
        resumeTarget(target);
        if (pausedState)
            m_pausedTargets.push_back(target);
    }

    Timer* timer = new Timer();
    timer->target = target;
    timer->selector = selector;
    timer->interval = interval;
    timer->repeat = repeat;
    timer->runForever = repeat == kCCRepeatForever;
    timer->delay = delay;
    timer->useDelay = delay > 0.0f;
    target->retain();
    m_timers.push_back(timer);
}

void CCScheduler::scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, bool pausedState)
{
    scheduleSelector(selector, target, interval, kCCRepeatForever, 0.0f, pausedState);
}

void CCScheduler::scheduleUpdateForTarget(CCObject* target, int priority, bool pausedState)
{
    if (!target)
        return;
    for (UpdateEntry* entry : m_updates) {
        if (!entry->removed && entry->target == target)
            return; // already updated every frame
    }
    if (!targetHasEntries(m_timers, m_updates, target)) {
        resumeTarget(target);
        if (pausedState)
            m_pausedTargets.push_back(target);
    }

    UpdateEntry* entry = new UpdateEntry();
    entry->target = target;
    entry->priority = priority;
    target->retain();
    // After every entry of a lower or equal priority: equal priorities run in scheduling order.
    auto pos =
        std::find_if(m_updates.begin(), m_updates.end(), [priority](UpdateEntry* e) { return e->priority > priority; });
    m_updates.insert(pos, entry);
}

void CCScheduler::unscheduleSelector(SEL_SCHEDULE selector, CCObject* target)
{
    for (Timer* timer : m_timers) {
        if (!timer->removed && timer->target == target && timer->selector == selector)
            timer->removed = true;
    }
    if (!m_updating)
        purgeAll(m_timers, m_updates, m_pausedTargets);
}

void CCScheduler::unscheduleUpdateForTarget(const CCObject* target)
{
    for (UpdateEntry* entry : m_updates) {
        if (!entry->removed && entry->target == target)
            entry->removed = true;
    }
    if (!m_updating)
        purgeAll(m_timers, m_updates, m_pausedTargets);
}

void CCScheduler::unscheduleAllForTarget(CCObject* target)
{
    for (Timer* timer : m_timers) {
        if (timer->target == target)
            timer->removed = true;
    }
    for (UpdateEntry* entry : m_updates) {
        if (entry->target == target)
            entry->removed = true;
    }
    if (!m_updating)
        purgeAll(m_timers, m_updates, m_pausedTargets);
}

void CCScheduler::unscheduleAll()
{
    for (Timer* timer : m_timers)
        timer->removed = true;
    for (UpdateEntry* entry : m_updates)
        entry->removed = true;
    if (!m_updating)
        purgeAll(m_timers, m_updates, m_pausedTargets);
}

bool CCScheduler::isScheduledForTarget(SEL_SCHEDULE selector, CCObject* target) const
{
    for (const Timer* timer : m_timers) {
        if (!timer->removed && timer->target == target && timer->selector == selector)
            return true;
    }
    return false;
}

void CCScheduler::pauseTarget(CCObject* target)
{
    // Only targets with entries keep a paused state, so nodes that leave the stage without
    // schedules leave nothing behind here.
    if (target && !paused(target) && targetHasEntries(m_timers, m_updates, target))
        m_pausedTargets.push_back(target);
}

void CCScheduler::resumeTarget(CCObject* target)
{
    m_pausedTargets.erase(std::remove(m_pausedTargets.begin(), m_pausedTargets.end(), target), m_pausedTargets.end());
}

bool CCScheduler::isTargetPaused(CCObject* target) const { return paused(target); }

} // namespace cocos2d
