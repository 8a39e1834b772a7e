// The battle scene played headless through the scene manager, with the real actors on real
// sub-levels: set-up and HUD on each layout, waves and bosses, victory, defeat and revival, the
// panels and the clean-up between battles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <set>

#include "ADCommon.h"
#include "Analytics.h"
#include "CCTime.h"
#include "GEnemy.h"
#include "GPlayer.h"
#include "GWeapon.h"
#include "GameBgLayer.h"
#include "GameSave.h"
#include "GameStartFixture.h"
#include "InputLayer.h"
#include "SneakyButton.h"
#include "SneakyJoystick.h"
#include "SneakyJoystickSkinnedBase.h"
#include "LaunchServices.h"
#include "LevelRecords.h"
#include "PlatformServices.h"
#include "PlayerInfo.h"
#include "PortraitCells.h"
#include "SdlRenderBackend.h"
#include "SimpleAudioEngine.h"
#include "SpriteNumber.h"
#include "StorePage.h"

using namespace cocos2d;
using CocosDenshion::SimpleAudioEngine;

namespace {

struct Layout {
    const char* name;
    int frameW, frameH, designW, designH;
};
constexpr Layout kPhone{"phone", 960, 640, 480, 320};
constexpr Layout kWidePhone{"widephone", 1136, 640, 568, 320};
constexpr Layout kTablet{"tablet", 1024, 768, 1024, 768};

constexpr int kHudTags[] = {GameLayer::kTagHeroHead,  GameLayer::kTagHeroBar,  GameLayer::kTagHeroLoss,
                            GameLayer::kTagEnemyHead, GameLayer::kTagEnemyBar, GameLayer::kTagEnemyLoss,
                            GameLayer::kTagBoss1Head, GameLayer::kTagBoss1Bar, GameLayer::kTagBoss1Loss,
                            GameLayer::kTagBoss2Head, GameLayer::kTagBoss2Bar, GameLayer::kTagBoss2Loss,
                            GameLayer::kTagBoss3Head, GameLayer::kTagBoss3Bar, GameLayer::kTagBoss3Loss};
// The pause panel's nodes that show while it is open; the pause button shows while it is closed.
constexpr int kPausePanelTags[] = {GameLayer::kTagResumeButton, GameLayer::kTagMainButton,
                                   GameLayer::kTagContinueButton, GameLayer::kTagPauseBg};
constexpr int kPauseTags[] = {GameLayer::kTagPauseButton, GameLayer::kTagResumeButton, GameLayer::kTagMainButton,
                              GameLayer::kTagContinueButton, GameLayer::kTagPauseBg};

// Sub-level content searched from the tables, so the tests follow the data.
struct WaveFind {
    int level = 0, subLevel = 0, wave = -1;
};

int bossCount(const WaveDef& wave)
{
    int n = 0;
    for (const EnemySpawn& s : wave.spawns)
        n += s.bossLevel > 0 ? 1 : 0;
    return n;
}

// The first wave with one to three bosses that has another wave after it.
WaveFind findBossWaveWithSuccessor()
{
    for (int l = 1; l <= 7; ++l)
        for (int s = 1; s <= 10; ++s) {
            const SubLevelDef* def = LevelRecords::subLevelDef(l, s);
            for (std::size_t w = 0; w + 1 < def->waves.size(); ++w) {
                const int n = bossCount(def->waves[w]);
                if (n >= 1 && n <= 3)
                    return {l, s, static_cast<int>(w)};
            }
        }
    return {};
}

// The first sub-level whose last wave holds exactly two bosses and whose earlier waves none.
WaveFind findTwoBossLastWave()
{
    for (int l = 1; l <= 7; ++l)
        for (int s = 1; s <= 10; ++s) {
            const SubLevelDef* def = LevelRecords::subLevelDef(l, s);
            if (def->waves.empty())
                continue;
            const std::size_t last = def->waves.size() - 1;
            int earlier = 0;
            for (std::size_t w = 0; w < last; ++w)
                earlier += bossCount(def->waves[w]);
            if (earlier == 0 && bossCount(def->waves[last]) == 2)
                return {l, s, static_cast<int>(last)};
        }
    return {};
}

class GameLayerTest : public GameStartFixture {
protected:
    void SetUp() override
    {
        GameStartFixture::SetUp();
        GameLayer::resetAnimationCacheForTests();
        PlayerInfo::resetForTests();
        PlatformServices::resetForTests();
        Analytics::resetForTests();
        ADCommon::resetForTests();
        CCTime::setFakeTime(1000000);
    }
    void TearDown() override
    {
        SceneManager::resetForTests();
        GameLayer::resetAnimationCacheForTests();
        PlatformServices::resetForTests();
        ADCommon::resetForTests();
        Analytics::resetForTests();
        PlayerInfo::resetForTests();
        for (const std::string& line : logLines)
            for (const char* bad : {"cannot", "missing", "failed"})
                EXPECT_EQ(line.find(bad), std::string::npos) << "unexpected log line: " << line;
        GameStartFixture::TearDown();
    }

    void useLayout(const Layout& layout)
    {
        resetScreenMetricsForTests();
        useFrame(layout.frameW, layout.frameH, layout.designW, layout.designH);
    }

    // The hero choice's own start of the battle, with no screen of its own to leave.
    GameLayer* startBattle(int level, int subLevel, int heroId, int partnerId, unsigned seed = 7)
    {
        srand(seed);
        game = RoleLayer::startBattle(nullptr, level, subLevel, heroId, partnerId);
        return game;
    }

    GameBgLayer* bg() const { return static_cast<GameBgLayer*>(game->getChildByTag(GameLayer::kTagBg)); }
    GEnemy* enemy(unsigned i) const { return static_cast<GEnemy*>(game->world.enemies.array->objectAtIndex(i)); }
    GPlayer* partner() const { return static_cast<GPlayer*>(game->world.players.array->objectAtIndex(1)); }
    bool visible(int tag) const
    {
        CCNode* node = game->getChildByTag(tag);
        return node && node->isVisible();
    }

    // Keeps the heroes standing through long runs: the enemies' blows are not what these tests
    // are about.
    void keepHeroesAlive()
    {
        for (CCObject* object : *game->world.players.array) {
            GPlayer* p = static_cast<GPlayer*>(object);
            p->hp = p->shownHp = p->maxHp;
        }
    }

    // Steps frames until pred holds; false if it never does within limit frames.
    template <typename Pred>
    bool stepUntil(Pred pred, int limit, bool immortal = true)
    {
        for (int i = 0; i < limit; ++i) {
            if (pred())
                return true;
            if (immortal && game->world.players.array)
                keepHeroesAlive();
            stepFrames(1);
        }
        return pred();
    }

    static void killEnemy(GEnemy* e)
    {
        if (e->hp > 0.0f)
            e->hurt(static_cast<int32_t>(e->hp) + 1, false);
    }
    // Fells the bosses, or every enemy that is not one.
    void killEnemies(bool bosses)
    {
        for (CCObject* object : *game->world.enemies.array) {
            GEnemy* e = static_cast<GEnemy*>(object);
            if (e->boss == bosses)
                killEnemy(e);
        }
    }
    // Clears waves until the one of that index is on the field (and nothing from before it).
    bool clearUntilWave(int wave, int limit = 20000)
    {
        return stepUntil(
            [&] {
                if (bg()->waveIndex > wave + 1)
                    return false;
                if (bg()->waveIndex == wave + 1 && game->world.enemies.array->count() > 0)
                    return true;
                killEnemies(false);
                return false;
            },
            limit);
    }
    void killHero()
    {
        game->world.hero->hp = 0.0f;
        game->world.hero->shownHp = 0.0f;
    }

    int count(const std::string& op, const std::string& file) const
    {
        int n = 0;
        for (const auto& call : recordedAudio().calls())
            n += (call.op == op && call.file == file) ? 1 : 0;
        return n;
    }

    // (tag, z-order) of every tagged child, and how many children there are in all.
    std::multiset<std::pair<int, int>> taggedChildren() const
    {
        std::multiset<std::pair<int, int>> out;
        for (CCObject* object : *game->getChildren()) {
            CCNode* node = static_cast<CCNode*>(object);
            if (node->getTag() != kCCNodeTagInvalid)
                out.insert({node->getTag(), node->getZOrder()});
        }
        return out;
    }

    void tapPause() { game->menuPauseCallback(game->getChildByTag(GameLayer::kTagPauseButton)); }

