/*
 * Shared screen helpers: they stretch backgrounds over the window, build menu buttons from picture
 * files, float short-lived labels, put the save-failure notice on a scene and chain the steps of
 * leaving a screen. They keep no state of their own; each works on the node it is handed.
 * ScreenExit takes each step on its layer at once, and leaveForStartScreen uses a flag the caller
 * owns to run its chain once, fetching the start scene only after the old children and unused
 * textures are gone.
 */
#include "ScreenKit.h"

#include "GameHelpers.h"
#include "SceneManager.h"

using namespace cocos2d;

namespace {

// The save-failure notice lies in the strip under the battle's stick, as tall as that strip lets
// it (the phones' upgrade screen leaves it no taller either): its text size in points on the phones
// and on the tablet, and how long it stays; the plate's margin from the screen's edges and its
// padding around the text; the plate's opacity, dark enough for white text over the brightest art.
constexpr float kNoticeFontSize = 14.0f;
constexpr float kNoticeTabletFontSize = 20.0f;
constexpr float kNoticeSeconds = 3.0f;
constexpr float kNoticeMargin = 1.0f;
constexpr float kNoticePadX = 3.0f;
constexpr float kNoticePadY = 0.5f;
constexpr GLubyte kNoticePlateOpacity = 200;

} // namespace

void fitToScreen(CCNode* node, float factor)
{
    // Only X gets the fixed stretch on the wide screen, and Y keeps the bare factor; elsewhere
    // both axes take the background scales. Example: factor 2 on the wide screen gives X 2.3666666
    // and Y 2.
    if (isWideScreen()) {
        node->setScaleX(factor * 1.1833333f);
        node->setScaleY(factor * 1.0f);
    } else {
        node->setScaleX(factor * getBackgroundScaleX());
        node->setScaleY(factor * getBackgroundScaleY());
    }
}

CCSprite* addScreenBackground(CCNode* layer, const char* image, float factor)
{
    CCSprite* background = CCSprite::create(image);
    background->setPosition(ccp(getWinWidth() / 2, getWinHeight() / 2));
    layer->addChild(background);
    fitToScreen(background, factor);
    return background;
}

CCMenuItemSprite* makeButton(const char* normal, const char* selected, const char* disabled, CCObject* target,
                             SEL_MenuHandler handler)
{
    return CCMenuItemSprite::create(CCSprite::create(normal), CCSprite::create(selected),
                                    disabled ? CCSprite::create(disabled) : nullptr, target, handler);
}

CCMenuItemSprite* makeButton(const char* normal, const char* selected, CCObject* target, SEL_MenuHandler handler)
{
    return CCMenuItemSprite::create(CCSprite::create(normal), CCSprite::create(selected), target, handler);
}

CCMenuItemSprite* makeLockableButton(const char* normal, const char* selected, const char* disabled, CCObject* target,
                                     SEL_MenuHandler handler)
{
    if (disabled)
        return makeButton(normal, selected, disabled, target, handler);
    // The normal picture is created twice, one sprite for the normal state and a separate greyed
    // one, because a node can have only one parent.
    CCSprite* locked = CCSprite::create(normal);
    // The colour multiplies the texture, so 128 on each channel halves the picture's brightness.
    locked->setColor(ccc3(128, 128, 128));
    return CCMenuItemSprite::create(CCSprite::create(normal), CCSprite::create(selected), locked, target, handler);
}

CCMenuItemSprite* addBackButton(CCNode* layer, SEL_MenuHandler handler)
{
    const float pad = getPadFactor();
    // The layer is the handler's target, so handler must be a method of the layer's own class.
    CCMenuItemSprite* back = makeButton("backButton-hd.png", "backButtonDown-hd.png", layer, handler);
    back->setScale(1.0f);
    CCMenu* backMenu = CCMenu::create(back, nullptr);
    // Only the position follows the pad factor: with pad factor 2 the menu sits 100 points in from
    // the right edge and 40 up.
    backMenu->setPosition(ccp(getWinWidth() - 50 * pad, 20 * pad));
    layer->addChild(backMenu);
    return back;
}

CCLabelTTF* floatMessage(CCNode* layer, const std::string& text, int zOrder, float seconds)
{
    // The font is 14 times the pad factor; after rising 40 points the label removes itself, so the
    // caller never has to take it off.
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), "Verdana-Bold", 14 * getPadFactor());
    label->setPosition(ccp(getWinWidth() / 2, getWinHeight() / 2));
    label->runAction(CCSequence::create(CCMoveBy::create(seconds, ccp(0, 40)), CCRemoveSelf::create(), nullptr));
    layer->addChild(label, zOrder);
    return label;
}

const char* const kSaveFailedText = "存档失败，进度尚未保存";

CCLabelTTF* showSaveFailedNotice(CCNode* scene)
{
    // Screen type 2 takes 20 points and every other type 14; neither is scaled by the pad factor.
    const float fontSize = getScreenType() == 2 ? kNoticeTabletFontSize : kNoticeFontSize;
    CCLabelTTF* label = CCLabelTTF::create(kSaveFailedText, "Verdana-Bold", fontSize);
    const CCSize text = label->getContentSize();
    // The plate is sized from the rendered text: text of 200 by 17 points gives a plate of 206 by
    // 18.
    CCLayerColor* plate = CCLayerColor::create(ccc4(0, 0, 0, kNoticePlateOpacity), text.width + 2 * kNoticePadX,
                                               text.height + 2 * kNoticePadY);
    // As the label's child the plate lives in the label's own space, so this offset frames the
    // text evenly; z -1 draws it behind the text.
    plate->setPosition(ccp(-kNoticePadX, -kNoticePadY));
    label->addChild(plate, -1);
    // It stays where it is: rising, it would cross the controls and texts above the corner.
    label->setAnchorPoint(CCPointZero);
    // With the bottom left anchor, this puts the plate's corner exactly the margin from the screen
    // edges: the text starts 1 + 3 = 4 points across and 1 + 0.5 = 1.5 up.
    label->setPosition(ccp(kNoticeMargin + kNoticePadX, kNoticeMargin + kNoticePadY));
    label->runAction(CCSequence::create(CCDelayTime::create(kNoticeSeconds), CCRemoveSelf::create(), nullptr));
    scene->addChild(label, kZSaveFailed, kTagSaveFailed);
    return label;
}

ScreenExit& ScreenExit::click()
{
    playEffect("click.mp3");
    return *this;
}

ScreenExit& ScreenExit::removeChildren()
{
    // Cleanup also stops the removed children's actions and scheduled selectors.
    layer->removeAllChildrenWithCleanup(true);
    return *this;
}

ScreenExit& ScreenExit::dropUnusedTextures()
{
    // Only textures nothing still uses are dropped, which is why the children are removed first.
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    return *this;
}

ScreenExit& ScreenExit::unschedule()
{
    layer->unscheduleAllSelectors();
    return *this;
}

ScreenExit& ScreenExit::replaceScene(const std::function<CCScene*()>& next)
{
    CCDirector::sharedDirector()->replaceScene(next());
    return *this;
}

void leaveForStartScreen(CCNode* layer, bool& busy)
{
    // The flag is never cleared here; the caller resets it if the screen is to be left again.
    if (busy)
        return;
    busy = true;
    ScreenExit(layer)
        .click()
        .removeChildren()
        .dropUnusedTextures()
        .replaceScene([] { return SceneManager::getInstance()->getStartScene(); })
        .unschedule();
}
