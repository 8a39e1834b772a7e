/*
 * Tests the hero upgrade screen that SceneManager::getUpdateScene builds for a hero id. The
 * fixture's show, tap and tapTogether helpers drive it, and player(), effects() and
 * floatingMessages() observe it. The helpers below reach into the layer by child index and by tag,
 * so they fix the layout order the tests rely on: main menu items in the enum's order, and a
 * dialog whose child 1 is its menu (cancel, then OK) and whose child 2 is its label. The tests
 * cover layout on three devices, prices, labels, the exp bar, confirmed and refused operations,
 * input blocking while a dialog or the store panel is open, the one-time rate reward, rebuilding,
 * text fit and hero ids outside the five.
 */
#include "HubScreensFixture.h"

#include "GameSave.h"
#include "StorePage.h"

using namespace cocos2d;

namespace {

class UpdateLayerTest : public HubScreensFixture {
protected:
    // Hero 1 is the default. The tests that change stats through player() use index 0 for it.
    UpdateLayer* showUpgrade(int hero = 1)
    {
        return show<UpdateLayer>(SceneManager::getInstance()->getUpdateScene(hero));
    }

    // mainMenu holds the back button, the eight upgrade buttons (tags 1 to 8), then the currency
    // row: ingot icon and twin, coin icon and twin, action icon and twin.
    enum {
        // These are child indices in mainMenu, not tags. The tests pass the same kCost values to
        // mainItem as indices and to upgradeButton as tags, which only works while the eight
        // upgrade buttons sit at indices 1 to 8 with matching tags.
        kBack = 0,
        kIngotIcon = 9,
        kIngotTwin = 10,
        kCoinIcon = 11,
        kCoinTwin = 12,
        kActionIcon = 13,
        kActionTwin = 14
    };
    static CCNode* mainItem(UpdateLayer* screen, int index)
    {
        // Looks the item up by insertion order, so adding a main menu item ahead of the currency
        // row would shift every index from 9 to 14.
        return static_cast<CCNode*>(screen->getMainMenu()->getChildren()->objectAtIndex(index));
    }
    static CCNode* upgradeButton(UpdateLayer* screen, int costType)
    {
        return screen->getMainMenu()->getChildByTag(costType);
    }
    static CCMenu* dialogMenu(UpdateLayer* screen)
    {
        return static_cast<CCMenu*>(screen->getDialog()->getChildren()->objectAtIndex(1));
    }
    static CCNode* dialogCancel(UpdateLayer* screen)
    {
        return static_cast<CCNode*>(dialogMenu(screen)->getChildren()->objectAtIndex(0));
    }
    static CCNode* dialogOk(UpdateLayer* screen)
    {
        return static_cast<CCNode*>(dialogMenu(screen)->getChildren()->objectAtIndex(1));
    }
    static std::string dialogText(UpdateLayer* screen)
    {
        // Child 2 of the dialog is its message label. dialogText and the fit test both rely on
        // this index.
        return static_cast<CCLabelTTF*>(screen->getDialog()->getChildren()->objectAtIndex(2))->getString();
    }
    static CCNode* storeClose(UpdateLayer* screen)
    {
        return static_cast<CCNode*>(screen->getChildByTag(UpdateLayer::kTagStoreMenu)->getChildren()->objectAtIndex(0));
    }
    static CCNode* rateButton(UpdateLayer* screen)
    {
        return static_cast<CCNode*>(screen->getChildByTag(UpdateLayer::kTagRateMenu)->getChildren()->objectAtIndex(0));
    }

    // Every label's text, in field order, the exp bar last.
    static std::vector<std::string> allLabels(UpdateLayer* s)
    {
        // std::to_string prints the percentage with six decimals, which is why the labels test
        // expects "0.000000".
        return {textOf(s->getLevelLabel()),   textOf(s->getPowerLabel()),
                textOf(s->getAttackLabel()),  textOf(s->getDoubleLabel()),
                textOf(s->getDefenceLabel()), textOf(s->getHpLabel()),
                textOf(s->getSkill1Label()),  textOf(s->getSkill2Label()),
                textOf(s->getSkill3Label()),  textOf(s->getUsedLabel()),
                textOf(s->getDeadLabel()),    textOf(s->getKillLabel()),
                textOf(s->getDiamondLabel()), textOf(s->getMoneyLabel()),
                textOf(s->getActionLabel()),  std::to_string(s->getExpBar()->getPercentage())};
    }
};

} // namespace

