/*
 * Tests the sub-level selection screen (SubLevelLayer): its static cost and hero tables, where
 * buttons, digits and icons stand on each device, how save progress and team level lock sub-levels
 * and show sweeps, charging against action value, the rising floating messages, a sweep's rewards
 * and saved values, the hand-off to the hero choice, and guards against taps after leaving or
 * several taps in one touch event. Tests set progress through GameSave and the player's record,
 * show the screen with showSubLevels, tap through the real touch path and step frames so scene
 * changes and actions happen. Helpers find items by the order in which the layer adds its menus.
 */
#include "SelectionScreensFixture.h"

using namespace cocos2d;

namespace {

class SubLevelLayerTest : public SelectionScreensFixture {
protected:
    // Always goes through getSubLevelScene, so each call rebuilds the layer for the given level as
    // the game would.
    SubLevelLayer* showSubLevels(int level)
    {
        return show<SubLevelLayer>(SceneManager::getInstance()->getSubLevelScene(level));
    }

    // The layer's menus in the order they were added: ten sub-level menus, then the back menu.
    static std::vector<CCMenu*> menusOf(CCNode* layer)
    {
        // Collects menus in child order, the only thing that tells a sub-level menu from the back
        // menu.
        std::vector<CCMenu*> menus;
        for (CCObject* object : *layer->getChildren())
            if (auto* menu = dynamic_cast<CCMenu*>(object))
                menus.push_back(menu);
        return menus;
    }
    static CCMenuItem* itemOf(CCMenu* menu, int index)
    {
        return static_cast<CCMenuItem*>(menu->getChildren()->objectAtIndex(index));
    }
    // s counts from 1; item 0 of a sub-level menu starts it and item 1 sweeps it. at() throws when
    // fewer than eleven menus were built, so a missing menu fails the test instead of reading past
    // the vector.
    static CCMenuItem* subLevelButton(CCNode* layer, int s) { return itemOf(menusOf(layer).at(s - 1), 0); }
    static CCMenuItem* sweepButton(CCNode* layer, int s) { return itemOf(menusOf(layer).at(s - 1), 1); }
    static CCMenuItem* backButton(CCNode* layer) { return itemOf(menusOf(layer).at(10), 0); }

    static std::vector<CCSprite*> spritesOf(CCNode* layer, const char* file)
    {
        // The texture cache hands back the texture already loaded for a file, so pointer equality
        // picks out sprites showing that image.
        CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(file);
        std::vector<CCSprite*> found;
        for (CCObject* object : *layer->getChildren()) {
            auto* sprite = dynamic_cast<CCSprite*>(object);
            if (sprite && sprite->getTexture() == texture)
                found.push_back(sprite);
        }
        return found;
    }

    // Only opens and passes, never closes, so calling it again in one test extends the progress
    // already saved.
    void openAndPass(int level, int upTo, int passedUpTo)
    {
        GameSave::openLevel(level);
        for (int s = 1; s <= upTo; ++s)
            GameSave::openSubLevel(level, s);
        for (int s = 1; s <= passedUpTo; ++s)
            GameSave::passSubLevel(level, s);
    }
};

TEST_F(SubLevelLayerTest, CostTableAndHeroRulesFollowLevelAndSubLevel)
{
    struct Case {
        int level, subLevel, cost;
        bool twoHeroes;
        int preset;
    };
    const Case cases[] = {
        {1, 1, 10, false, 0}, {1, 4, 10, false, 0}, {1, 5, 10, false, 0}, {1, 6, 11, false, 0},
        {2, 1, 12, false, 2}, {2, 3, 12, true, 2},  {2, 6, 13, true, 2},  {3, 4, 14, false, 0},
        {5, 10, 19, true, 5}, {6, 9, 21, true, 0},  {7, 3, 22, true, 0},  {7, 10, 23, true, 0},
    };
    // Each case pins single table entries: level 1 costs 10 up to sub-level 5 and 11 at 6, and 2-3
    // is a two-hero stage that presets hero 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << "-" << c.subLevel);
        EXPECT_EQ(c.cost, SubLevelLayer::cost(c.level, c.subLevel));
        EXPECT_EQ(c.twoHeroes, SubLevelLayer::isTwoHeroStage(c.level, c.subLevel));
        EXPECT_EQ(c.preset, SubLevelLayer::presetHero(c.level, c.subLevel));
    }
    // Outside the tables: no partner and no preset, never a read past the arrays.
    EXPECT_FALSE(SubLevelLayer::isTwoHeroStage(8, 1));
    EXPECT_EQ(0, SubLevelLayer::presetHero(0, 3));
    EXPECT_EQ(0, SubLevelLayer::presetHero(2, 11));
}

