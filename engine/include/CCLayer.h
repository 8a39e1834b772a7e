/*
 * Layer types. CCLayer is a node that is also a touch delegate: its enabled flag, mode and
 * priority govern how it joins the touch dispatcher through registerWithTouchDispatcher.
 * CCLayerRGBA adds a real and a displayed colour and opacity, so a parent's values can be combined
 * into its own. CCLayerColor fills its content size with one colour under a blend function that
 * draw uses.
 */
#pragma once
#include "CCNode.h"
#include "CCTouchDelegate.h"

namespace cocos2d {

// Whether touches arrive together or one at a time. Layers start as kCCTouchesOneByOne, which
// matches the targeted registration.
enum ccTouchesMode { kCCTouchesAllAtOnce, kCCTouchesOneByOne };

// A full-window node that can take touches as a targeted delegate.
class CCLayer : public CCNode, public CCTouchDelegate {
public:
    CCLayer();
    static CCLayer* create();
    bool init() override;

    // Registers a targeted delegate at the touch priority (default 0), not swallowing.
    virtual void registerWithTouchDispatcher();
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_bTouchEnabled; }
    virtual void setTouchMode(ccTouchesMode mode) { m_eTouchMode = mode; }
    // Dispatchers serve delegates by priority; a layer keeps 0 unless this is called.
    virtual void setTouchPriority(int priority);
    int getTouchPriority() const { return m_nTouchPriority; }

    void onEnter() override;
    void onExit() override;

protected:
    bool m_bTouchEnabled = false;
    int m_nTouchPriority = 0;
    ccTouchesMode m_eTouchMode = kCCTouchesOneByOne;
};

// It repeats CCNodeRGBA's colour state because it derives from CCLayer, not CCNodeRGBA, so the two
// colour paths are separate code.
class CCLayerRGBA : public CCLayer {
public:
    static CCLayerRGBA* create();
    bool init() override;
    virtual void setColor(const ccColor3B& color);
    const ccColor3B& getColor() const { return m_tRealColor; }
    const ccColor3B& getDisplayedColor() const { return m_tDisplayedColor; }
    virtual void setOpacity(GLubyte opacity);
    GLubyte getOpacity() const { return m_cRealOpacity; }
    GLubyte getDisplayedOpacity() const { return m_cDisplayedOpacity; }
    // Combines the parent's colour with m_tRealColor into m_tDisplayedColor; the cascade flags
    // decide whether children receive it in turn.
    virtual void updateDisplayedColor(const ccColor3B& parentColor);
    virtual void updateDisplayedOpacity(GLubyte parentOpacity);
    void setCascadeColorEnabled(bool enabled) { m_bCascadeColorEnabled = enabled; }
    void setCascadeOpacityEnabled(bool enabled) { m_bCascadeOpacityEnabled = enabled; }
    bool isCascadeOpacityEnabled() const { return m_bCascadeOpacityEnabled; }

protected:
    // The real values are what was set on this layer. The displayed values are what is drawn once
    // a parent's values are combined in. Both pairs start at white and fully opaque.
    GLubyte m_cDisplayedOpacity = 255;
    GLubyte m_cRealOpacity = 255;
    ccColor3B m_tDisplayedColor = ccWHITE;
    ccColor3B m_tRealColor = ccWHITE;
    bool m_bCascadeColorEnabled = false;
    bool m_bCascadeOpacityEnabled = false;
};

// A layer filled with one colour (alpha from the colour).
class CCLayerColor : public CCLayerRGBA {
public:
    static CCLayerColor* create();
    static CCLayerColor* create(const ccColor4B& color);
    static CCLayerColor* create(const ccColor4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const ccColor4B& color);
    virtual bool initWithColor(const ccColor4B& color, float width, float height);
    // These set the fill's content size one side at a time or both together.
    void changeWidth(float w);
    void changeHeight(float h);
    void changeWidthAndHeight(float w, float h);
    void setBlendFunc(const ccBlendFunc& blend) { m_tBlendFunc = blend; }
    const ccBlendFunc& getBlendFunc() const { return m_tBlendFunc; }
    void draw() override;

protected:
    // Applied by draw when the fill is blended with what lies beneath it.
    ccBlendFunc m_tBlendFunc;
};

} // namespace cocos2d