TEST_F(UpdateLayerTest, ButtonsIconsAndDialogStandWhereTheLayoutPutsThem)
{
    struct Case {
        Device device;
        CCPoint back, portrait, ingot, coin, action, attack, dialogCentre;
        CCSize dialogSize;
        CCPoint cancel, ok, storeClose, rate;
    };
    // Every point is compared exactly. On the tablet the dialog doubles to 600x300 and its buttons
    // double too, from (90,20) and (210,20) to (180,40) and (420,40).
    const Case cases[] = {
        {kPhone, ccp(430, 20), ccp(60, 180), ccp(410, 294), ccp(300, 294), ccp(190, 294), ccp(247, 192), ccp(240, 160),
         CCSize(300, 150), ccp(90, 20), ccp(210, 20), ccp(460, 285), ccp(260, 250)},
        {kWidePhone, ccp(518, 20), ccp(104, 180), ccp(454, 294), ccp(344, 294), ccp(234, 294), ccp(291, 192),
         ccp(284, 160), CCSize(300, 150), ccp(90, 20), ccp(210, 20), ccp(504, 285), ccp(304, 250)},
        {kTablet, ccp(924, 40), ccp(152, 424), ccp(852, 652), ccp(632, 652), ccp(412, 652), ccp(526, 448),
         ccp(512, 384), CCSize(600, 300), ccp(180, 40), ccp(420, 40), ccp(952, 634), ccp(552, 564)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device.name);
        useDevice(c.device);
        // A rate2 value of "1" is needed for the rate menu to exist at all. Without it,
        // kTagRateMenu finds nothing, as a later test shows.
        setOnlineRate2("1");
        UpdateLayer* screen = showUpgrade();
        EXPECT_TRUE(mainItem(screen, kBack)->getPosition().equals(c.back));
        EXPECT_TRUE(mainItem(screen, kIngotIcon)->getPosition().equals(c.ingot));
        EXPECT_TRUE(mainItem(screen, kCoinIcon)->getPosition().equals(c.coin));
        EXPECT_TRUE(mainItem(screen, kActionIcon)->getPosition().equals(c.action));
        EXPECT_TRUE(upgradeButton(screen, UpdateLayer::kCostAttack)->getPosition().equals(c.attack));
        EXPECT_TRUE(centreOf(storeClose(screen)).equals(c.storeClose));
        EXPECT_TRUE(screen->getChildByTag(UpdateLayer::kTagRateMenu)->getPosition().equals(c.rate));
        bool portraitFound = false;
        // The portrait is found by its position among any sprite children, not by tag or index.
        for (unsigned int i = 0; i < screen->getChildrenCount(); ++i) {
            auto* sprite = dynamic_cast<CCSprite*>(static_cast<CCNode*>(screen->getChildren()->objectAtIndex(i)));
            portraitFound = portraitFound || (sprite && sprite->getPosition().equals(c.portrait));
        }
        EXPECT_TRUE(portraitFound);

        tap(upgradeButton(screen, UpdateLayer::kCostAttack));
        ASSERT_NE(screen->getDialog(), nullptr);
        // Checking both the position and the centre pins the dialog's anchor as well as its
        // placement.
        EXPECT_TRUE(screen->getDialog()->getPosition().equals(c.dialogCentre));
        EXPECT_TRUE(centreOf(screen->getDialog()).equals(c.dialogCentre));
        EXPECT_TRUE(screen->getDialog()->getContentSize().equals(c.dialogSize));
        EXPECT_TRUE(dialogCancel(screen)->getPosition().equals(c.cancel));
        EXPECT_TRUE(dialogOk(screen)->getPosition().equals(c.ok));
    }
}

