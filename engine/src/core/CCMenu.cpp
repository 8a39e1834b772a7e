/*
 * Implements a touch menu: a window-sized, centred layer that owns CCMenuItem children, lays them
 * out in a row or column around its centre, and turns one tracked touch into one item activation.
 * Each touch runs through a small state machine. ccTouchBegan claims the touch only over a
 * visible, enabled item and selects it; ccTouchMoved moves the selection to whatever item is under
 * the finger. ccTouchEnded or ccTouchCancelled returns the menu to waiting, and only Ended
 * activates. removeChild and onExit also drop the selection, so the state never points at an item
 * that has left.
 */
#include "CCMenu.h"

#include <cstdarg>

#include "CCArray.h"
#include "CCDirector.h"
#include "CCMenuItem.h"
#include "CCPlatformMacros.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"

namespace cocos2d {

namespace {
const float kDefaultPadding = 5.0f;
}

CCMenu* CCMenu::create() { return createWithArray(nullptr); }

// The item list is variadic and must end with a null pointer; a null first item gives an empty
// menu.
CCMenu* CCMenu::create(CCMenuItem* item, ...)
{
    CCArray* items = CCArray::create();
    if (item) {
        items->addObject(item);
        va_list args;
        va_start(args, item);
        for (CCMenuItem* next = va_arg(args, CCMenuItem*); next; next = va_arg(args, CCMenuItem*))
            items->addObject(next);
        va_end(args);
    }
    return createWithArray(items);
}

CCMenu* CCMenu::createWithArray(CCArray* items)
{
    CCMenu* menu = new CCMenu();
    if (menu->initWithArray(items)) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

// The trailing nullptr ends the variadic list.
CCMenu* CCMenu::createWithItem(CCMenuItem* item) { return create(item, nullptr); }

bool CCMenu::init() { return initWithArray(nullptr); }

bool CCMenu::initWithArray(CCArray* items)
{
    if (!CCLayerRGBA::init())
        return false;
    m_nTouchPriority = kCCMenuHandlerPriority;
    m_eTouchMode = kCCTouchesOneByOne;
    // The layer is not running yet, so this only sets the flag; registration with the dispatcher
    // happens in onEnter.
    setTouchEnabled(true);
    m_bEnabled = true;

    // Centred in the window, sized like it; items are placed relative to the centre.
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    setContentSize(size);
    setPosition(CCPoint(size.width / 2.0f, size.height / 2.0f));

    if (items) {
        // Objects that are not menu items are skipped. z counts only accepted items, so the items
        // keep the array's order.
        int z = 0;
        for (CCObject* object : *items) {
            if (CCMenuItem* item = dynamic_cast<CCMenuItem*>(object))
                addChild(item, z++);
        }
    }
    m_pSelectedItem = nullptr;
    m_eState = kCCMenuStateWaiting;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void CCMenu::addChild(CCNode* child) { CCLayerRGBA::addChild(child); }

void CCMenu::addChild(CCNode* child, int zOrder) { CCLayerRGBA::addChild(child, zOrder); }

void CCMenu::addChild(CCNode* child, int zOrder, int tag) { CCLayerRGBA::addChild(child, zOrder, tag); }

void CCMenu::removeChild(CCNode* child, bool cleanup)
{
    // Clearing a removed selection stops a later ccTouchEnded from activating an item that is no
    // longer a child.
    if (child && child == m_pSelectedItem) {
        m_pSelectedItem = nullptr;
        m_eState = kCCMenuStateWaiting;
    }
    CCLayerRGBA::removeChild(child, cleanup);
}

void CCMenu::alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }

void CCMenu::alignItemsVerticallyWithPadding(float padding)
{
    if (!m_pChildren)
        return;
    // Total height is the scaled heights plus padding between neighbours; it starts at -padding so
    // none is added after the last item. Heights 40 and 60 with padding 5 give 105, so the column
    // runs from 52.5 down to -52.5 with centres at 32.5 and -22.5, matching items anchored at
    // their middle.
    float height = -padding;
    for (CCObject* object : *m_pChildren) {
        CCNode* child = static_cast<CCNode*>(object);
        height += child->getContentSize().height * child->getScaleY() + padding;
    }
    float y = height / 2.0f;
    for (CCObject* object : *m_pChildren) {
        CCNode* child = static_cast<CCNode*>(object);
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(CCPoint(0.0f, y - h / 2.0f));
        y -= h + padding;
    }
}

void CCMenu::alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }

void CCMenu::alignItemsHorizontallyWithPadding(float padding)
{
    if (!m_pChildren)
        return;
    float width = -padding;
    for (CCObject* object : *m_pChildren) {
        CCNode* child = static_cast<CCNode*>(object);
        width += child->getContentSize().width * child->getScaleX() + padding;
    }
    // This mirrors the vertical layout along x, placing items left to right starting from
    // -width/2.
    float x = -width / 2.0f;
    for (CCObject* object : *m_pChildren) {
        CCNode* child = static_cast<CCNode*>(object);
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(CCPoint(x + w / 2.0f, 0.0f));
        x += w + padding;
    }
}

void CCMenu::setHandlerPriority(int priority)
{
    // Changes the priority on the dispatcher in place, instead of removing and re-adding the
    // delegate as CCLayer::setTouchPriority does.
    m_nTouchPriority = priority;
    CCDirector::sharedDirector()->getTouchDispatcher()->setPriority(priority, this);
}

void CCMenu::registerWithTouchDispatcher()
{
    // Passes true as the last flag, unlike CCLayer, so a touch this menu claims in ccTouchBegan is
    // kept from lower-priority delegates.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_nTouchPriority, true);
}

bool CCMenu::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    (void)event;
    if (m_eState != kCCMenuStateWaiting || !m_bVisible || !m_bEnabled)
        return false;
    // An invisible ancestor hides the menu on screen even while m_bVisible is set, so touches are
    // refused then too.
    for (CCNode* ancestor = m_pParent; ancestor; ancestor = ancestor->getParent()) {
        if (!ancestor->isVisible())
            return false;
    }
    m_pSelectedItem = itemForTouch(touch);
    if (!m_pSelectedItem)
        return false;
    // Returning true claims the touch, so the later move, end and cancel calls arrive here.
    m_eState = kCCMenuStateTrackingTouch;
    m_pSelectedItem->selected();
    return true;
}

