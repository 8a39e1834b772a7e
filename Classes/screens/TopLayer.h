#pragma once
#include "cocos2d.h"

// The title screen: title music, the start button and the sound and music switches.
class TopLayer : public cocos2d::CCLayer {
public:
    // Tags of the switch menus; one of each pair is visible.
    enum {
        kTagMusicOn = 101,
        kTagMusicMuted = 102,
        kTagSoundOn = 103,
        kTagSoundMuted = 104,
    };

    CREATE_FUNC(TopLayer);
    bool init() override;
    virtual void refresh();

    void menuStartCallback(cocos2d::CCObject* sender);
    void menuSoundCallback(cocos2d::CCObject* sender);
    void menuMusicCallback(cocos2d::CCObject* sender);

private:
    void addSwitch(int tag, const char* normal, const char* selected, float x, float y,
                   cocos2d::SEL_MenuHandler callback);
    // Shows the one of a switch's two menus that matches the setting.
    void showSwitch(int onTag, int mutedTag, bool muted);
    void flipSwitch(void (*toggle)(), bool (*isMuted)(), int onTag, int mutedTag, void (*applyVolume)());
};
