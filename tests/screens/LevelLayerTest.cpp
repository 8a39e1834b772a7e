/*
 * Tests of the level selection screen: where its seven level buttons and back button stand on each
 * device, which levels are enabled from saved progress and team level, where a tap leads, and that
 * taps after leaving are ignored. They also check that these selection screens reload the jewel
 * counter on every build and that showing the screen again adds no duplicate children. The helpers
 * find buttons by child index, so they depend on the layer's order: seven level menus, then the
 * back menu.
 */
#include "SelectionScreensFixture.h"

#include <functional>

using namespace cocos2d;

namespace {

class LevelLayerTest : public SelectionScreensFixture {
protected:
    LevelLayer* showLevels() { return show<LevelLayer>(SceneManager::getInstance()->getLevelScene()); }

    // The level button of level 1..7: alone in the level's menu, the first seven children.
    static CCMenuItem* levelButton(LevelLayer* layer, int level)
    {
        // Level n's menu is child n - 1; level 3 is child 2, and its only child is the button.
        CCNode* menu = static_cast<CCNode*>(layer->getChildren()->objectAtIndex(level - 1));
        return static_cast<CCMenuItem*>(menu->getChildren()->objectAtIndex(0));
    }
    // Index 7 is the eighth child, the one after the seven level menus.
    static CCNode* backMenu(LevelLayer* layer) { return static_cast<CCNode*>(layer->getChildren()->objectAtIndex(7)); }
    static CCMenuItem* backButton(LevelLayer* layer)
    {
        return static_cast<CCMenuItem*>(backMenu(layer)->getChildren()->objectAtIndex(0));
    }
};

TEST_F(LevelLayerTest, ButtonsStandInTwoRowsOnEveryScreen)
{
    struct Case {
        Device device;
        CCPoint levels[7];
        CCPoint back;
    };
    // Top row of four, bottom row of three; on the phone the top row steps 120 points at y 213 and
    // the bottom row 160 points at y 106.
    const Case cases[] = {
        {kPhone,
         {ccp(60, 213), ccp(180, 213), ccp(300, 213), ccp(420, 213), ccp(80, 106), ccp(240, 106), ccp(400, 106)},
         ccp(430, 20)},
        {kWidePhone,
         {ccp(71, 213), ccp(213, 213), ccp(355, 213), ccp(497, 213), ccp(94, 106), ccp(284, 106), ccp(473, 106)},
         ccp(518, 20)},
        {kTablet,
         {ccp(128, 512), ccp(384, 512), ccp(640, 512), ccp(896, 512), ccp(170, 256), ccp(512, 256), ccp(853, 256)},
         ccp(924, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device.name);
        useDevice(c.device);
        LevelLayer* layer = showLevels();
        // Checked first, since the index helpers rely on exactly these eight children.
        ASSERT_EQ(8u, layer->getChildrenCount());
        for (int level = 1; level <= 7; ++level) {
            EXPECT_TRUE(levelButton(layer, level)->getPosition().equals(c.levels[level - 1])) << "level " << level;
            // Tags are zero-based: level 3 carries tag 2.
            EXPECT_EQ(level - 1, levelButton(layer, level)->getTag());
            // With each menu at the origin, the button's position is its place on the layer.
            EXPECT_TRUE(levelButton(layer, level)->getParent()->getPosition().equals(CCPointZero));
        }
        EXPECT_TRUE(backMenu(layer)->getPosition().equals(c.back));
    }
}

// Both conditions count: level 2, though open, stays disabled at team level 4 and is enabled at 5;
// level 7 needs team level 30; at team level 30 with three open, only three are enabled.
TEST_F(LevelLayerTest, LevelsOpenByProgressAndTeamLevel)
{
    struct Case {
        const char* what;
        int teamLevel;
        int openUpTo; // levels 1..openUpTo are marked open in the saved progress
        bool enabled[7];
    };
    // Saved progress only grows, so the cases open more as they go.
    const Case cases[] = {
        {"new game", 1, 1, {true, false, false, false, false, false, false}},
        {"level 2 open at team level 4", 4, 2, {true, false, false, false, false, false, false}},
        {"level 2 open at team level 5", 5, 2, {true, true, false, false, false, false, false}},
        {"team level 30 with three open", 30, 3, {true, true, true, false, false, false, false}},
        {"all open at team level 29", 29, 7, {true, true, true, true, true, true, false}},
        {"all open at team level 30", 30, 7, {true, true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Levels opened by earlier cases stay open, so each case only adds to the saved progress.
        for (int level = 1; level <= c.openUpTo; ++level)
            GameSave::openLevel(level);
        player()->level = c.teamLevel;
        LevelLayer* layer = showLevels();
        for (int level = 1; level <= 7; ++level)
            EXPECT_EQ(c.enabled[level - 1], levelButton(layer, level)->isEnabled()) << "level " << level;
    }
}

TEST_F(LevelLayerTest, LevelButtonLeadsToThatLevelsSubLevels)
{
    GameSave::openLevel(1);
    GameSave::openLevel(3);
    GameSave::openSubLevel(3, 1);
    player()->level = 10;
    LevelLayer* layer = showLevels();
    tap(levelButton(layer, 3));

    // The tap marks the layer busy and empties it at once; the scene changes only after a frame.
    EXPECT_TRUE(layer->isBusy());
    EXPECT_EQ(0u, layer->getChildrenCount());
    EXPECT_EQ(1, effectsPlayed("click.mp3"));
    stepFrames(1);
    ASSERT_EQ(SceneManager::getInstance()->getSubLevelScene(3), runningScene());
    auto* subLevels = static_cast<SubLevelLayer*>(runningScene()->getChildren()->objectAtIndex(0));
    EXPECT_EQ(3, subLevels->getLevel());
}

TEST_F(LevelLayerTest, TwoLevelButtonsTappedInOneTouchEventLeadOnlyOnce)
{
    GameSave::openLevel(1);
    GameSave::openLevel(2);
    player()->level = 5;
    LevelLayer* layer = showLevels();
    CCMenuItem* one = levelButton(layer, 1);
    CCMenuItem* two = levelButton(layer, 2);
    // Held because the first finger's tap empties the layer, which would otherwise free the items
    // the second touch still refers to.
    one->retain();
    two->retain();
    tapTogether(one, two);
    one->release();
    two->release();

    // The first finger's level leads; the second finger's tap finds the screen leaving.
    EXPECT_EQ(1, effectsPlayed("click.mp3"));
    stepFrames(1);
    auto* subLevels = static_cast<SubLevelLayer*>(runningScene()->getChildren()->objectAtIndex(0));
    EXPECT_EQ(subLevels->getParent(), runningScene());
    EXPECT_EQ(1, subLevels->getLevel());
}

TEST_F(LevelLayerTest, BackLeadsToTheHubAndLaterTapsAreIgnored)
{
    LevelLayer* layer = showLevels();
    CCMenuItem* back = backButton(layer);
    CCMenuItem* level1 = levelButton(layer, 1);
    // Held for the same reason: the back tap empties the layer before the callbacks below are
    // called by hand.
    back->retain();
    level1->retain();
    tap(back);
    EXPECT_TRUE(layer->isBusy());
    // A tap still on its way (its item was already handed out) finds the screen leaving.
    layer->menuLevelCallback(level1);
    layer->menuBackCallback(back);
    // Neither late callback played a click.
    EXPECT_EQ(1, effectsPlayed("click.mp3"));
    back->release();
    level1->release();
    stepFrames(1);
    EXPECT_EQ(SceneManager::getInstance()->getStartScene(), runningScene());
}

// The jewel counter lives with the platform; each build of these screens reloads it from there.
TEST_F(LevelLayerTest, SelectionScreensAndHeroChoiceReloadTheJewelCounterOnEveryBuild)
{
    int reloads = 0;
    // The reloader stands in for the platform's, counting how often a build asks for the counter.
    PlatformServices::setJewelNumberReloader([&reloads] { ++reloads; });
    const struct {
        const char* screen;
        std::function<void()> build;
    } cases[] = {
        {"level selection", [] { SceneManager::getInstance()->getLevelScene(); }},
        {"sub-level selection", [] { SceneManager::getInstance()->getSubLevelScene(1); }},
        {"hero choice", [] { SceneManager::getInstance()->getRoleScene(1, 1, false, 0); }},
    };
    for (const auto& c : cases) {
        reloads = 0;
        c.build();
        EXPECT_EQ(reloads, 1) << c.screen;
        // A second build reloads again, so nothing is cached between builds.
        c.build();
        EXPECT_EQ(reloads, 2) << c.screen;
    }
}

TEST_F(LevelLayerTest, ShowingAgainBuildsOneOfEverything)
{
    LevelLayer* layer = showLevels();
    EXPECT_EQ(8u, layer->getChildrenCount());
    // Handed out twice without being left in between (two ways in during one frame).
    SceneManager::getInstance()->getLevelScene();
    EXPECT_EQ(8u, layer->getChildrenCount());

    tap(backButton(layer));
    stepFrames(1);
    // After leaving and coming back, the layer is rebuilt with eight children and is no longer
    // busy.
    SceneManager::getInstance()->getLevelScene();
    EXPECT_EQ(8u, layer->getChildrenCount());
    EXPECT_FALSE(layer->isBusy());
}

} // namespace
