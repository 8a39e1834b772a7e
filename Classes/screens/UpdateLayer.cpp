/*
 * Runs the upgrade screen for one hero. refresh clears any earlier build and forgets its node
 * pointers, then builds the backdrop, eight upgrade buttons tagged by cost type, the exp bar,
 * twelve hero labels and a currency row, fills them through updateInfo and starts a per-frame tick
 * that keeps the diamond count current. An upgrade, coin exchange or action-value purchase first
 * opens a confirm dialog that holds its cost type as its tag and disables the main menu; OK runs
 * the matching PlayerInfo operation, saves and refreshes the labels, and cancel only closes the
 * dialog. The diamond icon shows a hidden store panel, and a rate button when allowed, and while
 * it is open no dialog opens and back does nothing.
 */
#include "UpdateLayer.h"

#include <cstdio>

#include "GameHelpers.h"
#include "ScreenKit.h"
#include "GameSave.h"
#include "PlatformServices.h"
#include "PlayerInfo.h"
#include "RateReward.h"
#include "SceneManager.h"

using namespace cocos2d;

namespace {

// The confirm dialog's text by cost type 1 to 10; types 1 to 8 name ingots then coins, 9 and 10
// the ingot price only.
const char* const kDialogTexts[10] = {
    "是否花费%d元宝和%d铜钱来提升经验值？", "是否花费%d元宝和%d铜钱来提升攻击力？",
    "是否花费%d元宝和%d铜钱来提升暴击？",   "是否花费%d元宝和%d铜钱来提升防御？",
    "是否花费%d元宝和%d铜钱来提升体力？",   "是否花费%d元宝和%d铜钱来提升技能1？",
    "是否花费%d元宝和%d铜钱来提升技能2？",  "是否花费%d元宝和%d铜钱来提升经技能3？",
    "%d元宝＝>1000铜钱，是否兑换？",        "%d元宝＝>50行动值，是否购买？",
};

// Upgrade button offsets by cost type 1 to 8, in 480-point units from the centre.
const CCPoint kUpgradeButtons[8] = {
    ccp(-180, -72), ccp(7, 32), ccp(7, -10), ccp(7, -54), ccp(7, -96), ccp(192, 32), ccp(192, -10), ccp(192, -54),
};

// One hero label: where it stands and its font size before the pad factor.
struct HeroLabel {
    // A pointer to member, so the loop in refresh stores each new label in its own field of the
    // layer.
    CCLabelTTF* UpdateLayer::*field;
    // Offsets from the screen centre, multiplied by the pad factor through at().
    float x, y;
    float fontSize;
};

// One icon of the currency row with its "+" twin.
struct CurrencyIcon {
    const char* image;
    // Horizontal offsets of the icon and its "+" twin; both sit at 134 above the centre.
    float iconX, twinX;
    // The icon and the twin answer with the same handler.
    SEL_MenuHandler handler;
    // The field that keeps the count label, which is made a child of the icon.
    CCLabelTTF* UpdateLayer::*label;
};

// Maps a cost type to its PlayerInfo operation. Types 1 to 8 act on the zero-based heroIndex, 9
// and 10 ignore it, and any other type, including the 0 read when no dialog exists, does nothing
// and returns an empty text, which floats no message.
std::string runOperation(int costType, int heroIndex)
{
    PlayerInfo* player = PlayerInfo::getInstance();
    switch (costType) {
    case UpdateLayer::kCostTrain: return player->trainPlayerExp(heroIndex);
    case UpdateLayer::kCostAttack: return player->upgradeAttack(heroIndex);
    case UpdateLayer::kCostDouble: return player->upgradeDouble(heroIndex);
    case UpdateLayer::kCostDefence: return player->upgradeDefence(heroIndex);
    case UpdateLayer::kCostHp: return player->upgradeHp(heroIndex);
    case UpdateLayer::kCostSkill1: return player->upgradeSkill1(heroIndex);
    case UpdateLayer::kCostSkill2: return player->upgradeSkill2(heroIndex);
    case UpdateLayer::kCostSkill3: return player->upgradeSkill3(heroIndex);
    case UpdateLayer::kCostExchange: return player->exchangeMoney();
    case UpdateLayer::kCostBuyAction: return player->buyActionValue();
    default: return std::string();
    }
}

void setNumber(CCLabelTTF* label, const char* format, int value)
{
    char text[64];
    // snprintf cuts the text at 63 characters; "%d/200" with 37 gives "37/200".
    std::snprintf(text, sizeof text, format, value);
    label->setString(text);
}

} // namespace

