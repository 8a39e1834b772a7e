#pragma once
#include <map>
#include <vector>
#include "CCObject.h"

namespace cocos2d {

class CCAction;
class CCNode;

// Steps every running action once per frame. Actions added or removed while stepping are safe.
class CCActionManager : public CCObject {
public:
    ~CCActionManager() override;
    void addAction(CCAction* action, CCNode* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(CCObject* target);
    void removeAction(CCAction* action);
    void removeActionByTag(unsigned int tag, CCObject* target);
    CCAction* getActionByTag(unsigned int tag, CCObject* target);
    unsigned int numberOfRunningActionsInTarget(CCObject* target);
    void pauseTarget(CCObject* target);
    void resumeTarget(CCObject* target);
    void update(float dt) override;

private:
    struct Entry {
        std::vector<CCAction*> actions; // retained
        bool paused = false;
    };
    std::map<CCObject*, Entry> m_targets;
    std::vector<CCObject*> m_order; // targets in the order they got their first action
    CCAction* m_pCurrentAction = nullptr;
    bool m_currentActionRemoved = false;
    // The running update()'s stable copies, kept for their storage.
    std::vector<CCObject*> m_targetsRunning;
    std::vector<CCAction*> m_actionsRunning;
    bool m_updating = false;
};

} // namespace cocos2d
