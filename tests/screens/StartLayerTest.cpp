/*
 * Tests the hub screen (StartLayer) that the scene manager builds: where its back, header and four
 * sliding buttons stand on each device and when the slides end, the header's team figures and exp
 * bar, the action-value countdown kept by a per-frame tick, the ad request on each showing, the
 * floating messages of closed modes, and that leaving, coming back or rebuilding leaves exactly
 * one set of children. Most tests show the hub through showHub, step frames so actions and the
 * tick run, then read labels, positions and the player's record. Taps go through the real touch
 * path, so buttons must be at rest and enabled to be hit.
 */
#include "HubScreensFixture.h"

#include "LevelLayer.h"

using namespace cocos2d;

namespace {

class StartLayerTest : public HubScreensFixture {
protected:
    // Each call goes through getStartScene, so the hub is rebuilt the way the game's callers
    // rebuild it; show only swaps scenes when the returned scene is not already running.
    StartLayer* showHub() { return show<StartLayer>(SceneManager::getInstance()->getStartScene()); }

    // The hub's one menu: back, the four sliding buttons, the header button.
    static CCMenu* menuOf(StartLayer* hub) { return static_cast<CCMenu*>(hub->getChildren()->objectAtIndex(1)); }
    // Reads a menu child by position, so the enum below must follow the order in which the hub
    // adds its items.
    static CCMenuItem* item(StartLayer* hub, int index)
    {
        return static_cast<CCMenuItem*>(menuOf(hub)->getChildren()->objectAtIndex(index));
    }
    // kSortie to kPk are consecutive, which lets loops run over exactly the four sliding buttons.
    enum { kBack = 0, kSortie = 1, kRebellion = 2, kRoster = 3, kPk = 4, kHeader = 5 };
};

} // namespace

TEST_F(StartLayerTest, ButtonsHeaderAndSlidesStandWhereTheLayoutPutsThem)
{
    struct Case {
        Device device;
        CCPoint back, header, slideStart, sortie, pk;
    };
    // Phone points are offsets from the design edges: back at W - 50, 20 (430 on 480, 518 on 568),
    // slides start 100 past the right edge (580, 668), sortie at W/2 - 26 and pk at W/2 + 194. The
    // tablet scales the same offsets by sx, so the slide start is 1024 + 100 x 2.1333 = 1237.33,
    // while back and header use a factor of 2 (1024 - 100, 40; header 210 x 2 = 420).
    const Case cases[] = {
        {kPhone, ccp(430, 20), ccp(210, 284), ccp(580, 160), ccp(214, 160), ccp(434, 160)},
        {kWidePhone, ccp(518, 20), ccp(210, 284), ccp(668, 160), ccp(258, 160), ccp(478, 160)},
        // sx = 1024 / 480: the sortie button rests at 512 - 26 sx, about 456.5.
        {kTablet, ccp(924, 40), ccp(420, 696), ccp(1237.3334f, 384), ccp(456.53333f, 384), ccp(925.8667f, 384)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device.name);
        useDevice(c.device);
        StartLayer* hub = show<StartLayer>(SceneManager::getInstance()->getStartScene());
        EXPECT_TRUE(item(hub, kBack)->getPosition().fuzzyEquals(c.back, 0.01f));
        EXPECT_TRUE(item(hub, kHeader)->getPosition().fuzzyEquals(c.header, 0.01f));
        // The header picture lies over its button at the same spot.
        EXPECT_TRUE(
            static_cast<CCNode*>(hub->getChildren()->objectAtIndex(2))->getPosition().fuzzyEquals(c.header, 0.01f));
        for (int i = kSortie; i <= kPk; ++i)
            EXPECT_TRUE(item(hub, i)->getPosition().fuzzyEquals(c.slideStart, 0.01f)) << i;

        // The last button starts 0.6 s after the hub is shown and is in place at 0.9 s.
        stepFrames(33);
        // With frames of 1/60 s, 33 frames is 0.55 s: pk has not yet left its start while sortie
        // already has; 22 more make about 0.92 s, past the 0.9 s end, so both rest in place.
        EXPECT_TRUE(item(hub, kPk)->getPosition().fuzzyEquals(c.slideStart, 0.01f));
        EXPECT_FALSE(item(hub, kSortie)->getPosition().fuzzyEquals(c.slideStart, 0.01f));
        stepFrames(22);
        EXPECT_TRUE(item(hub, kSortie)->getPosition().fuzzyEquals(c.sortie, 0.01f));
        EXPECT_TRUE(item(hub, kPk)->getPosition().fuzzyEquals(c.pk, 0.01f));
    }
}