bool UpdateLayer::init()
{
    // Everything, the layer's own size included, waits for refresh; nothing here reads it.
    dialog = nullptr;
    return true;
}

std::string UpdateLayer::dialogText(int costType, int heroIndex)
{
    // A type outside 1..10 gives an empty text, and the dialog then shows no words.
    if (costType < kCostTrain || costType > kCostBuyAction)
        return std::string();
    PlayerInfo* player = PlayerInfo::getInstance();
    char text[128];
    // Types 1 to 8 fill both the ingot and the coin price for this hero; 9 and 10 have one
    // placeholder and take the ingot price asked for hero index 0.
    if (costType <= kCostSkill3)
        std::snprintf(text, sizeof text, kDialogTexts[costType - 1], player->getDiamondCost(costType, heroIndex),
                      player->getMoneyCost(costType, heroIndex));
    else
        std::snprintf(text, sizeof text, kDialogTexts[costType - 1], player->getDiamondCost(costType, 0));
    return text;
}

float UpdateLayer::heroExpPercent(int level, int exp)
{
    // A level outside 1..kMaxPlayerLevel, or one whose threshold is zero or less, shows a full
    // bar; the check also keeps the division below from dividing by zero.
    if (level < 1 || level > kMaxPlayerLevel || LevelExp[level - 1] <= 0)
        return 100.0f;
    // Worked in double: a threshold of 200 with exp 50 gives 25.
    return static_cast<float>(100.0 * exp / LevelExp[level - 1]);
}

