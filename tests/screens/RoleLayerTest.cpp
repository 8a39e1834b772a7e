/*
 * Tests the hero selection screen shown before a battle. It covers the layout on each device,
 * unlocking by team level, the pick flow for one- and two-hero stages with and without a preset
 * hero, the blinking prompt, and leaving for the battle or the hub. The fixture swaps the scene
 * manager's battle layer for a recording subclass. Starting a fight therefore records the stage,
 * the heroes and the player's state at that moment instead of running a battle. Tests then check
 * prompts, marker sprites, the charges to actionValue and playerUsed, the saved user defaults, and
 * which scene runs after a frame.
 */
#include "SelectionScreensFixture.h"

using namespace cocos2d;

namespace {

// Stands in for the battle: records what it was asked to prepare and the player's state then.
class RecordingGameLayer final : public GameLayer {
public:
    // Built the usual cocos2d way: construct, init, then autorelease, so the pool frees it at the
    // end of the frame unless something retains it.
    static RecordingGameLayer* make()
    {
        auto* layer = new RecordingGameLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    // Instead of building a battle, this records the call and snapshots the action value and the
    // summed use counts of heroes 1 and 2. Tests use the snapshot to prove that charging happens
    // after this call.
    void initWithLevel(int level, int subLevel, int heroId, int partnerId) override
    {
        battles.push_back({level, subLevel, heroId, partnerId});
        actionValueThen = PlayerInfo::getInstance()->actionValue;
        usedThen = PlayerInfo::getInstance()->playerUsed[0] + PlayerInfo::getInstance()->playerUsed[1];
    }
    // One entry per start, as {level, subLevel, heroId, partnerId}, where a partner of 0 means
    // none.
    std::vector<std::vector<int>> battles;
    // Both snapshots stay at -1 until initWithLevel runs.
    int actionValueThen = -1;
    int usedThen = -1;
};

class RoleLayerTest : public SelectionScreensFixture {
protected:
    void SetUp() override
    {
        SelectionScreensFixture::SetUp();
        installBattle();
    }
    // LayoutOnEveryScreen calls this again after each device switch, so every case gets a fresh
    // recorder in the scene manager.
    void installBattle()
    {
        battle = RecordingGameLayer::make();
        SceneManagerTestAccess::swapLayer(SceneManager::getInstance(), static_cast<GameLayer*>(battle));
    }

    // Stage rules come from SubLevelLayer. In these tests, (1,4) has one hero and no preset, (2,1)
    // one hero with preset 2, (2,3) two heroes with preset 2, and (6,9) two heroes with no preset.
    RoleLayer* showRoles(int level, int subLevel)
    {
        return show<RoleLayer>(SceneManager::getInstance()->getRoleScene(level, subLevel,
                                                                         SubLevelLayer::isTwoHeroStage(level, subLevel),
                                                                         SubLevelLayer::presetHero(level, subLevel)));
    }

    // Children in build order: title, hero menu, back menu, bottom, fight menu, prompt, markers.
    static CCMenuItem* heroButton(RoleLayer* layer, int n)
    {
        CCNode* menu = static_cast<CCNode*>(layer->getChildren()->objectAtIndex(1));
        // Hero n is item n - 1 of the hero menu, which is the layer's second child.
        return static_cast<CCMenuItem*>(menu->getChildren()->objectAtIndex(n - 1));
    }
    static CCNode* backMenu(RoleLayer* layer) { return static_cast<CCNode*>(layer->getChildren()->objectAtIndex(2)); }
    static CCMenuItem* backButton(RoleLayer* layer)
    {
        return static_cast<CCMenuItem*>(backMenu(layer)->getChildren()->objectAtIndex(0));
    }
    static CCNode* fightMenu(RoleLayer* layer) { return layer->getChildByTag(RoleLayer::kTagFightMenu); }
    static CCMenuItem* fightArea(RoleLayer* layer)
    {
        return static_cast<CCMenuItem*>(fightMenu(layer)->getChildren()->objectAtIndex(0));
    }
    static CCLabelTTF* prompt(RoleLayer* layer)
    {
        return static_cast<CCLabelTTF*>(layer->getChildByTag(RoleLayer::kTagPrompt));
    }
    static std::string promptText(RoleLayer* layer) { return prompt(layer)->getString(); }