    std::string renderTo(const std::string& file)
    {
        std::filesystem::create_directories(FT_BATTLE_RENDER_DIR);
        const std::string path = std::string(FT_BATTLE_RENDER_DIR) + "/" + file;
        stepFrames(1, 0.0f);
        EXPECT_TRUE(CCEGLView::sharedOpenGLView()->saveFrameToPNG(path.c_str())) << path;
        return path;
    }

    GameLayer* game = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Set-up

struct SetUpCase {
    Layout layout;
    int level, subLevel, heroId, partnerId;
};

void PrintTo(const SetUpCase& c, std::ostream* os)
{
    *os << "level " << c.level << "-" << c.subLevel << " hero " << c.heroId << " partner " << c.partnerId << " on "
        << c.layout.name;
}

class GameLayerSetUpTest : public GameLayerTest, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(GameLayerSetUpTest, EveryNodeHasItsTagOrderAndStartingVisibility)
{
    const SetUpCase& c = GetParam();
    useLayout(c.layout);
    startBattle(c.level, c.subLevel, c.heroId, c.partnerId);
    stepFrames(1);

    const int W = getWinWidth(), H = getWinHeight();
    const float k = ::getScaleY(), sx = ::getScaleX();
    EXPECT_EQ(GameLayer::getCurrentLevel(), c.level);
    EXPECT_EQ(GameLayer::getCurrentSubLevel(), c.subLevel);

    const std::map<int, int> zOrders = [] {
        std::map<int, int> z{{GameLayer::kTagBg, -1000},
                             {GameLayer::kTagFront, 2000},
                             {GameLayer::kTagInput, 3000},
                             {GameLayer::kTagGoArrow, 2500}};
        for (int tag : kHudTags)
            z[tag] = 2000;
        for (int tag : kPauseTags)
            z[tag] = 6000;
        return z;
    }();
    std::multiset<std::pair<int, int>> expected;
    for (const auto& [tag, z] : zOrders)
        expected.insert({tag, z});
    EXPECT_EQ(taggedChildren(), expected);

    // Only the hero's portrait and bar, the pause button, the controls and the battlefield show.
    const std::set<int> shown{GameLayer::kTagBg,       GameLayer::kTagFront,   GameLayer::kTagInput,
                              GameLayer::kTagHeroHead, GameLayer::kTagHeroBar, GameLayer::kTagPauseButton};
    for (const auto& [tag, z] : zOrders)
        EXPECT_EQ(visible(tag), shown.count(tag) == 1) << "tag " << tag;

    // The portrait is the hero's cell of the sheet.
    const int cells[] = {0, 1, 10, 6, 13, 2};
    const float hd = getHdFactor();
    const CCRect rect = static_cast<CCSprite*>(game->getChildByTag(GameLayer::kTagHeroHead))->getTextureRect();
    EXPECT_FLOAT_EQ(rect.origin.x, cells[c.heroId] % 5 * 85 * hd);
    EXPECT_FLOAT_EQ(rect.origin.y, cells[c.heroId] / 5 * 34.5f * hd);
    EXPECT_FLOAT_EQ(game->getChildByTag(GameLayer::kTagHeroHead)->getPositionX(), 50 * sx);
    EXPECT_FLOAT_EQ(game->getChildByTag(GameLayer::kTagHeroHead)->getPositionY(), H - 23 * k);
    EXPECT_FLOAT_EQ(game->getChildByTag(GameLayer::kTagBoss3Bar)->getPositionY(), 80 * k);

    // Heroes, camera and go arrow by level.
    ASSERT_EQ(game->world.players.array->count(), c.partnerId > 0 ? 2u : 1u);
    EXPECT_EQ(game->world.players.array->objectAtIndex(0), game->world.hero);
    const bool reversed = c.level == 7;
    const float cameraX = reversed ? static_cast<float>(5588.5 * k - W) : c.level == 2 ? 5 * k : 0.0f;
    EXPECT_FLOAT_EQ(bg()->cameraX, cameraX);
    EXPECT_EQ(game->world.hero->flipX, reversed);
    EXPECT_FLOAT_EQ(game->world.hero->y, 100 * k);
    if (c.partnerId > 0) {
        EXPECT_EQ(partner()->type, c.partnerId);
        EXPECT_EQ(partner()->flipX, reversed);
        EXPECT_FLOAT_EQ(partner()->y, 60 * k);
        EXPECT_FALSE(partner()->controlled);
    }
    EXPECT_TRUE(game->world.hero->controlled);
    CCSprite* arrow = static_cast<CCSprite*>(game->getChildByTag(GameLayer::kTagGoArrow));
    EXPECT_EQ(arrow->getTexture(),
              CCTextureCache::sharedTextureCache()->addImage(reversed ? "goLeft-hd.png" : "goRight-hd.png"));
    EXPECT_FLOAT_EQ(arrow->getPositionX(), reversed ? 60 * k : W - 60 * k);

