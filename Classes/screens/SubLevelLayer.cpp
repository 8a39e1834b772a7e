/*
 * Builds and runs the sub-level selection of one level. refresh records the level, clears any
 * earlier build and lays out ten sub-level buttons in two rows of five, each with its number, its
 * cost and a sweep button, plus the player's action value at the top left. Entering a sub-level
 * checks the action value against its cost and hands the two stage tables' entries to the hero
 * choice scene, while sweeping spends the cost on the spot for team experience and coins. Each way
 * out empties the layer and lets go of the digit displays, and busy keeps a second tap from
 * leaving twice.
 */
#include "SubLevelLayer.h"

#include "GameHelpers.h"
#include "GameSave.h"
#include "PlatformServices.h"
#include "PlayerInfo.h"
#include "SceneManager.h"
#include "ScreenKit.h"

using namespace cocos2d;

namespace {
// Shown by both entering and sweeping when the action value is below the sub-level's cost.
const char* const kShortOfActionValue = "行动值不够，每2分钟回复1点";
}

// clang-format off
const bool SubLevelLayer::TwoHeroStages[kLevelCount][kSubLevelCount] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 1, 0, 0, 1, 0, 0, 1, 1},
    {0, 0, 1, 0, 0, 1, 0, 0, 1, 1},
    {0, 0, 1, 0, 0, 1, 0, 0, 1, 1},
    {0, 0, 1, 0, 0, 1, 0, 0, 1, 1},
    {0, 0, 1, 0, 0, 1, 0, 0, 1, 1},
    {0, 0, 1, 0, 0, 1, 0, 0, 1, 1},
};

const int SubLevelLayer::PresetHeroes[kLevelCount][kSubLevelCount] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {2, 0, 2, 0, 0, 2, 0, 0, 2, 2},
    {3, 0, 3, 0, 0, 3, 0, 0, 3, 3},
    {4, 0, 4, 0, 0, 4, 0, 0, 4, 4},
    {5, 0, 5, 0, 0, 5, 0, 0, 5, 5},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};
// clang-format on

namespace {
// The tables are indexed from zero while levels and sub-levels count from one, so pairs outside
// 1..7 and 1..10 are refused here instead of reading past the arrays.
bool inTables(int level, int subLevel)
{
    return level >= 1 && level <= SubLevelLayer::kLevelCount && subLevel >= 1 &&
           subLevel <= SubLevelLayer::kSubLevelCount;
}
} // namespace

// Level 2, sub-level 3 reads TwoHeroStages[1][2], which is 1, so true; level 8 or sub-level 0
// gives false.
bool SubLevelLayer::isTwoHeroStage(int level, int subLevel)
{
    return inTables(level, subLevel) && TwoHeroStages[level - 1][subLevel - 1];
}

int SubLevelLayer::presetHero(int level, int subLevel)
{
    // Level 2, sub-level 3 gives hero 2; any pair outside the tables gives 0, no preset hero.
    return inTables(level, subLevel) ? PresetHeroes[level - 1][subLevel - 1] : 0;
}

SubLevelLayer::~SubLevelLayer() { dropDigits(); }

bool SubLevelLayer::init() { return CCLayer::init(); }

void SubLevelLayer::dropDigits()
{
    for (SpriteNumber& record : subLevelNumbers)
        SpriteNumber::remove(&record, this);
    for (SpriteNumber& record : costNumbers)
        SpriteNumber::remove(&record, this);
    SpriteNumber::remove(&actionDigits, this);
    // Cleared so a sweep after the digits are gone skips the display update instead of writing to
    // records whose sprites were let go.
    actionNumber = nullptr;
}

