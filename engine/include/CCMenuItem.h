/*
 * Tappable menu entries. The base item holds enabled and selected flags plus a listener and
 * selector that activate uses. A CCMenu highlights the item under a touch through selected and
 * unselected, then calls activate when the touch ends on it. CCMenuItemSprite shows one of three
 * nodes to match those flags. CCMenuItemImage only adds factories that build the three nodes from
 * image files.
 */
#pragma once
#include "CCNode.h"

namespace cocos2d {

// A tappable node with a target and selector.
class CCMenuItem : public CCNodeRGBA {
public:
    ~CCMenuItem() override;
    static CCMenuItem* create();
    static CCMenuItem* create(CCObject* target, SEL_MenuHandler selector);
    bool initWithTarget(CCObject* target, SEL_MenuHandler selector);

    // The item's rectangle in its parent's space.
    CCRect rect();
    // Uses m_pListener and m_pfnSelector; setTarget replaces both at once so they stay a matching
    // pair.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_bEnabled; }
    bool isSelected() const { return m_bSelected; }
    void setTarget(CCObject* target, SEL_MenuHandler selector);

protected:
    bool m_bSelected = false;
    // Starts false, so an item is disabled until something enables it.
    bool m_bEnabled = false;
    CCObject* m_pListener = nullptr;
    SEL_MenuHandler m_pfnSelector = nullptr;
};

// A menu item shown with one of three nodes (normal, selected, disabled).
class CCMenuItemSprite : public CCMenuItem {
public:
    // The disabled node may be null; the item then has no separate look when disabled.
    static CCMenuItemSprite* create(CCNode* normalSprite, CCNode* selectedSprite, CCNode* disabledSprite = nullptr);
    static CCMenuItemSprite* create(CCNode* normalSprite, CCNode* selectedSprite, CCObject* target,
                                    SEL_MenuHandler selector);
    static CCMenuItemSprite* create(CCNode* normalSprite, CCNode* selectedSprite, CCNode* disabledSprite,
                                    CCObject* target, SEL_MenuHandler selector);
    bool initWithNormalSprite(CCNode* normalSprite, CCNode* selectedSprite, CCNode* disabledSprite, CCObject* target,
                              SEL_MenuHandler selector);

    void setNormalImage(CCNode* image);
    CCNode* getNormalImage() const { return m_pNormalImage; }
    void setSelectedImage(CCNode* image);
    CCNode* getSelectedImage() const { return m_pSelectedImage; }
    void setDisabledImage(CCNode* image);
    CCNode* getDisabledImage() const { return m_pDisabledImage; }

    // These overrides change the flags and then refresh which image node shows.
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    // Keeps the three image nodes' visibility in step with m_bSelected and m_bEnabled.
    void updateImagesVisibility();
    CCNode* m_pNormalImage = nullptr;
    CCNode* m_pSelectedImage = nullptr;
    CCNode* m_pDisabledImage = nullptr;
};

// Adds no state: the file names given to create become the normal, selected and disabled nodes of
// CCMenuItemSprite.
class CCMenuItemImage : public CCMenuItemSprite {
public:
    // A null disabledImage builds no disabled node.
    static CCMenuItemImage* create(const char* normalImage, const char* selectedImage,
                                   const char* disabledImage = nullptr);
    static CCMenuItemImage* create(const char* normalImage, const char* selectedImage, CCObject* target,
                                   SEL_MenuHandler selector);
    static CCMenuItemImage* create(const char* normalImage, const char* selectedImage, const char* disabledImage,
                                   CCObject* target, SEL_MenuHandler selector);
};

} // namespace cocos2d
