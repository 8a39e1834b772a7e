/*
 * Lets the keyboard drive the battle's on-screen controls by injecting touches into the view, as
 * if from extra fingers. attach makes this the view's key delegate and schedules a per-frame
 * update. Key presses and releases adjust counts of held actions, and sync turns those counts into
 * began, moved and ended touches on the running scene's controls layer. Each control has at most
 * one live touch, and all are ended when the controls layer changes or on detach. Escape is
 * handled apart, as a single tap on the pause or resume button.
 */
#include "KeyboardControls.h"

#include <cmath>

#include "GameLayer.h"
#include "InputLayer.h"

using namespace cocos2d;

namespace {

// Runs ahead of the controls layer's own per-frame poll (priority 0).
constexpr int kUpdatePriority = -10;

bool shownOnScreen(CCNode* node)
{
    // A node counts as shown only when it and every ancestor are visible.
    for (CCNode* n = node; n; n = n->getParent()) {
        if (!n->isVisible())
            return false;
    }
    return true;
}

// A child with the tag, or a child with it inside one of the children (a button's menu).
CCNode* findTagged(CCNode* parent, int tag)
{
    if (CCNode* direct = parent->getChildByTag(tag))
        return direct;
    CCArray* children = parent->getChildren();
    if (!children)
        return nullptr;
    // Looks only one level down, which reaches a button held inside a menu.
    for (unsigned int i = 0; i < children->count(); ++i) {
        if (CCNode* inner = static_cast<CCNode*>(children->objectAtIndex(i))->getChildByTag(tag))
            return inner;
    }
    return nullptr;
}

} // namespace

KeyboardControls* KeyboardControls::create()
{
    KeyboardControls* keys = new KeyboardControls();
    keys->autorelease();
    return keys;
}

KeyboardControls::~KeyboardControls() { detach(); }

void KeyboardControls::attach(CCEGLView* view)
{
    // Detaching first lets attach be called again without registering twice.
    detach();
    m_view = view;
    m_view->setKeyboardDelegate(this);
    m_scheduler = CCDirector::sharedDirector()->getScheduler();
    // Retained so the scheduler stays alive until detach unschedules this target.
    m_scheduler->retain();
    m_scheduler->scheduleUpdateForTarget(this, kUpdatePriority, false);
}

void KeyboardControls::detach()
{
    endAllTouches();
    m_held.fill(0);
    if (m_view && m_view->getKeyboardDelegate() == this)
        m_view->setKeyboardDelegate(nullptr);
    m_view = nullptr;
    if (m_scheduler) {
        CCScheduler* scheduler = m_scheduler;
        // The member is cleared before the calls, so a detach reached again during them skips this
        // block.
        m_scheduler = nullptr;
        scheduler->unscheduleUpdateForTarget(this);
        scheduler->release();
    }
}

KeyboardControls::Action KeyboardControls::actionOf(CCKeyCode key)
{
    switch (key) {
    case kCCKeyLeft: return kMoveLeft;
    case kCCKeyRight: return kMoveRight;
    case kCCKeyUp: return kMoveUp;
    case kCCKeyDown: return kMoveDown;
    case kCCKeySpace: return kJump;
    case kCCKeyEscape: return kPause;
    default: break;
    }
    // Letters become characters by their offset from kCCKeyA, so the range check must come first.
    if (key < kCCKeyA || key > kCCKeyZ)
        return kNone;
    switch ('a' + (key - kCCKeyA)) {
    case 'a': return kMoveLeft;
    case 'd': return kMoveRight;
    case 'w': return kMoveUp;
    case 's': return kMoveDown;
    case 'j': return kAttack;
    case 'k': return kJump;
    case 'u': return kSkill1;
    case 'i': return kSkill2;
    case 'o': return kSkill3;
    default: return kNone;
    }
}

void KeyboardControls::keyPressed(CCKeyCode key)
{
    const Action action = actionOf(key);
    if (action == kNone)
        return;
    if (action == kPause) {
        tapPauseButton();
        return;
    }
    // A count, not a flag: the arrow and the letter for one action may both be held, and the
    // action stays held until both are released.
    m_held[action] += 1;
    sync();
}

void KeyboardControls::keyReleased(CCKeyCode key)
{
    const Action action = actionOf(key);
    // A release with no matching press is ignored, so the count never goes below zero.
    if (action == kNone || action == kPause || m_held[action] == 0)
        return;
    m_held[action] -= 1;
    sync();
}

void KeyboardControls::update(float dt)
{
    (void)dt;
    // Synced every frame, not only on key events, so touches follow a scene change or the pause
    // panel even while no key changes.
    sync();
}

