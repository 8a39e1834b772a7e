/*
 * Builds the title screen and answers its switches. refresh starts the title music, places the
 * start button and two pairs of switch menus that share a position each, then hides the half of
 * each pair that does not match the saved setting and applies both volumes. Each switch tap goes
 * through flipSwitch, which toggles the saved setting, shows the matching menu and applies the
 * volume again; start leaves for the hub.
 */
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
    // Effects play at full volume, or at zero while muted.
    SimpleAudioEngine::sharedEngine()->setEffectsVolume(GameSave::isSoundMuted() ? 0.0f : 1.0f);
}
void applyMusicVolume()
{
    // Music plays at 0.6 of full volume, or at zero while muted.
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

    // Each pair stands at one spot, so of the two stacked menus only the visible one is seen and
    // takes taps.
    addSwitch(kTagSoundOn, "soundButton-hd.png", "soundButtonDown-hd.png", W - 60 * sx, 30 * sy,
              menu_selector(TopLayer::menuSoundCallback));
    addSwitch(kTagSoundMuted, "sound1Button-hd.png", "sound1ButtonDown-hd.png", W - 60 * sx, 30 * sy,
              menu_selector(TopLayer::menuSoundCallback));
    addSwitch(kTagMusicOn, "musicButton-hd.png", "musicButtonDown-hd.png", W - 120 * sx, 30 * sy,
              menu_selector(TopLayer::menuMusicCallback));
    addSwitch(kTagMusicMuted, "music1Button-hd.png", "music1ButtonDown-hd.png", W - 120 * sx, 30 * sy,
              menu_selector(TopLayer::menuMusicCallback));

    // All four menus start visible; with music muted the "on" menu is hidden and the muted one
    // stays, and the same goes for sound.
    getChildByTag(GameSave::isMusicMuted() ? kTagMusicOn : kTagMusicMuted)->setVisible(false);
    getChildByTag(GameSave::isSoundMuted() ? kTagSoundOn : kTagSoundMuted)->setVisible(false);
    // Applied after playMusic, so a saved mute also holds for the music just started.
    applyEffectsVolume();
    applyMusicVolume();
}

void TopLayer::addSwitch(int tag, const char* normal, const char* selected, float x, float y, SEL_MenuHandler callback)
{
    CCMenuItemSprite* item = makeButton(normal, selected, this, callback);
    item->setScale(1.6f);
    CCMenu* menu = CCMenu::create(item, nullptr);
    menu->setPosition(ccp(x, y));
    // The tag goes on the menu, not the item, because showSwitch looks the pair up among this
    // layer's children.
    addChild(menu, 0, tag);
}

void TopLayer::showSwitch(int onTag, int mutedTag, bool muted)
{
    if (CCNode* on = getChildByTag(onTag))
        on->setVisible(!muted);
    if (CCNode* off = getChildByTag(mutedTag))
        off->setVisible(muted);
}

void TopLayer::flipSwitch(void (*toggle)(), bool (*isMuted)(), int onTag, int mutedTag, void (*applyVolume)())
{
    // The click plays before the toggle, so it sounds at the volume the setting had before the
    // tap.
    playEffect("click.mp3");
    toggle();
    // The setting is read back after the toggle, so the menu shown always matches what was saved.
    showSwitch(onTag, mutedTag, isMuted());
    applyVolume();
}

void TopLayer::menuSoundCallback(CCObject* sender)
{
    (void)sender;
    flipSwitch(GameSave::toggleSound, GameSave::isSoundMuted, kTagSoundOn, kTagSoundMuted, applyEffectsVolume);
}

void TopLayer::menuMusicCallback(CCObject* sender)
{
    (void)sender;
    flipSwitch(GameSave::toggleMusic, GameSave::isMusicMuted, kTagMusicOn, kTagMusicMuted, applyMusicVolume);
}

void TopLayer::menuStartCallback(CCObject* sender)
{
    (void)sender;
    // The title is cleared before the hub scene is fetched and shown.
    ScreenExit(this).click().removeChildren().replaceScene([] { return SceneManager::getInstance()->getStartScene(); });
}