    // The first wave is out and the level's first-wave music plays.
    EXPECT_EQ(bg()->waveIndex, 1);
    EXPECT_GT(game->world.enemies.array->count(), 0u);
    const char* music[] = {"",          "bg1_1.mp3", "bg1_1.mp3", "bg3_1.mp3",
                           "bg3_1.mp3", "bg5_1.mp3", "bg6_1.mp3", "bg6_1.mp3"};
    EXPECT_EQ(game->world.currentMusic, music[c.level]);
    EXPECT_EQ(count("playBackgroundMusic", music[c.level]), 1);
    ASSERT_NE(game->hud.scoreNumber, nullptr);
    EXPECT_EQ(game->hud.scoreNumber->x, static_cast<int>(W - 100 * sx));
}

INSTANTIATE_TEST_SUITE_P(Layouts, GameLayerSetUpTest,
                         ::testing::Values(SetUpCase{kPhone, 1, 1, 1, 0}, SetUpCase{kPhone, 2, 3, 2, 4},
                                           SetUpCase{kPhone, 7, 1, 3, 5}, SetUpCase{kTablet, 1, 2, 5, 0},
                                           SetUpCase{kTablet, 2, 1, 4, 1}, SetUpCase{kTablet, 7, 10, 1, 2},
                                           SetUpCase{kWidePhone, 7, 4, 2, 0}),
                         [](const ::testing::TestParamInfo<SetUpCase>& info) {
                             const SetUpCase& c = info.param;
                             return std::string(c.layout.name) + "_level" + std::to_string(c.level) + "_" +
                                    std::to_string(c.subLevel) + (c.partnerId ? "_partner" : "_alone");
                         });

// Every other test names the tags; this one holds the names to the numbers the battle scene has
// always used. The boss rows' loss overlays are 1113, 1116 and 1119, not 1013, 1016 and 1019:
// those are their numbers, not a slip.
TEST_F(GameLayerTest, NodeTagsKeepTheirNumbers)
{
    const struct {
        int tag;
        int number;
    } tags[] = {
        {GameLayer::kTagBg, 1001},
        {GameLayer::kTagFront, 1002},
        {GameLayer::kTagInput, 1004},
        {GameLayer::kTagHeroHead, 1005},
        {GameLayer::kTagHeroBar, 1006},
        {GameLayer::kTagHeroLoss, 1007},
        {GameLayer::kTagEnemyHead, 1008},
        {GameLayer::kTagEnemyBar, 1009},
        {GameLayer::kTagEnemyLoss, 1010},
        {GameLayer::kTagBoss1Head, 1011},
        {GameLayer::kTagBoss1Bar, 1012},
        {GameLayer::kTagBoss1Loss, 1113},
        {GameLayer::kTagBoss2Head, 1014},
        {GameLayer::kTagBoss2Bar, 1015},
        {GameLayer::kTagBoss2Loss, 1116},
        {GameLayer::kTagBoss3Head, 1017},
        {GameLayer::kTagBoss3Bar, 1018},
        {GameLayer::kTagBoss3Loss, 1119},
        {GameLayer::kTagGoArrow, 1020},
        {GameLayer::kTagResultBg, 1021},
        {GameLayer::kTagResultTitle, 1022},
        {GameLayer::kTagResultKillsCaption, 1023},
        {GameLayer::kTagResultScoreCaption, 1024},
        {GameLayer::kTagResultMenu, 1025},
        {GameLayer::kTagDeadBg, 1026},
        {GameLayer::kTagReviveMenu, 1027},
        {GameLayer::kTagSkipMenu, 1028},
        {GameLayer::kTagDeadRole, 1029},
        {GameLayer::kTagDeadTitle, 1030},
        {GameLayer::kTagPauseButton, 1033},
        {GameLayer::kTagResumeButton, 1034},
        {GameLayer::kTagMainButton, 1035},
        {GameLayer::kTagContinueButton, 1036},
        {GameLayer::kTagPauseBg, 1037},
        {GameLayer::kTagRateMenu, 1040},
        {GameLayer::kTagDiamondIcon, 2001},
        {GameLayer::kTagRevivePrice, 2002},
    };
    std::set<int> seen;
    for (const auto& t : tags) {
        EXPECT_EQ(t.tag, t.number);
        EXPECT_TRUE(seen.insert(t.tag).second) << "tag " << t.tag << " used twice";
    }
}

// The battle's named fields are its owners' state seen under the battle's names: a write through
// one is seen through the other, and the lists are the world's own arrays.
TEST_F(GameLayerTest, NamedFieldsAreTheOwnersState)
{
    useLayout(kWidePhone);
    startBattle(1, 1, 1, 2);
    BattleWorld& w = game->world;
    EXPECT_EQ(&game->reviveCount, &w.reviveCount);
    EXPECT_EQ(&game->currentMusic, &w.currentMusic);
    EXPECT_EQ(&game->wantedMusic, &w.wantedMusic);
    EXPECT_EQ(&game->hero, &w.hero);
    EXPECT_EQ(&game->players, &w.players.array);
    EXPECT_EQ(&game->enemies, &w.enemies.array);
    EXPECT_EQ(&game->weapons, &w.weapons.array);
    EXPECT_EQ(&game->heroId, &w.heroId);
    EXPECT_EQ(&game->partnerId, &w.partnerId);
    EXPECT_EQ(&game->victoryTicks, &w.victoryTicks);
    EXPECT_EQ(&game->won, &w.won);
    EXPECT_EQ(&game->bossWave, &w.bossWave);
    EXPECT_EQ(&game->resultTicks, &w.resultTicks);
    EXPECT_EQ(&game->kills, &w.kills);
    EXPECT_EQ(&game->gameOverTicks, &w.gameOverTicks);
    EXPECT_EQ(&game->killsNumber, &game->panels.killsNumber);
    EXPECT_EQ(&game->resultScoreNumber, &game->panels.resultScoreNumber);
    EXPECT_EQ(&game->diamondNumber, &game->panels.diamondNumber);
    EXPECT_EQ(&game->scoreNumber, &game->hud.scoreNumber);
    EXPECT_EQ(game->heroId, 1);
    EXPECT_EQ(game->partnerId, 2);
    EXPECT_EQ(game->players->count(), 2u);
}

TEST_F(GameLayerTest, PortraitCellsAndEnemyStrengthFollowTheTables)
{
    // The look-up on a table of the test's own: a type inside it reads its cell, any other 0.
    constexpr int fixture[4] = {5, 7, 3, 9};
    const int expected[][2] = {{-3, 0}, {0, 0}, {1, 7}, {2, 3}, {3, 9}, {4, 0}};
    for (const auto& [type, cell] : expected)
        EXPECT_EQ(portraitCellIn(fixture, type), cell) << type;
    // A few rows of the game's table: heroes, an enemy that shares cell 0, the last enemy, and
    // the projectiles and box, which have no portrait.
    EXPECT_EQ(GameLayer::portraitIndexForType(Actor::Guanyu), 1);
    EXPECT_EQ(GameLayer::portraitIndexForType(Actor::Huangzhong), 13);
    EXPECT_EQ(GameLayer::portraitIndexForType(Actor::Feifei), 0);
    EXPECT_EQ(GameLayer::portraitIndexForType(Actor::Caoren), 11);
    EXPECT_EQ(GameLayer::portraitIndexForType(kActorArrow), 0);
    EXPECT_EQ(GameLayer::portraitIndexForType(kActorBox), 0);
    EXPECT_EQ(GameLayer::portraitIndexForType(-3), 0);

    // Worked strength values for a factor-10 type (8), and a factor-20 type (10) doubling it.
    struct Row {
        int level, s1, s2, s5, s9, s10;
    };
    const Row rows[] = {{1, 15, 38, 107, 200, 223},
                        {2, 200, 262, 450, 700, 762},
                        {3, 700, 825, 1200, 1700, 1825},
                        {4, 1700, 1925, 2600, 3500, 3725},
                        {5, 3500, 4062, 5750, 8000, 8562},
                        {6, 8000, 8875, 11500, 15000, 15875},
                        {7, 15000, 16875, 22500, 30000, 31875}};
    for (const Row& r : rows) {
        const int subs[] = {1, 2, 5, 9, 10};
        const int want[] = {r.s1, r.s2, r.s5, r.s9, r.s10};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(GameLayer::enemyValue(8, r.level, subs[i]), want[i]) << r.level << "-" << subs[i];
            EXPECT_EQ(GameLayer::enemyValue(10, r.level, subs[i]), 2 * want[i]);
        }
    }
    EXPECT_EQ(GameLayer::enemyValue(6, 1, 1), 18); // 15 x 12 / 10
    EXPECT_EQ(GameLayer::enemyValue(25, 3, 3), 100);
}

TEST_F(GameLayerTest, ASecondBattleOnTheReusedLayerShowsOneOfEverything)
{
    useLayout(kPhone);
    startBattle(1, 1, 1, 2);
    stepFrames(1);
    const auto firstTags = taggedChildren();
    const unsigned firstChildren = game->getChildren()->count();
    ASSERT_TRUE(stepUntil(
        [&] {
            killEnemies(false);
            return game->world.kills >= 2;
        },
        3000));

    // Leave through the pause panel, as a player would, and come back.
    tapPause();
    game->menuMainCallback(game->getChildByTag(GameLayer::kTagMainButton));
    EXPECT_EQ(game->getChildren() ? game->getChildren()->count() : 0u, 0u);
    EXPECT_EQ(game->world.players.array, nullptr);
    EXPECT_EQ(game->hud.scoreNumber, nullptr);
    stepFrames(2);
    EXPECT_EQ(CCDirector::sharedDirector()->getRunningScene(), SceneManager::getInstance()->getStartScene());
    // Leaving by the pause panel counts nothing.
    EXPECT_EQ(PlayerInfo::getInstance()->playerDead[0], 0);
    EXPECT_EQ(PlayerInfo::getInstance()->playerKill[0], 0);

    startBattle(1, 1, 1, 2);
    stepFrames(2); // the scene switch, then the new loop's first (idle) timer tick
    EXPECT_EQ(taggedChildren(), firstTags);
    EXPECT_EQ(game->getChildren()->count(), firstChildren);
    EXPECT_EQ(game->world.kills, 0);
    EXPECT_EQ(game->world.players.array->count(), 2u);
    EXPECT_EQ(bg()->waveIndex, 1);
    EXPECT_FALSE(game->paused);
    // Exactly one loop runs: a frame counts the arrow down by one.
    game->goArrowTicks = 120;
    stepFrames(1);
    EXPECT_EQ(game->goArrowTicks, 119);
}

// ---------------------------------------------------------------------------------------------
// Waves and bosses

TEST_F(GameLayerTest, AFieldOfOnlyBossesReleasesTheNextWaveAtOnce)
{
    const WaveFind find = findBossWaveWithSuccessor();
    ASSERT_GT(find.level, 0) << "no sub-level has a wave with bosses and another wave after it";
    useLayout(kPhone);
    startBattle(find.level, find.subLevel, 1, 0);
    ASSERT_TRUE(clearUntilWave(find.wave));
    const int goCalls = count("playEffect", "go.mp3");
    game->goArrowTicks = 0;
    // Once only the wave's bosses stand, the next wave joins them on that tick, with neither the
    // arrow nor its call.
    ASSERT_TRUE(stepUntil(
        [&] {
            killEnemies(false);
            return bg()->waveIndex == find.wave + 2;
        },
        3000));
    int bosses = 0;
    for (CCObject* object : *game->world.enemies.array)
        bosses += static_cast<GEnemy*>(object)->boss ? 1 : 0;
    EXPECT_GE(bosses, 1);
    EXPECT_GT(static_cast<int>(game->world.enemies.array->count()), bosses);
    EXPECT_EQ(game->goArrowTicks, 0);
    EXPECT_EQ(count("playEffect", "go.mp3"), goCalls);
    EXPECT_EQ(game->world.victoryTicks, 0);
    // The boss music came with the boss's wave and does not start again with the next one.
    ASSERT_LE(find.level, 2);
    EXPECT_EQ(game->world.currentMusic, "bg1_2.mp3");
    EXPECT_EQ(count("playBackgroundMusic", "bg1_2.mp3"), 1);
}

TEST_F(GameLayerTest, TwoBossesInOneWaveWinOnlyWhenTheSecondFalls)
{
    const WaveFind find = findTwoBossLastWave();
    ASSERT_GT(find.level, 0) << "no sub-level ends with a wave of two bosses";
    useLayout(kPhone);
    startBattle(find.level, find.subLevel, 2, 0);
    ASSERT_TRUE(clearUntilWave(find.wave));
    ASSERT_TRUE(stepUntil(
        [&] {
            killEnemies(false);
            return game->world.enemies.array->count() == 2;
        },
        3000));

    GEnemy* first = enemy(0);
    GEnemy* second = enemy(1);
    ASSERT_TRUE(first->boss && second->boss);
    const int deadSounds = count("playEffect", "dead.mp3") + count("playEffect", "mdead.mp3");
    killEnemy(first);
    stepFrames(1);
    EXPECT_TRUE(first->deathCounted);
    EXPECT_EQ(count("playEffect", "dead.mp3") + count("playEffect", "mdead.mp3"), deadSounds + 1);
    EXPECT_EQ(game->world.victoryTicks, 0);
    stepFrames(20);
    keepHeroesAlive();
    EXPECT_EQ(game->world.victoryTicks, 0);

    killEnemy(second);
    stepFrames(1);
    EXPECT_EQ(game->world.victoryTicks, 100);
    EXPECT_TRUE(game->world.hero->inputLocked);
    EXPECT_EQ(recordedAudio().calls().back().op, "stopBackgroundMusic");
}

// Sets a battle up with only the last wave's bosses left and fells them; returns at the tick the
// victory starts.
class GameLayerVictoryTest : public GameLayerTest {
protected:
    void winBattle(int level, int subLevel, int heroId, int partnerId)
    {
        startBattle(level, subLevel, heroId, partnerId);
        fightToVictory();
    }
    // Clears the battle's waves and fells its bosses: the victory countdown has begun.
    void fightToVictory()
    {
        const SubLevelDef* def = LevelRecords::subLevelDef(game->world.level, game->world.subLevel);
        ASSERT_TRUE(clearUntilWave(static_cast<int>(def->waves.size()) - 1));
        ASSERT_TRUE(stepUntil(
            [&] {
                killEnemies(false);
                for (CCObject* object : *game->world.enemies.array)
                    if (!static_cast<GEnemy*>(object)->boss)
                        return false;
                return true;
            },
            3000));
        ASSERT_TRUE(stepUntil(
            [&] {
                killEnemies(true);
                return game->world.victoryTicks == 100;
            },
            3000));
    }
};

// A frame that decodes an image stalls the game while it decodes. The set-up decodes what the
// battle may show, so no frame after it decodes anything on the way to either panel.
TEST_F(GameLayerVictoryTest, NoBattleFrameDecodesAnImageAfterTheSetUp)
{
    useLayout(kWidePhone);
    CCTextureCache* textures = CCTextureCache::sharedTextureCache();
    // Won, with a partner, every wave released and blows landing on both sides.
    PlayerInfo* info = PlayerInfo::getInstance();
    for (int i = 0; i < kPlayerCount; ++i)
        for (int32_t* stat : {info->playerLevel, info->playerAttack, info->playerDouble, info->playerHp})
            stat[i] = 90;
    startBattle(7, 10, 1, 3);
    std::uint64_t decoded = textures->imagesDecoded();
    for (int frame = 0; frame < 900; ++frame) {
        keepHeroesAlive();
        game->world.hero->autoPlay();
        stepFrames(1);
    }
    EXPECT_GT(game->world.kills, 0);
    const SubLevelDef* def = LevelRecords::subLevelDef(7, 10);
    ASSERT_TRUE(clearUntilWave(static_cast<int>(def->waves.size()) - 1));
    ASSERT_TRUE(stepUntil(
        [&] {
            killEnemies(false);
            killEnemies(true);
            return game->getChildByTag(GameLayer::kTagResultMenu) != nullptr;
        },
        3000));
    EXPECT_EQ(textures->imagesDecoded(), decoded) << "on the way to the result panel";

    // Lost, on the reused layer, to the game-over panel.
    game->menuMainCallback(nullptr);
    stepFrames(2);
    startBattle(2, 3, 4, 0);
    decoded = textures->imagesDecoded();
    stepFrames(60);
    killHero();
    ASSERT_TRUE(stepUntil([&] { return game->getChildByTag(GameLayer::kTagSkipMenu) != nullptr; }, 300, false));
    EXPECT_EQ(textures->imagesDecoded(), decoded) << "on the way to the game-over panel";
}

// A window that changes size in mid-battle changes the scale the art is drawn at. What the set-up
// made ready is made ready again for the new scale over the frames after the change, so a band
// step after them finds its image's copy whole and resamples nothing, in its frame or after it.
// Dragged through sizes, the window has the art wait until its size holds.
TEST_F(GameLayerTest, BandStepAfterAResizeResamplesNothing)
{
    useLayout(Layout{"small widephone", 568, 320, 568, 320});
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    auto* backend = dynamic_cast<SdlRenderBackend*>(view->getRenderBackend());
    ASSERT_NE(backend, nullptr);
    view->renderFrame(); // the hero choice's screen: a view that draws has the set-up prepare
    startBattle(1, 1, 1, 3);
    for (int frame = 0; frame < 10; ++frame) {
        stepFrames(1);
        view->renderFrame();
    }

    view->setFrameSize(710, 400);
    stepFrames(1);
    view->renderFrame();
    view->setFrameSize(852, 480);
    stepFrames(1);
    view->renderFrame();
    EXPECT_EQ(backend->queuedCopies(), 0u) << "made ready for a size that was still changing";
    stepFrames(15);
    EXPECT_GT(backend->queuedCopies(), 0u) << "not made ready once the size held a quarter of a second";
    // The frames after that, until one makes no more copies.
    size_t bytes = 0;
    int frames = 0;
    do {
        bytes = backend->cachedCopyBytes();
        view->renderFrame();
    } while (backend->cachedCopyBytes() != bytes && ++frames < 600);
    ASSERT_EQ(bytes, backend->cachedCopyBytes()) << "the frames kept making copies";

    GameBgLayer* band = bg();
    const int tile = band->tileIndex;
    while (band->tileIndex == tile && band->cameraX < 5000.0f) {
        band->cameraX += 7.0f;
        band->updateScenery();
    }
    ASSERT_NE(band->tileIndex, tile);
    ASSERT_TRUE(band->preparedTextures->containsObject(band->tiles[2]->getTexture())) << "an image in reach";
    const uint64_t copies = backend->scaledCopiesMade();
    for (int frame = 0; frame < 3; ++frame)
        view->renderFrame();
    EXPECT_EQ(backend->scaledCopiesMade(), copies);
    EXPECT_EQ(backend->cachedCopyBytes(), bytes);
}

TEST_F(GameLayerVictoryTest, VictoryPlaysItsTimelineAndOpensTheNextLevel)
{
    useLayout(kPhone);
    winBattle(3, 10, 1, 0);
    const long long start = CCTime::monotonicMicros();
    const int goCalls = count("playEffect", "go.mp3");

    // Slow motion: each tick held 0.1 s on the clock. The field goes empty with no wave left (the
    // fallen bosses are taken off as the loop takes off a finished enemy, sooner than their fall
    // would end), and the empty field neither arms the arrow nor calls "go".
    bool emptied = false;
    for (int tick = 0; tick < 59; ++tick) {
        if (tick == 5) {
            // The list holds the battle's one reference on each.
            for (CCObject* object : *game->world.enemies.array)
                static_cast<GEnemy*>(object)->hide();
            game->world.enemies.array->removeAllObjects();
        }
        stepFrames(1);
        emptied = emptied || game->world.enemies.array->count() == 0;
        EXPECT_EQ(game->goArrowTicks, 0) << "an empty field with no wave left re-arms the go arrow every tick";
        if (tick == 10) {
            tapPause();
            EXPECT_FALSE(game->paused) << "pause during the victory countdown";
        }
    }
    EXPECT_TRUE(emptied);
    EXPECT_EQ(CCTime::monotonicMicros() - start, 59 * 100000LL);
    EXPECT_FALSE(GameSave::isSubLevelPassed(3, 10));
    stepFrames(1); // pose
    EXPECT_EQ(game->world.hero->action, 15);
    EXPECT_EQ(count("playEffect", "kill.mp3"), 1);
    // As if a wave had come moments before: its arrow still blinks when the field stops.
    game->goArrowTicks = 100;
    stepFrames(1); // saved
    EXPECT_TRUE(game->world.won);
    EXPECT_FALSE(visible(GameLayer::kTagGoArrow)) << "the go arrow stays frozen over the result";
    EXPECT_TRUE(GameSave::isSubLevelPassed(3, 10));
    EXPECT_TRUE(GameSave::isLevelOpen(4));
    EXPECT_TRUE(GameSave::isSubLevelOpen(4, 1));
    EXPECT_FALSE(GameSave::isSubLevelOpen(3, 11));
    EXPECT_EQ(CCTime::monotonicMicros() - start, 59 * 100000LL);

    // And after the win.
    tapPause();
    EXPECT_FALSE(game->paused);
    EXPECT_TRUE(visible(GameLayer::kTagPauseButton));

    stepFrames(39);
    EXPECT_EQ(game->world.resultTicks, 200);
    EXPECT_EQ(count("playMusicOnce", "win.mp3") + count("playBackgroundMusic", "win.mp3"), 1);
    EXPECT_EQ(game->getChildByTag(GameLayer::kTagResultBg), nullptr);
    stepFrames(50);
    EXPECT_NE(game->getChildByTag(GameLayer::kTagResultBg), nullptr);
    EXPECT_EQ(game->getChildByTag(GameLayer::kTagResultMenu), nullptr);
    stepFrames(150);
    CCNode* menu = game->getChildByTag(GameLayer::kTagResultMenu);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getChildren()->count(), 2u); // main and next
    EXPECT_EQ(count("playEffect", "go.mp3"), goCalls);
    EXPECT_FALSE(visible(GameLayer::kTagGoArrow));

