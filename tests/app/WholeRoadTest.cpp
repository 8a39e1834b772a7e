// The road a player walks, from a fresh install: the title, the hub, the level and sub-level
// selection, the hero choice and a battle won by the driver's self-playing hero; the progress
// survives a new start of the game; a second battle is lost and paid back with ingots.
// Every step is a touch at the frame pixels where its button is drawn.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ADCommon.h"
#include "Analytics.h"
#include "BattleDriver.h"
#include "GEnemy.h"
#include "GPlayer.h"
#include "GameRunner.h"
#include "GameSave.h"
#include "GameStartFixture.h"
#include "JewelNumber.h"
#include "PlatformServices.h"
#include "PlayerInfo.h"

using namespace cocos2d;

namespace {

constexpr long kFakeEpochSeconds = 1700000000;
constexpr long long kTickMicros = 16667;

// Where a button is drawn: its item, found by the file of its normal image.
bool hasImage(CCMenuItem* item, const std::string& file)
{
    CCMenuItemSprite* sprite = dynamic_cast<CCMenuItemSprite*>(item);
    CCSprite* normal = sprite ? dynamic_cast<CCSprite*>(sprite->getNormalImage()) : nullptr;
    if (!normal || !normal->getTexture())
        return false;
    const std::string& path = normal->getTexture()->getPath();
    return path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0 &&
           (path.size() == file.size() || path[path.size() - file.size() - 1] == '/');
}

CCMenuItem* findItem(CCNode* node, const std::function<bool(CCMenuItem*)>& wanted)
{
    if (!node || !node->isVisible())
        return nullptr;
    if (CCMenuItem* item = dynamic_cast<CCMenuItem*>(node); item && wanted(item))
        return item;
    if (node->getChildren())
        for (CCObject* child : *node->getChildren())
            if (CCMenuItem* found = findItem(static_cast<CCNode*>(child), wanted))
                return found;
    return nullptr;
}

// Enemies on sub-level 1 keep their distance from a hero who stands still and strike the air in
// front of them; to lose, the hero walks up to the nearest one and lets it strike, never hitting
// back. Scheduled like the driver's pilot, after the controls' poll.
class Lamb final : public CCObject {
public:
    GameLayer* game = nullptr;

