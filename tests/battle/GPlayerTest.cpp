// The hero on a real loaded sub-level with the generated animations: hit points, the bar, the
// knock-down meter, walking and the camera, the skill-1 gesture, grabs and throws, blows with their
// damage, criticals and hit-stop, damage taken, pick-ups and the partner's choices.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "ActorCatalog.h"
#include "ActorTestSupport.h"
#include "Battlefield.h"
#include "GBox1.h"
#include "GEffect.h"
#include "GEnemy.h"
#include "GPlayer.h"
#include "GameBgLayer.h"
#include "GameHelpers.h"
#include "GameLayer.h"
#include "PPAnimation.h"
#include "PlayerInfo.h"
#include "RecordingAudio.h"

using namespace cocos2d;

class GPlayerTest : public Battlefield {
protected:
    void SetUp() override
    {
        Battlefield::SetUp();
        PlayerInfo::resetForTests();
        // The hit-stop waits on the engine's clock: a test only counts it.
        CCTime::setFakeTime(1000, 0);
        loadSubLevel(1, 2);
        bg->scrollMinX = 0.0f;
        bg->scrollMaxX = 670.0f;
    }
    void TearDown() override
    {
        PlayerInfo::resetForTests();
        Battlefield::TearDown();
    }

    GPlayer* makeHero(int heroType, float px, float py, bool controlled = true)
    {
        GPlayer* h = addHero(heroType, px, py, controlled);
        // The main hero leads the list, as in the battle; heroes of earlier cases follow it.
        if (controlled && heroes->objectAtIndex(0) != h) {
            h->retain();
            heroes->removeObject(h);
            heroes->insertObject(h, 0);
            h->release();
            game->world.hero = h;
        }
        showStep(h, HeroAction::Stand, 0);
        return h;
    }

    GEnemy* makeEnemy(int enemyType, float px, float py, bool boss = false)
    {
        // Hit points value 1000 (30000 hit points) and no attack of its own: the hero's blows are
        // what these cases look at.
        GEnemy* e = game->world.addEnemy(enemyType, px, py, boss ? 1 : 0, {1000, 0});
        showStep(e, EnemyAction::Idle, 0);
        return e;
    }

    // Moves the enemy in front of the hero to where the hero's current attack boxes reach its body.
    bool placeInReach(GPlayer* h, GEnemy* e, float fromOffset = 0.0f)
    {
        for (float off = fromOffset; off < 200.0f; off += 1.0f) {
            const float ex = h->x + (h->flipX ? -off : off);
            if (hitBoxesOverlap(h->attackBoxes, h->flipX, e->bodyBoxes, e->flipX, h->x, h->y, h->scale, ex, e->y,
                                e->scale)) {
                e->PPActor::setPosition(ex, e->y);
                return true;
            }
        }
        return false;
    }

    // One tick of the battle's own step, with h as its main hero.
    void tickHero(GPlayer* h)
    {
        ASSERT_EQ(hero(0), h) << "the world steps the main hero; partners play on their own";
        step();
    }
};

TEST_F(GPlayerTest, HitPointsGrowWithTheSquareOfTheStat)
{
    struct Case {
        int stat;
        float hp;
    } cases[] = {{1, 300.0f}, {5, 2700.0f}, {10, 10200.0f}};
    for (const Case& c : cases) {
        setHeroStat(PlayerInfo::getInstance()->playerHp, Actor::Zhangfei, c.stat);
        GPlayer* h = makeHero(Actor::Zhangfei, 200.0f, kLaneY);
        EXPECT_EQ(h->maxHp, c.hp) << c.stat;
        EXPECT_EQ(h->hp, c.hp);
        EXPECT_EQ(h->shownHp, c.hp);
        EXPECT_EQ(h->ticksPerFrame, 5);
    }
}

TEST_F(GPlayerTest, BarStepsDownByThousandsHundredsTensAndOnes)
{
    GPlayer* h = makeHero(Actor::Guanyu, 200.0f, kLaneY);
    h->maxHp = h->hp = h->shownHp = 10000.0f;
    h->hurt(4000, false);
    // 4000 -> 3 x 1000 -> 1000; 9 x 100 -> 100; 9 x 10 -> 10; 10 x 1 -> 0.
    const struct {
        int afterTicks;
        float gap;
    } checkpoints[] = {{1, 3000.0f}, {3, 1000.0f}, {4, 900.0f}, {12, 100.0f}, {13, 90.0f},
                       {21, 10.0f},  {22, 9.0f},   {30, 1.0f},  {31, 0.0f},   {40, 0.0f}};
    int done = 0;
    for (const auto& c : checkpoints) {
        for (; done < c.afterTicks; ++done)
            h->update(0.0f);
        EXPECT_EQ(h->shownHp - h->hp, c.gap) << "after " << c.afterTicks << " ticks";
    }
    EXPECT_EQ(h->hp, 6000.0f);
}

TEST_F(GPlayerTest, HitMeterAboveTwentyAfterItsDrainKnocksTheHeroDown)
{
    struct Case {
        float meter;
        bool down;
    } cases[] = {{21.0f, false}, {21.5f, true}, {40.0f, true}, {0.0f, false}};
    for (const Case& c : cases) {
        GPlayer* h = makeHero(Actor::Guanyu, 200.0f, kLaneY);
        h->hitMeter = c.meter;
        tickHero(h);
        EXPECT_EQ(h->action == HeroAction::KnockDown, c.down) << c.meter;
        if (c.down) {
            EXPECT_EQ(h->hitMeter, 0.0f);
        }
    }
}