void UpdateLayer::refresh(int heroId)
{
    // Only the hub and the roster open this screen, with ids 1 to 5; anything else shows hero 1
    // rather than reading past the player's tables.
    if (heroId < 1 || heroId > kPlayerCount) {
        CCLog("UpdateLayer: no hero %d; showing hero 1", heroId);
        heroId = 1;
    }
    hero = heroId;
    // A screen handed out twice without being left still shows one of everything, and no
    // dialog or panel of the last showing.
    removeAllChildrenWithCleanup(true);
    // The tick and the stored pointers go before the rebuild, so showDialog and tick never reach a
    // node of the last showing.
    unscheduleAllSelectors();
    forgetNodes();

    const int W = getWinWidth();
    const int H = getWinHeight();
    const float pad = getPadFactor();
    const float cx = W / 2.0f;
    const float cy = H / 2.0f;
    // Turns 480-point offsets into screen points: with a pad factor of 2, at(-180, 20) is (cx -
    // 360, cy + 40).
    auto at = [&](float a, float b) { return ccp(cx + a * pad, cy + b * pad); };

    // Added first, so it is drawn under everything else.
    addChild(CCLayerColor::create(ccc4(61, 70, 75, 255), static_cast<float>(W), static_cast<float>(H)));

    mainMenu = CCMenu::create();
    mainMenu->setPosition(CCPointZero);
    addChild(mainMenu, kZMainMenu);

    CCMenuItemSprite* back =
        makeButton("quitButton-hd.png", "quitButtonDown-hd.png", this, menu_selector(UpdateLayer::menuBackCallback));
    back->setPosition(ccp(W - 50 * pad, 20 * pad));
    back->setScale(1.0f);
    mainMenu->addChild(back);

    addScreenBackground(this, "rankBg-hd.png");

    CCSprite* panel = CCSprite::create("update_bg.png");
    panel->setPosition(ccp(cx, cy));
    panel->setScale(1.0f);
    panel->setOpacity(220);
    addChild(panel);
    CCSprite* infoPanel = CCSprite::create("update_info_bg.png");
    infoPanel->setPosition(ccp(cx, cy));
    infoPanel->setScale(1.0f);
    addChild(infoPanel);

    char picture[32];
    std::snprintf(picture, sizeof picture, "update_role_item%d.png", hero);
    CCSprite* portrait = CCSprite::create(picture);
    portrait->setPosition(at(-180, 20));
    portrait->setScale(1.0f);
    addChild(portrait);

    // Each upgrade button gets its cost type 1..8 as its tag, which menuUpgradeCallback passes on
    // as the cost type.
    for (int type = kCostTrain; type <= kCostSkill3; ++type) {
        CCMenuItemSprite* upgrade = makeButton("update_btn_update.png", "update_btn_update.png", this,
                                               menu_selector(UpdateLayer::menuUpgradeCallback));
        const CCPoint& offset = kUpgradeButtons[type - 1];
        upgrade->setPosition(at(offset.x, offset.y));
        upgrade->setScale(1.0f);
        mainMenu->addChild(upgrade, 0, type);
    }

    expBar = CCProgressTimer::create(CCSprite::create("update_exp_pro.png"));
    expBar->setType(kCCProgressTimerTypeBar);
    // A midpoint on the left with change only along x fills the bar from left to right; it starts
    // full until updateInfo sets the hero's share.
    expBar->setMidpoint(ccp(0, 1));
    expBar->setBarChangeRate(ccp(1, 0));
    expBar->setPosition(at(-180, -33));
    expBar->setPercentage(100);
    expBar->setScale(1.0f);
    addChild(expBar);

    const HeroLabel heroLabels[12] = {
        {&UpdateLayer::levelLabel, -166, 20, 14},   {&UpdateLayer::powerLabel, -180, -22, 10},
        {&UpdateLayer::attackLabel, -58, 35, 10},   {&UpdateLayer::doubleLabel, -58, -8, 10},
        {&UpdateLayer::defenceLabel, -58, -51, 10}, {&UpdateLayer::hpLabel, -58, -94, 10},
        {&UpdateLayer::skill1Label, 128, 35, 10},   {&UpdateLayer::skill2Label, 128, -8, 10},
        {&UpdateLayer::skill3Label, 128, -51, 10},  {&UpdateLayer::usedLabel, -64, 94, 14},
        {&UpdateLayer::deadLabel, 55, 94, 14},      {&UpdateLayer::killLabel, 164, 94, 14},
    };
    for (const HeroLabel& l : heroLabels) {
        // The font size grows with the pad factor: 14 becomes 28 at a factor of 2.
        CCLabelTTF* label = CCLabelTTF::create("", "Verdana-Bold", l.fontSize * pad);
        label->setPosition(at(l.x, l.y));
        addChild(label);
        // Stored through the member pointer, so updateInfo finds the label in its named field.
        this->*l.field = label;
    }

    const CurrencyIcon currencies[3] = {
        {"item_diamond.png", 170, 220, menu_selector(UpdateLayer::menuStoreCallback), &UpdateLayer::diamondLabel},
        {"item_gold.png", 60, 110, menu_selector(UpdateLayer::menuExchangeCallback), &UpdateLayer::moneyLabel},
        {"item_action.png", -50, 0, menu_selector(UpdateLayer::menuBuyActionCallback), &UpdateLayer::actionLabel},
    };
    for (const CurrencyIcon& c : currencies) {
        CCMenuItemSprite* icon = makeButton(c.image, c.image, this, c.handler);
        icon->setPosition(at(c.iconX, 134));
        icon->setScale(2.0f);
        mainMenu->addChild(icon);
        CCMenuItemSprite* twin = makeButton("item_add.png", "item_add.png", this, c.handler);
        twin->setPosition(at(c.twinX, 134));
        twin->setScale(2.0f);
        mainMenu->addChild(twin);
        // In the icon's coordinates, so it shows at the icon's scale.
        CCLabelTTF* label = CCLabelTTF::create("", "Verdana-Bold", 12);
        const CCSize size = icon->getContentSize();
        // Ten points right of the icon's centre, in the icon's own space.
        label->setPosition(ccp(size.width / 2 + 10, size.height / 2));
        icon->addChild(label);
        this->*c.label = label;
    }

    // Runs after both loops, because it writes every label and the exp bar.
    updateInfo();

    CCSprite* store = CCSprite::create("homeStoreBg-hd.png");
    store->setPosition(ccp(W / 2, H / 2));
    store->setVisible(false);
    store->setScale(1.0f);
    // Hidden until the diamond icon opens it; the tag lets the store callbacks find it.
    addChild(store, kZStore, kTagStoreBackground);
    CCMenuItemSprite* close = makeButton("homeCloseButton-hd.png", "homeCloseButtonDown-hd.png", this,
                                         menu_selector(UpdateLayer::menuStoreCloseCallback));
    close->setPosition(ccp(W / 2 + 220 * pad, H / 2 + 125 * pad));
    close->setScale(1.0f);
    CCMenu* storeMenu = CCMenu::create(close, nullptr);
    storeMenu->setPosition(CCPointZero);
    storeMenu->setVisible(false);
    addChild(storeMenu, kZStore, kTagStoreMenu);

    // A new showing starts with the store closed, so dialogs and back work again.
    storeOpen = false;

    // The rate button exists only when the player has not rated and the online parameter "rate2"
    // is "1"; otherwise there is no such child, which is why every lookup of kTagRateMenu checks
    // for null.
    if (!GameSave::isRated() && PlatformServices::onlineParameter("rate2") == "1") {
        CCMenuItemSprite* rate =
            makeButton("rateButton-hd.png", "rateButton-hd.png", this, menu_selector(UpdateLayer::menuRateCallback));
        rate->setScale(1.0f);
        CCMenu* rateMenu = CCMenu::create(rate, nullptr);
        rateMenu->setPosition(ccp(W / 2 + 20 * pad, H / 2 + 90 * pad));
        rateMenu->setVisible(false);
        addChild(rateMenu, kZStore, kTagRateMenu);
    }

    // Without an interval the tick runs every frame.
    schedule(schedule_selector(UpdateLayer::tick));
}

