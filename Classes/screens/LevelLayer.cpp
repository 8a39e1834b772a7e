/*
 * Shows the seven level buttons and leads from each one to that level's sub-level scene. A button
 * is enabled only when the save has opened its level and the team level reaches requiredTeamLevel.
 * refresh rebuilds the whole screen and clears busy. The level handler sets busy, so later level
 * taps do nothing until the next refresh.
 */
#include "LevelLayer.h"

#include "GameHelpers.h"
#include "GameSave.h"
#include "PlatformServices.h"
#include "PlayerInfo.h"
#include "SceneManager.h"
#include "ScreenKit.h"

using namespace cocos2d;

namespace {
constexpr int kLevelCount = 7;
}

bool LevelLayer::init() { return CCLayer::init(); }

void LevelLayer::refresh()
{
    // Normally the leaving handler has emptied the layer; a second hand-out without a leave in
    // between must not stack a second set of buttons.
    removeAllChildrenWithCleanup(true);
    busy = false;
    PlatformServices::reloadJewelNumber();

    const int W = getWinWidth();
    const int H = getWinHeight();
    const int teamLevel = PlayerInfo::getInstance()->level;

    for (int i = 0; i < kLevelCount; ++i) {
        const int level = i + 1;
        CCMenuItemSprite* item = makeButton(CCString::createWithFormat("level%dButton.png", level)->getCString(),
                                            CCString::createWithFormat("level%dButtonDown.png", level)->getCString(),
                                            CCString::createWithFormat("level%dButtonDisable.png", level)->getCString(),
                                            this, menu_selector(LevelLayer::menuLevelCallback));
        item->setScale(1.0f);
        // Level 3, for example, must be open in the save and needs a team level of at least 10.
        item->setEnabled(GameSave::isLevelOpen(level) && teamLevel >= requiredTeamLevel(level));
        // Four in a row at two thirds of the height, three at one third.
        if (i < 4)
            item->setPosition(ccp((W * (2 * i + 1)) / 8, (H * 4) / 6));
        else
            item->setPosition(ccp((W * (2 * i - 7)) / 6, (H * 2) / 6));
        // The tag keeps the zero-based index, which the level handler turns back into the level
        // number; i = 5 lands at x = 3W/6, the middle of the lower row.
        item->setTag(i);
        CCMenu* menu = CCMenu::create(item, nullptr);
        menu->setPosition(CCPointZero);
        addChild(menu);
    }

    addBackButton(this, menu_selector(LevelLayer::menuBackCallback));
}

void LevelLayer::menuLevelCallback(CCObject* sender)
{
    // Only the first tap after a refresh starts a leave.
    if (busy)
        return;
    busy = true;
    // Tag 0 becomes level 1, so the captured level matches the button's pictures.
    const int level = static_cast<CCNode*>(sender)->getTag() + 1;
    ScreenExit(this)
        .click()
        .replaceScene([level] { return SceneManager::getInstance()->getSubLevelScene(level); })
        .removeChildren()
        .dropUnusedTextures()
        .unschedule();
}

void LevelLayer::menuBackCallback(CCObject* sender)
{
    (void)sender;
    // The back button hands over the same busy flag that guards the level buttons.
    leaveForStartScreen(this, busy);
}