// Skills carry the hero forwards and a fall backwards, 5 ticks a step; measured on the field
// (screen x plus camera), whichever of the two moved. The first hero of type 1 also shakes the
// screen on the last carried step of skill 1.
TEST_F(GPlayerTest, SkillsAndFallsCarryTheHeroAlongOnTheirSteps)
{
    struct Case {
        const char* what;
        int heroType;
        int action; // HeroAction::KnockDown: felled by the hit meter
        bool facingLeft;
        float carried;
        int shakes;
    };
    const Case cases[] = {
        {"skill 1, steps 0 to 6", Actor::Guanyu, HeroAction::Skill1, false, 35 * 3.0f, 5},
        {"skill 1 facing left", Actor::Zhangfei, HeroAction::Skill1, true, -35 * 3.0f, 0},
        {"skill 2, steps 4 to 6", Actor::Guanyu, HeroAction::Skill2, false, 15 * 4.0f, 0},
        {"skill 2 of type 3, steps 0 to 6", Actor::Zhaoyun, HeroAction::Skill2, false, 35 * 4.0f, 0},
        // The fall's own tick does not carry; the 14 after it, to the end of step 2, do.
        {"fall, steps 0 to 2", Actor::Weiyan, HeroAction::KnockDown, false, -14 * 4.0f, 0},
        {"fall facing left", Actor::Guanyu, HeroAction::KnockDown, true, 14 * 4.0f, 0},
    };
    for (const Case& c : cases) {
        GPlayer* h = makeHero(c.heroType, 250.0f, kLaneY);
        h->setFlipX(c.facingLeft);
        const int shakesBefore = countEffect("attackdown.mp3");
        if (c.action == HeroAction::KnockDown) {
            h->hitMeter = 30.0f;
            tickHero(h);
            ASSERT_EQ(h->action, HeroAction::KnockDown) << c.what;
        } else {
            ASSERT_TRUE(c.action == HeroAction::Skill1 ? h->useSkill1() : h->useSkill2()) << c.what;
        }
        const float start = h->x + bg->cameraX;
        for (int t = 0; t < 60; ++t)
            tickHero(h);
        EXPECT_FLOAT_EQ(h->x + bg->cameraX - start, c.carried) << c.what;
        EXPECT_EQ(countEffect("attackdown.mp3") - shakesBefore, c.shakes) << c.what;
    }
}

TEST_F(GPlayerTest, KnockDownEndsARunningSkillAndTheHeroGetsUpAtStepTen)
{
    GPlayer* h = makeHero(Actor::Zhaoyun, 200.0f, kLaneY);
    ASSERT_TRUE(h->useSkill3());
    tickHero(h);
    h->hitMeter = 30.0f;
    tickHero(h);
    ASSERT_EQ(h->action, HeroAction::KnockDown);
    EXPECT_EQ(countEffect("down.mp3"), 1);
    int ticks = 0;
    while (h->action == HeroAction::KnockDown && ticks < 200) {
        tickHero(h);
        ++ticks;
    }
    EXPECT_EQ(h->action, HeroAction::Stand);
    // The fall's own tick and 49 more play steps 0..9; the next update sees step 10 and stands.
    EXPECT_EQ(ticks, 50);
}

TEST_F(GPlayerTest, DeadPartnerLyingDownIsHiddenFrom200Ticks)
{
    GPlayer* h = makeHero(Actor::Zhangfei, 200.0f, kLaneY, false);
    showStep(h, HeroAction::KnockDown, 10);
    h->dead = true;
    h->tickCount = 0;
    h->PPActor::update();
    showStep(h, HeroAction::KnockDown, 10);
    for (int i = 0; i < 199; ++i)
        h->update(0.0f);
    EXPECT_TRUE(h->container->isVisible());
    EXPECT_EQ(h->action, HeroAction::KnockDown);
    h->update(0.0f);
    EXPECT_FALSE(h->container->isVisible());
    h->update(0.0f);
    EXPECT_FALSE(h->container->isVisible());
}

// Camera cases for the controlled hero: dx is the step the stick asks for this tick (at most 2.24
// on the phone layout).
TEST_F(GPlayerTest, CameraScrollsInsideTheWaveRangeAndStopsOnItsBounds)
{
    const float half = static_cast<float>(getWinWidth() / 2);
    struct Case {
        const char* what;
        float heroX, camera, dx;
        float wantX, wantCamera;
    } cases[] = {
        {"at the middle, one point short of the right bound", half, 669.0f, 2.0f, half + 1.0f, 670.0f},
        {"at the middle with room: the camera moves", half, 100.0f, 2.0f, half, 102.0f},
        {"left of the middle walking right: the hero moves", 100.0f, 100.0f, 2.0f, 102.0f, 100.0f},
        {"camera beyond the right bound: the hero walks", half, 700.0f, 2.0f, half + 2.0f, 700.0f},
        {"left of the middle walking left with room", 100.0f, 50.0f, -2.0f, 100.0f, 48.0f},
        {"left bound reached: rest of the step moves the hero", 100.0f, 1.0f, -2.0f, 99.0f, 0.0f},
        {"camera below the left bound: the hero walks", 100.0f, -5.0f, -2.0f, 98.0f, -5.0f},
    };
    for (const Case& c : cases) {
        GPlayer* h = makeHero(Actor::Guanyu, c.heroX, kLaneY);
        bg->cameraX = c.camera;
        // move doubles the stick and takes 0.7 of it sideways (pad 1 on the phone layout).
        h->move(c.dx / 1.4f, 0.0f);
        EXPECT_NEAR(h->x, c.wantX, 1e-3) << c.what;
        EXPECT_NEAR(bg->cameraX, c.wantCamera, 1e-3) << c.what;
        EXPECT_EQ(h->action, HeroAction::Walk) << c.what;
        EXPECT_EQ(h->flipX, c.dx < 0) << c.what;
    }
}

TEST_F(GPlayerTest, CameraScrollShiftsTheOtherActorsAndBoxes)
{
    GPlayer* h = makeHero(Actor::Guanyu, 284.0f, kLaneY);
    GPlayer* partner = makeHero(Actor::Zhangfei, 150.0f, kLaneY, false);
    GEnemy* e = makeEnemy(Actor::Shejianbin, 400.0f, kLaneY);
    ASSERT_GT(bg->boxes->count(), 0u);
    PPActor* box = static_cast<PPActor*>(bg->boxes->objectAtIndex(0));
    const float boxX = box->x;
    bg->cameraX = 100.0f;
    h->move(2.0f / 1.4f, 0.0f);
    EXPECT_NEAR(bg->cameraX, 102.0f, 1e-3);
    EXPECT_NEAR(partner->x, 148.0f, 1e-3);
    EXPECT_NEAR(e->x, 398.0f, 1e-3);
    EXPECT_NEAR(box->x, boxX - 2.0f, 1e-3);
    // A partner walking never moves the camera.
    partner->move(1.6f, 0.0f);
    EXPECT_NEAR(bg->cameraX, 102.0f, 1e-3);
    EXPECT_NEAR(partner->x, 148.0f + 2.24f, 1e-3);
}

TEST_F(GPlayerTest, MainHeroLeftOfTheMiddleWalksToTheScreenEdgeOnceTheCameraIsAtItsLeftBound)
{
    GPlayer* h = makeHero(Actor::Guanyu, 20.0f, kLaneY);
    bg->cameraX = 4.0f;
    h->move(-2.0f, 0.0f);
    EXPECT_NEAR(bg->cameraX, 1.76f, 1e-3);
    EXPECT_NEAR(h->x, 20.0f, 1e-3);
    for (int i = 0; i < 20; ++i) {
        h->move(-2.0f, 0.0f);
        tickHero(h);
    }
    EXPECT_EQ(bg->cameraX, 0.0f);
    EXPECT_EQ(h->x, 5.0f);
}