void UpdateLayer::updateInfo()
{
    const PlayerInfo* player = PlayerInfo::getInstance();
    // Heroes count from 1 to 5 while the player's tables start at index 0.
    const int i = hero - 1;
    setNumber(levelLabel, "%d", player->playerLevel[i]);
    setNumber(powerLabel, "%d", player->getPlayerPower(i));
    setNumber(attackLabel, "%d", player->playerAttack[i]);
    setNumber(doubleLabel, "%d", player->playerDouble[i]);
    setNumber(defenceLabel, "%d", player->playerDefence[i]);
    setNumber(hpLabel, "%d", player->playerHp[i]);
    setNumber(skill1Label, "%d", player->playerSkill1[i]);
    setNumber(skill2Label, "%d", player->playerSkill2[i]);
    setNumber(skill3Label, "%d", player->playerSkill3[i]);
    setNumber(usedLabel, "%d", player->playerUsed[i]);
    setNumber(deadLabel, "%d", player->playerDead[i]);
    setNumber(killLabel, "%d", player->playerKill[i]);
    setNumber(moneyLabel, "%d", player->money);
    setNumber(diamondLabel, "%d", player->diamond);
    setNumber(actionLabel, "%d/200", player->actionValue);
    expBar->setPercentage(heroExpPercent(player->playerLevel[i], player->playerExp[i]));
}

void UpdateLayer::tick(float dt)
{
    (void)dt;
    // Null after forgetNodes, in which case the tick writes nothing.
    if (diamondLabel)
        setNumber(diamondLabel, "%d", PlayerInfo::getInstance()->diamond);
}

void UpdateLayer::openDialog(int costType)
{
    // While the store is open the upgrade and currency buttons open no dialog.
    if (storeOpen)
        return;
    playEffect("click.mp3");
    showDialog(dialogText(costType, hero - 1));
    // The dialog keeps the cost type as its tag, where menuDialogOkCallback reads it back.
    dialog->setTag(costType);
}

void UpdateLayer::menuUpgradeCallback(CCObject* sender) { openDialog(static_cast<CCNode*>(sender)->getTag()); }

void UpdateLayer::menuExchangeCallback(CCObject* sender)
{
    (void)sender;
    openDialog(kCostExchange);
}

void UpdateLayer::menuBuyActionCallback(CCObject* sender)
{
    (void)sender;
    openDialog(kCostBuyAction);
}

