// The battle tests' battlefield: a real sub-level loads headless on the wide phone layout with the
// generated animations, ticks run in order through the engine's frame loop, and the generator
// replays from the fixture's seed.
#include <gtest/gtest.h>

#include <vector>

#include "Battlefield.h"
#include "GameBgLayer.h"
#include "GameHelpers.h"
#include "GameLayer.h"
#include "PPAnimation.h"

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
    EXPECT_EQ(game->getChildByTag(1001), bg);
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