TEST_F(GPlayerTest, WalkAreaKeepsTheAxisThatStaysInside)
{
    // Level 1's first area ends at screen y 160 (its top edge measured down from y 320).
    GPlayer* h = makeHero(Actor::Guanyu, 100.0f, 159.5f, false);
    h->move(1.0f, 1.0f);
    EXPECT_NEAR(h->x, 101.4f, 1e-3);
    EXPECT_EQ(h->y, 159.5f);
    // Straight into the edge: neither axis moves.
    h->move(0.0f, 2.0f);
    EXPECT_NEAR(h->x, 101.4f, 1e-3);
    EXPECT_EQ(h->y, 159.5f);
}

TEST_F(GPlayerTest, JumpMovesOnlySidewaysAndKeepsItsAction)
{
    GPlayer* h = makeHero(Actor::Guanyu, 100.0f, kLaneY);
    h->jump();
    ASSERT_EQ(h->action, HeroAction::Jump);
    h->move(-2.0f, 2.0f);
    EXPECT_EQ(h->action, HeroAction::Jump);
    EXPECT_EQ(h->y, kLaneY);
    EXPECT_NEAR(h->x, 100.0f - 2.24f, 1e-3);
    EXPECT_FALSE(h->flipX);
}

TEST_F(GPlayerTest, SkillOneGestureSurvivesTheDeadZoneAndSidewaysPushesClearIt)
{
    struct Case {
        const char* what;
        std::vector<std::pair<float, float>> moves;
        bool jumpBeforeAttack;
        int wantAction;
    } cases[] = {
        {"down, up, attack", {{0, -2}, {0, 2}}, false, HeroAction::Skill1},
        {"down, dead zone, up, attack", {{0, -2}, {0, 0}, {0, 2}}, false, HeroAction::Skill1},
        {"down, up, dead zone, attack", {{0, -2}, {0, 2}, {0.2f, 0.2f}}, false, HeroAction::Skill1},
        {"down, sideways, up", {{0, -2}, {2, 0}, {0, 2}}, false, HeroAction::Attack},
        {"down, up, sideways", {{0, -2}, {0, 2}, {-2, 0}}, false, HeroAction::Attack},
        {"up alone", {{0, 2}}, false, HeroAction::Attack},
        {"down, up, then a jump", {{0, -2}, {0, 2}}, true, HeroAction::JumpKick},
    };
    for (const Case& c : cases) {
        GPlayer* h = makeHero(Actor::Guanyu, 200.0f, kLaneY);
        for (const auto& m : c.moves)
            h->move(m.first, m.second);
        // Back in the dead zone so the walk stops before the press.
        h->move(0.0f, 0.0f);
        if (c.jumpBeforeAttack) {
            h->jump();
            EXPECT_EQ(h->gesture, 0) << c.what;
        }
        h->attack();
        EXPECT_EQ(h->action, c.wantAction) << c.what;
        EXPECT_EQ(h->gesture, 0) << c.what;
    }
}

TEST_F(GPlayerTest, JumpWithTheStickDownStartsSkillTwo)
{
    GPlayer* h = makeHero(Actor::Guanyu, 200.0f, kLaneY);
    h->move(0.0f, -2.0f);
    h->jump();
    EXPECT_EQ(h->action, HeroAction::Skill2);
    EXPECT_EQ(h->returnAction, HeroAction::Stand);
    EXPECT_EQ(countEffect("playerattack.mp3"), 1);
}

TEST_F(GPlayerTest, SkillsStartOnlyFromStandWalkOrHoldAndNotWhenLockedOrDead)
{
    GPlayer* h = makeHero(Actor::Guanyu, 200.0f, kLaneY);
    showStep(h, HeroAction::Attack, 0);
    EXPECT_FALSE(h->useSkill1());
    showStep(h, HeroAction::GrabHold, 0);
    EXPECT_TRUE(h->useSkill2());
    EXPECT_EQ(h->action, HeroAction::Skill2);
    showStep(h, HeroAction::Stand, 0);
    h->inputLocked = true;
    EXPECT_FALSE(h->useSkill3());
    h->inputLocked = false;
    h->dead = true;
    EXPECT_FALSE(h->useSkill1());
    h->dead = false;
    EXPECT_TRUE(h->useSkill3());
    EXPECT_EQ(h->action, HeroAction::Skill3);
    EXPECT_EQ(countEffect("playerblood.mp3"), 1);
}

TEST_F(GPlayerTest, HeroGrabsAnIdleEnemyItWalksIntoAndTheStickAimsTheThrow)
{
    setHeroStat(PlayerInfo::getInstance()->playerAttack, Actor::Guanyu, 5);
    GPlayer* h = makeHero(Actor::Guanyu, 200.0f, kLaneY);
    GEnemy* e = makeEnemy(Actor::Shejianbin, 200.0f, kLaneY);
    h->checkGrab();
    ASSERT_EQ(h->action, HeroAction::GrabHold);
    EXPECT_EQ(h->grabbed, e);
    EXPECT_EQ(h->grabTicks, 150);
    EXPECT_EQ(e->action, EnemyAction::Held);
    EXPECT_EQ(e->x, 250.0f);
    EXPECT_EQ(e->y, kLaneY + 1.0f);
    EXPECT_TRUE(e->flipX);

    h->move(-2.0f, 0.0f);
    EXPECT_EQ(h->direction, GPlayer::kDirLeft);
    EXPECT_EQ(h->x, 200.0f);
    EXPECT_EQ(h->action, HeroAction::GrabHold);
    EXPECT_FALSE(h->flipX);

    const float hpBefore = e->hp;
    h->attack();
    EXPECT_EQ(h->action, HeroAction::Throw);
    EXPECT_TRUE(h->flipX);
    EXPECT_EQ(e->action, EnemyAction::Thrown);
    EXPECT_EQ(e->x, 200.0f);
    EXPECT_FALSE(e->flipX);
    // a = 25: between 7 x 25 + 100 and 10 x 25 + 100, never doubled.
    EXPECT_GE(hpBefore - e->hp, 275.0f);
    EXPECT_LE(hpBefore - e->hp, 350.0f);
    EXPECT_EQ(h->score, 2);
    tickHero(h);
    EXPECT_EQ(h->grabbed, nullptr);
}

