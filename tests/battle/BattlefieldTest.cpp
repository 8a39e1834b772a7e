// The battle tests' battlefield: a real sub-level loads headless on the wide phone layout with the
// generated animations, ticks run in order through the engine's frame loop, and the generator
// replays from the fixture's seed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActorCatalog.h"
#include "BattleObserver.h"
#include "Battlefield.h"
#include "GEnemy.h"
#include "GPlayer.h"
#include "GameBgLayer.h"
#include "GameHelpers.h"
#include "GameLayer.h"
#include "PPAnimation.h"
#include "RecordingAudio.h"
#include "SimpleAudioEngine.h"

using namespace cocos2d;

class BattlefieldTest : public Battlefield {};

TEST_F(BattlefieldTest, LoadsTheSubLevelOnTheWidePhoneLayout)
{
    loadSubLevel(3, 4);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(getWinWidth(), 568);
    EXPECT_EQ(getWinHeight(), 320);
    EXPECT_TRUE(isWideScreen());
    EXPECT_EQ(GameLayer::getCurrentLevel(), 3);
    EXPECT_EQ(GameLayer::getCurrentSubLevel(), 4);
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(game->getChildByTag(GameLayer::kTagBg), bg);
    EXPECT_EQ(bg->level, 3);
    EXPECT_EQ(bg->subLevel, 4);
    EXPECT_GT(bg->walkAreas->count(), 0u);
    EXPECT_GT(bg->enemySpawns->count(), 0u);
    EXPECT_EQ(CCDirector::sharedDirector()->getRunningScene(), scene);
    for (int type = 1; type <= 25; ++type) {
        PPAnimation* animation = GameLayer::animationForType(type);
        ASSERT_NE(animation, nullptr) << type;
        EXPECT_GT(animation->actionCount, 0) << animation->name;
    }
    EXPECT_EQ(heroes->count(), 0u);
    EXPECT_EQ(enemies->count(), 0u);
    EXPECT_EQ(projectiles->count(), 0u);
}

TEST_F(BattlefieldTest, StepRunsOneHookCallPerTickInOrder)
{
    loadSubLevel(1, 1);
    std::vector<int> seen;
    onTick = [&](int tick) { seen.push_back(tick); };
    step(3);
    step();
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(ticks, 4);
    // The scenery is drawn by the headless renderer: a frame of the full frame size.
    int w = 0, h = 0;
    const std::vector<unsigned char> pixels = renderFrame(dataDir() + "/frame.png", &w, &h);
    EXPECT_EQ(w, 1136);
    EXPECT_EQ(h, 640);
    EXPECT_EQ(pixels.size(), static_cast<std::size_t>(w) * h * 4);
}

TEST_F(BattlefieldTest, EveryTestStartsFromTheSameRolls)
{
    std::vector<int> rolls;
    for (int i = 0; i < 8; ++i)
        rolls.push_back(randomInt(0, 1 << 20));
    seed(kDefaultSeed);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(randomInt(0, 1 << 20), rolls[static_cast<std::size_t>(i)]);
}

// Writes down the stages of the world's step as it runs them.
class StageLog final : public BattleObserver {
public:
    std::vector<std::string> seen;
    const PPActor* hero = nullptr;
    void tickStarted() override { seen.push_back("start"); }
    void sceneryStepped(GameBgLayer*) override { seen.push_back("scenery"); }
    void aroundStep(PPActor* actor, bool after) override
    {
        if (after)
            seen.push_back(std::string(kActorTypes[actor->type - 1].name) + (actor == hero ? " (main)" : ""));
    }
    void actorsStepped() override { seen.push_back("stepped"); }
    void tickEnded(bool clearedForWave) override { seen.push_back(clearedForWave ? "end, wave" : "end"); }
};

