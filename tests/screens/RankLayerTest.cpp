/*
 * Tests the roster screen that the scene manager hands out as rank scene 2. It checks button and
 * digit positions on each device, which hero upgrade buttons team level enables, where taps lead,
 * and the numbers shown for each hero's counters and records. The helpers reach into the layer by
 * child index and by tag. They depend on the menu being the layer's third child, the back item
 * being the menu's first child, and each hero item being tagged with its hero number. Each test
 * shows the roster through the fixture, then taps or steps frames and inspects the running scene
 * and the effects played.
 */
#include "HubScreensFixture.h"

#include "SpriteNumber.h"

using namespace cocos2d;

namespace {

class RankLayerTest : public HubScreensFixture {
protected:
    RankLayer* showRoster() { return show<RankLayer>(SceneManager::getInstance()->getRankScene(2)); }

    // Every helper below goes through this index, so a change to the order in which the roster
    // adds its children breaks them all.
    static CCMenu* menuOf(RankLayer* roster) { return static_cast<CCMenu*>(roster->getChildren()->objectAtIndex(2)); }
    static CCMenuItem* heroButton(RankLayer* roster, int hero)
    {
        return static_cast<CCMenuItem*>(menuOf(roster)->getChildByTag(hero));
    }
    static CCMenuItem* backButton(RankLayer* roster)
    {
        return static_cast<CCMenuItem*>(menuOf(roster)->getChildren()->objectAtIndex(0));
    }
    // The units digit of a display: where it stands and whether it shows.
    static CCSprite* unitsDigit(const SpriteNumber& number)
    {
        // Slot 0 of digits is the units place, so its position anchors the layout checks and its
        // texture gives the last digit shown.
        return static_cast<CCSprite*>(number.digits->objectAtIndex(0));
    }
    static int visibleDigits(const SpriteNumber& number)
    {
        int shown = 0;
        // The loop covers all kMaxDigits slots and adds each bool as 0 or 1, so a value of 0
        // counts 1 and 1234567 counts 7.
        for (int j = 0; j < SpriteNumber::kMaxDigits; ++j)
            shown += static_cast<CCNode*>(number.digits->objectAtIndex(j))->isVisible();
        return shown;
    }
    // The digit shown by a sprite of the small strip (17 pixels per cell).
    static int digitOf(CCSprite* sprite) { return static_cast<int>(sprite->getTextureRect().origin.x / 17.0f + 0.5f); }
};

} // namespace

TEST_F(RankLayerTest, NumbersAndButtonsStandWhereTheLayoutPutsThem)
{
    struct Case {
        Device device;
        CCPoint back, firstBattles, firstRecord, fifthKills, fifthButton;
    };
    // The wide-phone points are the phone points moved right by 44, and the back button moves by
    // 88, so the back button keeps to the right edge as the screen widens.
    const Case cases[] = {
        {kPhone, ccp(430, 20), ccp(76, 183), ccp(71, 111), ccp(432, 147), ccp(416, 42)},
        {kWidePhone, ccp(518, 20), ccp(120, 183), ccp(115, 111), ccp(476, 147), ccp(460, 42)},
        {kTablet, ccp(924, 40), ccp(184, 430), ccp(174, 286), ccp(896, 358), ccp(864, 148)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device.name);
        useDevice(c.device);
        RankLayer* roster = showRoster();
        EXPECT_TRUE(backButton(roster)->getPosition().equals(c.back));
        EXPECT_TRUE(heroButton(roster, 5)->getPosition().equals(c.fifthButton));
        // heroNumber takes a zero-based hero and a row, while buttons are tagged from 1, so hero
        // 5's button pairs with heroNumber(4, ...).
        EXPECT_TRUE(unitsDigit(roster->heroNumber(0, 0))->getPosition().equals(c.firstBattles));
        EXPECT_TRUE(unitsDigit(roster->heroNumber(0, 3))->getPosition().equals(c.firstRecord));
        EXPECT_TRUE(unitsDigit(roster->heroNumber(4, 2))->getPosition().equals(c.fifthKills));
    }
}

TEST_F(RankLayerTest, UpgradeButtonsOpenAtEachHerosUnlockLevel)
{
    struct Case {
        int teamLevel;
        int open;
    };
    // Levels 5, 10, 15 and 20 each open one more hero, 4, 9 and 19 sit just below a step, and 1
    // and 100 check both ends.
    const Case cases[] = {{1, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 3}, {15, 4}, {19, 4}, {20, 5}, {100, 5}};
    for (const Case& c : cases) {
        player()->level = c.teamLevel;
        RankLayer* roster = showRoster();
        for (int hero = 1; hero <= 5; ++hero) {
            CCMenuItemSprite* button = static_cast<CCMenuItemSprite*>(heroButton(roster, hero));
            EXPECT_EQ(button->isEnabled(), hero <= c.open) << "level " << c.teamLevel << " hero " << hero;
            // A locked button shows its grey image.
            EXPECT_EQ(button->getDisabledImage()->isVisible(), hero > c.open);
        }
    }
}