InputLayer* KeyboardControls::findControls() const
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!scene)
        return nullptr;
    // The battle scene holds the battle layer, which holds the controls layer under its tag.
    CCArray* layers = scene->getChildren();
    if (!layers)
        return nullptr;
    for (unsigned int i = 0; i < layers->count(); ++i) {
        CCNode* layer = static_cast<CCNode*>(layers->objectAtIndex(i));
        // The layer must also be running, so a layer that is not in the running scene is never
        // pressed.
        if (auto* controls = dynamic_cast<InputLayer*>(layer->getChildByTag(GameLayer::kTagInput))) {
            if (controls->isRunning())
                return controls;
        }
    }
    return nullptr;
}

void KeyboardControls::endAllTouches()
{
    if (m_view) {
        for (size_t control = 0; control < m_touches.size(); ++control) {
            if (m_touches[control].live)
                m_view->injectTouchEnded(touchIdOf(static_cast<int>(control)), m_touches[control].at);
        }
    }
    m_touches.fill(KeyTouch{});
    // Also drops the reference to the old controls layer that sync retained.
    CC_SAFE_RELEASE_NULL(m_controls);
}

void KeyboardControls::sync()
{
    if (!m_view)
        return;
    InputLayer* controls = findControls();
    if (controls != m_controls) {
        // Another battle (or none): the old touches end where they are and new ones begin here.
        endAllTouches();
        m_controls = controls;
        CC_SAFE_RETAIN(m_controls);
    }

    // Under the pause panel the keys press nothing: the stick springs back and the buttons are let
    // go, and whatever is still held presses again once the battle resumes.
    const bool pressable = m_controls && !m_controls->battlePaused();

    // The stick: pushed onto its rim in the direction the held keys make, diagonals included.
    const int dx = (m_held[kMoveRight] > 0) - (m_held[kMoveLeft] > 0);
    const int dy = (m_held[kMoveUp] > 0) - (m_held[kMoveDown] > 0);
    KeyTouch& stick = m_touches[InputLayer::kControlJoystick];
    const int stickId = touchIdOf(InputLayer::kControlJoystick);
    CCPoint centre;
    float radius = 0;
    if (pressable && (dx != 0 || dy != 0) && m_controls->controlArea(InputLayer::kControlJoystick, centre, radius)) {
        // Example: with the centre at (100, 100), radius 50 and right plus up held, length is
        // about 1.414 and the target is about (135.4, 135.4). A single direction gives length 1
        // and a point exactly on the rim.
        const float length = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
        const CCPoint target(centre.x + dx * radius / length, centre.y + dy * radius / length);
        if (!stick.live) {
            // A touch is claimed only where it begins inside the circle: begin at the centre.
            m_view->injectTouchBegan(stickId, centre);
            stick.live = true;
            stick.at = centre;
        }
        // A move is injected only when the direction changed, not every frame.
        if (!stick.at.equals(target)) {
            m_view->injectTouchMoved(stickId, target);
            stick.at = target;
        }
    } else if (stick.live) {
        m_view->injectTouchEnded(stickId, stick.at);
        stick = KeyTouch{};
    }

    struct Binding {
        InputLayer::Control control;
        Action action;
    };
    static const Binding buttons[] = {{InputLayer::kControlAttack, kAttack},
                                      {InputLayer::kControlJump, kJump},
                                      {InputLayer::kControlSkill1, kSkill1},
                                      {InputLayer::kControlSkill2, kSkill2},
                                      {InputLayer::kControlSkill3, kSkill3}};
    for (const Binding& b : buttons) {
        KeyTouch& touch = m_touches[b.control];
        const bool wanted = pressable && m_held[b.action] > 0;
        if (wanted && !touch.live) {
            // Without a control area no touch starts; the next sync tries again while the key is
            // still held.
            if (m_controls->controlArea(b.control, centre, radius)) {
                m_view->injectTouchBegan(touchIdOf(b.control), centre);
                touch.live = true;
                touch.at = centre;
            }
        } else if (!wanted && touch.live) {
            m_view->injectTouchEnded(touchIdOf(b.control), touch.at);
            touch = KeyTouch{};
        }
    }
}

void KeyboardControls::tapPauseButton()
{
    if (!m_view)
        return;
    InputLayer* controls = findControls();
    CCNode* battle = controls ? controls->getParent() : nullptr;
    if (!battle)
        return;
    // The pause and resume buttons share one place; the one on screen is the one to press.
    for (int tag : {GameLayer::kTagResumeButton, GameLayer::kTagPauseButton}) {
        CCNode* node = findTagged(battle, tag);
        if (auto* menu = dynamic_cast<CCMenu*>(node)) {
            CCArray* items = menu->getChildren();
            // For a menu, its first item is taken as the button to tap.
            node = items && items->count() > 0 ? static_cast<CCNode*>(items->objectAtIndex(0)) : nullptr;
        }
        if (!node || !shownOnScreen(node))
            continue;
        const CCSize size = node->getContentSize();
        // Tapped at the node's centre in world coordinates, under kPauseTapId rather than a held
        // control's id.
        m_view->injectTap(node->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2)), kPauseTapId);
        return;
    }
}