    void update(float) override
    {
        if (!game || !game->world.hero || game->world.hero->dead || !game->world.enemies.array)
            return;
        GPlayer* hero = game->world.hero;
        const GEnemy* target = nullptr;
        float nearest = 0.0f;
        for (CCObject* object : *game->world.enemies.array) {
            const GEnemy* e = static_cast<const GEnemy*>(object);
            const float d = distanceBetween(hero->x, hero->y, e->x, e->y);
            if (!target || d < nearest) {
                target = e;
                nearest = d;
            }
        }
        if (!target)
            return;
        const float goalX = hero->x > target->x ? target->x + 30.0f : target->x - 30.0f;
        const float dx = goalX - hero->x;
        const float dy = target->y - hero->y;
        hero->move(dx > 2.0f ? 1.6f : dx < -2.0f ? -1.6f : 0.0f, dy > 2.0f ? 1.6f : dy < -2.0f ? -1.6f : 0.0f);
    }
};

// Every text a screen shows, as a person reads it.
void collectTexts(CCNode* node, std::vector<std::string>& out)
{
    if (!node || !node->isVisible())
        return;
    if (CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(node))
        out.push_back(label->getString());
    if (node->getChildren())
        for (CCObject* child : *node->getChildren())
            collectTexts(static_cast<CCNode*>(child), out);
}

bool shows(CCNode* screen, const std::string& text)
{
    std::vector<std::string> texts;
    collectTexts(screen, texts);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class WholeRoadTest : public GameStartFixture {
protected:
    void TearDown() override
    {
        stopAutoPilot(pilot);
        pilot = nullptr;
        endProcess();
        GameStartFixture::TearDown();
    }

    // Starts the game as the desktop entry does, headless in the wide phone frame, on the
    // fixture's data directory.
    void startProcess()
    {
        // Every run of the test sees the same rolls and the same clock.
        seedRandom(1);
        CCTime::setFakeTime(kFakeEpochSeconds);
        AppOptions options;
        std::string error;
        const char* args[] = {"fivetigers", "--headless", "--size", "1136x640"};
        ASSERT_TRUE(parseAppOptions(4, args, options, error)) << error;
        options.dataDir = dataDir();
        options.resourcesDir = resourcesDir();
        app = startGame(options, "/nonexistent");
        ASSERT_NE(app, nullptr);
        ASSERT_EQ(CCEGLView::sharedOpenGLView()->getFrameSize().width, 1136);
        step(2);
    }

    // What the end of the process takes with it: every singleton, the engine and the
    // application. Only the data directory stays.
    void endProcess()
    {
        SceneManager::resetForTests();
        PlayerInfo::resetForTests();
        resetScreenMetricsForTests();
        PlatformServices::resetForTests();
        ADCommon::resetForTests();
        Analytics::resetForTests();
        JewelNumber::resetForTests();
        GameLayer::resetAnimationCacheForTests();
        app.reset();
        resetEngineSingletons();
    }

    void step(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            CCTime::advanceFakeTime(kTickMicros);
            CCDirector::sharedDirector()->mainLoopWithDelta(1.0f / 60.0f);
        }
    }

    template <typename Layer>
    Layer* runningLayer()
    {
        CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
        if (!scene || !scene->getChildren())
            return nullptr;
        for (CCObject* child : *scene->getChildren())
            if (Layer* layer = dynamic_cast<Layer*>(child))
                return layer;
        return nullptr;
    }

    // Steps frames until the screen of the layer type runs (the change of scene takes a frame).
    template <typename Layer>
    Layer* waitFor(int maxFrames = 30)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (Layer* layer = runningLayer<Layer>())
                return layer;
            step(1);
        }
        return runningLayer<Layer>();
    }

    CCMenuItem* button(const std::string& image, int tag = -1)
    {
        return findItem(CCDirector::sharedDirector()->getRunningScene(),
                        [&](CCMenuItem* item) { return hasImage(item, image) && (tag < 0 || item->getTag() == tag); });
    }

    // A finger on the middle of the button as drawn, in frame pixels with y down, lifted at once.
    void touch(CCMenuItem* item)
    {
        ASSERT_NE(item, nullptr);
        const CCSize size = item->getContentSize();
        const CCPoint world = item->convertToWorldSpace(ccp(size.width / 2, size.height / 2));
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        float x = world.x * view->getScaleX();
        float y = view->getFrameSize().height - world.y * view->getScaleY();
        ASSERT_GE(x, 0.0f);
        ASSERT_LT(x, view->getFrameSize().width);
        ASSERT_GE(y, 0.0f);
        ASSERT_LT(y, view->getFrameSize().height);
        const int id = 0;
        view->handleTouchesBegin(1, &id, &x, &y);
        view->handleTouchesEnd(1, &id, &x, &y);
    }

    void touchButton(const std::string& image, int tag = -1)
    {
        CCMenuItem* item = button(image, tag);
        ASSERT_NE(item, nullptr) << image << " tag " << tag << " is not on screen";
        ASSERT_TRUE(item->isEnabled()) << image << " tag " << tag;
        touch(item);
    }

    // Title, hub, level 1, sub-level `subLevel`: ends on the hero choice.
    void walkToHeroChoice(int subLevel)
    {
        ASSERT_NE(waitFor<TopLayer>(), nullptr);
        touchButton("startButton-hd.png");
        ASSERT_NE(waitFor<StartLayer>(), nullptr) << "the start button does not lead to the hub";
        // The hub's buttons slide in from the right edge.
        step(120);
        touchButton("start_chuzhen.png");
        ASSERT_NE(waitFor<LevelLayer>(), nullptr) << "the sortie button does not lead to the levels";
        walkFromLevelsToSubLevel(subLevel);
    }

    void walkFromLevelsToSubLevel(int subLevel)
    {
        step(2);
        touchButton("level1Button.png");
        ASSERT_NE(waitFor<SubLevelLayer>(), nullptr) << "level 1 does not lead to its sub-levels";
        step(2);
        touchButton("subLevel.png", subLevel);
        ASSERT_NE(waitFor<RoleLayer>(), nullptr) << "sub-level " << subLevel << " does not lead to the hero choice";
        step(2);
    }

    // Picks the first hero, then the screen-wide start button: ends in the battle.
    GameLayer* startBattleWithFirstHero()
    {
        RoleLayer* role = runningLayer<RoleLayer>();
        EXPECT_NE(role, nullptr);
        if (!role)
            return nullptr;
        CCMenuItem* hero1 = findItem(role, [](CCMenuItem* item) { return hasImage(item, heroImage()); });
        EXPECT_NE(hero1, nullptr) << "no button of the first hero";
        if (!hero1)
            return nullptr;
        touch(hero1);
        step(1);
        CCMenuItem* fight = button("fullButton.png");
        EXPECT_NE(fight, nullptr) << "the start button does not show after a hero is picked";
        if (!fight)
            return nullptr;
        touch(fight);
        return waitFor<GameLayer>();
    }

    static std::string heroImage() { return "role1Button-hd.png"; }

    std::unique_ptr<AppDelegate> app;
    CCObject* pilot = nullptr;
};

} // namespace