TEST_F(RankLayerTest, ALockedHeroIgnoresTapsAnOpenOneLeadsToItsUpgradeScreen)
{
    // At level 4 hero 2 is still locked, so the tap must play nothing and leave the roster's scene
    // running.
    player()->level = 4;
    RankLayer* roster = showRoster();
    tap(heroButton(roster, 2));
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(runningScene(), roster->getParent());

    // At level 5 the same tap plays the click and empties the roster at once, and the upgrade
    // screen for hero 2 runs only after the next frame.
    player()->level = 5;
    roster = showRoster();
    tap(heroButton(roster, 2));
    EXPECT_EQ(effects(), (std::vector<std::string>{"click.mp3"}));
    EXPECT_EQ(roster->getChildrenCount(), 0u);
    stepFrames(1);
    auto* update = dynamic_cast<UpdateLayer*>(static_cast<CCNode*>(runningScene()->getChildren()->objectAtIndex(0)));
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->getHero(), 2);
}

TEST_F(RankLayerTest, ANewGameShowsThirtyZeros)
{
    RankLayer* roster = showRoster();
    // The 30 displays are 5 heroes by 6 rows, and each shows a single 0 sprite added straight to
    // the roster rather than to a sub-node.
    for (int hero = 0; hero < 5; ++hero) {
        for (int row = 0; row < 6; ++row) {
            const SpriteNumber& number = roster->heroNumber(hero, row);
            ASSERT_NE(number.digits, nullptr);
            EXPECT_EQ(visibleDigits(number), 1);
            EXPECT_EQ(digitOf(unitsDigit(number)), 0);
            EXPECT_EQ(unitsDigit(number)->getParent(), roster);
        }
    }
}

TEST_F(RankLayerTest, CountersAndRecordsShowTheirValues)
{
    // These values feed battles for hero 1 (row 0), kills for hero 5 (row 2) and deaths for hero 3
    // (row 1), and the saved key feeds hero 2's row 4.
    player()->playerUsed[0] = 12;
    player()->playerKill[4] = 1234567;
    player()->playerDead[2] = 3;
    CCUserDefault::sharedUserDefault()->setIntegerForKey("top10_2", 45);
    RankLayer* roster = showRoster();

    // 12 centred on the battles position: the units digit half an advance right of it.
    const SpriteNumber& battles = roster->heroNumber(0, 0);
    EXPECT_EQ(visibleDigits(battles), 2);
    // The 4.5 is half of a 9-point advance. With a single 0, as in the layout test, the units
    // digit stands exactly on 76.
    EXPECT_FLOAT_EQ(unitsDigit(battles)->getPositionX(), 76 + 4.5f);
    EXPECT_EQ(digitOf(unitsDigit(battles)), 2);
    EXPECT_EQ(visibleDigits(roster->heroNumber(4, 2)), 7);
    EXPECT_EQ(digitOf(unitsDigit(roster->heroNumber(2, 1))), 3);
    // Hero 2's second record row reads "top10_2".
    const SpriteNumber& record = roster->heroNumber(1, 4);
    EXPECT_EQ(visibleDigits(record), 2);
    EXPECT_EQ(digitOf(unitsDigit(record)), 5);
}

TEST_F(RankLayerTest, ComingBackAnyNumberOfTimesShowsOneRoster)
{
    player()->level = 20;
    RankLayer* roster = showRoster();
    const unsigned int built = roster->getChildrenCount();
    // There are 3 fixed children plus 7 digit sprites for each of the 30 displays. Any extra from
    // a second build would show up in this count.
    EXPECT_EQ(built, 3u + 30u * 7u);
    for (int round = 0; round < 3; ++round) {
        tap(heroButton(roster, 1 + round));
        stepFrames(1);
        auto* update = static_cast<UpdateLayer*>(runningScene()->getChildren()->objectAtIndex(0));
        // The upgrade screen's main menu holds its return item first. Tapping it brings back the
        // roster scene after one frame.
        tap(static_cast<CCNode*>(update->getMainMenu()->getChildren()->objectAtIndex(0)));
        stepFrames(1);
        ASSERT_EQ(runningScene(), roster->getParent());
        EXPECT_EQ(roster->getChildrenCount(), built);
        // The menu holds the back item plus five hero items.
        EXPECT_EQ(menuOf(roster)->getChildrenCount(), 6u);
    }
    // Handed out twice without being left.
    SceneManager::getInstance()->getRankScene(2);
    EXPECT_EQ(roster->getChildrenCount(), built);
}

TEST_F(RankLayerTest, BackLeadsToTheHubAndTwoButtonsInOneTouchEventLeaveOnce)
{
    player()->level = 20;
    RankLayer* roster = showRoster();
    // With the hero item and back in one touch event, only one effect plays and the hero wins: the
    // upgrade screen for hero 3 follows.
    tapTogether(heroButton(roster, 3), backButton(roster));
    EXPECT_EQ(effects().size(), 1u);
    stepFrames(1);
    auto* update = dynamic_cast<UpdateLayer*>(static_cast<CCNode*>(runningScene()->getChildren()->objectAtIndex(0)));
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->getHero(), 3);

    roster = showRoster();
    // Back on its own leads to the hub (StartLayer) after one frame.
    tap(backButton(roster));
    stepFrames(1);
    EXPECT_NE(dynamic_cast<StartLayer*>(static_cast<CCNode*>(runningScene()->getChildren()->objectAtIndex(0))),
              nullptr);
}