TEST_F(SubLevelLayerTest, PhoneLayoutStandsWhereTheDesignPutsIt)
{
    openAndPass(1, 10, 10);
    player()->level = 5;
    SubLevelLayer* layer = showSubLevels(1);
    // On the phone the columns are 240 - 200 + 100 k and the rows 160 + 73 = 233 and 160 - 130 +
    // 73 = 103; the sweep stands 73 - 17 = 56 points lower.
    const float xs[] = {40, 140, 240, 340, 440};
    for (int s = 1; s <= 10; ++s) {
        const CCPoint button = subLevelButton(layer, s)->getPosition();
        EXPECT_TRUE(button.equals(ccp(xs[(s - 1) % 5], s <= 5 ? 233 : 103))) << s;
        EXPECT_TRUE(sweepButton(layer, s)->getPosition().equals(button - ccp(0, 56))) << s;
    }
}

TEST_F(SubLevelLayerTest, LayoutOnEveryScreen)
{
    struct Case {
        Device device;
        float sx, sy, pad;
    };
    // The tablet scales x by 1024 / 480 and y by 768 / 320 = 2.4, so sub-level 1 stands at x = 512
    // - 426.67 = 85.33 and y = 384 + 73 x 2.4 = 559.2; the back menu uses a plain factor of 2
    // instead.
    const Case cases[] = {
        {kPhone, 1, 1, 1},
        {kWidePhone, 1, 1, 1},
        {kTablet, 1024.0f / 480, 768.0f / 320, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device.name);
        useDevice(c.device);
        openAndPass(1, 10, 10);
        player()->level = 5;
        SubLevelLayer* layer = showSubLevels(1);
        const int W = c.device.designW, H = c.device.designH;
        const std::vector<CCSprite*> icons = spritesOf(layer, "actionIcon.png");
        ASSERT_EQ(10u, icons.size());
        for (int s = 1; s <= 10; ++s) {
            SCOPED_TRACE(s);
            const float x = W / 2 - 200 * c.sx + 100 * ((s - 1) % 5) * c.sx;
            const float b = H / 2 - 130 * ((s - 1) / 5) * c.sy;
            EXPECT_TRUE(subLevelButton(layer, s)->getPosition().fuzzyEquals(ccp(x, b + 73 * c.sy), 0.01f));
            EXPECT_TRUE(sweepButton(layer, s)->getPosition().fuzzyEquals(ccp(x, b + 17 * c.sy), 0.01f));
            EXPECT_EQ(s, subLevelButton(layer, s)->getTag());
            EXPECT_EQ(s, sweepButton(layer, s)->getTag());
            // Digit displays keep integer positions, so the expected points are truncated with
            // int() before comparing.
            EXPECT_EQ(int(x), layer->getSubLevelNumber(s).x);
            EXPECT_EQ(int(b + 108 * c.sy), layer->getSubLevelNumber(s).y);
            EXPECT_TRUE(icons[s - 1]->getPosition().fuzzyEquals(ccp(x - 15 * c.sx, b + 42 * c.sy), 0.01f));
            EXPECT_EQ(int(x + 12 * c.sx), layer->getCostNumber(s).x);
            EXPECT_EQ(int(b + 42 * c.sy), layer->getCostNumber(s).y);
        }
        const std::vector<CCSprite*> action = spritesOf(layer, "item_action.png");
        ASSERT_EQ(1u, action.size());
        EXPECT_TRUE(action[0]->getPosition().fuzzyEquals(ccp(50 * c.sx, H - 20 * c.sy), 0.01f));
        EXPECT_EQ(int(52 * c.sx), layer->getActionNumber()->x);
        EXPECT_EQ(int(H - 20 * c.sy), layer->getActionNumber()->y);
        EXPECT_TRUE(menusOf(layer).at(10)->getPosition().equals(ccp(W - 50 * c.pad, 20 * c.pad)));
    }
}

