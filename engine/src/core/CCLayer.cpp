/*
 * Provides three scene layers built on CCNode. CCLayer fills the window and keeps its touch
 * registration in step with its running state. setTouchEnabled and setTouchPriority only talk to
 * the touch dispatcher while the layer is running; otherwise onEnter registers the layer and
 * onExit unregisters it. CCLayerRGBA adds a real colour and opacity, multiplies them by its
 * parent's to get the displayed values, and can pass those down to children. CCLayerColor fills
 * its content rectangle with the displayed colour and opacity through the current render backend.
 */
#include "CCLayer.h"

#include "CCDirector.h"
#include "CCPlatformMacros.h"
#include "CCRGBACascade.h"
#include "CCRenderBackend.h"
#include "CCTouchDispatcher.h"

namespace cocos2d {

namespace {
CCTouchDispatcher* touchDispatcher() { return CCDirector::sharedDirector()->getTouchDispatcher(); }
} // namespace

CCLayer::CCLayer()
{
    // With the anchor ignored for positioning, the layer's position names its bottom-left corner,
    // so a window-sized layer at (0,0) lines up with the window.
    m_bIgnoreAnchorPointForPosition = true;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
}

CCLayer* CCLayer::create()
{
    CCLayer* layer = new CCLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool CCLayer::init()
{
    // Every layer starts as large as the window; CCLayerColor then replaces this with its own
    // width and height.
    setContentSize(CCDirector::sharedDirector()->getWinSize());
    return true;
}

// Registers as a targeted delegate at m_nTouchPriority with false as the last flag, where CCMenu
// passes true.
void CCLayer::registerWithTouchDispatcher() { touchDispatcher()->addTargetedDelegate(this, m_nTouchPriority, false); }

void CCLayer::setTouchEnabled(bool enabled)
{
    if (m_bTouchEnabled == enabled)
        return;
    m_bTouchEnabled = enabled;
    // A layer that is not running only records the flag; onEnter registers it later.
    if (!m_bRunning)
        return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        touchDispatcher()->removeDelegate(this);
}

void CCLayer::setTouchPriority(int priority)
{
    if (m_nTouchPriority == priority)
        return;
    // The dispatcher keeps the priority given at registration, so a running, touch-enabled layer
    // is taken off and put back: the first call removes it and the second registers it again at
    // the new value.
    m_nTouchPriority = priority;
    if (m_bTouchEnabled && m_bRunning) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void CCLayer::onEnter()
{
    // Registration happens before the children enter; on exit the delegate is removed before
    // CCNode::onExit runs.
    if (m_bTouchEnabled)
        registerWithTouchDispatcher();
    CCNode::onEnter();
}

void CCLayer::onExit()
{
    if (m_bTouchEnabled)
        touchDispatcher()->removeDelegate(this);
    CCNode::onExit();
}

// ---------------------------------------------------------------------------------------------

CCLayerRGBA* CCLayerRGBA::create()
{
    CCLayerRGBA* layer = new CCLayerRGBA();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool CCLayerRGBA::init() { return CCLayer::init(); }

void CCLayerRGBA::setColor(const ccColor3B& color)
{
    // The displayed values start equal to the real ones. With cascading on they are then
    // recomputed against the parent; with it off the children are not updated.
    m_tDisplayedColor = m_tRealColor = color;
    if (m_bCascadeColorEnabled)
        updateDisplayedColor(ccCascadeParentColor(m_pParent));
}

void CCLayerRGBA::setOpacity(GLubyte opacity)
{
    m_cDisplayedOpacity = m_cRealOpacity = opacity;
    if (m_bCascadeOpacityEnabled)
        updateDisplayedOpacity(ccCascadeParentOpacity(m_pParent));
}

void CCLayerRGBA::updateDisplayedColor(const ccColor3B& parentColor)
{
    // Channels multiply in integers and truncate: real red 200 under parent red 128 gives 200 *
    // 128 / 255 = 100. The product fits in an int, since it is at most 255 * 255.
    m_tDisplayedColor.r = static_cast<GLubyte>(m_tRealColor.r * parentColor.r / 255);
    m_tDisplayedColor.g = static_cast<GLubyte>(m_tRealColor.g * parentColor.g / 255);
    m_tDisplayedColor.b = static_cast<GLubyte>(m_tRealColor.b * parentColor.b / 255);
    if (m_bCascadeColorEnabled)
        ccCascadeColorToChildren(this, m_tDisplayedColor);
}

void CCLayerRGBA::updateDisplayedOpacity(GLubyte parentOpacity)
{
    m_cDisplayedOpacity = static_cast<GLubyte>(m_cRealOpacity * parentOpacity / 255);
    if (m_bCascadeOpacityEnabled)
        ccCascadeOpacityToChildren(this, m_cDisplayedOpacity);
}

// ---------------------------------------------------------------------------------------------

CCLayerColor* CCLayerColor::create()
{
    CCLayerColor* layer = new CCLayerColor();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

CCLayerColor* CCLayerColor::create(const ccColor4B& color)
{
    CCLayerColor* layer = new CCLayerColor();
    if (layer->initWithColor(color)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

CCLayerColor* CCLayerColor::create(const ccColor4B& color, float width, float height)
{
    CCLayerColor* layer = new CCLayerColor();
    if (layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// The default is fully transparent black, sized to the window.
bool CCLayerColor::init() { return initWithColor(ccc4(0, 0, 0, 0)); }

bool CCLayerColor::initWithColor(const ccColor4B& color)
{
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    return initWithColor(color, size.width, size.height);
}

bool CCLayerColor::initWithColor(const ccColor4B& color, float width, float height)
{
    if (!CCLayerRGBA::init())
        return false;
    m_tBlendFunc.src = GL_SRC_ALPHA;
    m_tBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
    // Colour and opacity are stored directly here, without looking at the parent or cascading to
    // children.
    m_tDisplayedColor = m_tRealColor = ccc3(color.r, color.g, color.b);
    m_cDisplayedOpacity = m_cRealOpacity = color.a;
    setContentSize(CCSize(width, height));
    return true;
}

void CCLayerColor::changeWidth(float w) { setContentSize(CCSize(w, m_obContentSize.height)); }

void CCLayerColor::changeHeight(float h) { setContentSize(CCSize(m_obContentSize.width, h)); }

void CCLayerColor::changeWidthAndHeight(float w, float h) { setContentSize(CCSize(w, h)); }

void CCLayerColor::draw()
{
    CCRenderBackend* backend = ccCurrentRenderBackend();
    // Without a current render backend nothing is drawn.
    if (!backend)
        return;
    const float w = m_obContentSize.width;
    const float h = m_obContentSize.height;
    // Corners are in content space, from (0,0) to the content size; visit has already pushed the
    // node's transform onto the backend's matrix stack.
    const CCPoint corners[4] = {CCPoint(0, 0), CCPoint(w, 0), CCPoint(0, h), CCPoint(w, h)};
    const ccColor4B color = ccc4(m_tDisplayedColor.r, m_tDisplayedColor.g, m_tDisplayedColor.b, m_cDisplayedOpacity);
    // Only a GL_ONE, GL_ONE pair draws additively. Every other pair, such as the GL_SRC_ALPHA,
    // GL_ONE_MINUS_SRC_ALPHA set by initWithColor, draws with ordinary alpha blending.
    const ccRenderBlend blend =
        (m_tBlendFunc.src == GL_ONE && m_tBlendFunc.dst == GL_ONE) ? ccRenderBlend::Additive : ccRenderBlend::Alpha;
    backend->drawQuad(nullptr, corners, nullptr, color, blend);
}

} // namespace cocos2d