TEST_F(GPlayerTest, GrabPunchesUntilTheFourthPressThrows)
{
    GPlayer* h = makeHero(Actor::Zhaoyun, 200.0f, kLaneY);
    GEnemy* e = makeEnemy(Actor::Shejianbin, 200.0f, kLaneY);
    h->checkGrab();
    ASSERT_EQ(h->action, HeroAction::GrabHold);
    for (int press = 1; press <= 3; ++press) {
        h->grabTicks = 10;
        h->attack();
        EXPECT_EQ(h->action, HeroAction::GrabPunch) << press;
        EXPECT_EQ(h->grabTicks, 150);
        EXPECT_EQ(h->returnAction, HeroAction::GrabHold);
        showStep(h, HeroAction::GrabHold, 0);
    }
    EXPECT_EQ(countEffect("cut.mp3"), 3);
    h->attack();
    EXPECT_EQ(h->action, HeroAction::Throw);
    EXPECT_EQ(e->action, EnemyAction::Thrown);
}

TEST_F(GPlayerTest, HoldEndsAfter150TicksWithoutAPress)
{
    GPlayer* h = makeHero(Actor::Guanyu, 200.0f, kLaneY);
    GEnemy* e = makeEnemy(Actor::Shejianbin, 200.0f, kLaneY);
    h->checkGrab();
    ASSERT_EQ(h->grabbed, e);
    for (int i = 0; i < 149; ++i)
        h->update(0.0f);
    EXPECT_EQ(h->action, HeroAction::GrabHold);
    h->update(0.0f);
    EXPECT_EQ(h->action, HeroAction::Stand);
    EXPECT_EQ(e->action, EnemyAction::Idle);
}

// A punch in the hold keeps the hero's hold on its enemy whatever the enemy does; once that enemy
// has died and leaves the field, the hero must not keep pointing at it.
TEST_F(GPlayerTest, HeroLetsGoOfAHeldEnemyThatLeavesTheField)
{
    GPlayer* h = makeHero(Actor::Guanyu, 200.0f, kLaneY);
    GEnemy* e = makeEnemy(Actor::Shejianbin, 200.0f, kLaneY);
    h->checkGrab();
    ASSERT_EQ(h->grabbed, e);
    showStep(h, HeroAction::GrabPunch, 0);
    e->hp = 0.0f;
    showStep(e, EnemyAction::Death, GEnemy::kDeathEndStep);
    step();
    ASSERT_EQ(enemies->count(), 0u) << "the finished enemy should have left at the sweep";
    EXPECT_EQ(h->action, HeroAction::GrabPunch);
    EXPECT_EQ(h->grabbed, nullptr);
}

// Damage and critical rolls at their boundaries. The rolls are read ahead from the seed: the same
// seed then drives the blow, so the case knows which roll the hero sees.
TEST_F(GPlayerTest, BlowDamageAndCriticalFollowTheStatsAtTheRollBoundaries)
{
    struct Case {
        const char* what;
        int heroType;
        int action;
        int attack, critical, skill;
        int base;          // e
        int criticalBelow; // (C + 10) / 2
    } cases[] = {
        {"normal blow, attack 5, critical 1", Actor::Guanyu, HeroAction::Attack, 5, 1, 1, 50, 5},
        {"jump kick, attack 5, critical 10", Actor::Zhangfei, HeroAction::JumpKick, 5, 10, 1, 25, 10},
        {"skill 1, attack 5, skill 5, critical 90", Actor::Zhaoyun, HeroAction::Skill1, 5, 90, 5, 74, 50},
        {"skill 2, attack 4, skill 3", Actor::Weiyan, HeroAction::Skill2, 4, 0, 3, 34, 5},
        {"skill 3, attack 3, skill 2", Actor::Guanyu, HeroAction::Skill3, 3, 0, 2, 16, 5},
    };
    for (const Case& c : cases) {
        PlayerInfo* info = PlayerInfo::getInstance();
        setHeroStat(info->playerAttack, c.heroType, c.attack);
        setHeroStat(info->playerDouble, c.heroType, c.critical);
        setHeroStat(info->playerSkill1, c.heroType, c.skill);
        setHeroStat(info->playerSkill2, c.heroType, c.skill);
        setHeroStat(info->playerSkill3, c.heroType, c.skill);
        GPlayer* h = makeHero(c.heroType, 200.0f, kLaneY);
        GEnemy* e = makeEnemy(Actor::Shejianbin, 200.0f, kLaneY);
        const int attackStep = showFirstAttackStep(h, c.action);
        ASSERT_GE(attackStep, 0) << c.what;
        ASSERT_TRUE(placeInReach(h, e)) << c.what;

        // Find seeds whose critical roll lands just below and exactly on the threshold.
        for (int wantRoll : {c.criticalBelow - 1, c.criticalBelow}) {
            unsigned s = 1;
            int damageRoll = 0, critRoll = -1;
            for (; s < 100000; ++s) {
                seedRandom(s);
                damageRoll = randomInt(7 * c.base, 10 * c.base);
                critRoll = randomInt(0, 99);
                if (critRoll == wantRoll)
                    break;
            }
            ASSERT_EQ(critRoll, wantRoll);
            seedRandom(s);
            e->hp = 100000.0f;
            showStep(h, c.action, attackStep);
            const int scoreBefore = h->score;
            h->checkHits();
            const int want = (damageRoll + 100) * (wantRoll < c.criticalBelow ? 2 : 1);
            EXPECT_EQ(100000.0f - e->hp, static_cast<float>(want)) << c.what << " roll " << wantRoll;
            EXPECT_EQ(h->score - scoreBefore, 5) << c.what;
        }
        enemies->removeAllObjects();
    }
}