TEST_F(UpdateLayerTest, DialogsOfAFreshGameNameTheirPrices)
{
    struct Case {
        int item;
        const char* text;
    };
    const Case cases[] = {
        {UpdateLayer::kCostTrain, "是否花费0元宝和200铜钱来提升经验值？"},
        {UpdateLayer::kCostAttack, "是否花费0元宝和100铜钱来提升攻击力？"},
        {UpdateLayer::kCostDouble, "是否花费0元宝和100铜钱来提升暴击？"},
        {UpdateLayer::kCostDefence, "是否花费0元宝和100铜钱来提升防御？"},
        {UpdateLayer::kCostHp, "是否花费0元宝和100铜钱来提升体力？"},
        {UpdateLayer::kCostSkill1, "是否花费0元宝和100铜钱来提升技能1？"},
        {UpdateLayer::kCostSkill2, "是否花费0元宝和100铜钱来提升技能2？"},
        {UpdateLayer::kCostSkill3, "是否花费0元宝和100铜钱来提升经技能3？"},
        {kCoinIcon, "2元宝＝>1000铜钱，是否兑换？"},
        {kCoinTwin, "2元宝＝>1000铜钱，是否兑换？"},
        {kActionIcon, "2元宝＝>50行动值，是否购买？"},
        {kActionTwin, "2元宝＝>50行动值，是否购买？"},
    };
    // One screen serves every case, because cancel closes each dialog and leaves the main menu
    // usable again.
    UpdateLayer* screen = showUpgrade();
    for (const Case& c : cases) {
        tap(mainItem(screen, c.item));
        ASSERT_NE(screen->getDialog(), nullptr) << c.item;
        EXPECT_EQ(dialogText(screen), c.text);
        // Upgrade buttons tag their dialog with their own cost type. The coin pair tags it 9 and
        // the action pair tags it 10. For example, kCoinTwin is 12, which is over 8 and at most
        // 12, so it gives 9, while kActionIcon is 13, so it gives 10.
        const int expectedTag = c.item <= 8 ? c.item : (c.item <= kCoinTwin ? 9 : 10);
        EXPECT_EQ(screen->getDialog()->getTag(), expectedTag);
        tap(dialogCancel(screen));
        EXPECT_EQ(screen->getDialog(), nullptr);
    }
    // A hero with dearer stats: hero 5 at level 20, stat level 11.
    screen = showUpgrade(5);
    tap(upgradeButton(screen, UpdateLayer::kCostHp));
    EXPECT_EQ(dialogText(screen), "是否花费3元宝和1100铜钱来提升体力？");
}

TEST_F(UpdateLayerTest, LabelsShowTheHeroAndThePlayer)
{
    // Both values are set before the screen is built, because the labels read the player when they
    // are built.
    player()->actionValue = 137;
    player()->playerKill[1] = 42;
    UpdateLayer* screen = showUpgrade(2);
    // The order follows allLabels: level, power, the six stat levels (attack to skill 3), used,
    // dead, kill, ingots, coins, action shown against 200, then the exp bar.
    EXPECT_EQ(allLabels(screen), (std::vector<std::string>{"5", "26", "3", "3", "3", "3", "3", "3", "3", "0", "0", "42",
                                                           "20", "2000", "137/200", "0.000000"}));
}

TEST_F(UpdateLayerTest, ExpBarFillsByTheHerosThreshold)
{
    struct Case {
        int level, exp;
        float percent;
    };
    // The thresholds follow from the cases. At level 3, 15 exp fills 50%, so that level's
    // threshold is 30, and 45 exp overshoots it and caps at 100. At level 99, 25000 exp gives 25%,
    // so that threshold is 100000. Level 100, and the out-of-range levels 0 and 101, show a full
    // bar whatever the exp.
    const Case cases[] = {{1, 0, 0.0f},
                          {3, 15, 50.0f},
                          {99, 25000, 25.0f},
                          {100, 0, 100.0f},
                          {100, 999, 100.0f},
                          {3, 45, 100.0f},
                          // Levels a damaged save may bring have no threshold either.
                          {0, 5, 100.0f},
                          {101, 5, 100.0f}};
    for (const Case& c : cases) {
        player()->playerLevel[0] = c.level;
        player()->playerExp[0] = c.exp;
        UpdateLayer* screen = showUpgrade();
        EXPECT_FLOAT_EQ(screen->getExpBar()->getPercentage(), c.percent) << c.level << " " << c.exp;
    }
}

TEST_F(UpdateLayerTest, AConfirmedUpgradePaysSavesAndRewritesTheLabels)
{
    // Level 5 lets attack rise from 1 to 2. The price of 100 coins takes money from 2000 to 1900,
    // and both new values must reach the save under their keys.
    player()->playerLevel[0] = 5;
    UpdateLayer* screen = showUpgrade();
    tap(upgradeButton(screen, UpdateLayer::kCostAttack));
    tap(dialogOk(screen));
    EXPECT_EQ(player()->playerAttack[0], 2);
    EXPECT_EQ(textOf(screen->getAttackLabel()), "2");
    EXPECT_EQ(textOf(screen->getMoneyLabel()), "1900");
    EXPECT_EQ(floatingMessages(screen), (std::vector<std::string>{"关羽的攻击等级提升了"}));
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("playerattack0", 0), 2);
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("money", 0), 1900);
    EXPECT_EQ(screen->getDialog(), nullptr);
    EXPECT_TRUE(screen->getMainMenu()->isEnabled());
    // Open, OK and the close that OK runs each click.
    EXPECT_EQ(effects().size(), 3u);
}