void UpdateLayer::showDialog(const std::string& text)
{
    // Any open dialog is replaced, so at most one exists at a time.
    if (dialog)
        removeChild(dialog, true);
    const float pad = getPadFactor();
    const CCSize size(300 * pad, 150 * pad);

    dialog = CCNode::create();
    dialog->setAnchorPoint(ccp(0.5f, 0.5f));
    dialog->setContentSize(size);
    // Centred on the screen; the shade, the label and the buttons are placed inside its 300 by 150
    // box.
    dialog->setPosition(ccp(getWinWidth() / 2, getWinHeight() / 2));
    addChild(dialog, kZDialog);

    CCLayerColor* shade = CCLayerColor::create(ccc4(0, 0, 0, 204), size.width, size.height);
    shade->setPosition(CCPointZero);
    dialog->addChild(shade);
    CCMenu* buttons = CCMenu::create();
    buttons->setPosition(CCPointZero);
    dialog->addChild(buttons);

    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), "Verdana-Bold", 14 * pad);
    label->setPosition(ccp(size.width / 2, size.height / 2));
    dialog->addChild(label);

    CCMenuItemSprite* cancel = makeButton("update_btn_back.png", "update_btn_back.png", this,
                                          menu_selector(UpdateLayer::menuDialogCancelCallback));
    // Cancel and OK sit 60 pad points left and right of the box's middle, 20 pad points above its
    // bottom.
    cancel->setPosition(ccp(size.width / 2 - 60 * pad, 20 * pad));
    cancel->setScale(1.0f);
    buttons->addChild(cancel);
    CCMenuItemSprite* ok =
        makeButton("update_btn_ok.png", "update_btn_ok.png", this, menu_selector(UpdateLayer::menuDialogOkCallback));
    ok->setPosition(ccp(size.width / 2 + 60 * pad, 20 * pad));
    ok->setScale(1.0f);
    buttons->addChild(ok);

    // Only the dialog's two buttons answer while it is open.
    mainMenu->setEnabled(false);
}

void UpdateLayer::floatMessage(const std::string& text) { ::floatMessage(this, text, kZMessage); }

void UpdateLayer::menuDialogOkCallback(CCObject* sender)
{
    playEffect("click.mp3");
    // With no dialog the type is 0, which runs no operation.
    const int costType = dialog ? dialog->getTag() : 0;
    const std::string text = runOperation(costType, hero - 1);
    if (!text.empty())
        floatMessage(text);
    // Also after a refusal: the save writes only what changed.
    PlayerInfo::getInstance()->save();
    updateInfo();
    // Closing goes through the cancel handler, which plays a second click and enables the main
    // menu again.
    menuDialogCancelCallback(sender);
}

void UpdateLayer::menuDialogCancelCallback(CCObject* sender)
{
    (void)sender;
    playEffect("click.mp3");
    if (!dialog)
        return;
    removeChild(dialog, true);
    // Undoes the disabling done by showDialog.
    mainMenu->setEnabled(true);
    dialog = nullptr;
}

void UpdateLayer::menuStoreCallback(CCObject* sender)
{
    (void)sender;
    // A second tap while the store is open changes nothing.
    if (storeOpen)
        return;
    storeOpen = true;
    playEffect("click.mp3");
    getChildByTag(kTagStoreBackground)->setVisible(true);
    getChildByTag(kTagStoreMenu)->setVisible(true);
    // The rate button shows only while the player has not rated.
    if (!GameSave::isRated()) {
        if (CCNode* rate = getChildByTag(kTagRateMenu))
            rate->setVisible(true);
    }
}

void UpdateLayer::menuStoreCloseCallback(CCObject* sender)
{
    (void)sender;
    playEffect("click1.mp3");
    getChildByTag(kTagStoreBackground)->setVisible(false);
    getChildByTag(kTagStoreMenu)->setVisible(false);
    // The rate menu may never have been made, or may already be removed by menuRateCallback.
    if (CCNode* rate = getChildByTag(kTagRateMenu))
        rate->setVisible(false);
    storeOpen = false;
}

void UpdateLayer::menuRateCallback(CCObject* sender)
{
    (void)sender;
    // Removed before the reward is given, so the button cannot be tapped for a second reward.
    if (CCNode* rate = getChildByTag(kTagRateMenu))
        removeChild(rate, true);
    RateReward::give();
}

void UpdateLayer::forgetNodes()
{
    // Clears every pointer into the scene graph, so no later step reaches a removed node.
    levelLabel = powerLabel = attackLabel = doubleLabel = defenceLabel = hpLabel = nullptr;
    skill1Label = skill2Label = skill3Label = usedLabel = deadLabel = killLabel = nullptr;
    diamondLabel = moneyLabel = actionLabel = nullptr;
    expBar = nullptr;
    mainMenu = nullptr;
    dialog = nullptr;
}

void UpdateLayer::menuBackCallback(CCObject* sender)
{
    (void)sender;
    // Back does nothing while the store panel is open.
    if (storeOpen)
        return;
    ScreenExit leaving(this);
    leaving.click().removeChildren();
    // Called right after the children are removed, so no field keeps pointing at them.
    forgetNodes();
    leaving.unschedule().replaceScene([] { return SceneManager::getInstance()->getRankScene(0); });
}