    game->menuNextCallback(menu);
    stepFrames(1);
    EXPECT_EQ(CCDirector::sharedDirector()->getRunningScene(), SceneManager::getInstance()->getLevelScene());
}

struct RewardCase {
    int level, subLevel, partnerId, removed;
};

class GameLayerRewardTest : public GameLayerVictoryTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(GameLayerRewardTest, ResultPanelCreditsKillsScoreAndExperience)
{
    const RewardCase& c = GetParam();
    useLayout(kPhone);
    winBattle(c.level, c.subLevel, 3, c.partnerId);
    PlayerInfo* info = PlayerInfo::getInstance();
    // Pin what the panel reads, so the credits are exact.
    game->world.kills = c.removed;
    game->world.hero->score = 1234;
    game->world.hero->maxHp = 400.0f;
    const int money = info->money;
    const int teamExp = info->exp, teamLevel = info->level;
    const int killsBefore = info->playerKill[2];
    const int partnerKillsBefore = c.partnerId ? info->playerKill[c.partnerId - 1] : 0;
    ASSERT_TRUE(stepUntil([&] { return game->world.resultTicks == 151; }, 200, false));
    game->world.hero->hp = game->world.hero->shownHp = 200.0f; // half health: 500 x L bonus
    stepFrames(1);