TEST_F(UpdateLayerTest, ARefusedOperationFloatsItsTextAndLeavesEveryLabelAsItWas)
{
    struct Case {
        int item;
        const char* refusal;
    };
    const Case cases[] = {
        {UpdateLayer::kCostTrain, "武将等级不能超过队伍等级"},
        {UpdateLayer::kCostAttack, "攻击等级不能超过武将等级"},
        {UpdateLayer::kCostSkill3, "技能3等级不能超过武将等级"},
        {kCoinIcon, "兑换铜钱所需的元宝不够"},
        {kActionTwin, "购买行动值所需的元宝不够"},
    };
    // One ingot is short of the two that the exchange and the purchase cost. With the default
    // hero, the three upgrade cases are refused on level grounds.
    player()->diamond = 1;
    for (const Case& c : cases) {
        UpdateLayer* screen = showUpgrade();
        // The labels are snapshotted after the build, so a refused OK must leave every label text,
        // the exp bar included, exactly as it was.
        const std::vector<std::string> before = allLabels(screen);
        tap(mainItem(screen, c.item));
        tap(dialogOk(screen));
        EXPECT_EQ(allLabels(screen), before) << c.refusal;
        EXPECT_EQ(floatingMessages(screen), (std::vector<std::string>{c.refusal}));
        EXPECT_EQ(screen->getDialog(), nullptr);
        EXPECT_TRUE(screen->getMainMenu()->isEnabled());
    }
}

TEST_F(UpdateLayerTest, WhileTheDialogIsOpenOnlyItsButtonsAnswer)
{
    player()->playerLevel[0] = 5;
    UpdateLayer* screen = showUpgrade();
    tap(upgradeButton(screen, UpdateLayer::kCostDefence));
    const CCNode* dialog = screen->getDialog();
    const size_t clicks = effects().size();
    // The list includes back and two store items. While the dialog is open, none of them may play
    // a click, open the store or change scene, and the same dialog must stay.
    for (int item : std::initializer_list<int>{kBack, 2, 8, kIngotIcon, kCoinTwin, kActionIcon}) {
        tap(mainItem(screen, item));
        EXPECT_EQ(screen->getDialog(), dialog) << item;
        EXPECT_EQ(screen->getDialog()->getTag(), UpdateLayer::kCostDefence);
    }
    EXPECT_FALSE(screen->isStoreOpen());
    EXPECT_EQ(effects().size(), clicks);
    EXPECT_EQ(runningScene(), screen->getParent());

    const std::vector<std::string> before = allLabels(screen);
    // Cancel must not run the operation: defence stays at 1 and no message floats.
    tap(dialogCancel(screen));
    EXPECT_EQ(screen->getDialog(), nullptr);
    EXPECT_EQ(allLabels(screen), before);
    EXPECT_EQ(player()->playerDefence[0], 1);
    EXPECT_TRUE(floatingMessages(screen).empty());
}

TEST_F(UpdateLayerTest, OkAndCancelInOneTouchEventRunTheOperationOnce)
{
    // Level 9 lets this attack upgrade succeed. With OK and cancel in one touch event, it must run
    // exactly once and float exactly one message.
    player()->playerLevel[0] = 9;
    UpdateLayer* screen = showUpgrade();
    tap(upgradeButton(screen, UpdateLayer::kCostAttack));
    tapTogether(dialogOk(screen), dialogCancel(screen));
    EXPECT_EQ(player()->playerAttack[0], 2);
    EXPECT_EQ(floatingMessages(screen).size(), 1u);
    EXPECT_EQ(screen->getDialog(), nullptr);

    // Two upgrade buttons together open one dialog, for the first.
    tapTogether(upgradeButton(screen, UpdateLayer::kCostHp), upgradeButton(screen, UpdateLayer::kCostSkill1));
    ASSERT_NE(screen->getDialog(), nullptr);
    EXPECT_EQ(screen->getDialog()->getTag(), UpdateLayer::kCostHp);
    int dialogs = 0;
    for (unsigned int i = 0; i < screen->getChildrenCount(); ++i)
        dialogs += static_cast<CCNode*>(screen->getChildren()->objectAtIndex(i))->getZOrder() == UpdateLayer::kZDialog;
    EXPECT_EQ(dialogs, 1);
}

