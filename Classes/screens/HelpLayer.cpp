/*
 * Builds the help screen from a background picture and a back button set 65 vertical-scale units
 * below the centre. The back button leaves through ScreenExit, which runs the click, child
 * removal, texture drop and scene replacement, and then takes the scene that SceneManager's
 * getTopScene hands out.
 */
#include "HelpLayer.h"

#include "GameHelpers.h"
#include "ScreenKit.h"
#include "SceneManager.h"

using namespace cocos2d;

bool HelpLayer::init() { return CCLayer::init(); }

void HelpLayer::refresh()
{
    const int W = getWinWidth();
    const int H = getWinHeight();

    addScreenBackground(this, "helpBg-hd.png");

    CCMenuItemSprite* back =
        makeButton("quitButton-hd.png", "quitButtonDown-hd.png", this, menu_selector(HelpLayer::menuBackCallback));
    back->setScale(getBackgroundScaleX());
    CCMenu* menu = CCMenu::create(back, nullptr);
    menu->setPosition(ccp(W / 2, H / 2 - 65 * ::getScaleY()));
    addChild(menu);
}

void HelpLayer::menuBackCallback(CCObject* sender)
{
    (void)sender;
    // The target scene is passed as a lambda rather than fetched here.
    ScreenExit(this).click().removeChildren().dropUnusedTextures().replaceScene(
        [] { return SceneManager::getInstance()->getTopScene(); });
}