    // Marker sprites by image, with their positions.
    static std::vector<CCPoint> markers(RoleLayer* layer, const char* file)
    {
        // addImage hands back the cached texture for a file already loaded, so comparing pointers
        // picks out the sprites built from that image.
        CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(file);
        std::vector<CCPoint> at;
        for (CCObject* object : *layer->getChildren()) {
            auto* sprite = dynamic_cast<CCSprite*>(object);
            if (sprite && sprite->getTexture() == texture)
                at.push_back(sprite->getPosition());
        }
        return at;
    }

    bool leftForTheBattle()
    {
        stepFrames(1);
        // The screen switch happens on the next frame, so one step is needed before the running
        // scene becomes the battle's parent.
        return runningScene() == battle->getParent();
    }
    bool leftForTheHub()
    {
        stepFrames(1);
        return dynamic_cast<StartLayer*>(static_cast<CCNode*>(runningScene()->getChildren()->objectAtIndex(0)));
    }

    RecordingGameLayer* battle = nullptr;
};

const char* const kPickMain = "请选择出战的主将";
const char* const kPickPartner = "请选择出战的副将";
const char* const kTapToFight = "点击屏幕出战";

TEST_F(RoleLayerTest, LayoutOnEveryScreen)
{
    struct Case {
        Device device;
        float heroXs[5], heroY;
        CCPoint title, prompt, bottom, back;
    };
    // Hero columns are 80 apart on phones and 160 apart on the tablet. The wide phone moves
    // everything right by 44 and the back button by 88.
    const Case cases[] = {
        {kPhone, {80, 160, 240, 320, 400}, 190, ccp(240, 265), ccp(240, 300), ccp(240, 150), ccp(430, 20)},
        {kWidePhone, {124, 204, 284, 364, 444}, 190, ccp(284, 265), ccp(284, 300), ccp(284, 150), ccp(518, 20)},
        {kTablet, {192, 352, 512, 672, 832}, 444, ccp(512, 594), ccp(512, 728), ccp(512, 300), ccp(924, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device.name);
        useDevice(c.device);
        installBattle();
        RoleLayer* layer = showRoles(1, 1);
        // There are six children before any pick: title, hero menu, back menu, bottom, fight menu
        // and prompt. A marker sprite is added with each pick.
        ASSERT_EQ(6u, layer->getChildrenCount());
        for (int n = 1; n <= 5; ++n)
            EXPECT_TRUE(heroButton(layer, n)->getPosition().equals(ccp(c.heroXs[n - 1], c.heroY))) << n;
        EXPECT_TRUE(static_cast<CCNode*>(layer->getChildren()->objectAtIndex(0))->getPosition().equals(c.title));
        EXPECT_TRUE(prompt(layer)->getPosition().equals(c.prompt));
        EXPECT_TRUE(static_cast<CCNode*>(layer->getChildren()->objectAtIndex(3))->getPosition().equals(c.bottom));
        EXPECT_TRUE(backMenu(layer)->getPosition().equals(c.back));
        // The fight area covers the whole screen, above everything.
        EXPECT_EQ(RoleLayer::kFightZOrder, fightMenu(layer)->getZOrder());
        const CCRect area = fightArea(layer)->boundingBox();
        // The area must span from (0,0) to the design size within one point, so a tap anywhere on
        // screen reaches it.
        EXPECT_NEAR(0, area.getMinX(), 1);
        EXPECT_NEAR(0, area.getMinY(), 1);
        EXPECT_NEAR(c.device.designW, area.getMaxX(), 1);
        EXPECT_NEAR(c.device.designH, area.getMaxY(), 1);
    }
}

TEST_F(RoleLayerTest, HeroesUnlockWithTeamLevel)
{
    struct Case {
        int teamLevel;
        bool enabled[5];
    };
    // Heroes unlock at the same team levels as on the roster screen.
    const Case cases[] = {
        {1, {true, false, false, false, false}}, {4, {true, false, false, false, false}},
        {5, {true, true, false, false, false}},  {10, {true, true, true, false, false}},
        {19, {true, true, true, true, false}},   {20, {true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        player()->level = c.teamLevel;
        RoleLayer* layer = showRoles(1, 4);
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(c.enabled[n - 1], heroButton(layer, n)->isEnabled()) << "team " << c.teamLevel << " hero " << n;
    }
    // A locked hero takes no tap.
    player()->level = 1;
    RoleLayer* layer = showRoles(1, 4);
    tap(heroButton(layer, 2));
    EXPECT_EQ(0, layer->getMainHero());
    EXPECT_EQ(kPickMain, promptText(layer));
}

TEST_F(RoleLayerTest, OneHeroNoPresetPicksThenStartsAnywhere)
{
    player()->actionValue = 50;
    RoleLayer* layer = showRoles(1, 4);
    EXPECT_EQ(kPickMain, promptText(layer));
    EXPECT_FALSE(fightMenu(layer)->isVisible());

    tap(heroButton(layer, 1));
    EXPECT_EQ(1, layer->getMainHero());
    EXPECT_EQ(kTapToFight, promptText(layer));
    EXPECT_TRUE(fightMenu(layer)->isVisible());
    // The main-hero marker sits on hero 1's button position.
    EXPECT_EQ(std::vector<CCPoint>{ccp(80, 190)}, markers(layer, "roleChoice1.png"));

    // (20, 300) lies outside every button, so only the full-screen fight area can take this tap.
    CCEGLView::sharedOpenGLView()->injectTap(ccp(20, 300));
    EXPECT_TRUE(layer->isBusy());
    EXPECT_EQ(1, effectsPlayed("choiced.mp3"));
    ASSERT_EQ((std::vector<std::vector<int>>{{1, 4, 1, 0}}), battle->battles);
    // The battle was prepared before anything was counted or charged.
    EXPECT_EQ(50, battle->actionValueThen);
    EXPECT_EQ(0, battle->usedThen);
    // The start took 10 from 50, and both the value and the use count are written to user defaults
    // under their keys.
    EXPECT_EQ(40, player()->actionValue);
    EXPECT_EQ(1, player()->playerUsed[0]);
    EXPECT_EQ(0, player()->playerUsed[1]);
    EXPECT_EQ(40, CCUserDefault::sharedUserDefault()->getIntegerForKey("actionvalue", -1));
    EXPECT_EQ(1, CCUserDefault::sharedUserDefault()->getIntegerForKey("playerused0", -1));
    // The layer empties itself as soon as the fight starts, and the scene switch follows on the
    // next frame.
    EXPECT_EQ(0u, layer->getChildrenCount());
    EXPECT_TRUE(leftForTheBattle());
}

TEST_F(RoleLayerTest, OneHeroWithPresetOpensReadyAndAnyTapStarts)
{
    // Level 30 unlocks hero 4, so the first case checks that the fight area still takes the tap
    // over an enabled button.
    player()->level = 30;
    // Whatever the first tap lands on, the fight area above it takes it.
    const char* targets[] = {"hero 4", "back"};
    for (const char* target : targets) {
        SCOPED_TRACE(target);
        RoleLayer* layer = showRoles(2, 1);
        EXPECT_EQ(2, layer->getMainHero());
        EXPECT_EQ(kTapToFight, promptText(layer));
        EXPECT_TRUE(fightMenu(layer)->isVisible());
        EXPECT_EQ(std::vector<CCPoint>{ccp(160, 190)}, markers(layer, "roleChoice1.png"));
        battle->battles.clear();
        tap(std::string(target) == "back" ? static_cast<CCNode*>(backButton(layer)) : heroButton(layer, 4));
        EXPECT_EQ((std::vector<std::vector<int>>{{2, 1, 2, 0}}), battle->battles);
        EXPECT_TRUE(leftForTheBattle());
    }
    // The preset hero 2 fought once per case, and its count lives at index 1.
    EXPECT_EQ(2, player()->playerUsed[1]);
}

TEST_F(RoleLayerTest, TwoHeroesWithPresetTakeAPartner)
{
    player()->level = 10;
    player()->actionValue = 30;
    RoleLayer* layer = showRoles(2, 3);
    EXPECT_EQ(kPickPartner, promptText(layer));
    EXPECT_FALSE(fightMenu(layer)->isVisible());
    EXPECT_EQ(std::vector<CCPoint>{ccp(160, 190)}, markers(layer, "roleChoice1.png"));

    // Picking the main hero as partner is ignored: no partner, no marker and the fight area stays
    // hidden.
    tap(heroButton(layer, 2)); // the main hero again: nothing changes
    EXPECT_EQ(0, layer->getPartnerHero());
    EXPECT_EQ(kPickPartner, promptText(layer));
    EXPECT_FALSE(fightMenu(layer)->isVisible());
    EXPECT_TRUE(markers(layer, "roleChoice2.png").empty());

    tap(heroButton(layer, 1));
    EXPECT_EQ(1, layer->getPartnerHero());
    EXPECT_EQ(std::vector<CCPoint>{ccp(80, 190)}, markers(layer, "roleChoice2.png"));
    EXPECT_EQ(1u, markers(layer, "roleChoice1.png").size());
    EXPECT_EQ(kTapToFight, promptText(layer));
    EXPECT_TRUE(fightMenu(layer)->isVisible());

    tap(fightArea(layer));
    EXPECT_EQ((std::vector<std::vector<int>>{{2, 3, 2, 1}}), battle->battles);
    EXPECT_EQ(1, player()->playerUsed[0]);
    EXPECT_EQ(1, player()->playerUsed[1]);
    // Starting this two-hero stage took 12 from 30 and counted one use for each hero.
    EXPECT_EQ(18, player()->actionValue);
    EXPECT_TRUE(leftForTheBattle());
}

TEST_F(RoleLayerTest, TwoHeroesWithoutPresetFirstPickLeadsSecondPartners)
{
    player()->level = 30;
    RoleLayer* layer = showRoles(6, 9);
    EXPECT_EQ(kPickMain, promptText(layer));
    tap(heroButton(layer, 5));
    EXPECT_EQ(5, layer->getMainHero());
    EXPECT_EQ(kPickPartner, promptText(layer));
    EXPECT_FALSE(fightMenu(layer)->isVisible());
    tap(heroButton(layer, 3));
    EXPECT_EQ(3, layer->getPartnerHero());
    // Once both picks are made, the fight area lies above the hero buttons and takes this tap.
    tap(heroButton(layer, 1)); // lands on the fight area
    EXPECT_EQ((std::vector<std::vector<int>>{{6, 9, 5, 3}}), battle->battles);
    // Use counts are indexed by hero - 1: hero 5 counts at index 4 and hero 3 at index 2.
    EXPECT_EQ(1, player()->playerUsed[4]);
    EXPECT_EQ(1, player()->playerUsed[2]);
    EXPECT_EQ(0, player()->playerUsed[0]);
}

TEST_F(RoleLayerTest, PromptBlinksOnceTheChoiceIsCompleteAcrossShowings)
{
    RoleLayer* layer = showRoles(1, 4);
    // While the fight area is hidden, the prompt stays visible however many frames pass.
    stepFrames(7); // hidden fight area: the prompt is left alone
    EXPECT_TRUE(prompt(layer)->isVisible());
    tap(heroButton(layer, 1));
    for (int i = 0; i < 20; ++i) {
        stepFrames(1);
        // The prompt is visible for ticks whose last digit is 5 to 9. For example, tick 23 hides
        // it and tick 27 shows it.
        EXPECT_EQ(layer->getBlinkTicks() % 10 >= 5, prompt(layer)->isVisible()) << layer->getBlinkTicks();
    }
    const int64_t ticks = layer->getBlinkTicks();
    EXPECT_GE(ticks, 25);
    // The fight area lies above the back button, so this tap starts the battle rather than
    // leaving.
    tap(backButton(layer)); // the fight area takes it
    EXPECT_TRUE(leftForTheBattle());
    stepFrames(5);
    EXPECT_EQ(ticks, layer->getBlinkTicks()) << "no tick while the screen is not shown";
    // The same layer object is shown again, so layer still refers to the screen whose ticks
    // resume.
    showRoles(2, 1);
    stepFrames(3);
    EXPECT_GT(layer->getBlinkTicks(), ticks) << "the count goes on from where it stood";
    // Three frames add at most four ticks, so the count neither restarts nor jumps.
    EXPECT_LE(layer->getBlinkTicks(), ticks + 4);
}

TEST_F(RoleLayerTest, BackLeadsToTheHubAndChargesNothing)
{
    player()->actionValue = 50;
    RoleLayer* layer = showRoles(1, 4);
    tap(backButton(layer));
    // Back also marks the layer busy, so no later tap can start a battle.
    EXPECT_TRUE(layer->isBusy());
    EXPECT_TRUE(battle->battles.empty());
    EXPECT_EQ(50, player()->actionValue);
    EXPECT_TRUE(leftForTheHub());
}

TEST_F(RoleLayerTest, HeroAndBackTappedInOneTouchEventOnlyLeave)
{
    player()->level = 5;
    RoleLayer* layer = showRoles(1, 4);
    // When back and a hero are tapped in one touch event, only back acts: one click plays and no
    // hero is picked.
    tapTogether(backButton(layer), heroButton(layer, 2));
    EXPECT_EQ(0, layer->getMainHero());
    EXPECT_EQ(1, effectsPlayed("click.mp3"));
    EXPECT_TRUE(battle->battles.empty());
    EXPECT_TRUE(leftForTheHub());
}

TEST_F(RoleLayerTest, LeavingScreenIgnoresEveryLaterTap)
{
    player()->actionValue = 50;
    RoleLayer* layer = showRoles(1, 4);
    tap(heroButton(layer, 1));
    CCMenuItem* fight = fightArea(layer);
    CCMenuItem* back = backButton(layer);
    CCMenuItem* hero = heroButton(layer, 1);
    // Leaving releases the layer's children, so these items are retained to stay valid for the
    // direct callback calls below.
    fight->retain();
    back->retain();
    hero->retain();
    tap(fight);
    // Taps already on their way when the screen began to leave.
    layer->menuFightCallback(fight);
    layer->menuBackCallback(back);
    layer->menuHero1Callback(hero);
    fight->release();
    back->release();
    hero->release();
    EXPECT_EQ(1u, battle->battles.size());
    EXPECT_EQ(40, player()->actionValue);
    EXPECT_EQ(1, player()->playerUsed[0]);
    EXPECT_EQ(1, effectsPlayed("click.mp3"));
    EXPECT_TRUE(leftForTheBattle());
}

TEST_F(RoleLayerTest, ShowingAgainBuildsOneOfEverythingAndForgetsThePick)
{
    player()->level = 30;
    RoleLayer* layer = showRoles(6, 9);
    tap(heroButton(layer, 4));
    tap(heroButton(layer, 2));
    // There are six built children plus one marker for each of the two picks.
    EXPECT_EQ(8u, layer->getChildrenCount());
    // Building the screen again must drop the markers, clear both picks and hide the fight area,
    // while keeping one blink timer.
    SceneManager::getInstance()->getRoleScene(6, 9, true, 0);
    EXPECT_EQ(6u, layer->getChildrenCount());
    EXPECT_EQ(0, layer->getMainHero());
    EXPECT_EQ(0, layer->getPartnerHero());
    EXPECT_FALSE(fightMenu(layer)->isVisible());
    EXPECT_EQ(kPickMain, promptText(layer));
    // One tick per frame, however many times the screen was built (a new timer primes itself
    // on its first frame).
    stepFrames(1);
    const int64_t ticks = layer->getBlinkTicks();
    stepFrames(3);
    EXPECT_EQ(ticks + 3, layer->getBlinkTicks());
}

} // namespace