    const int L = c.level;
    EXPECT_EQ(game->world.kills, c.removed + 1);
    ASSERT_NE(game->panels.killsNumber, nullptr);
    const int score = 1234 + 500 * L;
    EXPECT_EQ(game->world.hero->score, score);
    EXPECT_EQ(info->money, money + score / 100);
    if (c.partnerId) {
        EXPECT_EQ(info->playerKill[2], killsBefore + (c.removed + 1) / 2);
        EXPECT_EQ(info->playerKill[c.partnerId - 1], partnerKillsBefore + (c.removed + 1) / 2);
    } else {
        EXPECT_EQ(info->playerKill[2], killsBefore + c.removed + 1);
    }
    EXPECT_TRUE(GameSave::isSubLevelPassed(L, c.subLevel));
    EXPECT_TRUE(GameSave::isSubLevelOpen(L, c.subLevel + 1));
    EXPECT_FALSE(GameSave::isLevelOpen(L + 1));
    const int e = (c.subLevel - 1) / 5 + 2 * L + 8;
    EXPECT_TRUE(info->level > teamLevel || info->exp == teamExp + e);

    // The score rolls up from 0 to the full score over 150 ticks.
    stepFrames(75);
    EXPECT_EQ(game->world.resultTicks, 75);
    stepFrames(75);
    ASSERT_NE(game->getChildByTag(GameLayer::kTagResultMenu), nullptr);
    // Saved: a fresh load sees the money.
    PlayerInfo::resetForTests();
    EXPECT_EQ(PlayerInfo::getInstance()->money, money + score / 100);
}

INSTANTIATE_TEST_SUITE_P(Credits, GameLayerRewardTest,
                         ::testing::Values(RewardCase{1, 4, 0, 5}, RewardCase{2, 9, 4, 7}, RewardCase{2, 9, 4, 8}));

TEST_F(GameLayerVictoryTest, TheLastSubLevelOfTheGameOffersOnlyTheMainButton)
{
    useLayout(kPhone);
    winBattle(7, 10, 4, 0);
    ASSERT_TRUE(stepUntil([&] { return game->getChildByTag(GameLayer::kTagResultMenu) != nullptr; }, 400, false));
    CCNode* menu = game->getChildByTag(GameLayer::kTagResultMenu);
    ASSERT_EQ(menu->getChildren()->count(), 1u);
    EXPECT_FLOAT_EQ(static_cast<CCNode*>(menu->getChildren()->objectAtIndex(0))->getPositionX(), getWinWidth() / 2);
    EXPECT_EQ(count("playMusicOnce", "allwin.mp3") + count("playBackgroundMusic", "allwin.mp3"), 1);
    EXPECT_TRUE(GameSave::isLevelOpen(8));
}

namespace {
// The first sub-level whose first wave has archers (type 6); false if there is none.
bool firstSubLevelWithArchers(int* level, int* subLevel)
{
    for (int l = 1; l <= 7; ++l)
        for (int s = 1; s <= 10; ++s)
            for (const EnemySpawn& spawn : LevelRecords::subLevelDef(l, s)->waves[0].spawns)
                if (spawn.type == 6) {
                    *level = l;
                    *subLevel = s;
                    return true;
                }
    return false;
}
} // namespace

TEST_F(GameLayerTest, ProjectilesOfHeroesAndEnemiesAreFreedOnceWhenSpentOrLeft)
{
    int level = 0, subLevel = 0;
    ASSERT_TRUE(firstSubLevelWithArchers(&level, &subLevel));
    useLayout(kPhone);
    // Huang Zhong shoots arrows of his own.
    startBattle(level, subLevel, 4, 0);
    // Spent projectiles show as a drop in the number of each side's projectiles in flight.
    auto inFlight = [&](bool fromEnemies) {
        int n = 0;
        for (CCObject* object : *game->world.weapons.array)
            n += (static_cast<GWeapon*>(object)->mode == GWeapon::kHitsPlayer) == fromEnemies ? 1 : 0;
        return n;
    };
    int heroSpent = 0, enemySpent = 0;
    int heroBefore = 0, enemyBefore = 0;
    for (int frame = 0; frame < 4000 && (heroSpent < 2 || enemySpent < 2); ++frame) {
        keepHeroesAlive();
        // The archers shoot first; then the hero answers (his arrows may end their wave).
        if (enemySpent >= 2 && frame % 30 == 0)
            game->world.hero->attack();
        stepFrames(1);
        const int heroNow = inFlight(false), enemyNow = inFlight(true);
        heroSpent += heroNow < heroBefore ? 1 : 0;
        enemySpent += enemyNow < enemyBefore ? 1 : 0;
        heroBefore = heroNow;
        enemyBefore = enemyNow;
    }
    EXPECT_GE(heroSpent, 2);
    EXPECT_GE(enemySpent, 2);
    // Leaving with projectiles in flight frees them with the battle (ASan watches both ends).
    game->menuMainCallback(nullptr);
    stepFrames(1);
    EXPECT_EQ(game->world.weapons.array, nullptr);
}