TEST_F(UpdateLayerTest, WithoutRate2TheStorePanelShowsOnlyItsBackgroundAndClose)
{
    // The empty string leaves rate2 unset. None of these values creates the rate menu, unlike the
    // "1" used elsewhere, but the panel still opens and closes.
    for (const char* rate2 : {"", "0", "11", "yes"}) {
        SCOPED_TRACE(rate2);
        if (*rate2)
            setOnlineRate2(rate2);
        UpdateLayer* screen = showUpgrade();
        EXPECT_EQ(screen->getChildByTag(UpdateLayer::kTagRateMenu), nullptr);
        tap(mainItem(screen, kIngotTwin));
        EXPECT_TRUE(screen->isStoreOpen());
        EXPECT_TRUE(screen->getChildByTag(UpdateLayer::kTagStoreBackground)->isVisible());
        EXPECT_TRUE(screen->getChildByTag(UpdateLayer::kTagStoreMenu)->isVisible());
        tap(storeClose(screen));
        EXPECT_FALSE(screen->isStoreOpen());
        EXPECT_FALSE(screen->getChildByTag(UpdateLayer::kTagStoreBackground)->isVisible());
        EXPECT_EQ(effects().back(), "click1.mp3");
    }
}

TEST_F(UpdateLayerTest, RateButtonShowsWithThePanelAndPaysOnce)
{
    setOnlineRate2("1");
    UpdateLayer* screen = showUpgrade();
    CCNode* rateMenu = screen->getChildByTag(UpdateLayer::kTagRateMenu);
    ASSERT_NE(rateMenu, nullptr);
    // The rate menu is built hidden and follows the panel's visibility.
    EXPECT_FALSE(rateMenu->isVisible());
    tap(mainItem(screen, kIngotIcon));
    EXPECT_TRUE(rateMenu->isVisible());
    tap(storeClose(screen));
    EXPECT_FALSE(rateMenu->isVisible());
    tap(mainItem(screen, kIngotIcon));

    // Rating removes the rate menu, sets the rated flag, adds 10 ingots (20 to 30) and opens the
    // store page, while the panel stays open.
    tap(rateButton(screen));
    EXPECT_EQ(screen->getChildByTag(UpdateLayer::kTagRateMenu), nullptr);
    EXPECT_TRUE(GameSave::isRated());
    EXPECT_EQ(player()->diamond, 30);
    EXPECT_EQ(CCEGLView::sharedOpenGLView()->getLastOpenedURL(), storePageAddress());
    EXPECT_TRUE(screen->isStoreOpen());
    EXPECT_EQ(textOf(screen->getDiamondLabel()), "20");
    // The ingot label lags the player value until the tick has run a second frame.
    stepFrames(2); // the tick's first frame only starts its clock
    EXPECT_EQ(textOf(screen->getDiamondLabel()), "30");
    // Saved with the flag: a game closed now keeps the ingots the button paid.
    CCUserDefault::purgeSharedUserDefault();
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("diamond", 0), 30);
    EXPECT_TRUE(GameSave::isRated());

    tap(storeClose(screen));
    // Once the player has rated, a later build for any hero leaves the rate menu out.
    screen = showUpgrade(3);
    EXPECT_EQ(screen->getChildByTag(UpdateLayer::kTagRateMenu), nullptr);
}