TEST_F(StartLayerTest, HeaderShowsThePlayersTeam)
{
    player()->level = 20;
    player()->diamond = 37;
    player()->money = 12345;
    player()->exp = 50;
    StartLayer* hub = showHub();
    EXPECT_EQ(textOf(hub->getLevelLabel()), "Lv20");
    EXPECT_EQ(textOf(hub->getPowerLabel()), "148");
    EXPECT_EQ(textOf(hub->getActionLabel()), "200");
    EXPECT_EQ(textOf(hub->getDiamondLabel()), "37");
    EXPECT_EQ(textOf(hub->getMoneyLabel()), "12345");
    // The bar is exp over the next level's threshold: 50 exp reading 25% means a threshold of 200
    // for this record.
    EXPECT_FLOAT_EQ(hub->getExpBar()->getPercentage(), 25.0f);
}

TEST_F(StartLayerTest, TeamExpBarFillsByTheNextLevelsThreshold)
{
    struct Case {
        int level, exp;
        float percent;
    };
    // Level 1's threshold is 10: 5 exp gives 50%, and 15 exp, 150%, is shown clamped to a full
    // bar; level 99 reads a threshold of 100000.
    const Case cases[] = {
        {1, 0, 0.0f},
        {1, 5, 50.0f},
        {1, 15, 100.0f},
        {99, 50000, 50.0f},
        // The last level has no threshold: a full bar, as the upgrade screen shows it.
        {100, 0, 100.0f},
        {100, 123, 100.0f},
    };
    for (const Case& c : cases) {
        player()->level = c.level;
        player()->exp = c.exp;
        StartLayer* hub = showHub();
        EXPECT_FLOAT_EQ(hub->getExpBar()->getPercentage(), c.percent) << c.level << " " << c.exp;
    }
}

TEST_F(StartLayerTest, TeamExpBarAtTheLastLevelIsFullNotAFaultyDivision)
{
    player()->level = 100;
    player()->exp = 0;
    StartLayer* hub = showHub();
    EXPECT_FLOAT_EQ(hub->getExpBar()->getPercentage(), 100.0f);
    // A damaged save with a level past the table reads no threshold either.
    player()->level = 250;
    hub = showHub();
    EXPECT_FLOAT_EQ(hub->getExpBar()->getPercentage(), 100.0f);
}

TEST_F(StartLayerTest, CountdownShowsTheSecondsToTheNextPointEveryFrame)
{
    struct Case {
        int actionValue;
        long secondsSinceLastPoint;
        const char* countdown;
    };
    // A point comes every 120 s, and the countdown shows what is left: 115 s since the last point
    // leaves 0:05, 55 s leaves 65 s, shown as 1:05. At the cap of 200 the label stays at 0:00
    // whatever the elapsed time.
    const Case cases[] = {
        {200, 0, "0:00"},   // at the cap
        {200, 500, "0:00"}, // at the cap, however long
        {100, 115, "0:05"}, {100, 0, "2:00"}, {100, 55, "1:05"}, {100, 110, "0:10"},
    };
    for (const Case& c : cases) {
        StartLayer* hub = showHub();
        stepFrames(1); // a new tick's first frame only starts its clock
        player()->actionValue = c.actionValue;
        // The record is changed only after the first frame, so the next frame's tick is the one
        // that reads it.
        player()->lastTime = PlayerInfo::timeToString(kNow - c.secondsSinceLastPoint);
        stepFrames(1);
        EXPECT_EQ(textOf(hub->getActionTimeLabel()), c.countdown) << c.actionValue << " " << c.secondsSinceLastPoint;
        EXPECT_EQ(textOf(hub->getActionLabel()), std::to_string(c.actionValue));
    }
}

TEST_F(StartLayerTest, APointCreditedByTheTickShowsOnTheNextFrame)
{
    StartLayer* hub = showHub();
    stepFrames(1);
    player()->actionValue = 100;
    // 119 s of a 120 s period leaves 0:01; moving the clock one second completes the period.
    player()->lastTime = PlayerInfo::timeToString(kNow - 119);
    stepFrames(1);
    EXPECT_EQ(textOf(hub->getActionTimeLabel()), "0:01");
    CCTime::setFakeTime(kNow + 1);
    stepFrames(1);
    // The label showed the value before this frame's credit.
    EXPECT_EQ(textOf(hub->getActionLabel()), "100");
    // The credit lands in the record in the same frame in which the label was already written.
    EXPECT_EQ(player()->actionValue, 101);
    EXPECT_EQ(textOf(hub->getActionTimeLabel()), "0:00");
    stepFrames(1);
    EXPECT_EQ(textOf(hub->getActionLabel()), "101");
    EXPECT_EQ(textOf(hub->getActionTimeLabel()), "2:00");
}

TEST_F(StartLayerTest, EveryShowingAsksForTheSecondFullScreenAd)
{
    ADCommon::getInstance()->loadSelfAD();
    const std::string show = "show full-screen ad " + ADCommon::getInstance()->selfBigADId() + " (animated)";
    auto* sdk = static_cast<DesktopAdSdk*>(ADCommon::getInstance()->sdk());
    showHub();
    showHub();
    int shows = 0;
    for (const std::string& request : sdk->requests())
        shows += request == show;
    EXPECT_EQ(shows, 2);
}