// A stat of 70000 (an edited save) squared past the int range: the blow wrapped to garbage, and
// in Release the hero could not win the first sub-level. Blows and scores now stop at the largest
// int; a blow that fits is unchanged.
TEST_F(GPlayerTest, HugeStatsGiveTheLargestBlowInsteadOfWrapping)
{
    const int32_t most = 2147483647;
    struct Case {
        const char* what;
        int action;
        int32_t attackLevel, skillLevel, heroLevel;
        bool critical;
        int64_t base; // 0: the blow is the largest int whatever the roll
    } cases[] = {
        {"attack 70000 at hero level 1", HeroAction::Attack, 70000, 1, 1, false, 0},
        {"skill 1 of 70000", HeroAction::Skill1, 1, 70000, 1, false, 0},
        {"every stat at the int maximum", HeroAction::Skill3, most, most, most, true, 0},
        // Effective attack 14000: 7 to 10 times 196000000 still fits, twice that does not.
        {"jump kick near the top of the range", HeroAction::JumpKick, 21000, 1, 0, false, 196000000},
        {"the same, doubled by a critical past the range", HeroAction::JumpKick, 21000, 1, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerInfo* info = PlayerInfo::getInstance();
        info->playerLevel[0] = c.heroLevel;
        info->playerAttack[0] = c.attackLevel;
        for (int32_t* skill : {info->playerSkill1, info->playerSkill2, info->playerSkill3})
            skill[0] = c.skillLevel;
        // Criticals below (C + 10) / 2: effective critical 190 always, -10 never.
        info->playerDouble[0] = c.critical ? 285 : -15;
        GPlayer* h = makeHero(Actor::Guanyu, 200.0f, kLaneY);
        GEnemy* e = makeEnemy(Actor::Shejianbin, 200.0f, kLaneY);
        const int attackStep = showFirstAttackStep(h, c.action);
        ASSERT_GE(attackStep, 0);
        ASSERT_TRUE(placeInReach(h, e));
        seedRandom(7);
        const int64_t roll = std::rand();
        seedRandom(7);
        e->hp = 1e12f;
        h->score = most - 2;
        showStep(h, c.action, attackStep);
        h->checkHits();
        const int64_t want = c.base == 0 ? most : 7 * c.base + roll % (3 * c.base + 1) + 100;
        // The damage number shows the blow exactly (the hit points are a float).
        auto* shown = dynamic_cast<CCLabelAtlas*>(game->getChildren()->lastObject());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(std::string(shown->getString()), std::to_string(want));
        EXPECT_EQ(h->score, most);
        enemies->removeAllObjects();
        heroes->removeAllObjects();
    }

    // The throw takes the same blow.
    PlayerInfo::getInstance()->playerAttack[0] = 70000;
    PlayerInfo::getInstance()->playerLevel[0] = 1;
    GPlayer* h = makeHero(Actor::Guanyu, 200.0f, kLaneY);
    GEnemy* e = makeEnemy(Actor::Shejianbin, 200.0f, kLaneY);
    h->checkGrab();
    ASSERT_EQ(h->grabbed, e);
    h->move(-2.0f, 0.0f); // the stick aims the throw
    h->attack();
    EXPECT_EQ(h->action, HeroAction::Throw);
    auto* shown = dynamic_cast<CCLabelAtlas*>(game->getChildren()->lastObject());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(std::string(shown->getString()), std::to_string(most));
}

TEST_F(GPlayerTest, EnemyInReachOfAFiveTickFrameIsDamagedOnceButStunnedOnEveryTick)
{
    GPlayer* h = makeHero(Actor::Guanyu, 200.0f, kLaneY);
    GEnemy* e = makeEnemy(Actor::Shejianbin, 200.0f, kLaneY);
    const int attackStep = showFirstAttackStep(h, HeroAction::Attack);
    ASSERT_GE(attackStep, 0);
    ASSERT_TRUE(placeInReach(h, e));
    const float hpBefore = e->hp;
    float afterFirst = 0.0f;
    for (int t = 0; t < 5; ++t) {
        h->tick = t;
        e->setFlipX(false);
        h->checkHits();
        if (t == 0)
            afterFirst = e->hp;
        EXPECT_EQ(e->action, EnemyAction::Hurt) << t;
        EXPECT_TRUE(e->flipX) << "turned to face the hero on tick " << t;
    }
    EXPECT_LT(afterFirst, hpBefore);
    EXPECT_EQ(e->hp, afterFirst);
    EXPECT_EQ(e->stagger, 25.0f);
    EXPECT_EQ(h->comboHits, 5);
    // The hurt sound plays only when the enemy was not already hurt.
    EXPECT_EQ(countEffect("hurt1.mp3"), 1);
}

TEST_F(GPlayerTest, FrameWithoutAttackBoxesLeavesTheComboAloneAndAMissResetsIt)
{
    GPlayer* h = makeHero(Actor::Guanyu, 200.0f, kLaneY);
    GEnemy* e = makeEnemy(Actor::Shejianbin, 200.0f, kLaneY);
    showStep(h, HeroAction::Stand, 0);
    ASSERT_EQ(h->attackBoxCount, 0);
    h->comboHits = 7;
    h->checkHits();
    EXPECT_EQ(h->comboHits, 7);
    ASSERT_GE(showFirstAttackStep(h, HeroAction::Attack), 0);
    e->PPActor::setPosition(500.0f, kLaneY);
    h->checkHits();
    EXPECT_EQ(h->comboHits, 0);
    // Out of the lane (16 points deeper) a blow in reach does not count either.
    ASSERT_TRUE(placeInReach(h, e));
    e->PPActor::setPosition(e->x, kLaneY + 16.0f);
    h->comboHits = 3;
    h->checkHits();
    EXPECT_EQ(h->comboHits, 0);
}

TEST_F(GPlayerTest, TenStruckTicksArmTheFinisher)
{
    GPlayer* h = makeHero(Actor::Zhangfei, 200.0f, kLaneY);
    h->comboHits = 9;
    h->attack();
    EXPECT_EQ(h->action, HeroAction::Attack);
    showStep(h, HeroAction::Stand, 0);
    h->comboHits = 10;
    h->attack();
    EXPECT_EQ(h->action, HeroAction::Combo);
    EXPECT_EQ(h->comboHits, 0);
    EXPECT_EQ(countEffect("longattack.mp3"), 1);
}

TEST_F(GPlayerTest, ArcherShootsOneArrowPerBlowAndThreeWithTheFinisher)
{
    GPlayer* h = makeHero(Actor::Huangzhong, 200.0f, kLaneY);
    h->setFlipX(true);
    h->attack();
    EXPECT_EQ(h->action, HeroAction::Attack);
    ASSERT_EQ(h->projectiles->count(), 1u);
    PPActor* arrow = static_cast<PPActor*>(h->projectiles->objectAtIndex(0));
    EXPECT_EQ(arrow->type, kActorArrow);
    EXPECT_EQ(arrow->action, 3);
    EXPECT_EQ(arrow->x, 200.0f);
    EXPECT_TRUE(arrow->flipX);
    EXPECT_EQ(h->comboHits, 5);
    showStep(h, HeroAction::Stand, 0);
    h->comboHits = 10;
    h->attack();
    EXPECT_EQ(h->action, HeroAction::Combo);
    ASSERT_EQ(h->projectiles->count(), 4u);
    for (unsigned i = 1; i < 4; ++i)
        EXPECT_EQ(static_cast<PPActor*>(h->projectiles->objectAtIndex(i))->action, static_cast<int>(i - 1));
    EXPECT_EQ(countEffect("jian.mp3"), 1);
    EXPECT_EQ(countEffect("jian3.mp3"), 1);
    // The hero's list holds the arrows' only references: emptying it lets them go.
    h->projectiles->removeAllObjects();
}

TEST_F(GPlayerTest, GrabPunchDamagesTheHeldEnemyWithoutKnockingItOutOfTheHold)
{
    GPlayer* h = makeHero(Actor::Zhangfei, 200.0f, kLaneY);
    GEnemy* e = makeEnemy(Actor::Shejianbin, 200.0f, kLaneY);
    h->checkGrab();
    ASSERT_EQ(e->action, EnemyAction::Held);
    ASSERT_GE(showFirstAttackStep(h, HeroAction::GrabPunch), 0);
    if (!hitBoxesOverlap(h->attackBoxes, h->flipX, e->bodyBoxes, e->flipX, h->x, h->y, h->scale, e->x, e->y,
                         e->scale)) {
        ASSERT_TRUE(placeInReach(h, e));
    }
    const float hpBefore = e->hp;
    h->checkHits();
    EXPECT_EQ(e->action, EnemyAction::Held);
    EXPECT_LT(e->hp, hpBefore);
    EXPECT_EQ(countEffect("hurt1.mp3"), 0);
}

TEST_F(GPlayerTest, SkillHitStopSleeps10msPerEnemy20PerBossCappedAt50)
{
    struct Case {
        int ordinary, bosses;
        bool controlled;
        long long wantMicros;
    } cases[] = {{1, 0, true, 10000}, {3, 0, true, 30000}, {4, 1, true, 50000}, {0, 2, true, 40000}, {3, 0, false, 0}};
    for (const Case& c : cases) {
        GPlayer* h = makeHero(Actor::Guanyu, 200.0f, kLaneY, c.controlled);
        ASSERT_GE(showFirstAttackStep(h, HeroAction::Skill1), 0);
        for (int i = 0; i < c.ordinary + c.bosses; ++i) {
            GEnemy* e = makeEnemy(Actor::Shejianbin, 200.0f, kLaneY, i < c.bosses);
            ASSERT_TRUE(placeInReach(h, e));
        }
        CCTime::setFakeTime(1000, 0);
        const long long before = CCTime::monotonicMicros();
        h->checkHits();
        EXPECT_EQ(CCTime::monotonicMicros() - before, c.wantMicros)
            << c.ordinary << " enemies, " << c.bosses << " bosses";
        CCTime::clearFakeTime();
        enemies->removeAllObjects();
    }
}

TEST_F(GPlayerTest, BlowBreaksAnIntactBoxInReach)
{
    GPlayer* h = makeHero(Actor::Guanyu, 200.0f, kLaneY);
    ASSERT_GT(bg->boxes->count(), 0u);
    GBox1* box = static_cast<GBox1*>(bg->boxes->objectAtIndex(0));
    showStep(box, GBox1::kActionIntact, 0);
    ASSERT_GE(showFirstAttackStep(h, HeroAction::Attack), 0);
    bool placed = false;
    for (float off = 0.0f; off < 200.0f && !placed; off += 1.0f) {
        if (hitBoxesOverlap(h->attackBoxes, false, box->bodyBoxes, box->flipX, h->x, h->y, h->scale, h->x + off, h->y,
                            box->scale)) {
            box->setPosition(h->x + off, h->y);
            placed = true;
        }
    }
    ASSERT_TRUE(placed);
    h->checkHits();
    EXPECT_EQ(box->action, GBox1::kActionBreaking);
    EXPECT_EQ(countEffect("break.mp3"), 1);
    EXPECT_EQ(h->comboHits, 0);
}

TEST_F(GPlayerTest, HurtShowsTheNumberOrTheMissSignAboveTheHero)
{
    GPlayer* h = makeHero(Actor::Guanyu, 200.0f, kLaneY);
    const float hp = h->hp;
    const unsigned before = game->getChildrenCount();

    h->hurt(0, true);
    EXPECT_EQ(h->hp, hp);
    ASSERT_EQ(game->getChildrenCount(), before + 1);
    CCNode* miss = static_cast<CCNode*>(game->getChildren()->lastObject());
    EXPECT_NE(dynamic_cast<CCSprite*>(miss), nullptr);
    EXPECT_EQ(miss->getZOrder(), getWinHeight());

    h->hurt(0, false);
    EXPECT_EQ(game->getChildrenCount(), before + 1);

    h->hurt(123, false);
    EXPECT_EQ(h->hp, hp - 123.0f);
    ASSERT_EQ(game->getChildrenCount(), before + 2);
    CCLabelAtlas* label = dynamic_cast<CCLabelAtlas*>(game->getChildren()->lastObject());
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->getString(), "123");
    EXPECT_EQ(label->getPosition().x, 192.0f);
    EXPECT_EQ(label->getPosition().y, kLaneY + 50.0f);
    EXPECT_EQ(label->getAnchorPoint().x, 0.0f);
    EXPECT_EQ(label->getAnchorPoint().y, 0.0f);
    // Rises 30 points in 0.3 s and removes itself.
    stepFrames(10);
    EXPECT_GT(label->getPosition().y, kLaneY + 50.0f);
    stepFrames(20);
    EXPECT_EQ(game->getChildrenCount(), before);
}

