#pragma once
#include "CCLayer.h"

namespace cocos2d {

class CCArray;
class CCMenuItem;

enum tCCMenuState { kCCMenuStateWaiting, kCCMenuStateTrackingTouch };

// Holds menu items; takes touches at the default menu priority and swallows them, highlights the
// item under a touch and activates it when the touch ends on it. A hidden or disabled menu takes none.
class CCMenu : public CCLayerRGBA {
public:
    static CCMenu* create();
    // Variadic form ends with a null pointer.
    static CCMenu* create(CCMenuItem* item, ...);
    static CCMenu* createWithArray(CCArray* items);
    static CCMenu* createWithItem(CCMenuItem* item);
    bool init() override;
    bool initWithArray(CCArray* items);

    void addChild(CCNode* child) override;
    void addChild(CCNode* child, int zOrder) override;
    void addChild(CCNode* child, int zOrder, int tag) override;
    void removeChild(CCNode* child, bool cleanup) override;

    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);

    void setEnabled(bool enabled) { m_bEnabled = enabled; }
    bool isEnabled() const { return m_bEnabled; }
    void setHandlerPriority(int priority);

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;
    void onExit() override;

protected:
    CCMenuItem* itemForTouch(CCTouch* touch);
    bool m_bEnabled = false;
    tCCMenuState m_eState = kCCMenuStateWaiting;
    CCMenuItem* m_pSelectedItem = nullptr;
};

} // namespace cocos2d
