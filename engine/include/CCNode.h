/*
 * A scene-graph node and its coloured variant. Children live in m_pChildren, created on first
 * need, ordered by z-order and then by arrival. m_bReorderChildDirty records that sortAllChildren
 * must run again. Geometry setters mark the cached transform and its inverse dirty, so the
 * transform getters rebuild them only after a change. onEnter and onExit bracket the time a node
 * is running. CCNodeRGBA keeps a real colour and opacity and a displayed pair that a parent can
 * change through the update methods.
 */
#pragma once
#include <cstdint>
#include "CCGeometry.h"
#include "CCObject.h"
#include "CCTypes.h"

namespace cocos2d {

class CCAction;
class CCArray;
class CCTouch;

// The tag a node has until setTag is called, so getChildByTag(kCCNodeTagInvalid) can match every
// untagged child.
enum { kCCNodeTagInvalid = -1 };

// A node of the scene graph: transform, children ordered by z then arrival, actions and schedules.
//
// Scale rule of this game's engine: the four scale setters store half the given value whenever
// the director's window height (as an integer) is not a multiple of 768, i.e. on every phone
// layout, so "-hd" art (two pixels per point) shows at its point size at scale 1.
class CCNode : public CCObject {
public:
    CCNode();
    ~CCNode() override;
    static CCNode* create();
    virtual bool init();

    // Children.
    virtual void addChild(CCNode* child);
    virtual void addChild(CCNode* child, int zOrder);
    virtual void addChild(CCNode* child, int zOrder, int tag);
    CCNode* getChildByTag(int tag) const;
    // Null until the first child makes childrenAlloc create the array, so callers must check
    // before iterating.
    CCArray* getChildren() const { return m_pChildren; }
    unsigned int getChildrenCount() const;
    CCNode* getParent() const { return m_pParent; }
    virtual void setParent(CCNode* parent) { m_pParent = parent; }
    virtual void removeFromParent();
    // A true cleanup also stops the removed subtree's actions and schedules, as cleanup does;
    // false leaves them to resume if the node is added again.
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(CCNode* child);
    virtual void removeChild(CCNode* child, bool cleanup);
    virtual void removeChildByTag(int tag);
    virtual void removeChildByTag(int tag, bool cleanup);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // New z-order and a fresh arrival order (the child goes above its equal-z siblings).
    virtual void reorderChild(CCNode* child, int zOrder);
    virtual void sortAllChildren();

    // Geometry.
    virtual void setPosition(const CCPoint& position);
    // Routes through the virtual overload so subclasses that override setPosition(const CCPoint&)
    // also see this form. setPositionX and setPositionY do the same.
    void setPosition(float x, float y) { setPosition(CCPoint(x, y)); }
    const CCPoint& getPosition() const { return m_obPosition; }
    // Both pointers must be valid; they are written without a null check.
    void getPosition(float* x, float* y) const
    {
        *x = m_obPosition.x;
        *y = m_obPosition.y;
    }
    float getPositionX() const { return m_obPosition.x; }
    float getPositionY() const { return m_obPosition.y; }
    void setPositionX(float x) { setPosition(CCPoint(x, m_obPosition.y)); }
    void setPositionY(float y) { setPosition(CCPoint(m_obPosition.x, y)); }
    virtual void setAnchorPoint(const CCPoint& anchor);
    const CCPoint& getAnchorPoint() const { return m_obAnchorPoint; }
    const CCPoint& getAnchorPointInPoints() const { return m_obAnchorPointInPoints; }
    virtual void setContentSize(const CCSize& size);
    const CCSize& getContentSize() const { return m_obContentSize; }
    // Under the class's scale rule, setScale(1) on a 640-high window stores 0.5, and getScale then
    // returns 0.5, not 1.
    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const { return m_fScaleX; } // the x scale, as the 2.x engine answers when they differ
    float getScaleX() const { return m_fScaleX; }
    float getScaleY() const { return m_fScaleY; }
    // Degrees, positive turning clockwise on screen.
    virtual void setRotation(float degreesClockwise);
    float getRotation() const { return m_fRotation; }
    virtual void setVisible(bool visible) { m_bVisible = visible; }
    bool isVisible() const { return m_bVisible; }
    virtual void setZOrder(int zOrder);
    int getZOrder() const { return m_nZOrder; }
    void setTag(int tag) { m_nTag = tag; }
    int getTag() const { return m_nTag; }
    void setUserData(void* data) { m_pUserData = data; }
    void* getUserData() const { return m_pUserData; }
    void setUserObject(CCObject* object);
    CCObject* getUserObject() const { return m_pUserObject; }
    // Scenes and layers ignore the anchor for positioning: they sit at their position's corner.
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_bIgnoreAnchorPointForPosition; }
    // Breaks ties between siblings of equal z-order: the larger value sorts later and draws above.
    void setOrderOfArrival(unsigned int order) { m_uOrderOfArrival = order; }
    unsigned int getOrderOfArrival() const { return m_uOrderOfArrival; }

    // Life cycle.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void onExitTransitionDidStart();
    // Stops this subtree's actions and schedules.
    virtual void cleanup();
    bool isRunning() const { return m_bRunning; }