void CCMenu::ccTouchMoved(CCTouch* touch, CCEvent* event)
{
    (void)event;
    if (m_eState != kCCMenuStateTrackingTouch)
        return;
    CCMenuItem* current = itemForTouch(touch);
    // Moving off every item leaves no selection, so a release there activates nothing.
    if (current == m_pSelectedItem)
        return;
    if (m_pSelectedItem)
        m_pSelectedItem->unselected();
    m_pSelectedItem = current;
    if (m_pSelectedItem)
        m_pSelectedItem->selected();
}

void CCMenu::ccTouchEnded(CCTouch* touch, CCEvent* event)
{
    (void)touch;
    (void)event;
    if (m_eState != kCCMenuStateTrackingTouch)
        return;
    CCMenuItem* item = m_pSelectedItem;
    m_pSelectedItem = nullptr;
    // The state is reset before the callback, so a callback that re-enters this menu finds it
    // waiting.
    m_eState = kCCMenuStateWaiting;
    if (!item)
        return;
    // The callback may remove this menu, its item or the whole screen.
    retain();
    item->retain();
    item->unselected();
    // The item followed through the moves is the one pressed: a button that slides away under a
    // still finger (an entrance action) must still answer the tap.
    item->activate();
    item->release();
    release();
}

void CCMenu::ccTouchCancelled(CCTouch* touch, CCEvent* event)
{
    (void)touch;
    (void)event;
    if (m_eState != kCCMenuStateTrackingTouch)
        return;
    if (m_pSelectedItem)
        m_pSelectedItem->unselected();
    m_pSelectedItem = nullptr;
    m_eState = kCCMenuStateWaiting;
}

void CCMenu::onExit()
{
    // A menu that leaves the scene mid-touch gets no end call, so it unhighlights the item and
    // goes back to waiting, ready to accept touches when it enters again.
    if (m_eState == kCCMenuStateTrackingTouch) {
        if (m_pSelectedItem)
            m_pSelectedItem->unselected();
        m_pSelectedItem = nullptr;
        m_eState = kCCMenuStateWaiting;
    }
    CCLayerRGBA::onExit();
}

CCMenuItem* CCMenu::itemForTouch(CCTouch* touch)
{
    if (!m_pChildren || !touch)
        return nullptr;
    const CCPoint location = touch->getLocation();
    for (CCObject* object : *m_pChildren) {
        CCMenuItem* item = dynamic_cast<CCMenuItem*>(object);
        if (!item || !item->isVisible() || !item->isEnabled())
            continue;
        // The touch is converted into the item's own space, where its content spans (0,0) to its
        // size; rect()'s position is dropped for that reason. An 80x40 item covers local points
        // from (0,0) to (80,40). Children are tried in list order and the first hit wins;
        // invisible and disabled items are passed over.
        const CCPoint local = item->convertToNodeSpace(location);
        CCRect r = item->rect();
        r.origin = CCPointZero;
        if (r.containsPoint(local))
            return item;
    }
    return nullptr;
}

} // namespace cocos2d