TEST_F(GPlayerTest, PickUpsHealUpToFullAndRaiseTheBarAtOnceOrScore)
{
    struct Case {
        int item;
        float hpBefore;
        float wantHp;
        int wantScore;
    } cases[] = {
        {2, 1200.0f, 1200.0f, 0},                           // at full: stays at the maximum
        {2, 120.0f, 320.0f, 0},                             // a sixth at 10 %
        {3, 120.0f, 520.0f, 0},   {4, 1000.0f, 1200.0f, 0}, // capped
        {5, 600.0f, 600.0f, 50},  {8, 600.0f, 600.0f, 50},
    };
    for (const Case& c : cases) {
        GPlayer* h = makeHero(Actor::Guanyu, 200.0f, kLaneY);
        h->maxHp = 1200.0f;
        h->hp = c.hpBefore;
        h->shownHp = c.hpBefore;
        GBox1* box = static_cast<GBox1*>(bg->boxes->objectAtIndex(0));
        box->setDropItem(c.item);
        showStep(box, c.item, 0);
        box->setPosition(h->x, h->y);
        ASSERT_TRUE(hitBoxesOverlap(h->bodyBoxes, h->flipX, box->bodyBoxes, box->flipX, h->x, h->y, h->scale, box->x,
                                    box->y, box->scale))
            << "item " << c.item;
        h->attack();
        EXPECT_EQ(h->action, HeroAction::PickUp) << c.item;
        EXPECT_EQ(h->hp, c.wantHp) << c.item;
        EXPECT_EQ(h->shownHp, c.wantHp) << c.item;
        EXPECT_EQ(h->score, c.wantScore) << c.item;
        EXPECT_EQ(box->dropItem, -1);
    }
    EXPECT_EQ(countEffect("get.mp3"), 6);
}

