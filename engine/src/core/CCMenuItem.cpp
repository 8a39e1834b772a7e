/*
 * Implements menu items. CCMenuItem keeps a listener object, a member-function selector, and
 * enabled and selected flags, and calls the selector when activated. CCMenuItemSprite adds up to
 * three child nodes for the normal, selected and disabled looks. It switches which one is visible
 * as the item is selected, unselected, enabled or disabled, and its content size follows the
 * normal image. CCMenuItemImage builds those three nodes as sprites from file names and hands them
 * to CCMenuItemSprite's initialiser.
 */
#include "CCMenuItem.h"

#include "CCPlatformMacros.h"
#include "CCSprite.h"

namespace cocos2d {

namespace {
// Child tags that tell the three look nodes apart among the item's children.
enum { kNormalTag = 0x1, kSelectedTag = 0x2, kDisableTag = 0x3 };
}

CCMenuItem::~CCMenuItem() = default;

CCMenuItem* CCMenuItem::create() { return create(nullptr, nullptr); }

CCMenuItem* CCMenuItem::create(CCObject* target, SEL_MenuHandler selector)
{
    CCMenuItem* item = new CCMenuItem();
    if (item->initWithTarget(target, selector)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool CCMenuItem::initWithTarget(CCObject* target, SEL_MenuHandler selector)
{
    if (!CCNodeRGBA::init())
        return false;
    // The centred anchor makes the item's position its middle, which is where CCMenu's alignment
    // places each item.
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    // The listener is not retained: it is normally the layer that owns the menu.
    m_pListener = target;
    m_pfnSelector = selector;
    m_bEnabled = true;
    m_bSelected = false;
    return true;
}

CCRect CCMenuItem::rect()
{
    // Returns the untransformed content rectangle in parent coordinates, ignoring scale and
    // rotation. Position (100,50), size 80x40 and anchor (0.5,0.5) give origin (60,30) and size
    // 80x40.
    return CCRect(m_obPosition.x - m_obContentSize.width * m_obAnchorPoint.x,
                  m_obPosition.y - m_obContentSize.height * m_obAnchorPoint.y, m_obContentSize.width,
                  m_obContentSize.height);
}

void CCMenuItem::activate()
{
    // A disabled item, or one without both a listener and a selector, ignores activation. The
    // selector receives the item itself as its sender.
    if (m_bEnabled && m_pListener && m_pfnSelector)
        (m_pListener->*m_pfnSelector)(this);
}

void CCMenuItem::selected() { m_bSelected = true; }

void CCMenuItem::unselected() { m_bSelected = false; }

void CCMenuItem::setEnabled(bool enabled) { m_bEnabled = enabled; }

void CCMenuItem::setTarget(CCObject* target, SEL_MenuHandler selector)
{
    m_pListener = target;
    m_pfnSelector = selector;
}

// ---------------------------------------------------------------------------------------------

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normalSprite, CCNode* selectedSprite, CCNode* disabledSprite)
{
    return create(normalSprite, selectedSprite, disabledSprite, nullptr, nullptr);
}

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normalSprite, CCNode* selectedSprite, CCObject* target,
                                           SEL_MenuHandler selector)
{
    return create(normalSprite, selectedSprite, nullptr, target, selector);
}

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normalSprite, CCNode* selectedSprite, CCNode* disabledSprite,
                                           CCObject* target, SEL_MenuHandler selector)
{
    CCMenuItemSprite* item = new CCMenuItemSprite();
    if (item->initWithNormalSprite(normalSprite, selectedSprite, disabledSprite, target, selector)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool CCMenuItemSprite::initWithNormalSprite(CCNode* normalSprite, CCNode* selectedSprite, CCNode* disabledSprite,
                                            CCObject* target, SEL_MenuHandler selector)
{
    if (!initWithTarget(target, selector))
        return false;
    setNormalImage(normalSprite);
    setSelectedImage(selectedSprite);
    setDisabledImage(disabledSprite);
    if (m_pNormalImage)
        setContentSize(m_pNormalImage->getContentSize());
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void CCMenuItemSprite::setNormalImage(CCNode* image)
{
    // Setting the image already in place does nothing, which keeps it from being removed and
    // re-added.
    if (image == m_pNormalImage)
        return;
    if (image) {
        // The new image is added before the old one is removed. With anchor (0,0) at the item's
        // zero position, it covers the item's content rectangle from the origin.
        addChild(image, 0, kNormalTag);
        image->setAnchorPoint(CCPoint(0, 0));
    }
    if (m_pNormalImage)
        removeChild(m_pNormalImage, true);
    m_pNormalImage = image;
    // The content size follows the normal image; clearing that image leaves the item with zero
    // size.
    setContentSize(image ? image->getContentSize() : CCSizeZero);
    updateImagesVisibility();
}

void CCMenuItemSprite::setSelectedImage(CCNode* image)
{
    if (image == m_pSelectedImage)
        return;
    if (image) {
        addChild(image, 0, kSelectedTag);
        image->setAnchorPoint(CCPoint(0, 0));
    }
    if (m_pSelectedImage)
        removeChild(m_pSelectedImage, true);
    m_pSelectedImage = image;
    updateImagesVisibility();
}

void CCMenuItemSprite::setDisabledImage(CCNode* image)
{
    if (image == m_pDisabledImage)
        return;
    if (image) {
        addChild(image, 0, kDisableTag);
        image->setAnchorPoint(CCPoint(0, 0));
    }
    if (m_pDisabledImage)
        removeChild(m_pDisabledImage, true);
    m_pDisabledImage = image;
    updateImagesVisibility();
}

void CCMenuItemSprite::selected()
{
    CCMenuItem::selected();
    // Without a normal image only the flag changes. The selected look shows when there is one;
    // otherwise the normal look stays up as the pressed look.
    if (!m_pNormalImage)
        return;
    if (m_pDisabledImage)
        m_pDisabledImage->setVisible(false);
    if (m_pSelectedImage) {
        m_pNormalImage->setVisible(false);
        m_pSelectedImage->setVisible(true);
    } else {
        m_pNormalImage->setVisible(true);
    }
}

void CCMenuItemSprite::unselected()
{
    CCMenuItem::unselected();
    if (!m_pNormalImage)
        return;
    // Unselecting always returns to the normal look and hides the other two.
    m_pNormalImage->setVisible(true);
    if (m_pSelectedImage)
        m_pSelectedImage->setVisible(false);
    if (m_pDisabledImage)
        m_pDisabledImage->setVisible(false);
}

void CCMenuItemSprite::setEnabled(bool enabled)
{
    // An unchanged flag skips the visibility pass.
    if (m_bEnabled == enabled)
        return;
    CCMenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void CCMenuItemSprite::updateImagesVisibility()
{
    // The disabled look is shown only when the item is disabled and has one; a disabled item
    // without it keeps showing the normal look. The selected look is always hidden here, so
    // calling this mid-press drops the pressed look.
    const bool showDisabled = !m_bEnabled && m_pDisabledImage;
    if (m_pNormalImage)
        m_pNormalImage->setVisible(!showDisabled);
    if (m_pSelectedImage)
        m_pSelectedImage->setVisible(false);
    if (m_pDisabledImage)
        m_pDisabledImage->setVisible(showDisabled);
}

// ---------------------------------------------------------------------------------------------

namespace {
// A null or empty name yields no node, so that look is simply absent.
CCNode* spriteOrNull(const char* fileName) { return (fileName && *fileName) ? CCSprite::create(fileName) : nullptr; }
} // namespace

CCMenuItemImage* CCMenuItemImage::create(const char* normalImage, const char* selectedImage, const char* disabledImage)
{
    return create(normalImage, selectedImage, disabledImage, nullptr, nullptr);
}

CCMenuItemImage* CCMenuItemImage::create(const char* normalImage, const char* selectedImage, CCObject* target,
                                         SEL_MenuHandler selector)
{
    return create(normalImage, selectedImage, nullptr, target, selector);
}

CCMenuItemImage* CCMenuItemImage::create(const char* normalImage, const char* selectedImage, const char* disabledImage,
                                         CCObject* target, SEL_MenuHandler selector)
{
    CCMenuItemImage* item = new CCMenuItemImage();
    // The sprites are created here and handed on; the disabled name may be null.
    if (item->initWithNormalSprite(spriteOrNull(normalImage), spriteOrNull(selectedImage), spriteOrNull(disabledImage),
                                   target, selector)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

} // namespace cocos2d