TEST_F(WholeRoadTest, FreshInstallWinsSubLevel1AndANewStartKeepsTheProgress)
{
    startProcess();
    walkToHeroChoice(1);
    GameLayer* game = startBattleWithFirstHero();
    ASSERT_NE(game, nullptr) << "the hero choice's start does not lead to the battle";
    EXPECT_EQ(game->world.heroId, 1);
    EXPECT_EQ(game->world.partnerId, 0);

    PlayerInfo* info = PlayerInfo::getInstance();
    // A fresh install: 2000 coins, 20 ingots, 200 action value, the sub-level costs 10.
    EXPECT_EQ(info->actionValue, 190);
    EXPECT_EQ(info->playerUsed[0], 1);

    pilot = startAutoPilot(game);
    // The hero's score and health as the rewards find them, the tick before the result panel.
    int score = 0;
    float shownHp = 0.0f, maxHp = 0.0f;
    bool panelUp = false;
    for (int frame = 0; frame < 36000 && !panelUp; ++frame) {
        if (!game->getChildByTag(GameLayer::kTagResultBg)) {
            score = game->world.hero->score;
            shownHp = game->world.hero->shownHp;
            maxHp = game->world.hero->maxHp;
        }
        step(1);
        ASSERT_FALSE(game->world.hero->dead) << "the fresh team fell on sub-level 1 at frame " << frame;
        panelUp = game->world.resultTicks == 0 && game->getChildByTag(GameLayer::kTagResultMenu);
    }
    ASSERT_TRUE(panelUp) << "no result panel";
    stopAutoPilot(pilot);
    pilot = nullptr;

    const int kills = game->world.kills;
    int bonusScore = static_cast<int>(static_cast<float>(score) + (shownHp * 1000.0f / maxHp) * 1.0f);
    if (shownHp == maxHp)
        bonusScore += 1000;
    EXPECT_EQ(game->world.hero->score, bonusScore);
    const int coins = 2000 + bonusScore / 100;
    EXPECT_GT(kills, 0);
    EXPECT_EQ(info->money, coins);
    // 10 experience: exactly what team level 1 and hero level 1 need, and 50 action value more.
    EXPECT_EQ(info->level, 2);
    EXPECT_EQ(info->exp, 0);
    EXPECT_EQ(info->actionValue, 240);
    EXPECT_EQ(info->playerLevel[0], 2);
    EXPECT_EQ(info->playerExp[0], 0);
    EXPECT_EQ(info->playerKill[0], kills);
    EXPECT_EQ(info->diamond, 20);

    touchButton("nextButton-hd.png");
    ASSERT_NE(waitFor<LevelLayer>(), nullptr) << "the result panel's next button does not lead to the levels";
    walkFromLevelsToSubLevel(2);
    ASSERT_NE(runningLayer<RoleLayer>(), nullptr);
    EXPECT_TRUE(GameSave::isSubLevelPassed(1, 1));

    // The process ends and the game starts again on the same data.
    endProcess();
    startProcess();
    ASSERT_NE(waitFor<TopLayer>(), nullptr);
    touchButton("startButton-hd.png");
    ASSERT_NE(waitFor<StartLayer>(), nullptr);
    info = PlayerInfo::getInstance();
    EXPECT_EQ(info->money, coins);
    EXPECT_EQ(info->level, 2);
    EXPECT_EQ(info->exp, 0);
    EXPECT_EQ(info->actionValue, 240);
    EXPECT_EQ(info->diamond, 20);
    EXPECT_EQ(info->playerUsed[0], 1);
    EXPECT_EQ(info->playerLevel[0], 2);
    EXPECT_EQ(info->playerKill[0], kills);
    step(120);
    // The hub's header shows the same figures.
    StartLayer* hub = runningLayer<StartLayer>();
    EXPECT_TRUE(shows(hub, std::to_string(coins))) << "coins";
    EXPECT_TRUE(shows(hub, "240")) << "action value";
    EXPECT_TRUE(shows(hub, "20")) << "ingots";
    touchButton("start_chuzhen.png");
    ASSERT_NE(waitFor<LevelLayer>(), nullptr);
    step(2);
    touchButton("level1Button.png");
    ASSERT_NE(waitFor<SubLevelLayer>(), nullptr);
    step(2);
    CCMenuItem* sub2 = button("subLevel.png", 2);
    CCMenuItem* sub3 = button("subLevel.png", 3);
    ASSERT_NE(sub2, nullptr);
    ASSERT_NE(sub3, nullptr);
    EXPECT_TRUE(sub2->isEnabled()) << "sub-level 2 is locked after a new start";
    EXPECT_FALSE(sub3->isEnabled());
}

