/*
 * Implements the scene-graph node: a tree of retained children sorted by z-order and order of
 * arrival, plus an affine transform built lazily from position, anchor, scale and rotation.
 * Life-cycle callbacks run down the tree as nodes enter and leave a running scene. Adding or
 * removing a child while the parent runs takes the child through onEnter or onExit at once, and
 * visit draws children with negative z, then the node, then the rest. Walks over children use a
 * retained copy so callbacks can change the tree underneath them, and the copies' storage is
 * recycled through a shared pool. Actions and scheduled selectors go to the director's action
 * manager and scheduler, added paused while the node is not running.
 */
#include "CCNode.h"

#include <algorithm>
#include <vector>

#include "CCAction.h"
#include "CCActionManager.h"
#include "CCArray.h"
#include "CCCommon.h"
#include "CCDirector.h"
#include "CCLayer.h"
#include "CCPlatformMacros.h"
#include "CCRGBACascade.h"
#include "CCRenderBackend.h"
#include "CCScheduler.h"
#include "CCTouch.h"

namespace cocos2d {

namespace {

// Every addChild and reorderChild takes the next number, so equal z-orders draw in the order
// the children arrived (or were last reordered).
unsigned int s_globalOrderOfArrival = 1;

// Lists whose storage the copies below reuse, so a steady frame's visits allocate nothing (main
// thread only, like the whole node tree). Never destroyed: nodes may still be released while
// statics are torn down at exit.
std::vector<std::vector<CCNode*>>& spareNodeLists()
{
    static auto* spare = new std::vector<std::vector<CCNode*>>();
    return *spare;
}

// A stable, retained copy of a child list: callbacks may add or remove children (even delete
// the node they run on) while we walk it.
class RetainedChildren final {
public:
    explicit RetainedChildren(const CCArray* children)
    {
        // A spare vector comes back empty but keeps its capacity, so filling it rarely allocates.
        // Nested copies during a recursive walk each take their own, so the pool grows to the
        // deepest nesting reached.
        std::vector<std::vector<CCNode*>>& spare = spareNodeLists();
        if (!spare.empty()) {
            m_nodes.swap(spare.back());
            spare.pop_back();
        }
        if (!children)
            return;
        m_nodes.reserve(children->count());
        for (CCObject* object : *children) {
            CCNode* node = static_cast<CCNode*>(object);
            // Each child is retained, so a child removed during the walk stays alive until this
            // copy is destroyed.
            node->retain();
            m_nodes.push_back(node);
        }
    }
    ~RetainedChildren()
    {
        // Emptied before the releases, which may run destructors that visit or walk children.
        std::vector<CCNode*> nodes;
        nodes.swap(m_nodes);
        for (CCNode* node : nodes)
            node->release();
        nodes.clear();
        // Vectors that never allocated are not kept, since they hold no storage worth reusing.
        if (nodes.capacity() > 0)
            spareNodeLists().push_back(std::move(nodes));
    }
    RetainedChildren(const RetainedChildren&) = delete;
    RetainedChildren& operator=(const RetainedChildren&) = delete;
    const std::vector<CCNode*>& nodes() const { return m_nodes; }

private:
    std::vector<CCNode*> m_nodes;
};

CCScheduler* scheduler() { return CCDirector::sharedDirector()->getScheduler(); }
CCActionManager* actionManager() { return CCDirector::sharedDirector()->getActionManager(); }

} // namespace

CCNode::CCNode() : m_obAnchorPoint(0.5f, 0.5f) {}

CCNode::~CCNode()
{
    // Children that something else still retains can outlive this node, so each child's parent
    // pointer is cleared before the array lets them go.
    if (m_pChildren) {
        for (CCObject* object : *m_pChildren)
            static_cast<CCNode*>(object)->setParent(nullptr);
        m_pChildren->release();
        m_pChildren = nullptr;
    }
    CC_SAFE_RELEASE(m_pUserObject);
}

CCNode* CCNode::create()
{
    CCNode* node = new CCNode();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool CCNode::init() { return true; }

// ---------------------------------------------------------------------------------------------
// Children

void CCNode::childrenAlloc()
{
    if (!m_pChildren)
        m_pChildren = new CCArray();
}

unsigned int CCNode::getChildrenCount() const { return m_pChildren ? m_pChildren->count() : 0; }

// These overloads fill in the child's own z-order and tag. A null child passes through to the full
// overload, which rejects it.
void CCNode::addChild(CCNode* child) { addChild(child, child ? child->m_nZOrder : 0, child ? child->m_nTag : 0); }

void CCNode::addChild(CCNode* child, int zOrder) { addChild(child, zOrder, child ? child->m_nTag : 0); }

void CCNode::addChild(CCNode* child, int zOrder, int tag)
{
    if (!child) {
        CCLog("CCNode::addChild: null child ignored");
        return;
    }
    // A child that already has a parent is refused; it must be removed from that parent first.
    if (child->m_pParent) {
        CCLog("CCNode::addChild: child already has a parent; ignored");
        return;
    }
    if (child == this) {
        CCLog("CCNode::addChild: a node cannot be its own child; ignored");
        return;
    }
    childrenAlloc();
    insertChild(child, zOrder);
    child->m_nTag = tag;
    child->setParent(this);
    // Under a running parent the child enters at once and also gets onEnterTransitionDidFinish, as
    // if it had been present when the scene appeared.
    if (m_bRunning) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void CCNode::insertChild(CCNode* child, int zOrder)
{
    // Appending and marking the list dirty defers the sort to the next visit. The fresh order of
    // arrival puts the child after siblings with the same z.
    m_bReorderChildDirty = true;
    m_pChildren->addObject(child);
    child->m_nZOrder = zOrder;
    child->setOrderOfArrival(s_globalOrderOfArrival++);
}

CCNode* CCNode::getChildByTag(int tag) const
{
    if (!m_pChildren)
        return nullptr;
    // When tags repeat, this returns the first match in the list's current order.
    for (CCObject* object : *m_pChildren) {
        CCNode* node = static_cast<CCNode*>(object);
        if (node->m_nTag == tag)
            return node;
    }
    return nullptr;
}

void CCNode::removeFromParent() { removeFromParentAndCleanup(true); }

void CCNode::removeFromParentAndCleanup(bool cleanup)
{
    if (m_pParent)
        m_pParent->removeChild(this, cleanup);
}

void CCNode::removeChild(CCNode* child) { removeChild(child, true); }

void CCNode::removeChild(CCNode* child, bool cleanup)
{
    // A node that is not a child here is ignored silently, unlike in removeChildByTag.
    if (!child || !m_pChildren || !m_pChildren->containsObject(child))
        return;
    detachChild(child, cleanup);
}

void CCNode::removeChildByTag(int tag) { removeChildByTag(tag, true); }

void CCNode::removeChildByTag(int tag, bool cleanup)
{
    CCNode* child = getChildByTag(tag);
    if (!child) {
        CCLog("CCNode::removeChildByTag: no child with tag %d", tag);
        return;
    }
    removeChild(child, cleanup);
}

void CCNode::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void CCNode::removeAllChildrenWithCleanup(bool cleanup)
{
    if (!m_pChildren || m_pChildren->count() == 0)
        return;
    // Empty the list before the callbacks run, so an onExit that touches its siblings finds
    // them already gone instead of half removed.
    RetainedChildren children(m_pChildren);
    m_pChildren->removeAllObjects();
    for (CCNode* child : children.nodes()) {
        // A child that an earlier callback has already moved to another parent is left there.
        if (child->m_pParent != this)
            continue;
        if (child->isRunning()) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup)
            child->cleanup();
        child->setParent(nullptr);
    }
}

void CCNode::detachChild(CCNode* child, bool cleanup)
{
    // The retain keeps the child alive after the list drops it, through its exit callbacks and
    // cleanup, until the release at the end.
    child->retain();
    m_pChildren->removeObject(child);
    // Exit callbacks run only for a running child. When cleanup is requested, it then stops
    // actions and scheduled selectors throughout the child's subtree.
    if (child->isRunning()) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup)
        child->cleanup();
    child->setParent(nullptr);
    child->release();
}

void CCNode::reorderChild(CCNode* child, int zOrder)
{
    if (!child || child->m_pParent != this)
        return;
    // A reordered child takes a new order of arrival, so among siblings with the same z it now
    // draws after all of them. The list itself is sorted on the next visit.
    m_bReorderChildDirty = true;
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    child->m_nZOrder = zOrder;
}

void CCNode::setZOrder(int zOrder)
{
    // With a parent, the change goes through reorderChild so the parent's list is marked for
    // sorting.
    if (m_pParent)
        m_pParent->reorderChild(this, zOrder);
    else
        m_nZOrder = zOrder;
}

void CCNode::sortAllChildren()
{
    if (!m_bReorderChildDirty || !m_pChildren)
        return;
    m_bReorderChildDirty = false;
    // Insertion sort by exchanges, in place: the list is nearly sorted on every frame (a few
    // children reordered since the last), exchanges retain and release nothing, and nothing is
    // allocated. Orders of arrival are unique, so the result is the stable order by z.
    const std::vector<CCObject*>& items = m_pChildren->data();
    // Example: z-orders 0, 0, -1 arriving as 1, 2, 3 sort to -1 (3), 0 (1), 0 (2).
    auto before = [](const CCObject* a, const CCObject* b) {
        const CCNode* na = static_cast<const CCNode*>(a);
        const CCNode* nb = static_cast<const CCNode*>(b);
        if (na->getZOrder() != nb->getZOrder())
            return na->getZOrder() < nb->getZOrder();
        return na->getOrderOfArrival() < nb->getOrderOfArrival();
    };
    // items refers to the array's own storage, so each exchange shows up in the next comparison.
    for (unsigned int i = 1; i < items.size(); ++i) {
        for (unsigned int j = i; j > 0 && before(items[j], items[j - 1]); --j)
            m_pChildren->exchangeObjectAtIndex(j, j - 1);
    }
}

// ---------------------------------------------------------------------------------------------
// Geometry

float CCNode::scaleToStore(float value)
{
    // Phone layouts use "-hd" art (two pixels per point): halve every scale so scale 1 shows
    // the art at its point size. Tablet layouts (heights that are multiples of 768) keep it.
    const int height = static_cast<int>(CCDirector::sharedDirector()->getWinSize().height);
    // At height 640, 640 % 768 is 640, so setScale(2) stores 1; at 1536 the remainder is 0 and 2
    // is stored. Every scale setter passes through here, so the stored scale is the halved one on
    // those sizes.
    return (height % 768 != 0) ? value * 0.5f : value;
}

void CCNode::setPosition(const CCPoint& position)
{
    // Unlike the anchor and size setters, the position is marked dirty even when it has not
    // changed.
    m_obPosition = position;
    markTransformDirty();
}

void CCNode::setAnchorPoint(const CCPoint& anchor)
{
    if (anchor.equals(m_obAnchorPoint))
        return;
    m_obAnchorPoint = anchor;
    // The anchor in points is kept in step with the anchor and content size: size 100x40 with
    // anchor (0.5,0.5) gives (50,20). The transform and the AR conversions read this value.
    m_obAnchorPointInPoints = CCPoint(m_obContentSize.width * anchor.x, m_obContentSize.height * anchor.y);
    markTransformDirty();
}

void CCNode::setContentSize(const CCSize& size)
{
    if (size.equals(m_obContentSize))
        return;
    m_obContentSize = size;
    m_obAnchorPointInPoints = CCPoint(size.width * m_obAnchorPoint.x, size.height * m_obAnchorPoint.y);
    markTransformDirty();
}

void CCNode::setScale(float scale)
{
    m_fScaleX = m_fScaleY = scaleToStore(scale);
    markTransformDirty();
}

void CCNode::setScale(float scaleX, float scaleY)
{
    m_fScaleX = scaleToStore(scaleX);
    m_fScaleY = scaleToStore(scaleY);
    markTransformDirty();
}

void CCNode::setScaleX(float scaleX)
{
    m_fScaleX = scaleToStore(scaleX);
    markTransformDirty();
}

void CCNode::setScaleY(float scaleY)
{
    m_fScaleY = scaleToStore(scaleY);
    markTransformDirty();
}

void CCNode::setRotation(float degreesClockwise)
{
    m_fRotation = degreesClockwise;
    markTransformDirty();
}

void CCNode::setUserObject(CCObject* object)
{
    // Retaining the new object before releasing the old one keeps a repeated set of the same
    // object from freeing it.
    CC_SAFE_RETAIN(object);
    CC_SAFE_RELEASE(m_pUserObject);
    m_pUserObject = object;
}

void CCNode::ignoreAnchorPointForPosition(bool ignore)
{
    if (ignore == m_bIgnoreAnchorPointForPosition)
        return;
    m_bIgnoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

// ---------------------------------------------------------------------------------------------
// Life cycle

void CCNode::onEnter()
{
    // The node is marked running before its children enter. Resuming lets actions and selectors
    // that were added while it was paused start.
    m_bRunning = true;
    resumeSchedulerAndActions();
    RetainedChildren children(m_pChildren);
    for (CCNode* child : children.nodes()) {
        // A child added by an earlier sibling's onEnter has already entered through addChild.
        if (child->m_pParent == this && !child->isRunning())
            child->onEnter();
    }
}

void CCNode::onEnterTransitionDidFinish()
{
    RetainedChildren children(m_pChildren);
    for (CCNode* child : children.nodes()) {
        if (child->m_pParent == this)
            child->onEnterTransitionDidFinish();
    }
}

void CCNode::onExitTransitionDidStart()
{
    RetainedChildren children(m_pChildren);
    for (CCNode* child : children.nodes()) {
        if (child->m_pParent == this)
            child->onExitTransitionDidStart();
    }
}

void CCNode::onExit()
{
    // The node is paused before its flag drops. Only children still running are sent onExit, so
    // none exits twice.
    pauseSchedulerAndActions();
    m_bRunning = false;
    RetainedChildren children(m_pChildren);
    for (CCNode* child : children.nodes()) {
        if (child->m_pParent == this && child->isRunning())
            child->onExit();
    }
}

void CCNode::cleanup()
{
    // Cleanup reaches every child in the copy, without the parent check that the enter and exit
    // walks use.
    stopAllActions();
    unscheduleAllSelectors();
    RetainedChildren children(m_pChildren);
    for (CCNode* child : children.nodes())
        child->cleanup();
}

// ---------------------------------------------------------------------------------------------
// Drawing

void CCNode::visit()
{
    // An invisible node skips its whole subtree, including its draw and sorting.
    if (!m_bVisible)
        return;
    CCRenderBackend* backend = ccCurrentRenderBackend();
    if (!backend)
        return;
    // The node's transform is pushed before the children and draw and popped after them, so each
    // child's transform composes on top of its parent's.
    backend->pushMatrix(nodeToParentTransform());
    // Sorting before taking the copy makes the split below valid: every negative z comes before
    // the rest.
    sortAllChildren();
    RetainedChildren children(m_pChildren);
    size_t i = 0;
    const std::vector<CCNode*>& nodes = children.nodes();
    // Children with negative z draw behind the node and the rest in front; within equal z they
    // draw in order of arrival.
    for (; i < nodes.size() && nodes[i]->getZOrder() < 0; ++i)
        nodes[i]->visit();
    draw();
    for (; i < nodes.size(); ++i)
        nodes[i]->visit();
    backend->popMatrix();
}

CCRect CCNode::boundingBox()
{
    // The content rectangle is carried into parent space; with rotation the result is the bounding
    // rectangle of the turned content.
    return CCRectApplyAffineTransform(CCRect(0, 0, m_obContentSize.width, m_obContentSize.height),
                                      nodeToParentTransform());
}

// ---------------------------------------------------------------------------------------------
// Transforms

CCAffineTransform CCNode::nodeToParentTransform()
{
    if (m_bTransformDirty) {
        float x = m_obPosition.x;
        float y = m_obPosition.y;
        // With the anchor ignored, the position names the content's origin; otherwise it names
        // where the anchor point lands.
        if (m_bIgnoreAnchorPointForPosition) {
            x += m_obAnchorPointInPoints.x;
            y += m_obAnchorPointInPoints.y;
        }
        // Clockwise degrees: a negative angle in the usual counter-clockwise sense.
        const float radians = -CC_DEGREES_TO_RADIANS(m_fRotation);
        // Unrotated nodes skip the trigonometry and get exactly 1 and 0.
        const float c = m_fRotation != 0.0f ? std::cos(radians) : 1.0f;
        const float s = m_fRotation != 0.0f ? std::sin(radians) : 0.0f;
        const float a = c * m_fScaleX;
        const float b = s * m_fScaleX;
        const float cc = -s * m_fScaleY;
        const float d = c * m_fScaleY;
        const float ax = m_obAnchorPointInPoints.x;
        const float ay = m_obAnchorPointInPoints.y;
        // The translation moves the anchor in points onto (x, y). With position (100,50), size
        // 80x40, anchor (0.5,0.5), scale 1 and no rotation, ax=40 and ay=20 give translation
        // (60,30), so the content's middle sits at (100,50). With the anchor ignored, x and y
        // become (140,70) and the origin lands at (100,50).
        m_sTransform = CCAffineTransformMake(a, b, cc, d, x - (a * ax + cc * ay), y - (b * ax + d * ay));
        m_bTransformDirty = false;
    }
    return m_sTransform;
}

CCAffineTransform CCNode::parentToNodeTransform()
{
    // The cached inverse is rebuilt whenever either flag is set.
    if (m_bInverseDirty || m_bTransformDirty) {
        m_sInverse = CCAffineTransformInvert(nodeToParentTransform());
        m_bInverseDirty = false;
    }
    return m_sInverse;
}

CCAffineTransform CCNode::nodeToWorldTransform()
{
    CCAffineTransform t = nodeToParentTransform();
    // Each ancestor's transform is applied after the child's, up to the root. Nothing is cached,
    // so the cost grows with the node's depth.
    for (CCNode* p = m_pParent; p; p = p->m_pParent)
        t = CCAffineTransformConcat(t, p->nodeToParentTransform());
    return t;
}

// The inverse is computed again on every call.
CCAffineTransform CCNode::worldToNodeTransform() { return CCAffineTransformInvert(nodeToWorldTransform()); }

CCPoint CCNode::convertToNodeSpace(const CCPoint& worldPoint)
{
    return CCPointApplyAffineTransform(worldPoint, worldToNodeTransform());
}

CCPoint CCNode::convertToWorldSpace(const CCPoint& nodePoint)
{
    return CCPointApplyAffineTransform(nodePoint, nodeToWorldTransform());
}

CCPoint CCNode::convertToNodeSpaceAR(const CCPoint& worldPoint)
{
    // AR variants measure from the anchor point instead of the content origin: with an anchor in
    // points of (50,20), node point (50,20) becomes (0,0).
    return convertToNodeSpace(worldPoint) - m_obAnchorPointInPoints;
}

CCPoint CCNode::convertToWorldSpaceAR(const CCPoint& nodePoint)
{
    return convertToWorldSpace(nodePoint + m_obAnchorPointInPoints);
}

CCPoint CCNode::convertTouchToNodeSpace(CCTouch* touch)
{
    // A null touch maps to the origin.
    return touch ? convertToNodeSpace(touch->getLocation()) : CCPointZero;
}

CCPoint CCNode::convertTouchToNodeSpaceAR(CCTouch* touch)
{
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : CCPointZero;
}

// ---------------------------------------------------------------------------------------------
// Actions

CCAction* CCNode::runAction(CCAction* action)
{
    if (!action)
        return nullptr;
    // An action added while the node is not running starts paused, and onEnter resumes it.
    actionManager()->addAction(action, this, !m_bRunning);
    return action;
}

void CCNode::stopAllActions() { actionManager()->removeAllActionsFromTarget(this); }

void CCNode::stopAction(CCAction* action) { actionManager()->removeAction(action); }

void CCNode::stopActionByTag(int tag) { actionManager()->removeActionByTag(static_cast<unsigned int>(tag), this); }

CCAction* CCNode::getActionByTag(int tag)
{
    return actionManager()->getActionByTag(static_cast<unsigned int>(tag), this);
}

unsigned int CCNode::numberOfRunningActions() { return actionManager()->numberOfRunningActionsInTarget(this); }

// ---------------------------------------------------------------------------------------------
// Scheduling

void CCNode::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void CCNode::scheduleUpdateWithPriority(int priority)
{
    // Like actions, an update added while the node is not running starts paused.
    scheduler()->scheduleUpdateForTarget(this, priority, !m_bRunning);
}

void CCNode::unscheduleUpdate() { scheduler()->unscheduleUpdateForTarget(this); }

// Interval 0 runs the selector every frame.
void CCNode::schedule(SEL_SCHEDULE selector) { schedule(selector, 0.0f, kCCRepeatForever, 0.0f); }

void CCNode::schedule(SEL_SCHEDULE selector, float interval) { schedule(selector, interval, kCCRepeatForever, 0.0f); }

void CCNode::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay)
{
    scheduler()->scheduleSelector(selector, this, interval, repeat, delay, !m_bRunning);
}

void CCNode::scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0.0f, 0, delay); }

