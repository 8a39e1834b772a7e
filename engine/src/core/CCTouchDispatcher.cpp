/*
 * Hands touch events to targeted delegates in priority order and records which delegate claimed
 * each touch id. A began touch is offered to each handler in turn, stopping at a swallowing
 * handler that claims it; later phases reach only the handlers that claimed that id. While a
 * dispatch runs, registrations, removals and clear-all requests are queued in m_toAdd, m_toRemove
 * and m_toRemoveAll, and applyPending replays them once the outermost dispatch ends. Each handler
 * retains its delegate's CCObject, when it has one, until dropHandler releases it.
 */
#include "CCTouchDispatcher.h"

#include <algorithm>
#include <set>

#include "CCObject.h"
#include "CCPlatformMacros.h"
#include "CCTouch.h"
#include "CCTouchDelegate.h"

namespace cocos2d {

// One registered targeted delegate and the touches it has claimed (by touch id).
struct CCTouchDispatcher::Handler {
    CCTouchDelegate* delegate = nullptr;
    CCObject* object = nullptr; // the delegate as an engine object, retained while registered
    int priority = 0;
    bool swallows = false;
    // Ids this delegate accepted in ccTouchBegan; only these reach its moved, ended and cancelled
    // callbacks.
    std::set<int> claimed;
};

namespace {

// Releases the retained delegate object before freeing the handler; every discarded handler goes
// through here.
template <typename Handler>
void dropHandler(Handler* handler)
{
    if (handler->object)
        handler->object->release();
    delete handler;
}

} // namespace

CCTouchDispatcher::CCTouchDispatcher() : m_event(new CCEvent()) {}

CCTouchDispatcher::~CCTouchDispatcher()
{
    m_locked = false;
    for (Handler* handler : m_handlers)
        dropHandler(handler);
    for (Handler* handler : m_toAdd)
        dropHandler(handler);
    m_handlers.clear();
    m_toAdd.clear();
    CC_SAFE_RELEASE_NULL(m_event);
}

CCTouchDispatcher::Handler* CCTouchDispatcher::findHandler(CCTouchDelegate* delegate) const
{
    for (Handler* handler : m_handlers) {
        if (handler->delegate == delegate)
            return handler;
    }
    return nullptr;
}

void CCTouchDispatcher::insertHandler(Handler* handler)
{
    // Lower values first; among equals the newest registration goes first.
    auto pos = std::find_if(m_handlers.begin(), m_handlers.end(),
                            [handler](Handler* h) { return h->priority >= handler->priority; });
    // Example: inserting priority 0 into [-1, 0, 1] lands before the old 0, giving [-1, new 0, old
    // 0, 1].
    m_handlers.insert(pos, handler);
}

void CCTouchDispatcher::addTargetedDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches)
{
    if (!delegate)
        return;
    // During a dispatch a queued removal of this delegate is cancelled, and an already queued add
    // just takes the new priority and swallowing.
    if (m_locked) {
        m_toRemove.erase(std::remove(m_toRemove.begin(), m_toRemove.end(), delegate), m_toRemove.end());
        for (Handler* pending : m_toAdd) {
            if (pending->delegate == delegate) {
                pending->priority = priority;
                pending->swallows = swallowsTouches;
                return;
            }
        }
    }
    if (Handler* existing = findHandler(delegate)) {
        // Registered twice (enter callbacks can repeat): keep one registration with the new terms.
        existing->swallows = swallowsTouches;
        // setPriority also moves the handler so the list stays sorted.
        if (existing->priority != priority)
            setPriority(priority, delegate);
        return;
    }
    Handler* handler = new Handler();
    handler->delegate = delegate;
    // A delegate that is not a CCObject is stored without retaining anything.
    handler->object = dynamic_cast<CCObject*>(delegate);
    handler->priority = priority;
    handler->swallows = swallowsTouches;
    if (handler->object)
        handler->object->retain();
    // A handler queued here is not in the running dispatch's snapshot, so it gets no touches from
    // the current event.
    if (m_locked)
        m_toAdd.push_back(handler);
    else
        insertHandler(handler);
}

void CCTouchDispatcher::removeDelegate(CCTouchDelegate* delegate)
{
    if (!delegate)
        return;
    // While locked, a pending add is dropped at once; a live handler is queued for removal only
    // once, stays in the list and is skipped by the running dispatch.
    if (m_locked) {
        auto pending =
            std::find_if(m_toAdd.begin(), m_toAdd.end(), [delegate](Handler* h) { return h->delegate == delegate; });
        if (pending != m_toAdd.end()) {
            Handler* handler = *pending;
            m_toAdd.erase(pending);
            dropHandler(handler);
        }
        if (findHandler(delegate) && std::find(m_toRemove.begin(), m_toRemove.end(), delegate) == m_toRemove.end())
            m_toRemove.push_back(delegate);
        return;
    }
    auto it =
        std::find_if(m_handlers.begin(), m_handlers.end(), [delegate](Handler* h) { return h->delegate == delegate; });
    if (it == m_handlers.end())
        return;
    Handler* handler = *it;
    m_handlers.erase(it);
    dropHandler(handler);
}