void SubLevelLayer::refresh(int level)
{
    this->level = level;
    // A new showing accepts taps again, even after a showing that ended while leaving.
    busy = false;
    PlatformServices::reloadJewelNumber();
    // Normally the leaving handler has emptied the layer; a second hand-out without a leave in
    // between must not stack a second set of buttons and digits.
    removeAllChildrenWithCleanup(true);
    dropDigits();

    const int W = getWinWidth();
    const int H = getWinHeight();
    const float sx = ::getScaleX();
    const float sy = ::getScaleY();
    PlayerInfo* player = PlayerInfo::getInstance();

    for (int i = 0; i < kSubLevelCount; ++i) {
        // Column c and row r come from the index: sub-level 8 (i = 7) has c = 2 and r = 1, so x =
        // W/2 - 200sx + 200sx = W/2 and b = H/2 - 130sy, the middle of the lower row.
        const int s = i + 1;
        const int c = i % 5;
        const int r = i / 5;
        const float x = (W / 2) - 200 * sx + 100 * c * sx;
        const float b = (H / 2) - 130 * r * sy;

        CCMenuItemSprite* button = makeButton("subLevel.png", "subLevelDown.png", "subLevelDisable.png", this,
                                              menu_selector(SubLevelLayer::menuSubLevelCallback));
        button->setScale(1.0f);
        button->setEnabled(GameSave::isSubLevelOpen(level, s));
        button->setPosition(ccp(x, b + 73 * sy));
        // The tag carries the sub-level number 1..10 to both callbacks.
        button->setTag(s);

        CCMenuItemSprite* sweep = makeButton("level_btn_ok1.png", "level_btn_ok2.png", "level_btn_ok3.png", this,
                                             menu_selector(SubLevelLayer::menuSweepCallback));
        sweep->setScale(1.0f);
        sweep->setVisible(GameSave::isSubLevelPassed(level, s) && GameSave::isSubLevelOpen(level, s) &&
                          player->level >= kSweepTeamLevel);
        sweep->setPosition(ccp(x, b + 17 * sy));
        sweep->setTag(s);

        CCMenu* menu = CCMenu::create(button, sweep, nullptr);
        menu->setPosition(CCPointZero);
        addChild(menu);

        SpriteNumber::showDigits(&subLevelNumbers[i], s, this, static_cast<int>(x), static_cast<int>(b + 108 * sy));

        CCSprite* icon = CCSprite::create("actionIcon.png");
        icon->setPosition(ccp(x - 15 * sx, b + 42 * sy));
        addChild(icon);
        icon->setScale(2.0f);

        // The cost of level 3, sub-level 7 is (3 - 1) * 2 + 10 + 6 / 5 = 15.
        SpriteNumber::show(&costNumbers[i], cost(level, s), this, static_cast<int>(x + 12 * sx),
                           static_cast<int>(b + 42 * sy));
    }

    CCSprite* action = CCSprite::create("item_action.png");
    action->setPosition(ccp(50 * sx, H - 20 * sy));
    addChild(action);
    action->setScale(2.0f);
    // The display lives in the member, so dropDigits and the sweep can reach it after refresh
    // returns.
    actionNumber = &actionDigits;
    SpriteNumber::show(actionNumber, player->actionValue, this, static_cast<int>(52 * sx),
                       static_cast<int>(H - 20 * sy));

    addBackButton(this, menu_selector(SubLevelLayer::menuBackCallback));
}

void SubLevelLayer::showMessage(const std::string& text)
{
    // addExp can hand back an empty text, and then nothing floats.
    if (text.empty())
        return;
    floatMessage(this, text, 20);
}

void SubLevelLayer::leave(CCScene* scene)
{
    // No click here; the entering callback has already played it.
    ScreenExit leaving(this);
    leaving.replaceScene([scene] { return scene; }).removeChildren();
    dropDigits();
    leaving.dropUnusedTextures().unschedule();
}

void SubLevelLayer::menuSubLevelCallback(CCObject* sender)
{
    if (busy)
        return;
    PlayerInfo* player = PlayerInfo::getInstance();
    // updateActionValue runs before the value is read, so the comparison works on the value it
    // leaves.
    player->updateActionValue();
    const int s = static_cast<CCNode*>(sender)->getTag();
    playEffect("click.mp3");
    if (player->actionValue < cost(level, s)) {
        showMessage(kShortOfActionValue);
        return;
    }
    // Set before the scene swap, so a second tap during the leave returns at once.
    busy = true;
    leave(SceneManager::getInstance()->getRoleScene(level, s, isTwoHeroStage(level, s), presetHero(level, s)));
}

void SubLevelLayer::menuSweepCallback(CCObject* sender)
{
    // Sweeping does not set busy, because the screen stays up and can be swept again.
    if (busy)
        return;
    PlayerInfo* player = PlayerInfo::getInstance();
    player->updateActionValue();
    const int s = static_cast<CCNode*>(sender)->getTag();
    playEffect("click.mp3");
    const int price = cost(level, s);
    if (player->actionValue < price) {
        showMessage(kShortOfActionValue);
        return;
    }
    const std::string text = player->addExp(price);
    // Coins depend on the level only: level 3 pays 60.
    player->addMoney(level * 20);
    // Tested just above, and the experience can only have added action value.
    player->useActionValue(price);
    // Saved before the message and the action display change.
    player->save();
    showMessage(text);
    if (actionNumber)
        SpriteNumber::setNumber(actionNumber, player->actionValue);
}

void SubLevelLayer::menuBackCallback(CCObject* sender)
{
    (void)sender;
    if (busy)
        return;
    // Set here too, so a tap on a sub-level during the way back is ignored.
    busy = true;
    ScreenExit leaving(this);
    leaving.click().removeChildren();
    dropDigits();
    leaving.dropUnusedTextures().replaceScene([] { return SceneManager::getInstance()->getLevelScene(); }).unschedule();
}