    // Drawing.
    virtual void visit();
    virtual void draw() {}
    CCRect boundingBox();

    // Transforms (points).
    virtual CCAffineTransform nodeToParentTransform();
    CCAffineTransform parentToNodeTransform();
    CCAffineTransform nodeToWorldTransform();
    CCAffineTransform worldToNodeTransform();
    CCPoint convertToNodeSpace(const CCPoint& worldPoint);
    CCPoint convertToWorldSpace(const CCPoint& nodePoint);
    // The AR forms measure node-space points from the anchor point rather than the lower-left
    // corner.
    CCPoint convertToNodeSpaceAR(const CCPoint& worldPoint);
    CCPoint convertToWorldSpaceAR(const CCPoint& nodePoint);
    // These take the touch's location and convert it the way the matching convertToNodeSpace call
    // would.
    CCPoint convertTouchToNodeSpace(CCTouch* touch);
    CCPoint convertTouchToNodeSpaceAR(CCTouch* touch);

    // Actions.
    CCAction* runAction(CCAction* action);
    void stopAllActions();
    void stopAction(CCAction* action);
    void stopActionByTag(int tag);
    CCAction* getActionByTag(int tag);
    unsigned int numberOfRunningActions();

    // Scheduling. Interval 0 runs every frame.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    // repeat and delay control how often the selector runs and when it first does; scheduleOnce
    // covers the single delayed call.
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    void unscheduleAllSelectors();
    void resumeSchedulerAndActions();
    void pauseSchedulerAndActions();
    bool isScheduled(SEL_SCHEDULE selector);

protected:
    void childrenAlloc();
    void insertChild(CCNode* child, int zOrder);
    void detachChild(CCNode* child, bool cleanup);
    // Sets both flags because the inverse is derived from the transform: flagging only the
    // transform would leave worldToNodeTransform stale.
    void markTransformDirty()
    {
        m_bTransformDirty = true;
        m_bInverseDirty = true;
    }
    // The value the scale setters keep, e.g. 2 becomes 1 when the window height is 640, since 640
    // is not a multiple of 768, and stays 2 at a height of 1536.
    static float scaleToStore(float value);

    float m_fRotation = 0.0f;
    float m_fScaleX = 1.0f;
    float m_fScaleY = 1.0f;
    CCPoint m_obPosition;
    CCPoint m_obAnchorPoint;
    CCPoint m_obAnchorPointInPoints;
    CCSize m_obContentSize;
    // A cache of nodeToParentTransform, trusted only while m_bTransformDirty is false. m_sInverse
    // is tied in the same way to m_bInverseDirty.
    CCAffineTransform m_sTransform;
    CCAffineTransform m_sInverse;
    bool m_bTransformDirty = true;
    bool m_bInverseDirty = true;
    int m_nZOrder = 0;
    CCArray* m_pChildren = nullptr;
    CCNode* m_pParent = nullptr;
    int m_nTag = kCCNodeTagInvalid;
    void* m_pUserData = nullptr;
    CCObject* m_pUserObject = nullptr;
    unsigned int m_uOrderOfArrival = 0;
    bool m_bRunning = false;
    bool m_bVisible = true;
    bool m_bIgnoreAnchorPointForPosition = false;
    // Set when children need re-sorting by z-order then arrival, so the sort can wait until
    // sortAllChildren runs.
    bool m_bReorderChildDirty = false;
};

// A node with a colour and an opacity; children may inherit both (cascade).
class CCNodeRGBA : public CCNode {
public:
    // The same colour scheme as CCLayerRGBA, but derived from CCNode, for sprites, labels and menu
    // items.
    CCNodeRGBA() = default;
    static CCNodeRGBA* create();
    bool init() override;

    virtual void setColor(const ccColor3B& color);
    virtual const ccColor3B& getColor() const { return m_tRealColor; }
    const ccColor3B& getDisplayedColor() const { return m_tDisplayedColor; }
    virtual void setOpacity(GLubyte opacity);
    virtual GLubyte getOpacity() const { return m_cRealOpacity; }
    GLubyte getDisplayedOpacity() const { return m_cDisplayedOpacity; }
    // These combine a parent's value with the real one into the displayed one; with cascading
    // enabled, the result is passed on to children in turn.
    virtual void updateDisplayedColor(const ccColor3B& parentColor);
    virtual void updateDisplayedOpacity(GLubyte parentOpacity);
    void setCascadeColorEnabled(bool enabled) { m_bCascadeColorEnabled = enabled; }
    bool isCascadeColorEnabled() const { return m_bCascadeColorEnabled; }
    void setCascadeOpacityEnabled(bool enabled) { m_bCascadeOpacityEnabled = enabled; }
    bool isCascadeOpacityEnabled() const { return m_bCascadeOpacityEnabled; }

protected:
    GLubyte m_cDisplayedOpacity = 255;
    GLubyte m_cRealOpacity = 255;
    ccColor3B m_tDisplayedColor = ccWHITE;
    ccColor3B m_tRealColor = ccWHITE;
    bool m_bCascadeColorEnabled = false;
    bool m_bCascadeOpacityEnabled = false;
};

} // namespace cocos2d