TEST_F(GameLayerTest, SpentEnemyArrowAndHeroArrowAreEachFreedExactlyOnce)
{
    // Heroes and enemies hand their projectiles over alike, and the battle's list, the one owner
    // of a projectile in flight, drops its reference once when the projectile is spent. The test
    // holds one of its own on the first of each side: had the battle dropped one too many, the
    // object would be freed under the test (ASan), one too few and it would leak (LSan) or count
    // 2 here.
    int level = 0, subLevel = 0;
    ASSERT_TRUE(firstSubLevelWithArchers(&level, &subLevel));
    useLayout(kPhone);
    startBattle(level, subLevel, 4, 0);
    enum Side { kEnemy, kHero };
    GWeapon* watched[2] = {nullptr, nullptr};
    bool spent[2] = {false, false};
    for (int frame = 0; frame < 4000 && !(spent[kEnemy] && spent[kHero]); ++frame) {
        keepHeroesAlive();
        // The archers shoot first; then the hero answers (his arrows may end their wave).
        if (spent[kEnemy] && frame % 30 == 0)
            game->world.hero->attack();
        stepFrames(1);
        for (CCObject* object : *game->world.weapons.array) {
            GWeapon* w = static_cast<GWeapon*>(object);
            const Side side = w->mode == GWeapon::kHitsEnemies ? kHero : kEnemy;
            if (watched[side])
                continue;
            watched[side] = w;
            w->retain();
            // In flight: the list's reference and the test's, whoever launched it.
            EXPECT_EQ(w->retainCount(), 2u) << (side == kHero ? "hero arrow" : "enemy projectile");
        }
        for (Side side : {kEnemy, kHero}) {
            if (!watched[side] || spent[side] || game->world.weapons.array->containsObject(watched[side]))
                continue;
            spent[side] = true;
            EXPECT_EQ(watched[side]->retainCount(), 1u) << (side == kHero ? "hero arrow" : "enemy projectile");
            EXPECT_FALSE(watched[side]->container->isVisible());
        }
    }
    EXPECT_TRUE(spent[kEnemy]);
    EXPECT_TRUE(spent[kHero]);
    // The last references: each projectile is freed here, exactly once.
    for (GWeapon* w : watched)
        if (w)
            w->release();
    game->menuMainCallback(nullptr);
    stepFrames(1);
}

// ---------------------------------------------------------------------------------------------
// Defeat, revival, pause and the rate button

TEST_F(GameLayerTest, DefeatAndRevivalDoubleThePriceAndTakeTheExactPrice)
{
    useLayout(kPhone);
    connectPlatformServices();
    ADCommon::getInstance()->initAD(nullptr);
    auto* sdk = static_cast<DesktopAdSdk*>(ADCommon::getInstance()->sdk());
    startBattle(3, 2, 1, 5);
    stepFrames(30);
    PlayerInfo* info = PlayerInfo::getInstance();
    // A price past the int range stops at its top instead of wrapping to something payable.
    game->world.reviveCount = 40;
    EXPECT_EQ(game->revivePrice(), std::numeric_limits<int32_t>::max());
    game->world.reviveCount = 0;

    for (int revival = 0; revival < 3; ++revival) {
        const int price = (1 << revival) * 3;
        const std::size_t adsBefore = sdk->requestCount();
        killHero();
        stepFrames(1);
        EXPECT_TRUE(game->world.hero->dead);
        EXPECT_EQ(game->world.gameOverTicks, 100);
        stepFrames(99);
        EXPECT_EQ(game->getChildByTag(GameLayer::kTagDeadBg), nullptr);
        stepFrames(1);
        ASSERT_NE(game->getChildByTag(GameLayer::kTagDeadBg), nullptr);
        EXPECT_EQ(info->playerDead[0], revival + 1);
        EXPECT_EQ(SimpleAudioEngine::sharedEngine()->currentMusic(), "wait.mp3");
        EXPECT_GT(sdk->requestCount(), adsBefore);
        auto* label = static_cast<CCLabelTTF*>(game->getChildByTag(GameLayer::kTagRevivePrice));
        ASSERT_NE(label, nullptr);
        EXPECT_STREQ(label->getString(), std::to_string(price).c_str());
        // Pausing under the panel is refused.
        tapPause();
        EXPECT_FALSE(game->paused);

        // One ingot short: refused, the panel stays.
        info->diamond = price - 1;
        game->menuReviveCallback(nullptr);
        EXPECT_EQ(info->diamond, price - 1);
        EXPECT_NE(game->getChildByTag(GameLayer::kTagDeadBg), nullptr);
        EXPECT_TRUE(game->world.hero->dead);

        // The partner, fallen or not, comes back beside the hero.
        partner()->hp = partner()->shownHp = 0.0f;
        info->diamond = price;
        game->menuReviveCallback(nullptr);
        EXPECT_EQ(info->diamond, 0);
        EXPECT_EQ(game->world.reviveCount, revival + 1);
        EXPECT_FALSE(game->world.hero->dead);
        EXPECT_FLOAT_EQ(game->world.hero->hp, game->world.hero->maxHp);
        EXPECT_FLOAT_EQ(partner()->shownHp, partner()->maxHp);
        EXPECT_FLOAT_EQ(partner()->x, game->world.hero->x);
        EXPECT_FLOAT_EQ(partner()->y, game->world.hero->y);
        EXPECT_EQ(game->panels.diamondNumber, nullptr);
        for (int tag : {GameLayer::kTagDeadBg, GameLayer::kTagReviveMenu, GameLayer::kTagSkipMenu,
                        GameLayer::kTagDeadRole, GameLayer::kTagDeadTitle, GameLayer::kTagRateMenu,
                        GameLayer::kTagDiamondIcon, GameLayer::kTagRevivePrice})
            EXPECT_EQ(game->getChildByTag(tag), nullptr) << tag;
        EXPECT_EQ(SimpleAudioEngine::sharedEngine()->currentMusic(), "bg3_1.mp3");
        PlayerInfo::resetForTests(); // the payment was saved
        info = PlayerInfo::getInstance();
        EXPECT_EQ(info->diamond, 0);
        stepFrames(5);
        EXPECT_FALSE(game->world.hero->dead);
    }
}

TEST_F(GameLayerTest, GameOverBackgroundFillsTheScreenOnEveryLayout)
{
    for (const Layout& layout : {kPhone, kWidePhone, kTablet}) {
        SCOPED_TRACE(layout.name);
        SceneManager::resetForTests();
        GameLayer::resetAnimationCacheForTests();
        useLayout(layout);
        startBattle(1, 1, 2, 0);
        stepFrames(2);
        killHero();
        stepFrames(101);
        CCNode* background = game->getChildByTag(GameLayer::kTagDeadBg);
        ASSERT_NE(background, nullptr);
        const CCRect box = background->boundingBox();
        EXPECT_NEAR(box.size.width, getWinWidth(), 1.0f);
        EXPECT_NEAR(box.size.height, getWinHeight(), 1.0f);
    }
}

TEST_F(GameLayerTest, PauseStopsTheFieldAndResumeRestartsIt)
{
    useLayout(kPhone);
    startBattle(1, 2, 1, 0);
    stepFrames(10);
    tapPause();
    EXPECT_TRUE(game->paused);
    for (int tag : kPausePanelTags)
        EXPECT_TRUE(visible(tag)) << tag;
    EXPECT_FALSE(visible(GameLayer::kTagPauseButton));
    game->goArrowTicks = 120;
    std::vector<float> xs;
    for (CCObject* object : *game->world.enemies.array)
        xs.push_back(static_cast<GEnemy*>(object)->x);
    stepFrames(60);
    EXPECT_EQ(game->goArrowTicks, 120);
    for (unsigned i = 0; i < xs.size(); ++i)
        EXPECT_FLOAT_EQ(enemy(i)->x, xs[i]);

    game->menuResumeCallback(game->getChildByTag(GameLayer::kTagContinueButton));
    EXPECT_FALSE(game->paused);
    EXPECT_TRUE(visible(GameLayer::kTagPauseButton));
    for (int tag : kPausePanelTags)
        EXPECT_FALSE(visible(tag)) << tag;
    stepFrames(1);
    EXPECT_EQ(game->goArrowTicks, 119);
}

// Taps where the button of that menu is drawn, as a player would.
void tapMenu(GameLayer* game, int tag, int item = 0)
{
    CCNode* menu = game->getChildByTag(tag);
    ASSERT_NE(menu, nullptr) << tag;
    CCNode* button = static_cast<CCNode*>(menu->getChildren()->objectAtIndex(static_cast<unsigned>(item)));
    const CCSize size = button->getContentSize();
    CCEGLView::sharedOpenGLView()->injectTap(button->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2)));
}

