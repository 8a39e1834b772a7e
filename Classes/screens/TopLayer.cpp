#include "TopLayer.h"

#include "GameHelpers.h"
#include "ScreenKit.h"
#include "GameSave.h"
#include "SceneManager.h"
#include "SimpleAudioEngine.h"

using namespace cocos2d;
using CocosDenshion::SimpleAudioEngine;

namespace {

// Muting only changes volumes, so the music keeps its place while silent.
void applyEffectsVolume()
{
    SimpleAudioEngine::sharedEngine()->setEffectsVolume(GameSave::isSoundMuted() ? 0.0f : 1.0f);
}
void applyMusicVolume()
{
    SimpleAudioEngine::sharedEngine()->setBackgroundMusicVolume(GameSave::isMusicMuted() ? 0.0f : 0.6f);
}

} // namespace

bool TopLayer::init() { return CCLayer::init(); }

void TopLayer::refresh()
{
    const int W = getWinWidth();
    const int H = getWinHeight();
    const float sx = ::getScaleX();
    const float sy = ::getScaleY();

    playMusic("top.mp3");

    addScreenBackground(this, "topBg-hd.png");

    CCMenuItemSprite* start =
        makeButton("startButton-hd.png", "startButtonDown-hd.png", this, menu_selector(TopLayer::menuStartCallback));
    start->setScale(1.5f);
    CCMenu* startMenu = CCMenu::create(start, nullptr);
    startMenu->setPosition(ccp(W / 2, H / 6));
    addChild(startMenu);

    addSwitch(kTagSoundOn, "soundButton-hd.png", "soundButtonDown-hd.png", W - 60 * sx, 30 * sy,
              menu_selector(TopLayer::menuSoundCallback));
    addSwitch(kTagSoundMuted, "sound1Button-hd.png", "sound1ButtonDown-hd.png", W - 60 * sx, 30 * sy,
              menu_selector(TopLayer::menuSoundCallback));
    addSwitch(kTagMusicOn, "musicButton-hd.png", "musicButtonDown-hd.png", W - 120 * sx, 30 * sy,
              menu_selector(TopLayer::menuMusicCallback));
    addSwitch(kTagMusicMuted, "music1Button-hd.png", "music1ButtonDown-hd.png", W - 120 * sx, 30 * sy,
              menu_selector(TopLayer::menuMusicCallback));

    getChildByTag(GameSave::isMusicMuted() ? kTagMusicOn : kTagMusicMuted)->setVisible(false);
    getChildByTag(GameSave::isSoundMuted() ? kTagSoundOn : kTagSoundMuted)->setVisible(false);
    applyEffectsVolume();
    applyMusicVolume();
}

void TopLayer::addSwitch(int tag, const char* normal, const char* selected, float x, float y, SEL_MenuHandler callback)
{
    CCMenuItemSprite* item = makeButton(normal, selected, this, callback);
    item->setScale(1.6f);
    CCMenu* menu = CCMenu::create(item, nullptr);
    menu->setPosition(ccp(x, y));
    addChild(menu, 0, tag);
}

void TopLayer::showSwitch(int shownTag, int hiddenTag)
{
    if (CCNode* shown = getChildByTag(shownTag))
        shown->setVisible(true);
    if (CCNode* hidden = getChildByTag(hiddenTag))
        hidden->setVisible(false);
}

void TopLayer::menuSoundCallback(CCObject* sender)
{
    (void)sender;
    playEffect("click.mp3");
    GameSave::toggleSound();
    if (GameSave::isSoundMuted())
        showSwitch(kTagSoundMuted, kTagSoundOn);
    else
        showSwitch(kTagSoundOn, kTagSoundMuted);
    applyEffectsVolume();
}

void TopLayer::menuMusicCallback(CCObject* sender)
{
    (void)sender;
    playEffect("click.mp3");
    GameSave::toggleMusic();
    if (GameSave::isMusicMuted())
        showSwitch(kTagMusicMuted, kTagMusicOn);
    else
        showSwitch(kTagMusicOn, kTagMusicMuted);
    applyMusicVolume();
}

void TopLayer::menuStartCallback(CCObject* sender)
{
    (void)sender;
    ScreenExit(this).click().removeChildren().replaceScene([] { return SceneManager::getInstance()->getStartScene(); });
}
