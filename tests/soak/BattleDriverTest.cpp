// The battle driver's self-playing hero and its repeats: the hero gets down from a ledge to the
// enemies below it as a player would, and a battle played again plays exactly the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Battlefield.h"
#include "BattleDriver.h"
#include "GEnemy.h"
#include "GPlayer.h"
#include "GameBgLayer.h"
#include "GameLayer.h"
#include "GameStartFixture.h"
#include "GoldenTable.h"
#include "NotAFile.h"
#include "PlayerInfo.h"

using namespace cocos2d;

namespace {

// Level 5, wave 4: the hero stands on the upper ground at its right end, where a step leads down
// to the lower ground that the rest of the level is; two archers stand on the lower ground's far
// edge, a little above its top row (enemies are not held to the walkable rows), and shoot.
constexpr float kCameraX = 2700.8f;
constexpr float kLedgeX = 284.4f; // screen x: world 2985.2, half a point short of the upper ground's end
constexpr float kLedgeY = 137.4f; // above the lower ground's top row (130)
constexpr float kUpperGroundEnd = 2985.5f;
constexpr float kLowerGroundTop = 130.0f;

class LedgeTest : public Battlefield {
protected:
    void SetUp() override
    {
        Battlefield::SetUp();
        PlayerInfo::resetForTests();
        PlayerInfo* info = PlayerInfo::getInstance();
        for (int32_t* stat : {info->playerAttack, info->playerDefence, info->playerHp})
            stat[0] = 90;
        loadSubLevel(5, 6);
        // Wave 4's scroll range, the camera short of it as the hero left it.
        bg->scrollMinX = 2800.0f;
        bg->scrollMaxX = 3388.0f;
        bg->cameraX = kCameraX;
        heroOnLedge = addHero(1, kLedgeX, kLedgeY);
    }

    void TearDown() override
    {
        stopAutoPilot(pilot);
        PlayerInfo::resetForTests();
        Battlefield::TearDown();
    }

    float worldX() const { return heroOnLedge->x + bg->cameraX; }
    bool onLowerGround() const { return worldX() > kUpperGroundEnd && heroOnLedge->y < kLowerGroundTop; }

    GPlayer* heroOnLedge = nullptr;
    CCObject* pilot = nullptr;
};

// What a player can do at the step: straight down leaves the ledge; a push with a sideways part
// goes nowhere while the screen scrolls (the step is tested where the scrolled screen puts the
// hero, past the upper ground's end).
TEST_F(LedgeTest, PlayerGetsDownFromTheLedgeByPushingStraightDown)
{
    for (const auto& push : {std::pair{1.6f, 0.0f}, std::pair{1.6f, -1.6f}}) {
        heroOnLedge->move(push.first, push.second);
        EXPECT_FLOAT_EQ(worldX(), kCameraX + kLedgeX) << "push " << push.first << "," << push.second;
        EXPECT_FLOAT_EQ(heroOnLedge->y, kLedgeY);
        EXPECT_FLOAT_EQ(bg->cameraX, kCameraX);
    }
    for (int i = 0; i < 20 && heroOnLedge->y >= kLowerGroundTop; ++i)
        heroOnLedge->move(0.0f, -1.6f);
    ASSERT_LT(heroOnLedge->y, kLowerGroundTop);
    heroOnLedge->move(1.6f, 0.0f);
    EXPECT_TRUE(onLowerGround());
}

TEST_F(LedgeTest, PilotStepsDownFromTheLedgeToTheArchersBelow)
{
    GEnemy* archers[] = {addEnemy(6, 492.2f, 132.4f), addEnemy(6, 501.2f, 135.4f)};
    pilot = startAutoPilot(game);
    int reached = -1;
    for (int t = 0; t < 600 && reached < 0; ++t) {
        step(1);
        if (onLowerGround())
            reached = t;
    }
    ASSERT_GE(reached, 0) << "the hero stayed on the ledge at " << worldX() << "," << heroOnLedge->y;
    bool hit = false;
    for (int t = 0; t < 1200 && !hit; ++t) {
        step(1);
        for (GEnemy* archer : archers)
            hit = hit || archer->hp < archer->maxHp;
    }
    EXPECT_TRUE(hit) << "no blow reached the archers";
}

class RepeatTest : public GameStartFixture {
protected:
    void SetUp() override
    {
        GameStartFixture::SetUp();
        PlayerInfo::resetForTests();
    }