TEST_F(WholeRoadTest, ALostBattleIsRevivedWithIngotsAtThePriceShownAndFallsAgainAtTwiceThePrice)
{
    startProcess();
    walkToHeroChoice(1);
    GameLayer* game = startBattleWithFirstHero();
    ASSERT_NE(game, nullptr);
    PlayerInfo* info = PlayerInfo::getInstance();
    EXPECT_EQ(info->actionValue, 190);
    // The regeneration clock as the battle starts (the hero choice set it while the value was full).
    const int64_t clockAtStart = PlayerInfo::parseTime(info->lastTime);
    Lamb* lamb = new Lamb();
    lamb->game = game;
    lamb->autorelease();
    CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(lamb, 1, false);

    // The hero walks into the enemies without fighting until it falls and the game-over panel
    // offers the revival.
    auto waitForGameOver = [&]() {
        for (int frame = 0; frame < 60000; ++frame) {
            if (game->world.hero->dead && game->world.gameOverTicks == 0 &&
                game->getChildByTag(GameLayer::kTagReviveMenu))
                return true;
            step(1);
        }
        return false;
    };
    auto shownPrice = [&]() {
        CCLabelTTF* price = dynamic_cast<CCLabelTTF*>(game->getChildByTag(GameLayer::kTagRevivePrice));
        return price ? std::string(price->getString()) : std::string("(none)");
    };

    ASSERT_TRUE(waitForGameOver()) << "the standing hero never fell";
    EXPECT_EQ(info->playerDead[0], 1);
    // On level 1 the first revival costs 1 ingot of the 20 a fresh install holds.
    EXPECT_EQ(shownPrice(), "1");
    touchButton("saveButton-hd.png");
    EXPECT_EQ(info->diamond, 19);
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("diamond", 20), 19);
    EXPECT_EQ(game->world.reviveCount, 1);
    EXPECT_FALSE(game->world.hero->dead);
    EXPECT_EQ(game->world.hero->hp, game->world.hero->maxHp);
    for (int tag : {GameLayer::kTagDeadBg, GameLayer::kTagReviveMenu, GameLayer::kTagSkipMenu, GameLayer::kTagDeadRole,
                    GameLayer::kTagDeadTitle, GameLayer::kTagDiamondIcon, GameLayer::kTagRevivePrice})
        EXPECT_EQ(game->getChildByTag(tag), nullptr) << "tag " << tag << " stays after the revival";

    ASSERT_TRUE(waitForGameOver()) << "the revived hero never fell again";
    EXPECT_EQ(info->playerDead[0], 2);
    EXPECT_EQ(shownPrice(), "2");
    touchButton("saveButton-hd.png");
    EXPECT_EQ(info->diamond, 17);
    EXPECT_EQ(game->world.reviveCount, 2);

    ASSERT_TRUE(waitForGameOver());
    EXPECT_EQ(shownPrice(), "4");
    CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(lamb);
    touchButton("skipButton-hd.png");
    ASSERT_NE(waitFor<StartLayer>(), nullptr) << "the game-over panel's skip does not lead to the hub";
    // A lost battle opens nothing and pays nothing but its cost; the hub credits a point of action
    // value for every two minutes the battle lasted, up to the cap of 200.
    EXPECT_FALSE(GameSave::isSubLevelOpen(1, 2));
    EXPECT_EQ(info->money, 2000);
    const int64_t minutesPlayed = (info->currentTime() - clockAtStart) / 60;
    EXPECT_GE(minutesPlayed, 2) << "the battle should last long enough to see the regeneration";
    EXPECT_EQ(info->actionValue, std::min<int64_t>(200, 190 + minutesPlayed / 2));
    EXPECT_EQ(info->diamond, 17);
}