TEST_F(SubLevelLayerTest, LocksCostsAndSweepsFollowProgressAndTeamLevel)
{
    struct Case {
        const char* what;
        int teamLevel, openUpTo, passedUpTo;
        int enabledUpTo, sweepsUpTo;
    };
    // Progress only grows, so the cases open more as they go.
    const Case cases[] = {
        {"new game", 1, 1, 0, 1, 0},
        {"three passed at team level 4", 4, 4, 3, 4, 0},
        {"three passed at team level 5", 5, 4, 3, 4, 3},
        {"all passed", 12, 10, 10, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openAndPass(1, c.openUpTo, c.passedUpTo);
        player()->level = c.teamLevel;
        SubLevelLayer* layer = showSubLevels(1);
        for (int s = 1; s <= 10; ++s) {
            EXPECT_EQ(s <= c.enabledUpTo, subLevelButton(layer, s)->isEnabled()) << s;
            EXPECT_EQ(s <= c.sweepsUpTo, sweepButton(layer, s)->isVisible()) << s;
            // Reads digits back from the sprites' texture offsets, 21-pixel cells for the
            // sub-level number and 17 for the cost.
            EXPECT_EQ(s, shownNumber(layer->getSubLevelNumber(s), kLargeDigitPixels));
            EXPECT_EQ(SubLevelLayer::cost(1, s), shownNumber(layer->getCostNumber(s), kSmallDigitPixels));
        }
    }
    // A passed sub-level that is not open shows no sweep.
    GameSave::passSubLevel(7, 2);
    EXPECT_FALSE(sweepButton(showSubLevels(7), 2)->isVisible());
}

TEST_F(SubLevelLayerTest, ActionValueEqualToTheCostIsEnoughAndOneLessStays)
{
    openAndPass(1, 6, 0);
    // With 10 points the tap is refused: a message floats, nothing is charged, the layer is not
    // busy and the scene stays.
    player()->actionValue = 10; // sub-level 6 costs 11
    SubLevelLayer* layer = showSubLevels(1);
    tap(subLevelButton(layer, 6));
    EXPECT_FALSE(layer->isBusy());
    EXPECT_EQ(std::vector<std::string>{"行动值不够，每2分钟回复1点"}, messagesOn(layer));
    EXPECT_EQ(10, player()->actionValue);
    stepFrames(1);
    EXPECT_EQ(layer->getParent(), runningScene());

    // 11 equals the cost, so the tap goes on to the hero choice; the layer turns busy so later
    // taps are ignored.
    player()->actionValue = 11;
    tap(subLevelButton(layer, 6));
    EXPECT_TRUE(layer->isBusy());
    EXPECT_EQ(11, player()->actionValue) << "the hero choice charges, not the selection";
    stepFrames(1);
    auto* role = dynamic_cast<RoleLayer*>(static_cast<CCNode*>(runningScene()->getChildren()->objectAtIndex(0)));
    ASSERT_NE(nullptr, role);
}

TEST_F(SubLevelLayerTest, FloatingMessageRisesFortyPointsAndGoes)
{
    openAndPass(2, 1, 0);
    player()->actionValue = 0;
    SubLevelLayer* layer = showSubLevels(2);
    tap(subLevelButton(layer, 1));
    tap(subLevelButton(layer, 1));
    ASSERT_EQ(2u, messagesOn(layer).size());
    CCNode* label = nullptr;
    for (CCObject* object : *layer->getChildren())
        if (auto* l = dynamic_cast<CCLabelTTF*>(object))
            label = l;
    ASSERT_NE(nullptr, label);
    // Checks the label added last, which starts at the design centre, 240 by 160.
    EXPECT_TRUE(label->getPosition().equals(ccp(240, 160)));
    EXPECT_FLOAT_EQ(14.0f, static_cast<CCLabelTTF*>(label)->getFontSize());
    stepFrames(60);
    // Halfway, 60 frames in, the message has risen 20 of its 40 points; 122 frames in total see
    // both messages gone.
    EXPECT_NEAR(180.0f, label->getPositionY(), 0.5f);
    stepFrames(62);
    EXPECT_TRUE(messagesOn(layer).empty());
}

TEST_F(SubLevelLayerTest, SweepOfLevel3SubLevel4PaysAndChargesAndStays)
{
    openAndPass(3, 4, 4);
    player()->level = 10;
    player()->actionValue = 30;
    player()->exp = 0;
    player()->money = 500;
    SubLevelLayer* layer = showSubLevels(3);
    ASSERT_TRUE(sweepButton(layer, 4)->isVisible());
    EXPECT_EQ(30, shownNumber(*layer->getActionNumber(), kSmallDigitPixels));
    const unsigned int children = layer->getChildrenCount();

    // Sub-level 3-4 costs 14: action value 30 - 14 = 16, exp rises by 14 and money by 60, and all
    // three are written to the user defaults under their keys.
    tap(sweepButton(layer, 4));

    EXPECT_EQ(14, player()->exp);
    EXPECT_EQ(560, player()->money);
    EXPECT_EQ(16, player()->actionValue);
    CCUserDefault* store = CCUserDefault::sharedUserDefault();
    EXPECT_EQ(16, store->getIntegerForKey("actionvalue", -1));
    EXPECT_EQ(560, store->getIntegerForKey("money", -1));
    EXPECT_EQ(14, store->getIntegerForKey("exp", -1));
    EXPECT_EQ(std::vector<std::string>{"您的队伍增加了14点经验"}, messagesOn(layer));
    EXPECT_EQ(16, shownNumber(*layer->getActionNumber(), kSmallDigitPixels));
    // The one extra child is the message label; the sweep leaves the layer not busy and opens or
    // passes nothing new.
    EXPECT_EQ(children + 1, layer->getChildrenCount());
    EXPECT_FALSE(layer->isBusy());
    EXPECT_FALSE(GameSave::isSubLevelPassed(3, 5));
    EXPECT_FALSE(GameSave::isSubLevelOpen(3, 5));

    // Short of the cost: the message, and nothing paid.
    player()->actionValue = 13;
    tap(sweepButton(layer, 4));
    EXPECT_EQ(14, player()->exp);
    EXPECT_EQ(13, player()->actionValue);
    EXPECT_EQ("行动值不够，每2分钟回复1点", messagesOn(layer).back());
}

TEST_F(SubLevelLayerTest, HeroChoiceReceivesTheSubLevelsHeroRules)
{
    struct Case {
        int level, subLevel;
        bool twoHeroes;
        int mainHero; // what the hero choice starts with
    };
    // Each case matches the table test: 2-3 two heroes with hero 2 preset, 6-9 two heroes with
    // none, 1-4 neither, 2-1 one hero with hero 2.
    const Case cases[] = {{2, 3, true, 2}, {6, 9, true, 0}, {1, 4, false, 0}, {2, 1, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << "-" << c.subLevel);
        openAndPass(c.level, c.subLevel, 0);
        player()->level = 30;
        player()->actionValue = 100;
        SubLevelLayer* layer = showSubLevels(c.level);
        tap(subLevelButton(layer, c.subLevel));
        stepFrames(1);
        auto* role = dynamic_cast<RoleLayer*>(static_cast<CCNode*>(runningScene()->getChildren()->objectAtIndex(0)));
        ASSERT_NE(nullptr, role);
        EXPECT_EQ(c.mainHero, role->getMainHero());
        EXPECT_EQ(c.twoHeroes, role->isTwoHeroBattle());
        EXPECT_EQ(c.level, role->getLevel());
        EXPECT_EQ(c.subLevel, role->getSubLevel());
    }
}

TEST_F(SubLevelLayerTest, BackThenAnyTapIsIgnoredUntilShownAgain)
{
    openAndPass(1, 2, 2);
    player()->level = 5;
    SubLevelLayer* layer = showSubLevels(1);
    CCMenuItem* back = backButton(layer);
    CCMenuItem* sweep = sweepButton(layer, 1);
    CCMenuItem* start = subLevelButton(layer, 2);
    // Tapping back empties the layer, which releases its items; retaining them keeps these
    // pointers valid for the direct callback calls below.
    back->retain();
    sweep->retain();
    start->retain();
    const int action = player()->actionValue;
    tap(back);
    EXPECT_TRUE(layer->isBusy());
    EXPECT_EQ(0u, layer->getChildrenCount());
    layer->menuSweepCallback(sweep);
    layer->menuSubLevelCallback(start);
    layer->menuBackCallback(back);
    EXPECT_EQ(action, player()->actionValue);
    // One click means only the back acted; the later sweep, start and back calls return early
    // because the layer is busy.
    EXPECT_EQ(1, effectsPlayed("click.mp3"));
    back->release();
    sweep->release();
    start->release();
    stepFrames(1);
    EXPECT_NE(nullptr,
              dynamic_cast<LevelLayer*>(static_cast<CCNode*>(runningScene()->getChildren()->objectAtIndex(0))));
}

TEST_F(SubLevelLayerTest, SweepAndStartTappedInOneTouchEventDoWhatEachTapSays)
{
    openAndPass(1, 3, 2);
    player()->level = 5;
    player()->actionValue = 100;
    SubLevelLayer* layer = showSubLevels(1);
    // The sweep stays on the screen, so the start that follows in the same event still leads.
    tapTogether(sweepButton(layer, 1), subLevelButton(layer, 3));
    EXPECT_EQ(90, player()->actionValue);
    EXPECT_TRUE(layer->isBusy());
    stepFrames(1);
    auto* role = dynamic_cast<RoleLayer*>(static_cast<CCNode*>(runningScene()->getChildren()->objectAtIndex(0)));
    ASSERT_NE(nullptr, role);
    EXPECT_EQ(3, role->getSubLevel());
}

TEST_F(SubLevelLayerTest, StartAndBackTappedInOneTouchEventLeaveOnce)
{
    openAndPass(1, 1, 0);
    player()->actionValue = 100;
    SubLevelLayer* layer = showSubLevels(1);
    tapTogether(subLevelButton(layer, 1), backButton(layer));
    // The start makes the layer busy, so the back in the same event plays no click and the hero
    // choice wins.
    EXPECT_EQ(1, effectsPlayed("click.mp3"));
    stepFrames(1);
    EXPECT_NE(nullptr, dynamic_cast<RoleLayer*>(static_cast<CCNode*>(runningScene()->getChildren()->objectAtIndex(0))));
}

TEST_F(SubLevelLayerTest, ShowingAgainBuildsOneOfEverything)
{
    openAndPass(1, 10, 10);
    player()->level = 5;
    SubLevelLayer* layer = showSubLevels(1);
    const unsigned int built = layer->getChildrenCount();
    // 10 x (menu, 7 + 7 digits, icon) + action sprite + 7 digits + back menu.
    EXPECT_EQ(10u * 16 + 1 + 7 + 1, built);
    SceneManager::getInstance()->getSubLevelScene(1);
    EXPECT_EQ(built, layer->getChildrenCount());
    tap(backButton(layer));
    stepFrames(1);
    // The checks below read the same layer pointer, so the scene manager must rebuild this one
    // layer for level 2 and clear the busy flag set by back.
    SceneManager::getInstance()->getSubLevelScene(2);
    EXPECT_EQ(built, layer->getChildrenCount());
    EXPECT_EQ(2, layer->getLevel());
    EXPECT_FALSE(layer->isBusy());
}

} // namespace