TEST_F(UpdateLayerTest, WhileTheStoreIsOpenTheMainButtonsAreSilent)
{
    setOnlineRate2("1");
    UpdateLayer* screen = showUpgrade();
    tap(mainItem(screen, kIngotIcon));
    const size_t clicks = effects().size();
    // (The ingot icon's twin lies under the panel's close button, which takes that tap.)
    for (int item : std::initializer_list<int>{kBack, 1, 5, kIngotIcon, kCoinIcon, kCoinTwin, kActionTwin}) {
        tap(mainItem(screen, item));
        EXPECT_EQ(screen->getDialog(), nullptr) << item;
    }
    EXPECT_EQ(effects().size(), clicks);
    EXPECT_TRUE(screen->isStoreOpen());
    // A frame is stepped so that a scene change the back button might have scheduled would show.
    stepFrames(1);
    EXPECT_EQ(runningScene(), screen->getParent());

    // Back and close in one touch event, back first: back is still refused, close closes.
    tapTogether(mainItem(screen, kBack), storeClose(screen));
    EXPECT_FALSE(screen->isStoreOpen());
    // A child count above zero shows that back did not tear the layer down, since a working back
    // empties it at once.
    EXPECT_GT(screen->getChildrenCount(), 0u);
    stepFrames(1);
    EXPECT_EQ(runningScene(), screen->getParent());

    // Rate and close together: the reward once and the panel closed.
    tap(mainItem(screen, kIngotIcon));
    // Rate and close in one touch event must pay the reward once and still close the panel.
    tapTogether(rateButton(screen), storeClose(screen));
    EXPECT_EQ(player()->diamond, 30);
    EXPECT_FALSE(screen->isStoreOpen());
    EXPECT_EQ(screen->getChildByTag(UpdateLayer::kTagRateMenu), nullptr);
}

TEST_F(UpdateLayerTest, BackLeadsToTheRosterAndRefreshTwiceShowsOneOfEverything)
{
    setOnlineRate2("1");
    UpdateLayer* screen = showUpgrade();
    const unsigned int built = screen->getChildrenCount();
    const unsigned int items = screen->getMainMenu()->getChildrenCount();
    // Fifteen items: back, eight upgrade buttons and six currency items.
    EXPECT_EQ(items, 15u);
    tap(upgradeButton(screen, UpdateLayer::kCostAttack));
    // Rebuilding while a dialog is open must drop the dialog, re-enable the menu and keep the same
    // child count.
    SceneManager::getInstance()->getUpdateScene(1);
    EXPECT_EQ(screen->getChildrenCount(), built);
    EXPECT_EQ(screen->getDialog(), nullptr);
    EXPECT_TRUE(screen->getMainMenu()->isEnabled());

    // Back empties the layer at once. The roster scene runs only after the next frame.
    tap(mainItem(screen, kBack));
    EXPECT_EQ(screen->getChildrenCount(), 0u);
    stepFrames(1);
    EXPECT_NE(dynamic_cast<RankLayer*>(static_cast<CCNode*>(runningScene()->getChildren()->objectAtIndex(0))), nullptr);
    // Reopening with hero 4 reuses the same layer and must rebuild to the same counts.
    screen = showUpgrade(4);
    EXPECT_EQ(screen->getChildrenCount(), built);
    EXPECT_EQ(screen->getMainMenu()->getChildrenCount(), items);
    EXPECT_EQ(screen->getHero(), 4);
}

TEST_F(UpdateLayerTest, TheLongestDialogTextFitsItsPanel)
{
    // The dearest prices a stat, the exchange and the purchase reach.
    for (int i = 0; i < 5; ++i) {
        // Level 100 and stat levels of 99 on every hero, with 50 exchanges and purchases already
        // made, give the dearest prices. That makes these the longest numbers the dialog text can
        // hold.
        player()->playerLevel[i] = 100;
        player()->playerAttack[i] = player()->playerSkill3[i] = 99;
    }
    player()->exchangeTime = player()->buyActionTime = 50;
    for (const Device& d : {kPhone, kTablet}) {
        useDevice(d);
        UpdateLayer* screen = showUpgrade(5);
        for (int item : std::initializer_list<int>{UpdateLayer::kCostTrain, UpdateLayer::kCostAttack,
                                                   UpdateLayer::kCostSkill3, kCoinIcon, kActionIcon}) {
            tap(mainItem(screen, item));
            auto* label = static_cast<CCLabelTTF*>(screen->getDialog()->getChildren()->objectAtIndex(2));
            // The label must be narrower than the dialog panel on both the phone and the tablet
            // layouts.
            EXPECT_LT(label->getContentSize().width, screen->getDialog()->getContentSize().width)
                << d.name << " " << label->getString();
            tap(dialogCancel(screen));
        }
    }
}

TEST_F(UpdateLayerTest, AHeroIdOutsideTheFiveShowsTheFirstHero)
{
    // Ids below 1 or above 5 fall back to hero 1, showing its level, and log "no hero".
    for (int id : {0, 6, -1}) {
        UpdateLayer* screen = showUpgrade(id);
        EXPECT_EQ(screen->getHero(), 1);
        EXPECT_EQ(textOf(screen->getLevelLabel()), "1");
        EXPECT_TRUE(logged("no hero"));
    }
}
