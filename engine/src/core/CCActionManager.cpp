/*
 * Keeps the actions of each target and steps them every frame. m_targets maps a target to its
 * actions and paused flag, and m_order lists targets in the order they first got an action, which
 * is the order update visits them. A target is retained from its first action until its last one
 * is removed, and each action is retained while it is listed. An action removed while it steps is
 * marked through m_pCurrentAction and m_currentActionRemoved, so update neither stops nor removes
 * it again.
 */
#include "CCActionManager.h"

#include <algorithm>

#include "CCAction.h"
#include "CCNode.h"
#include "CCPlatformMacros.h"

namespace cocos2d {

CCActionManager::~CCActionManager() { removeAllActions(); }

void CCActionManager::addAction(CCAction* action, CCNode* target, bool paused)
{
    if (!action || !target)
        return;
    auto it = m_targets.find(target);
    if (it == m_targets.end()) {
        // Held while it has actions, so a node running an action outlives it.
        target->retain();
        it = m_targets.emplace(target, Entry()).first;
        // paused applies only to a target new to the manager; one already listed keeps its state.
        it->second.paused = paused;
        m_order.push_back(target);
    }
    std::vector<CCAction*>& actions = it->second.actions;
    // An action already listed for the target is neither added again nor restarted.
    if (std::find(actions.begin(), actions.end(), action) != actions.end())
        return;
    action->retain();
    actions.push_back(action);
    action->startWithTarget(target);
}

void CCActionManager::removeAllActions()
{
    // A copy, since each removal edits m_order.
    std::vector<CCObject*> targets = m_order;
    for (CCObject* target : targets)
        removeAllActionsFromTarget(target);
}

void CCActionManager::removeAllActionsFromTarget(CCObject* target)
{
    auto it = m_targets.find(target);
    if (it == m_targets.end())
        return;
    // The entry is erased before any action is released, so a release that destroys an action
    // finds the target already gone. Actions removed here are released without being stopped.
    std::vector<CCAction*> actions;
    actions.swap(it->second.actions);
    m_targets.erase(it);
    m_order.erase(std::remove(m_order.begin(), m_order.end(), target), m_order.end());
    for (CCAction* action : actions) {
        if (action == m_pCurrentAction)
            m_currentActionRemoved = true;
        action->release();
    }
    // Through the pool: this often runs inside the target's own cleanup.
    target->autorelease();
}

void CCActionManager::removeAction(CCAction* action)
{
    if (!action)
        return;
    // Looked up by the original target, which stop does not clear.
    auto it = m_targets.find(action->getOriginalTarget());
    if (it == m_targets.end())
        return;
    std::vector<CCAction*>& actions = it->second.actions;
    auto found = std::find(actions.begin(), actions.end(), action);
    if (found == actions.end())
        return;
    actions.erase(found);
    if (action == m_pCurrentAction)
        m_currentActionRemoved = true;
    // With its last action gone, the target is dropped as in removeAllActionsFromTarget.
    if (actions.empty()) {
        CCObject* target = it->first;
        m_targets.erase(it);
        m_order.erase(std::remove(m_order.begin(), m_order.end(), target), m_order.end());
        action->release();
        target->autorelease();
        return;
    }
    action->release();
}

void CCActionManager::removeActionByTag(unsigned int tag, CCObject* target)
{
    if (CCAction* action = getActionByTag(tag, target))
        removeAction(action);
}

CCAction* CCActionManager::getActionByTag(unsigned int tag, CCObject* target)
{
    auto it = m_targets.find(target);
    if (it == m_targets.end())
        return nullptr;
    // The first action, in the order added, whose tag read as unsigned matches.
    for (CCAction* action : it->second.actions) {
        if (static_cast<unsigned int>(action->getTag()) == tag)
            return action;
    }
    return nullptr;
}

unsigned int CCActionManager::numberOfRunningActionsInTarget(CCObject* target)
{
    auto it = m_targets.find(target);
    return it == m_targets.end() ? 0 : static_cast<unsigned int>(it->second.actions.size());
}

void CCActionManager::pauseTarget(CCObject* target)
{
    // A target with no actions is not listed, so pausing it does nothing, and the flag goes with
    // the entry once its last action is removed.
    auto it = m_targets.find(target);
    if (it != m_targets.end())
        it->second.paused = true;
}

void CCActionManager::resumeTarget(CCObject* target)
{
    auto it = m_targets.find(target);
    if (it != m_targets.end())
        it->second.paused = false;
}

void CCActionManager::update(float dt)
{
    // Work from retained copies: an action may stop others, add new ones, or remove (and so
    // release) its own target while it steps. Actions added during this pass start next frame.
    // The copies reuse the manager's own storage, so a frame with actions running allocates
    // nothing; an update run from inside another (which the engine never does) copies afresh.
    const bool nested = m_updating;
    m_updating = true;
    std::vector<CCObject*> nestedTargets;
    std::vector<CCAction*> nestedActions;
    std::vector<CCObject*>& targets = nested ? nestedTargets : m_targetsRunning;
    std::vector<CCAction*>& actions = nested ? nestedActions : m_actionsRunning;
    targets.assign(m_order.begin(), m_order.end());
    for (CCObject* target : targets)
        target->retain();

    for (CCObject* target : targets) {
        auto it = m_targets.find(target);
        if (it == m_targets.end() || it->second.paused)
            continue;
        actions.assign(it->second.actions.begin(), it->second.actions.end());
        for (CCAction* action : actions)
            action->retain();
        for (CCAction* action : actions) {
            // Looked up again for each action: the one stepped before may have erased the entry or
            // paused the target, and either ends the target's work this frame.
            it = m_targets.find(target);
            if (it == m_targets.end() || it->second.paused)
                break;
            const std::vector<CCAction*>& live = it->second.actions;
            // Skips an action removed earlier in this pass.
            if (std::find(live.begin(), live.end(), action) == live.end())
                continue;
            m_pCurrentAction = action;
            m_currentActionRemoved = false;
            action->step(dt);
            const bool removed = m_currentActionRemoved;
            m_pCurrentAction = nullptr;
            // A finished action is stopped and dropped; one removed during its own step is not
            // touched again.
            if (!removed && action->isDone()) {
                action->stop();
                removeAction(action);
            }
        }
        for (CCAction* action : actions)
            action->release();
        actions.clear();
    }

    for (CCObject* target : targets)
        target->release();
    targets.clear();
    // Restores the flag, so a nested update leaves the outer one still marked.
    m_updating = nested;
}

} // namespace cocos2d