TEST_F(GameLayerTest, PanelButtonsAnswerTapsWhereTheyAreDrawn)
{
    for (const Layout& layout : {kWidePhone, kTablet}) {
        SCOPED_TRACE(layout.name);
        SceneManager::resetForTests();
        GameLayer::resetAnimationCacheForTests();
        useLayout(layout);
        startBattle(2, 1, 3, 0);
        stepFrames(2);
        const int falls = PlayerInfo::getInstance()->playerDead[2];
        tapMenu(game, GameLayer::kTagPauseButton);
        stepFrames(1);
        EXPECT_TRUE(game->paused);
        tapMenu(game, GameLayer::kTagResumeButton);
        stepFrames(1);
        EXPECT_FALSE(game->paused);
        tapMenu(game, GameLayer::kTagPauseButton);
        stepFrames(1);
        tapMenu(game, GameLayer::kTagContinueButton);
        stepFrames(1);
        EXPECT_FALSE(game->paused);

        killHero();
        stepFrames(101);
        PlayerInfo::getInstance()->diamond = 2;
        tapMenu(game, GameLayer::kTagReviveMenu);
        stepFrames(1);
        EXPECT_FALSE(game->world.hero->dead);
        EXPECT_EQ(PlayerInfo::getInstance()->diamond, 0);

        killHero();
        stepFrames(101);
        tapMenu(game, GameLayer::kTagSkipMenu);
        stepFrames(2);
        EXPECT_EQ(CCDirector::sharedDirector()->getRunningScene(), SceneManager::getInstance()->getStartScene());
        EXPECT_EQ(game->getChildren() ? game->getChildren()->count() : 0u, 0u);
        EXPECT_EQ(PlayerInfo::getInstance()->playerDead[2], falls + 2);
    }
}

// Fingers put on the stick and the buttons under the pause panel: the panel takes them, so the field
// does not move behind it (the hero walked off and the camera scrolled), the skill tapped there does
// not start and the stick's knob stays centred; once resumed, the stick steers again.
TEST_F(GameLayerTest, ControlsHeldUnderThePausePanelLeaveTheFieldStill)
{
    useLayout(kPhone);
    startBattle(1, 2, 1, 0);
    stepFrames(10);
    auto* input = dynamic_cast<InputLayer*>(game->getChildByTag(GameLayer::kTagInput));
    ASSERT_NE(input, nullptr);
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    auto centreOf = [&](InputLayer::Control control, float* radius = nullptr) {
        CCPoint centre;
        float reach = 0;
        EXPECT_TRUE(input->controlArea(control, centre, reach));
        if (radius)
            *radius = reach;
        return centre;
    };
    float stickRadius = 0;
    const CCPoint stick = centreOf(InputLayer::kControlJoystick, &stickRadius);
    const CCPoint stickRim(stick.x + stickRadius, stick.y);
    const CCPoint attack = centreOf(InputLayer::kControlAttack);
    const CCPoint skill1 = centreOf(InputLayer::kControlSkill1);

    tapMenu(game, GameLayer::kTagPauseButton);
    stepFrames(1);
    ASSERT_TRUE(game->paused);
    keepHeroesAlive();
    GPlayer* hero = game->hero;
    const float heroX = hero->x, heroY = hero->y, cameraX = bg()->cameraX;
    const auto heroAction = hero->action;
    std::vector<float> xs;
    for (CCObject* object : *game->enemies)
        xs.push_back(static_cast<GEnemy*>(object)->x);

    auto* stickSkin = dynamic_cast<SneakyJoystickSkinnedBase*>(input->joystick->getParent());
    ASSERT_NE(stickSkin, nullptr);
    auto expectKnobCentred = [&](const char* when) {
        EXPECT_TRUE(input->joystick->getKnobOffset().equals(CCPointZero)) << when;
        EXPECT_TRUE(input->joystick->getVelocity().equals(CCPointZero)) << when;
        EXPECT_TRUE(stickSkin->getThumbSprite()->getPosition().equals(CCPointZero)) << when;
    };

    view->injectTouchBegan(1, stick);
    expectKnobCentred("on the press");
    view->injectTouchMoved(1, stickRim);
    stepFrames(120);
    expectKnobCentred("through the drag");
    EXPECT_FLOAT_EQ(hero->x, heroX);
    EXPECT_FLOAT_EQ(hero->y, heroY);
    EXPECT_FLOAT_EQ(bg()->cameraX, cameraX);
    ASSERT_EQ(game->enemies->count(), xs.size());
    for (unsigned i = 0; i < xs.size(); ++i)
        EXPECT_FLOAT_EQ(enemy(i)->x, xs[i]) << i;

    view->injectTouchBegan(2, attack);
    view->injectTap(skill1, 3);
    stepFrames(3);
    EXPECT_EQ(hero->action, heroAction);
    EXPECT_TRUE(input->skill1Button->isEnabled());
    EXPECT_EQ(input->skill1Remaining, 0.0f);

    // The finger that pressed under the panel stays the panel's after the resume; a new drag steers.
    view->injectTouchEnded(2, attack);
    tapMenu(game, GameLayer::kTagResumeButton);
    stepFrames(10);
    EXPECT_FALSE(game->paused);
    expectKnobCentred("after the resume");
    EXPECT_FLOAT_EQ(hero->x, heroX);
    view->injectTouchEnded(1, stickRim);
    view->injectTouchBegan(4, stick);
    view->injectTouchMoved(4, stickRim);
    stepFrames(10);
    EXPECT_GT(input->joystick->getKnobOffset().x, 0.0f);
    EXPECT_GT(stickSkin->getThumbSprite()->getPosition().x, 0.0f);
    EXPECT_GT(hero->x, heroX);
    view->injectTouchEnded(4, stickRim);
    stepFrames(1);
    expectKnobCentred("after the release");
}

// Another window taking the focus in mid-fight: the battle stops behind its own pause panel, as the
// pause button stops it (without the button's click: nothing was pressed), and stays stopped when
// the focus comes back, until the player resumes it. The director's pause comes and goes with the
// focus alone, so whatever screen runs after the battle never stands still.
TEST_F(GameLayerTest, LostFocusPausesTheFightBehindItsPanelUntilThePlayerResumes)
{
    useLayout(kPhone);
    startBattle(1, 2, 1, 0);
    stepFrames(10);
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    CCDirector* director = CCDirector::sharedDirector();
    const int clicks = count("playEffect", "click.mp3");

    view->handleFocusLost();
    EXPECT_TRUE(director->isPaused());
    EXPECT_TRUE(game->paused);
    for (int tag : kPausePanelTags)
        EXPECT_TRUE(visible(tag)) << tag;
    EXPECT_FALSE(visible(GameLayer::kTagPauseButton));
    EXPECT_EQ(count("playEffect", "click.mp3"), clicks);

    view->handleFocusGained();
    EXPECT_FALSE(director->isPaused());
    keepHeroesAlive();
    game->goArrowTicks = 120;
    std::vector<float> xs;
    for (CCObject* object : *game->world.enemies.array)
        xs.push_back(static_cast<GEnemy*>(object)->x);
    stepFrames(60);
    // A second loss under the open panel changes nothing either.
    view->handleFocusLost();
    view->handleFocusGained();
    stepFrames(60);
    EXPECT_TRUE(game->paused);
    for (int tag : kPausePanelTags)
        EXPECT_TRUE(visible(tag)) << tag;
    EXPECT_EQ(game->goArrowTicks, 120);
    ASSERT_EQ(game->world.enemies.array->count(), xs.size());
    for (unsigned i = 0; i < xs.size(); ++i)
        EXPECT_FLOAT_EQ(enemy(i)->x, xs[i]) << i;

    tapMenu(game, GameLayer::kTagContinueButton);
    stepFrames(1);
    EXPECT_FALSE(game->paused);
    EXPECT_TRUE(visible(GameLayer::kTagPauseButton));
    EXPECT_EQ(game->goArrowTicks, 119);

    // Lost again, and left through the panel's main button. Without a window manager the click
    // that brings the focus back can come before the focus itself.
    view->handleFocusLost();
    ASSERT_TRUE(game->paused);
    tapMenu(game, GameLayer::kTagMainButton);
    view->handleFocusGained();
    stepFrames(2);
    CCScene* hub = SceneManager::getInstance()->getStartScene();
    ASSERT_EQ(director->getRunningScene(), hub);
    // The hub runs, and keeps running after a loss of its own comes and goes.
    view->handleFocusLost();
    EXPECT_TRUE(director->isPaused());
    view->handleFocusGained();
    EXPECT_FALSE(director->isPaused());
    CCNode* probe = CCNode::create();
    hub->addChild(probe);
    probe->runAction(CCMoveBy::create(1.0f, ccp(60, 0)));
    stepFrames(30);
    EXPECT_NEAR(probe->getPositionX(), 30.0f, 1.0f);

    // The focus gone between the tap that starts a battle and its first frame: it begins paused
    // behind its panel rather than standing still with none.
    view->handleFocusLost();
    startBattle(1, 3, 1, 0);
    ASSERT_FALSE(game->isRunning());
    stepFrames(1);
    ASSERT_TRUE(game->isRunning());
    EXPECT_TRUE(game->paused);
    for (int tag : kPausePanelTags)
        EXPECT_TRUE(visible(tag)) << tag;
    view->handleFocusGained();
    stepFrames(10);
    EXPECT_TRUE(game->paused);
}

