#pragma once
#include <climits>
#include <vector>
#include "CCObject.h"

namespace cocos2d {

#define kCCRepeatForever (UINT_MAX - 1)
enum { kCCPrioritySystem = INT_MIN, kCCPriorityNonSystemMin = kCCPrioritySystem + 1 };

class CCActionManager;

// Runs, each frame: the action manager first, then per-frame updates by priority (lower first),
// then selectors by their intervals.
//
// A selector's timer starts counting on its first tick after it is scheduled (that tick only
// starts the clock), and fires when the time gathered since then reaches its interval; so a
// 1/120 s one-shot fires one or two frames after it is scheduled at 60 fps. Scheduling or
// unscheduling during a tick is safe.
class CCScheduler : public CCObject {
public:
    CCScheduler();
    ~CCScheduler() override;

    float getTimeScale() const { return m_fTimeScale; }
    void setTimeScale(float scale) { m_fTimeScale = scale; }
    void setActionManager(CCActionManager* manager);

    void update(float dt) override;

    void scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, unsigned int repeat, float delay,
                          bool paused);
    void scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, bool paused);
    void scheduleUpdateForTarget(CCObject* target, int priority, bool paused);
    void unscheduleSelector(SEL_SCHEDULE selector, CCObject* target);
    void unscheduleUpdateForTarget(const CCObject* target);
    void unscheduleAllForTarget(CCObject* target);
    void unscheduleAll();
    bool isScheduledForTarget(SEL_SCHEDULE selector, CCObject* target) const;
    void pauseTarget(CCObject* target);
    void resumeTarget(CCObject* target);
    bool isTargetPaused(CCObject* target) const;

private:
    struct Timer {
        CCObject* target = nullptr;
        SEL_SCHEDULE selector = nullptr;
        float interval = 0.0f;
        float elapsed = -1.0f;
        bool runForever = true;
        bool useDelay = false;
        unsigned int timesExecuted = 0;
        unsigned int repeat = 0;
        float delay = 0.0f;
        bool removed = false;
    };
    struct UpdateEntry {
        CCObject* target = nullptr;
        int priority = 0;
        bool removed = false;
    };
    bool tickTimer(Timer& timer, float dt);
    bool paused(const CCObject* target) const;

    float m_fTimeScale = 1.0f;
    CCActionManager* m_pActionManager = nullptr;
    std::vector<UpdateEntry*> m_updates;
    std::vector<Timer*> m_timers;
    std::vector<CCObject*> m_pausedTargets;
    // The entries as the running update() found them (its stable copies, kept for their storage).
    std::vector<UpdateEntry*> m_updatesRunning;
    std::vector<Timer*> m_timersRunning;
    bool m_updating = false;
};

} // namespace cocos2d