    void TearDown() override
    {
        PlayerInfo::resetForTests();
        GameStartFixture::TearDown();
    }
};

// The pilot starts every battle afresh and the generator is seeded for each: the repeats of a
// battle are the same battle.
TEST_F(RepeatTest, RepeatedBattlePlaysTheSameEveryTime)
{
    DriverOptions options;
    options.battles = {{1, 3}};
    options.repeat = 3;
    options.strong = true;
    options.resourcesDir = resourcesDir();
    std::vector<BattleOutcome> outcomes;
    ASSERT_EQ(runBattles(options, "", &outcomes), 0);
    ASSERT_EQ(outcomes.size(), 3u);
    for (const BattleOutcome& o : outcomes) {
        SCOPED_TRACE(testing::Message() << "repeat ticks " << o.ticks);
        EXPECT_EQ(o.result, "won");
        EXPECT_EQ(o.ticks, outcomes[0].ticks);
        EXPECT_EQ(o.kills, outcomes[0].kills);
        EXPECT_EQ(o.score, outcomes[0].score);
        EXPECT_EQ(o.wavesReleased, outcomes[0].wavesReleased);
        EXPECT_EQ(o.bossesFelled, outcomes[0].bossesFelled);
        EXPECT_EQ(o.trace, outcomes[0].trace);
    }
}

// The trace follows every actor on every tick: another seed plays the same battle otherwise and
// must give another trace, while the same seed gives the same one.
TEST_F(RepeatTest, TraceTellsBattlesThatPlayedOtherwiseApart)
{
    DriverOptions options;
    options.battles = {{1, 1}};
    options.strong = true;
    options.resourcesDir = resourcesDir();
    std::vector<BattleOutcome> outcomes;
    for (unsigned seed : {1u, 2u, 1u}) {
        options.seed = seed;
        ASSERT_EQ(runBattles(options, "", &outcomes), 0);
    }
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_NE(outcomes[0].trace, 0u);
    EXPECT_NE(outcomes[0].trace, outcomes[1].trace);
    EXPECT_EQ(outcomes[0].trace, outcomes[2].trace);
}

// The golden table catches a battle that plays otherwise than its line, and one it does not hold,
// and names the battle either way; the battle as it played passes.
TEST_F(RepeatTest, GoldenTableNamesTheBattleThatMoved)
{
    DriverOptions options;
    options.battles = {{1, 1}};
    options.strong = true;
    options.resourcesDir = resourcesDir();
    std::vector<BattleOutcome> played;
    ASSERT_EQ(runBattles(options, "", &played), 0);
    ASSERT_EQ(played.size(), 1u);
    const std::string key = GoldenTable::key(1, 1, 1, 0, 1, true);
    BattleOutcome moved = played[0];
    moved.trace ^= 1;
    BattleOutcome otherBattle = played[0];

    const std::string dir = makeTempDir("golden");
    const std::string table = dir + "/golden.txt";
    struct Case {
        const char* name;
        std::string line;
        int rc;
        const char* message;
    } cases[] = {
        {"as played", GoldenTable::line(key, played[0]), 0, ""},
        {"moved", GoldenTable::line(key, moved), 1, "golden battle 1-1 hero 1 partner 0 seed 1 strong moved"},
        {"absent", GoldenTable::line(GoldenTable::key(1, 1, 2, 0, 1, true), otherBattle), 1,
         "golden battle 1-1 hero 1 partner 0 seed 1 strong is not in"},
        {"malformed", key + ": won twelve", 1, "not a golden battle line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(table) << "# comment\n\n" << c.line << "\n";
        options.goldenFile = table;
        testing::internal::CaptureStderr();
        EXPECT_EQ(runBattles(options, ""), c.rc);
        const std::string err = testing::internal::GetCapturedStderr();
        if (*c.message)
            EXPECT_NE(err.find(c.message), std::string::npos) << err;
        else
            EXPECT_EQ(err.find("golden"), std::string::npos) << err;
    }
    // A folder named as the table is no table (it read as an empty one, so the battle was missing).
    options.goldenFile = dir;
    testing::internal::CaptureStderr();
    EXPECT_EQ(runBattles(options, ""), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "battledriver: cannot read the golden table " + dir + ": Is a directory\n");
    std::filesystem::remove_all(dir);
}

// The driver checks a data directory it is given as the game does: a named pipe where a save
// should be used to hang it for good.
TEST_F(RepeatTest, SaveThatIsNotAFileEndsTheRunBeforeAnyBattle)
{
    const std::string data = makeTempDir("ft-driver-data-");
    const std::string save = data + "/UserDefault.xml";
    ASSERT_TRUE(makeNotAFile(NotAFile::NamedPipe, save));
    DriverOptions options;
    options.battles = {{1, 1}};
    options.resourcesDir = resourcesDir();
    options.dataDir = data;
    std::vector<BattleOutcome> outcomes;
    int exitCode = 0;
    testing::internal::CaptureStderr();
    const bool returned = returnsWithoutWaiting(save, [&] { exitCode = runBattles(options, "", &outcomes); });
    const std::string err = testing::internal::GetCapturedStderr();
    removeTree(data);
    EXPECT_TRUE(returned);
    EXPECT_EQ(exitCode, 1);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(err, "battledriver: cannot read the save file " + save + ": not a regular file\n");
}

} // namespace