void CCNode::unschedule(SEL_SCHEDULE selector) { scheduler()->unscheduleSelector(selector, this); }

void CCNode::unscheduleAllSelectors() { scheduler()->unscheduleAllForTarget(this); }

void CCNode::resumeSchedulerAndActions()
{
    // The scheduler and the action manager are resumed together, so selectors and actions stay in
    // step.
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
}

void CCNode::pauseSchedulerAndActions()
{
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

bool CCNode::isScheduled(SEL_SCHEDULE selector) { return scheduler()->isScheduledForTarget(selector, this); }

// ---------------------------------------------------------------------------------------------
// Colour cascading

ccColor3B ccCascadeParentColor(CCNode* parent)
{
    // A coloured layer hands its colour down through updateDisplayedColor only; its cascade
    // flag cannot be read from here, so a child of one starts from white.
    if (CCNodeRGBA* node = dynamic_cast<CCNodeRGBA*>(parent)) {
        if (node->isCascadeColorEnabled())
            return node->getDisplayedColor();
    }
    // White is neutral in the multiply, so a child of a non-cascading or non-RGBA parent displays
    // its real colour: 200 * 255 / 255 = 200.
    return ccWHITE;
}

// Unlike the colour lookup, a CCLayerRGBA parent also hands down its displayed opacity when
// cascading; any other parent gives the neutral 255.
GLubyte ccCascadeParentOpacity(CCNode* parent)
{
    if (CCNodeRGBA* node = dynamic_cast<CCNodeRGBA*>(parent)) {
        if (node->isCascadeOpacityEnabled())
            return node->getDisplayedOpacity();
    } else if (CCLayerRGBA* layer = dynamic_cast<CCLayerRGBA*>(parent)) {
        if (layer->isCascadeOpacityEnabled())
            return layer->getDisplayedOpacity();
    }
    return 255;
}

void ccCascadeColorToChildren(CCNode* node, const ccColor3B& displayed)
{
    // Only CCNodeRGBA and CCLayerRGBA children are updated. A plain CCNode child is passed over,
    // and its own children are not reached.
    RetainedChildren children(node->getChildren());
    for (CCNode* child : children.nodes()) {
        if (CCNodeRGBA* rgba = dynamic_cast<CCNodeRGBA*>(child))
            rgba->updateDisplayedColor(displayed);
        else if (CCLayerRGBA* layer = dynamic_cast<CCLayerRGBA*>(child))
            layer->updateDisplayedColor(displayed);
    }
}

void ccCascadeOpacityToChildren(CCNode* node, GLubyte displayed)
{
    RetainedChildren children(node->getChildren());
    for (CCNode* child : children.nodes()) {
        if (CCNodeRGBA* rgba = dynamic_cast<CCNodeRGBA*>(child))
            rgba->updateDisplayedOpacity(displayed);
        else if (CCLayerRGBA* layer = dynamic_cast<CCLayerRGBA*>(child))
            layer->updateDisplayedOpacity(displayed);
    }
}

CCNodeRGBA* CCNodeRGBA::create()
{
    CCNodeRGBA* node = new CCNodeRGBA();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool CCNodeRGBA::init() { return CCNode::init(); }

void CCNodeRGBA::setColor(const ccColor3B& color)
{
    // With cascading off, the displayed colour equals the real one and children are not updated.
    m_tDisplayedColor = m_tRealColor = color;
    if (m_bCascadeColorEnabled)
        updateDisplayedColor(ccCascadeParentColor(m_pParent));
}

void CCNodeRGBA::setOpacity(GLubyte opacity)
{
    m_cDisplayedOpacity = m_cRealOpacity = opacity;
    if (m_bCascadeOpacityEnabled)
        updateDisplayedOpacity(ccCascadeParentOpacity(m_pParent));
}

void CCNodeRGBA::updateDisplayedColor(const ccColor3B& parentColor)
{
    // This is the same truncating integer multiply as in CCLayerRGBA: real 200 under parent 128
    // shows as 100.
    m_tDisplayedColor.r = static_cast<GLubyte>(m_tRealColor.r * parentColor.r / 255);
    m_tDisplayedColor.g = static_cast<GLubyte>(m_tRealColor.g * parentColor.g / 255);
    m_tDisplayedColor.b = static_cast<GLubyte>(m_tRealColor.b * parentColor.b / 255);
    if (m_bCascadeColorEnabled)
        ccCascadeColorToChildren(this, m_tDisplayedColor);
}

void CCNodeRGBA::updateDisplayedOpacity(GLubyte parentOpacity)
{
    m_cDisplayedOpacity = static_cast<GLubyte>(m_cRealOpacity * parentOpacity / 255);
    if (m_bCascadeOpacityEnabled)
        ccCascadeOpacityToChildren(this, m_cDisplayedOpacity);
}

} // namespace cocos2d