TEST_F(BattlefieldTest, TickRunsTheBattleStagesInOrderAndSweepsTheFinishedOnce)
{
    loadSubLevel(1, 1);
    GPlayer* partner = addHero(Actor::Zhangfei, 120.0f, 60.0f, false);
    GPlayer* main = addHero(Actor::Guanyu, 100.0f, 80.0f);
    // The first hero set up leads the battle whether or not it is steered.
    EXPECT_EQ(game->world.hero, partner);
    ASSERT_EQ(hero(1), main);
    GEnemy* finished = addEnemy(Actor::Pangzibin, 400.0f, 80.0f);
    GEnemy* next = addEnemy(Actor::Pangzibin, 450.0f, 80.0f);
    // At the end of its death: its next state step reports it finished.
    finished->setAction(EnemyAction::Death);
    finished->step = GEnemy::kDeathEndStep;
    finished->hp = 0.0f;
    finished->retain();
    const int score = game->world.hero->score;

    StageLog log;
    log.hero = game->world.hero;
    game->world.addObserver(&log);
    step();
    game->world.removeObserver(&log);

    const std::string p = kActorTypes[Actor::Pangzibin - 1].name;
    const std::vector<std::string> order = {"start",
                                            "scenery",
                                            std::string(kActorTypes[Actor::Zhangfei - 1].name) + " (main)",
                                            kActorTypes[Actor::Guanyu - 1].name,
                                            p,
                                            p,
                                            "stepped",
                                            "end"};
    EXPECT_EQ(log.seen, order);
    // The finished enemy left at the sweep, after the one behind it had its step; it counted once.
    EXPECT_FALSE(enemies->containsObject(finished));
    EXPECT_TRUE(enemies->containsObject(next));
    EXPECT_FALSE(finished->container->isVisible());
    EXPECT_EQ(finished->retainCount(), 1u);
    EXPECT_EQ(game->world.kills, 1);
    EXPECT_EQ(game->world.hero->score, score + 10);
    step();
    EXPECT_EQ(game->world.kills, 1);
    finished->release();
}

TEST_F(BattlefieldTest, AFallenPartnerLiesOnTheLastFrameOfItsFallAndIsHiddenFrom200Ticks)
{
    loadSubLevel(1, 1);
    addHero(Actor::Guanyu, 100.0f, 80.0f);
    GPlayer* partner = addHero(Actor::Zhangfei, 200.0f, 60.0f, false);
    partner->hp = partner->shownHp = 0.0f;
    // The tick that finds it fallen counts as its first.
    step(GPlayer::kDeadHideTicks - 1);
    EXPECT_TRUE(partner->dead);
    EXPECT_EQ(partner->action, HeroAction::KnockDown);
    EXPECT_EQ(partner->step, GPlayer::kGetUpStep);
    EXPECT_TRUE(partner->container->isVisible());
    step();
    EXPECT_FALSE(partner->container->isVisible());
    step(10);
    EXPECT_FALSE(partner->container->isVisible());
    EXPECT_EQ(partner->action, HeroAction::KnockDown);
    EXPECT_EQ(partner->step, GPlayer::kGetUpStep);
}

TEST_F(BattlefieldTest, StartsTheFieldWhereTheBattleStartsIt)
{
    // The reversed level: the camera at its right end, the level taken from the loaded background.
    loadSubLevel(7, 2);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FLOAT_EQ(bg->cameraX, static_cast<float>(5588.5 * getScaleY() - getWinWidth()));
    EXPECT_EQ(game->world.level, 7);
    EXPECT_EQ(game->world.subLevel, 2);
    EXPECT_EQ(GameLayer::getCurrentLevel(), 7);
    EXPECT_EQ(GameLayer::getCurrentSubLevel(), 2);
    EXPECT_EQ(game->world.bg, bg);
}

// What a wave with a boss brings on each level: the music it switches to (the first wave's music
// stays where it brings none) and whether it laughs.
struct BossWaveCueCase {
    int level;
    const char* music;
    bool laughs;
};

class BossWaveCueTest : public Battlefield, public ::testing::WithParamInterface<BossWaveCueCase> {};

TEST_P(BossWaveCueTest, ReleasingTheBossWaveCuesTheLevelsMusic)
{
    const BossWaveCueCase c = GetParam();
    loadSubLevel(c.level, 10);
    ASSERT_FALSE(HasFatalFailure());
    BattleWorld& world = game->world;
    while (!world.bossWave && world.spawnNextWave()) {
    }
    ASSERT_TRUE(world.bossWave) << "sub-level 10 of level " << c.level << " has no boss";
    EXPECT_EQ(world.wantedMusic, c.music);
    EXPECT_EQ(world.currentMusic, c.music);
    int laughs = 0;
    for (const auto& call : recordedAudio().calls())
        laughs += call.op == "playEffect" && call.file == "laugh.mp3" ? 1 : 0;
    EXPECT_EQ(laughs > 0, c.laughs);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, BossWaveCueTest,
    ::testing::Values(BossWaveCueCase{1, "bg1_2.mp3", false}, BossWaveCueCase{2, "bg1_2.mp3", false},
                      BossWaveCueCase{3, "bg3_1.mp3", true}, BossWaveCueCase{4, "bg3_1.mp3", false},
                      BossWaveCueCase{5, "bg6_2.mp3", false}, BossWaveCueCase{6, "bg6_1.mp3", false},
                      BossWaveCueCase{7, "bg7_2.mp3", false}));