TEST_F(StartLayerTest, ClosedModesFloatTheirMessageAndTheHubStays)
{
    StartLayer* hub = showHub();
    // 60 frames let all four slides finish, so the taps hit buttons at their resting positions.
    stepFrames(60);
    tap(item(hub, kRebellion));
    stepFrames(30);
    tap(item(hub, kPk));
    EXPECT_EQ(floatingMessages(hub), (std::vector<std::string>{"暂未开放", "暂未开放"}));
    EXPECT_EQ(effects(), (std::vector<std::string>{"click.mp3", "click.mp3"}));
    EXPECT_EQ(runningScene(), hub->getParent());
    // Each rises from the centre and goes 2 s after its own tap.
    stepFrames(95);
    EXPECT_EQ(floatingMessages(hub).size(), 1u);
    stepFrames(40);
    EXPECT_TRUE(floatingMessages(hub).empty());
}

TEST_F(StartLayerTest, EachWayOutLeadsToItsScreenAndComingBackShowsOneOfEverything)
{
    struct Case {
        int button;
        const char* name;
    };
    const Case cases[] = {{kSortie, "sortie"}, {kRoster, "roster"}, {kHeader, "header"}, {kBack, "back"}};
    StartLayer* hub = showHub();
    const unsigned int built = hub->getChildrenCount();
    const unsigned int headerChildren = static_cast<CCNode*>(hub->getChildren()->objectAtIndex(2))->getChildrenCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stepFrames(60);
        tap(item(hub, c.button));
        // The hub empties itself at the tap, before the scene changes on the next frame, so
        // nothing on it can react again meanwhile.
        EXPECT_EQ(hub->getChildrenCount(), 0u);
        EXPECT_EQ(hub->getActionLabel(), nullptr);
        stepFrames(1);
        CCScene* target = runningScene();
        EXPECT_NE(target, hub->getParent());
        CCNode* layer = static_cast<CCNode*>(target->getChildren()->objectAtIndex(0));
        switch (c.button) {
        case kSortie: EXPECT_NE(dynamic_cast<LevelLayer*>(layer), nullptr); break;
        case kRoster: EXPECT_NE(dynamic_cast<RankLayer*>(layer), nullptr); break;
        case kHeader:
            ASSERT_NE(dynamic_cast<UpdateLayer*>(layer), nullptr);
            EXPECT_EQ(static_cast<UpdateLayer*>(layer)->getHero(), 1);
            break;
        default: EXPECT_NE(dynamic_cast<TopLayer*>(layer), nullptr); break;
        }
        hub = showHub();
        // Equal counts after each return show that rebuilding clears the earlier build instead of
        // adding a second set.
        EXPECT_EQ(hub->getChildrenCount(), built);
        EXPECT_EQ(static_cast<CCNode*>(hub->getChildren()->objectAtIndex(2))->getChildrenCount(), headerChildren);
        EXPECT_EQ(menuOf(hub)->getChildrenCount(), 6u);
    }
}

TEST_F(StartLayerTest, RefreshTwiceShowsOneOfEverythingAndOneTick)
{
    StartLayer* hub = showHub();
    const unsigned int built = hub->getChildrenCount();
    // Rebuilds the hub without showing it again; the running hub must keep its count rather than
    // gain a second set.
    SceneManager::getInstance()->getStartScene();
    EXPECT_EQ(hub->getChildrenCount(), built);
    EXPECT_EQ(menuOf(hub)->getChildrenCount(), 6u);
    // The tick runs on after the second build.
    player()->actionValue = 100;
    // 240 s is two 120 s periods, so 102 shows the tick still credits after the rebuild.
    player()->lastTime = PlayerInfo::timeToString(kNow - 240);
    stepFrames(2);
    EXPECT_EQ(player()->actionValue, 102);
}

TEST_F(StartLayerTest, TwoButtonsTappedInOneTouchEventLeaveOnce)
{
    StartLayer* hub = showHub();
    stepFrames(60);
    tapTogether(item(hub, kSortie), item(hub, kRoster));
    // One click means that only the first button in the event acted; the sortie leads to the level
    // selection.
    EXPECT_EQ(effects(), (std::vector<std::string>{"click.mp3"}));
    stepFrames(1);
    EXPECT_NE(dynamic_cast<LevelLayer*>(static_cast<CCNode*>(runningScene()->getChildren()->objectAtIndex(0))),
              nullptr);

    hub = showHub();
    stepFrames(60);
    tapTogether(item(hub, kRebellion), item(hub, kBack));
    EXPECT_EQ(floatingMessages(hub).size(), 1u);
    EXPECT_EQ(runningScene(), hub->getParent());
}

TEST_F(StartLayerTest, TickBeforeTheFirstShowingDoesNothing)
{
    StartLayer* hub = StartLayer::create();
    player()->actionValue = 100;
    player()->lastTime = PlayerInfo::timeToString(kNow - 240);
    // The hub was created but never shown, so its tick must leave the record untouched.
    hub->tick(0.0f);
    EXPECT_EQ(player()->actionValue, 100);
}