TEST_F(GPlayerTest, LandingPlaysTheSoundOnlyAfterTheJumpsLastOrFirstStep)
{
    struct Case {
        int cutAtStep;
        int wantLandings;
    } cases[] = {{0, 1}, {3, 0}, {5, 0}, {6, 1}};
    for (const Case& c : cases) {
        recordedAudio().clear();
        GPlayer* h = makeHero(Actor::Guanyu, 200.0f, kLaneY);
        h->jump();
        for (int guard = 0; h->step < c.cutAtStep && guard < 100; ++guard)
            tickHero(h);
        tickHero(h);
        ASSERT_EQ(h->step, c.cutAtStep);
        showStep(h, HeroAction::Hurt, 0);
        tickHero(h);
        tickHero(h);
        EXPECT_EQ(countEffect("jumpdown.mp3"), c.wantLandings) << c.cutAtStep;
    }
}

TEST_F(GPlayerTest, PartnerTargetsTheNearestEnemyWithin1000OrElseTheFirst)
{
    struct Case {
        const char* what;
        std::vector<float> offsets; // enemy x relative to the partner, same depth
        bool wantFacingLeft;
    } cases[] = {
        {"900 right, 300 left, 800 right: the one at 300", {900.0f, -300.0f, 800.0f}, true},
        {"all beyond 1000: the first", {-1100.0f, 1050.0f, 1200.0f}, true},
        {"equal distances: the earlier", {400.0f, -400.0f}, false},
    };
    for (const Case& c : cases) {
        GPlayer* p = makeHero(Actor::Zhangfei, 1500.0f, kLaneY, false);
        p->tickCount = 1;
        for (float off : c.offsets)
            makeEnemy(Actor::Shejianbin, 1500.0f + off, kLaneY);
        p->autoPlay();
        EXPECT_EQ(p->flipX, c.wantFacingLeft) << c.what;
        EXPECT_EQ(p->action, HeroAction::Walk) << c.what;
        enemies->removeAllObjects();
    }
}

TEST_F(GPlayerTest, PartnerPassesOverADyingEnemyForTheNearestStandingOne)
{
    GPlayer* p = makeHero(Actor::Zhaoyun, 1500.0f, kLaneY, false);
    p->tickCount = 1;
    GEnemy* dying = makeEnemy(Actor::Shejianbin, 1600.0f, kLaneY);
    dying->hp = 0.0f;
    makeEnemy(Actor::Shejianbin, 1200.0f, kLaneY);
    p->autoPlay();
    EXPECT_TRUE(p->flipX) << "turned to the standing enemy on its left";
    EXPECT_EQ(p->action, HeroAction::Walk);
    enemies->removeAllObjects();

    // With none standing the partner has no target: it stays where it is.
    p = makeHero(Actor::Zhaoyun, 1500.0f, kLaneY, false);
    p->tickCount = 1;
    dying = makeEnemy(Actor::Shejianbin, 1560.0f, kLaneY);
    dying->hp = -5.0f;
    p->autoPlay();
    EXPECT_EQ(p->action, HeroAction::Stand);
    EXPECT_FLOAT_EQ(p->x, 1500.0f);
    enemies->removeAllObjects();
}

TEST_F(GPlayerTest, PartnerInPositionAttacksInTicks21To69OfEachHundred)
{
    struct Case {
        int64_t tick;
        bool attacks;
    } cases[] = {{20, false}, {21, true}, {50, true}, {69, true}, {70, false}, {99, false}, {121, true}};
    for (const Case& c : cases) {
        // Exactly the standoff to the enemy's left, 5 points apart in depth (under the square root of 30).
        GPlayer* p = makeHero(Actor::Guanyu, 200.0f, kLaneY, false);
        makeEnemy(Actor::Shejianbin, 250.0f, kLaneY + 5.0f);
        p->tickCount = c.tick;
        p->autoPlay();
        EXPECT_EQ(p->action == HeroAction::Attack, c.attacks) << c.tick;
        EXPECT_EQ(p->x, 200.0f) << c.tick;
        EXPECT_FALSE(p->flipX);
        enemies->removeAllObjects();
    }
}

TEST_F(GPlayerTest, PartnerUsesASkillAtTheStartOfEachHundredTicksByItsRoll)
{
    struct Case {
        int roll;
        int wantAction;
    } cases[] = {
        {39, HeroAction::Skill1}, {40, HeroAction::Skill2}, {69, HeroAction::Skill2}, {70, HeroAction::Skill3}};
    for (const Case& c : cases) {
        unsigned s = 1;
        for (; s < 100000; ++s) {
            seedRandom(s);
            if (randomInt(0, 99) == c.roll)
                break;
        }
        seedRandom(s);
        GPlayer* p = makeHero(Actor::Weiyan, 200.0f, kLaneY, false);
        makeEnemy(Actor::Shejianbin, 260.0f, kLaneY);
        p->tickCount = 300;
        p->autoPlay();
        EXPECT_EQ(p->action, c.wantAction) << c.roll;
        enemies->removeAllObjects();
    }
}

TEST_F(GPlayerTest, PartnerHoldingAnEnemyTurnsRoundAndThrows)
{
    GPlayer* p = makeHero(Actor::Guanyu, 200.0f, kLaneY, false);
    GEnemy* held = makeEnemy(Actor::Shejianbin, 200.0f, kLaneY);
    p->checkGrab();
    ASSERT_EQ(p->grabbed, held);
    // An enemy right on the partner is nearer than the held one, and out of position.
    makeEnemy(Actor::Shejianbin, 200.0f, kLaneY);
    p->tickCount = 5;
    p->autoPlay();
    EXPECT_EQ(p->action, HeroAction::Throw);
    EXPECT_TRUE(p->flipX);
    EXPECT_EQ(held->action, EnemyAction::Thrown);
}

