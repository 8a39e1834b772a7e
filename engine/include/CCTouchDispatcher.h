#pragma once
#include <vector>
#include "CCGeometry.h"

namespace cocos2d {

class CCTouch;
class CCTouchDelegate;
class CCEvent;

enum {
    kCCMenuHandlerPriority = -128,
};

// Hands each touch to targeted delegates: lower priority value first; among equal priorities the
// one registered last first. A delegate that claims a touch and swallows keeps it from the rest.
// Adding or removing delegates while a touch is being dispatched takes effect after the dispatch.
class CCTouchDispatcher {
public:
    CCTouchDispatcher();
    ~CCTouchDispatcher();
    void addTargetedDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(CCTouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, CCTouchDelegate* delegate);
    bool isDelegateRegistered(CCTouchDelegate* delegate) const;
    void setDispatchEvents(bool dispatch) { m_dispatchEvents = dispatch; }
    bool isDispatchEvents() const { return m_dispatchEvents; }

    // Entry points of the view.
    void touchesBegan(const std::vector<CCTouch*>& touches);
    void touchesMoved(const std::vector<CCTouch*>& touches);
    void touchesEnded(const std::vector<CCTouch*>& touches);
    void touchesCancelled(const std::vector<CCTouch*>& touches);

private:
    struct Handler;
    enum class Phase { Began, Moved, Ended, Cancelled };
    void dispatch(const std::vector<CCTouch*>& touches, Phase phase);
    void applyPending();
    void insertHandler(Handler* handler);
    Handler* findHandler(CCTouchDelegate* delegate) const;

    std::vector<Handler*> m_handlers;
    std::vector<Handler*> m_toAdd;
    std::vector<CCTouchDelegate*> m_toRemove;
    bool m_toRemoveAll = false;
    bool m_locked = false;
    bool m_dispatchEvents = true;
    CCEvent* m_event = nullptr;
};

} // namespace cocos2d