TEST_F(GameLayerTest, GoArrowBlinksAndCallsThreeTimesWhenAClearedFieldOpensTheNextWave)
{
    useLayout(kPhone);
    startBattle(1, 1, 1, 0);
    ASSERT_TRUE(stepUntil(
        [&] {
            killEnemies(false);
            return bg()->waveIndex == 2;
        },
        3000));
    EXPECT_EQ(game->goArrowTicks, 149);
    int shownPhases = 0, hiddenPhases = 0;
    bool last = visible(GameLayer::kTagGoArrow);
    const int calls = count("playEffect", "go.mp3");
    for (int i = 0; i < 150; ++i) {
        keepHeroesAlive();
        stepFrames(1);
        const bool now = visible(GameLayer::kTagGoArrow);
        if (now != last)
            (now ? shownPhases : hiddenPhases)++;
        last = now;
    }
    EXPECT_GE(shownPhases, 6);
    EXPECT_GE(hiddenPhases, 6);
    EXPECT_FALSE(visible(GameLayer::kTagGoArrow));
    EXPECT_EQ(calls, 1); // at 150, on the tick the wave came
    EXPECT_EQ(count("playEffect", "go.mp3"), 3);
}

struct RateCase {
    const char* parameter;
    bool rated;
    bool offered;
};

class GameLayerRateTest : public GameLayerTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(GameLayerRateTest, RateButtonFollowsTheOnlineParameterAndPaysOnce)
{
    const RateCase& c = GetParam();
    useLayout(kPhone);
    std::filesystem::create_directories(std::filesystem::path(Analytics::onlineParamsPath()).parent_path());
    if (c.parameter)
        std::ofstream(Analytics::onlineParamsPath()) << "rate2=" << c.parameter << "\n";
    Analytics::startWithAppKey(Analytics::configuredAppKey());
    Analytics::updateOnlineConfig();
    connectPlatformServices();
    if (c.rated)
        GameSave::setRated();
    startBattle(1, 1, 1, 0);
    stepFrames(1);
    killHero();
    stepFrames(101);
    CCNode* rate = game->getChildByTag(GameLayer::kTagRateMenu);
    ASSERT_EQ(rate != nullptr, c.offered);
    if (!c.offered)
        return;
    EXPECT_FALSE(rate->isVisible());
    EXPECT_EQ(rate->getZOrder(), 6000);
    const int diamonds = PlayerInfo::getInstance()->diamond;
    game->menuRateCallback(rate);
    EXPECT_EQ(game->getChildByTag(GameLayer::kTagRateMenu), nullptr);
    EXPECT_TRUE(GameSave::isRated());
    EXPECT_EQ(PlayerInfo::getInstance()->diamond, diamonds + 10);
    EXPECT_EQ(CCEGLView::sharedOpenGLView()->getLastOpenedURL(), storePageAddress());
    // On disk together, as a restart reads them.
    CCUserDefault::purgeSharedUserDefault();
    EXPECT_TRUE(GameSave::isRated());
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("diamond", 0), diamonds + 10);
}

INSTANTIATE_TEST_SUITE_P(Parameters, GameLayerRateTest,
                         ::testing::Values(RateCase{"1", false, true}, RateCase{"1", true, false},
                                           RateCase{"0", false, false}, RateCase{nullptr, false, false},
                                           RateCase{"11", false, false}));

// The focus lost while the battle is not being fought: no pause panel opens over the countdowns
// and the panels they lead to. The countdown stands while the director is paused and goes on from
// where it stood once the focus is back, so the next panel still comes.
TEST_F(GameLayerVictoryTest, LostFocusOpensNoPausePanelOverTheCountdownsAndTheirPanels)
{
    useLayout(kPhone);
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    auto loseFocus = [&](const char* when, const int& countdown) {
        SCOPED_TRACE(when);
        const int before = countdown;
        view->handleFocusLost();
        stepFrames(30);
        EXPECT_EQ(countdown, before) << "the countdown went on without the focus";
        EXPECT_FALSE(game->paused);
        EXPECT_FALSE(visible(GameLayer::kTagPauseBg));
        view->handleFocusGained();
        stepFrames(1);
        EXPECT_FALSE(game->paused);
        EXPECT_FALSE(visible(GameLayer::kTagPauseBg));
    };

    startBattle(1, 1, 1, 0);
    stepFrames(2);
    killHero();
    stepFrames(1);
    ASSERT_EQ(game->world.gameOverTicks, 100);
    loseFocus("defeat countdown", game->world.gameOverTicks);
    EXPECT_EQ(game->world.gameOverTicks, 99);
    ASSERT_TRUE(stepUntil([&] { return game->getChildByTag(GameLayer::kTagSkipMenu) != nullptr; }, 100, false));
    loseFocus("game-over panel", game->world.gameOverTicks);
    PlayerInfo::getInstance()->diamond = 1;
    game->menuReviveCallback(nullptr);
    ASSERT_FALSE(game->world.hero->dead);

    fightToVictory();
    ASSERT_FALSE(HasFatalFailure());
    loseFocus("victory countdown", game->world.victoryTicks);
    ASSERT_TRUE(stepUntil([&] { return game->world.won; }, 100, false));
    loseFocus("won, before the result", game->world.victoryTicks);
    ASSERT_TRUE(stepUntil([&] { return game->world.resultTicks > 0; }, 100, false));
    loseFocus("result countdown", game->world.resultTicks);
    ASSERT_TRUE(stepUntil([&] { return game->getChildByTag(GameLayer::kTagResultBg) != nullptr; }, 300, false));
    loseFocus("result panel rolling", game->world.resultTicks);
    ASSERT_TRUE(stepUntil([&] { return game->getChildByTag(GameLayer::kTagResultMenu) != nullptr; }, 300, false));
    loseFocus("result panel with its buttons", game->world.resultTicks);
}

// ---------------------------------------------------------------------------------------------
// Pictures of the set-up and each panel, kept in the render directory for a human to look at.

TEST_F(GameLayerVictoryTest, PanelsRenderOverTheBattle)
{
    for (const Layout& layout : {kPhone, kTablet}) {
        SCOPED_TRACE(layout.name);
        SceneManager::resetForTests();
        GameLayer::resetAnimationCacheForTests();
        useLayout(layout);
        const std::string prefix = std::string("panels-") + layout.name + "-";
        startBattle(1, 1, 1, 2);
        stepFrames(2);
        renderTo(prefix + "setup.png");
        tapPause();
        renderTo(prefix + "pause.png");
        game->menuResumeCallback(nullptr);
        killHero();
        stepFrames(101);
        renderTo(prefix + "gameover.png");
        PlayerInfo::getInstance()->diamond = 100;
        game->menuReviveCallback(nullptr);
        const SubLevelDef* def = LevelRecords::subLevelDef(1, 1);
        ASSERT_TRUE(clearUntilWave(static_cast<int>(def->waves.size()) - 1));
        ASSERT_TRUE(stepUntil(
            [&] {
                killEnemies(true);
                return game->world.victoryTicks == 100;
            },
            3000));
        ASSERT_TRUE(stepUntil([&] { return game->getChildByTag(GameLayer::kTagResultMenu) != nullptr; }, 400, false));
        renderTo(prefix + "result.png");
        game->menuMainCallback(nullptr);
        stepFrames(1);
    }
}

} // namespace