TEST_F(GPlayerTest, LockedOrDeadHeroIgnoresTheControls)
{
    GPlayer* h = makeHero(Actor::Guanyu, 200.0f, kLaneY);
    h->inputLocked = true;
    h->move(2.0f, 0.0f);
    h->jump();
    h->attack();
    EXPECT_EQ(h->action, HeroAction::Stand);
    EXPECT_EQ(h->x, 200.0f);
    h->inputLocked = false;
    h->dead = true;
    h->move(2.0f, 0.0f);
    h->attack();
    EXPECT_EQ(h->action, HeroAction::Stand);
    EXPECT_EQ(h->x, 200.0f);
    // A dead partner decides nothing.
    GPlayer* p = makeHero(Actor::Zhangfei, 100.0f, kLaneY, false);
    p->dead = true;
    makeEnemy(Actor::Shejianbin, 400.0f, kLaneY);
    p->autoPlay();
    EXPECT_EQ(p->action, HeroAction::Stand);
}

TEST_F(GPlayerTest, HeroDrawsWithItsShadowHitEffectAndRisingNumber)
{
    int w = 0, h = 0;
    const std::vector<unsigned char> before = renderFrame(dataDir() + "/empty.png", &w, &h);
    ASSERT_EQ(w, 1136);
    GPlayer* hero = makeHero(Actor::Guanyu, 200.0f, kLaneY);
    hero->showEffect(GEffect::kSpark, false);
    tickHero(hero);
    hero->hurt(456, false);
    GPlayer* partner = makeHero(Actor::Zhangfei, 380.0f, kLaneY, false);
    partner->hurt(0, true);
    step(); // the partner's tick, beside the main hero's

    stepFrames(3);
    const std::string path = std::string(FT_BATTLE_RENDER_DIR) + "/hero-hit.png";
    const std::vector<unsigned char> after = renderFrame(path, &w, &h);
    ASSERT_EQ(after.size(), before.size());
    // Pixels changed around each hero's feet (shadow and figure) and above them (effect, number).
    auto changedIn = [&](float px0, float py0, float px1, float py1) {
        int changed = 0;
        for (int py = static_cast<int>((320.0f - py1) * 2); py < static_cast<int>((320.0f - py0) * 2); ++py)
            for (int px = static_cast<int>(px0 * 2); px < static_cast<int>(px1 * 2); ++px) {
                const std::size_t i = (static_cast<std::size_t>(py) * w + px) * 4;
                changed += before[i] != after[i] || before[i + 1] != after[i + 1] || before[i + 2] != after[i + 2];
            }
        return changed;
    };
    EXPECT_GT(changedIn(180.0f, 70.0f, 220.0f, 90.0f), 50);
    EXPECT_GT(changedIn(190.0f, 130.0f, 240.0f, 160.0f), 50) << "damage number";
    EXPECT_GT(changedIn(360.0f, 130.0f, 400.0f, 160.0f), 50) << "miss sign";
}

namespace {

// From the tick an enemy's hit points are gone: the tick it falls, 55 lying until step 11 of the
// fall, then its death to step 11, after which the battle removes it.
constexpr int kDyingEnemyTicks = 1 + (11 + GEnemy::kDeathEndStep) * GPlayer::kAnimTicksPerFrame;

} // namespace

// Reported by the battle driver: a partner kept striking an enemy in its fall and death, each blow
// restarted the fall, and the wave (and so the battle) never ended.
TEST_F(GPlayerTest, PartnerBesideADyingEnemyCannotKeepItOnTheFieldForEver)
{
    addHero(Actor::Guanyu, 60.0f, kLaneY);
    // Zhao Yun's standoff (60) to the enemy's left: in position to strike from the first tick.
    GPlayer* partner = addHero(Actor::Zhaoyun, 240.0f, kLaneY, false);
    GEnemy* e = addEnemy(Actor::Chachabin, 300.0f, kLaneY);
    e->retain(); // watched after the field lets it go
    e->hp = 0.0f;
    int ticks = 0;
    while (enemies->containsObject(e) && ticks < 10 * kDyingEnemyTicks) {
        step();
        ++ticks;
    }
    EXPECT_FALSE(enemies->containsObject(e)) << "still on the field after " << ticks << " ticks";
    EXPECT_LE(ticks, kDyingEnemyTicks);
    EXPECT_EQ(e->action, EnemyAction::Death);
    EXPECT_FALSE(partner->dead);
    e->release();
}

// The controlled hero follows the falling body and keeps pressing attack: its blows reach the
// dying enemy but neither restart its fall nor score.
TEST_F(GPlayerTest, BlowsOnADyingEnemyNeitherRestartItsFallNorScore)
{
    GPlayer* h = addHero(Actor::Guanyu, 200.0f, kLaneY);
    GEnemy* e = addEnemy(Actor::Chachabin, 250.0f, kLaneY);
    e->retain();
    e->hp = 0.0f;
    const int score = h->score;
    int ticks = 0, blowsInReach = 0, lastStep = -1, lastAction = -1;
    bool restarted = false;
    aroundStep = [&](PPActor* actor, bool after) {
        if (actor == h && after && h->attackBoxCount > 0 &&
            hitBoxesOverlap(h->attackBoxes, h->flipX, e->bodyBoxes, e->flipX, h->x, h->y, h->scale, e->x, e->y,
                            e->scale))
            ++blowsInReach;
    };
    while (enemies->containsObject(e) && ticks < 10 * kDyingEnemyTicks) {
        const float dx = e->x - h->x;
        if (std::fabs(dx) > 45.0f || (dx >= 0) == h->flipX)
            h->move(dx > 0 ? 1.0f : -1.0f, 0.0f);
        else {
            h->move(0.0f, 0.0f);
            h->attack();
        }
        step();
        ++ticks;
        // Once down it only goes forward: the fall, then the death, each from its first step.
        if (e->action == lastAction && e->step < lastStep)
            restarted = true;
        if (lastAction == EnemyAction::Death && e->action != EnemyAction::Death)
            restarted = true;
        if (lastAction >= 0 && e->action != EnemyAction::KnockDown && e->action != EnemyAction::Death)
            restarted = true;
        lastAction = e->action;
        lastStep = e->step;
    }
    aroundStep = nullptr;
    EXPECT_GT(blowsInReach, 0) << "the hero never reached the body";
    EXPECT_FALSE(restarted);
    EXPECT_FALSE(enemies->containsObject(e));
    EXPECT_LE(ticks, kDyingEnemyTicks);
    // Its leaving the field scores, as every enemy's does; the blows on it add nothing.
    EXPECT_EQ(h->score, score + 10 * GameLayer::getCurrentLevel());
    e->release();
}