// The hub credits the action value earned while the game was closed. The clock that paid for the
// points used to reach the disk at once and the points only with the next save, so a quit before
// that save lost them for good: the next start found the old value and a clock with nothing left
// to pay.
TEST_F(WholeRoadTest, ActionValueEarnedWhileAwayOutlivesAQuitBeforeAnySave)
{
    // Away 1230 s: ten whole steps of two minutes.
    std::ofstream(dataDir() + "/UserDefault.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<userDefaultRoot>\n"
        << "    <entry key=\"actionvalue\">150</entry>\n"
        << "    <entry key=\"lasttime\">" << kFakeEpochSeconds - 1230 << "</entry>\n"
        << "</userDefaultRoot>\n";
    startProcess();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "the start that credits the points" : "the start after the quit");
        ASSERT_NE(waitFor<TopLayer>(), nullptr);
        if (run == 1) {
            CCUserDefault* store = CCUserDefault::sharedUserDefault();
            EXPECT_EQ(store->getIntegerForKey("actionvalue", -1), 160);
            EXPECT_EQ(store->getStringForKey("lasttime"), std::to_string(kFakeEpochSeconds));
        }
        touchButton("startButton-hd.png");
        ASSERT_NE(waitFor<StartLayer>(), nullptr);
        step(120);
        EXPECT_EQ(PlayerInfo::getInstance()->actionValue, 160);
        EXPECT_TRUE(shows(runningLayer<StartLayer>(), "160")) << "the hub's action value";
        // Closing the window: nothing saves the player's data on the way out.
        endProcess();
        startProcess();
    }
}
