#pragma once
// Building blocks every screen and the battle's panels share: full-screen backgrounds, buttons,
// floating messages and the steps of leaving a screen.
#include <functional>
#include <string>

#include "cocos2d.h"

// Stretches a full-screen picture over the window: fixed factors on the 568-point-wide phone,
// the background factors everywhere else. A half-size picture passes 2 as its factor.
void fitToScreen(cocos2d::CCNode* node, float factor = 1.0f);

// A full-screen background: added to the layer before anything else, so all draws over it.
cocos2d::CCSprite* addScreenBackground(cocos2d::CCNode* layer, const char* image, float factor = 1.0f);

// A menu button of three pictures; without a disabled picture a disabled button keeps its look.
cocos2d::CCMenuItemSprite* makeButton(const char* normal, const char* selected, const char* disabled,
                                      cocos2d::CCObject* target, cocos2d::SEL_MenuHandler handler);
cocos2d::CCMenuItemSprite* makeButton(const char* normal, const char* selected, cocos2d::CCObject* target,
                                      cocos2d::SEL_MenuHandler handler);
// A button that can be locked: without its own disabled picture, a locked one shows its normal
// picture greyed.
cocos2d::CCMenuItemSprite* makeLockableButton(const char* normal, const char* selected, const char* disabled,
                                              cocos2d::CCObject* target, cocos2d::SEL_MenuHandler handler);

// The selection screens' back button, in a menu of its own at the bottom right corner.
cocos2d::CCMenuItemSprite* addBackButton(cocos2d::CCNode* layer, cocos2d::SEL_MenuHandler handler);

// A message that drifts up from the middle of the screen and goes; several may be up at once.
// Returns its label, already added to the layer.
cocos2d::CCLabelTTF* floatMessage(cocos2d::CCNode* layer, const std::string& text, int zOrder, float seconds = 2.0f);

// The notice that a save could not reach the disk, put on the scene for a few seconds: on a dark
// plate in the bottom left corner, where no screen has a button or a text, the battle neither its
// controls nor its boss rows, and the game's own messages never rise, so that both it and they can
// be read. Returns its label. GameSave::reportFailedSaves puts it up when a save fails.
cocos2d::CCLabelTTF* showSaveFailedNotice(cocos2d::CCNode* scene);
extern const char* const kSaveFailedText;
// The notice's tag and z-order on the scene: above every layer of every screen.
constexpr int kTagSaveFailed = 0x5AFE;
constexpr int kZSaveFailed = 100000;

// Leaving a screen: each call takes its step at once, so a chain reads in the screen's own order
// and a screen puts its own work between the links.
class ScreenExit {
public:
    explicit ScreenExit(cocos2d::CCNode* layer) : layer(layer) {}
    ScreenExit& click();
    ScreenExit& removeChildren();
    ScreenExit& dropUnusedTextures();
    ScreenExit& unschedule();
    // The next scene is fetched only now: building it may load what the earlier steps let go.
    ScreenExit& replaceScene(const std::function<cocos2d::CCScene*()>& next);

private:
    cocos2d::CCNode* layer;
};

// The way back from a selection screen to the start screen. Taken once: a second tap while the
// screen is already leaving does nothing.
void leaveForStartScreen(cocos2d::CCNode* layer, bool& busy);