void CCTouchDispatcher::removeAllDelegates()
{
    // The live list is cleared later by applyPending; pending adds and removals are discarded now
    // because the clear-all covers them.
    if (m_locked) {
        m_toRemoveAll = true;
        for (Handler* handler : m_toAdd)
            dropHandler(handler);
        m_toAdd.clear();
        m_toRemove.clear();
        return;
    }
    std::vector<Handler*> handlers;
    // Swapped out first so m_handlers is already empty when the releases run.
    handlers.swap(m_handlers);
    for (Handler* handler : handlers)
        dropHandler(handler);
}

void CCTouchDispatcher::setPriority(int priority, CCTouchDelegate* delegate)
{
    auto it =
        std::find_if(m_handlers.begin(), m_handlers.end(), [delegate](Handler* h) { return h->delegate == delegate; });
    // Not live: a pending handler takes the new priority and is sorted into place when
    // applyPending inserts it.
    if (it == m_handlers.end()) {
        for (Handler* pending : m_toAdd) {
            if (pending->delegate == delegate)
                pending->priority = priority;
        }
        return;
    }
    Handler* handler = *it;
    // A dispatch walks its own copy of the list, so reordering here is safe at any time.
    m_handlers.erase(it);
    handler->priority = priority;
    insertHandler(handler);
}

bool CCTouchDispatcher::isDelegateRegistered(CCTouchDelegate* delegate) const
{
    // A pending add counts as registered even when a clear-all is queued.
    for (Handler* pending : m_toAdd) {
        if (pending->delegate == delegate)
            return true;
    }
    if (m_toRemoveAll)
        return false;
    if (std::find(m_toRemove.begin(), m_toRemove.end(), delegate) != m_toRemove.end())
        return false;
    return findHandler(delegate) != nullptr;
}

void CCTouchDispatcher::touchesBegan(const std::vector<CCTouch*>& touches) { dispatch(touches, Phase::Began); }

void CCTouchDispatcher::touchesMoved(const std::vector<CCTouch*>& touches) { dispatch(touches, Phase::Moved); }

void CCTouchDispatcher::touchesEnded(const std::vector<CCTouch*>& touches) { dispatch(touches, Phase::Ended); }

void CCTouchDispatcher::touchesCancelled(const std::vector<CCTouch*>& touches) { dispatch(touches, Phase::Cancelled); }

void CCTouchDispatcher::dispatch(const std::vector<CCTouch*>& touches, Phase phase)
{
    if (!m_dispatchEvents || touches.empty())
        return;
    // Registrations made by handlers wait until the whole event has been handed out; the list
    // walked here stays as it was when the event came in.
    const bool outermost = !m_locked;
    m_locked = true;
    // The snapshot's pointers stay valid: while locked, live handlers are only queued for removal
    // and are freed by applyPending after the walk.
    const std::vector<Handler*> handlers = m_handlers;
    auto removedMeanwhile = [this](Handler* h) {
        return m_toRemoveAll || std::find(m_toRemove.begin(), m_toRemove.end(), h->delegate) != m_toRemove.end();
    };

    for (CCTouch* touch : touches) {
        if (!touch)
            continue;
        const int id = touch->getID();
        for (Handler* handler : handlers) {
            // A delegate removed earlier in this event gets no further calls, even for touches it
            // had claimed.
            if (removedMeanwhile(handler))
                continue;
            bool claimed = false;
            // Example: handler A at -1 swallows, handler B at 0 does not; if A claims touch 3, B
            // never sees it, and if A declines, B is asked next.
            if (phase == Phase::Began) {
                claimed = handler->delegate->ccTouchBegan(touch, m_event);
                if (claimed)
                    handler->claimed.insert(id);
            } else if (handler->claimed.count(id)) {
                claimed = true;
                if (phase == Phase::Moved) {
                    handler->delegate->ccTouchMoved(touch, m_event);
                } else if (phase == Phase::Ended) {
                    // The id is forgotten before the callback, so one touch cannot end twice for
                    // the same handler.
                    handler->claimed.erase(id);
                    handler->delegate->ccTouchEnded(touch, m_event);
                } else {
                    handler->claimed.erase(id);
                    handler->delegate->ccTouchCancelled(touch, m_event);
                }
            }
            // Swallowing stops the walk only for this touch; the next touch in the batch starts
            // again from the first handler.
            if (claimed && handler->swallows)
                break;
        }
    }

    if (outermost) {
        m_locked = false;
        applyPending();
    }
}

void CCTouchDispatcher::applyPending()
{
    // The order is clear-all, then queued removals, then queued adds, so adds made during the
    // event survive a clear-all made during it.
    if (m_toRemoveAll) {
        m_toRemoveAll = false;
        std::vector<Handler*> handlers;
        handlers.swap(m_handlers);
        for (Handler* handler : handlers)
            dropHandler(handler);
    }
    std::vector<CCTouchDelegate*> toRemove;
    toRemove.swap(m_toRemove);
    // The lock is off now, so removeDelegate takes its direct path and frees the handler.
    for (CCTouchDelegate* delegate : toRemove)
        removeDelegate(delegate);
    std::vector<Handler*> toAdd;
    toAdd.swap(m_toAdd);
    for (Handler* handler : toAdd) {
        if (findHandler(handler->delegate)) {
            // Registered again before the event ended: keep one registration.
            Handler* existing = findHandler(handler->delegate);
            existing->swallows = handler->swallows;
            if (existing->priority != handler->priority)
                setPriority(handler->priority, handler->delegate);
            // Freeing the duplicate releases the retain it took when it was queued.
            dropHandler(handler);
        } else {
            insertHandler(handler);
        }
    }
}

} // namespace cocos2d
