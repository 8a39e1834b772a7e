// Enemies on a real loaded sub-level with the generated animations: the edge band, the decision
// tables at their roll boundaries, falls and getting up, death, thrown bodies, the hold, blows on
// the heroes with their dodge roll, boss size and the floating damage number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "ActorTestSupport.h"
#include "EnemyBehaviours.h"
#include "GEffect.h"
#include "GameBgLayer.h"

using namespace cocos2d;

namespace {

class GEnemyTest : public ActorField {
protected:
    void SetUp() override
    {
        ActorField::SetUp();
        load(1, 1);
        W = static_cast<float>(getWinWidth());
    }

    // Idle, facing left, with the think counter one short of the wanted value.
    GEnemy* idleEnemy(int type, float px, int64_t nextThinkTick)
    {
        GEnemy* e = makeEnemy(type, px, kLaneY);
        e->thinkTicks = nextThinkTick - 1;
        return e;
    }

    std::vector<int> projectileTypes(GEnemy* e) const
    {
        std::vector<int> types;
        for (unsigned i = 0; i < e->projectiles->count(); ++i) {
            auto* w = static_cast<GWeapon*>(e->projectiles->objectAtIndex(i));
            types.push_back(w->type * 10 + w->action);
        }
        return types;
    }

    CCLabelAtlas* lastLabel() const
    {
        CCLabelAtlas* found = nullptr;
        for (CCObject* child : *game->getChildren())
            if (auto* l = dynamic_cast<CCLabelAtlas*>(child))
                found = l;
        return found;
    }

    float W = 0.0f;
};

TEST_F(GEnemyTest, EnemyStaysWithinThirtyPointsOfTheScreenOnceInside)
{
    struct Case {
        float start;
        float dx;
        bool deathCounted;
        float expected;
    };
    const float edge = W + 30.0f;
    const Case cases[] = {
        {W + 100.0f, -20.0f, false, W + 80.0f}, // released beyond the edge: walks in freely
        {W + 100.0f, 50.0f, false, W + 150.0f}, // and is free to drift while still outside
        {edge - 8.0f, 20.0f, false, edge},      // inside: stopped at W + 30
        {edge, 1.0f, false, edge},
        {edge, -5.0f, false, edge - 5.0f},
        {-20.0f, -20.0f, false, -30.0f}, // the left edge likewise
        {-40.0f, -10.0f, false, -50.0f},
        {edge - 8.0f, 20.0f, true, edge + 12.0f}, // a counted dead boss is not held back
    };
    for (const Case& c : cases) {
        GEnemy* e = makeEnemy(Actor::Chachabin, c.start, kLaneY);
        e->deathCounted = c.deathCounted;
        e->moveBy(c.dx, 3.0f);
        EXPECT_FLOAT_EQ(e->x, c.expected) << "from " << c.start << " by " << c.dx;
        EXPECT_FLOAT_EQ(e->y, kLaneY + 3.0f);
    }
}

// A behaviour row of the test's own: the decision code is checked on it, at the boundaries of
// every field, rather than against a copy of the game's table.
constexpr EnemyBehaviour kFixtureBehaviour = {
    {10, 50, 40, 2000, 1.5f, 0.5f}, // approach turns on ticks 1, 11, ... below roll 50
    10000,
    40000, // close band: 100 < |dx| < 200
    {{10, EnemyAction::Attack2, EnemyPush::TowardsHero, 2, "cut1.mp3", EnemyLaunch::None},
     {20, EnemyAction::Attack3, EnemyPush::None, 0, nullptr, EnemyLaunch::Bomb}},
    25, // action turns on multiples of 25
    {{15, EnemyAction::Attack1, EnemyPush::None, 0, nullptr, EnemyLaunch::Arrow},
     {30, EnemyAction::Attack4, EnemyPush::Facing, 4, "fire.mp3", EnemyLaunch::None},
     {40, EnemyAction::Attack5, EnemyPush::None, 0, nullptr, EnemyLaunch::Hammers}},
};

TEST_F(GEnemyTest, ActionTurnTakesTheFirstOptionBelowTheRoll)
{
    struct Case {
        int64_t tick;
        int S;
        int action;
        float vx;                     // facing left
        std::vector<int> projectiles; // type * 10 + action
        const char* sound;
    };
    const Case cases[] = {
        {25, 0, EnemyAction::Attack1, 0, {kActorArrow * 10}, nullptr},
        {25, 14, EnemyAction::Attack1, 0, {kActorArrow * 10}, nullptr},
        {25, 15, EnemyAction::Attack4, -4, {}, "fire.mp3"}, // pushed the way it faces
        {50, 29, EnemyAction::Attack4, -4, {}, "fire.mp3"},
        {25, 30, EnemyAction::Attack5, 0, {kActorHammer * 10, kActorHammer * 10 + 1}, nullptr},
        {25, 39, EnemyAction::Attack5, 0, {kActorHammer * 10, kActorHammer * 10 + 1}, nullptr},
        {25, 40, EnemyAction::Idle, 0, {}, nullptr}, // past the last option: no action
        {26, 0, EnemyAction::Idle, 0, {}, nullptr},  // no turn on this tick
    };
    makeHero(Actor::Guanyu, 100.0f, kLaneY);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tick " << c.tick << " S " << c.S);
        GEnemy* e = idleEnemy(Actor::Xiahoudun, 400.0f, c.tick);
        e->behaviour = &kFixtureBehaviour;
        const int sounds = c.sound ? countEffect(c.sound) : 0;
        nextRollIs(c.S);
        e->think();
        EXPECT_EQ(e->action, c.action);
        EXPECT_FLOAT_EQ(e->vx, c.vx);
        EXPECT_FLOAT_EQ(e->vy, 0.0f);
        if (c.action != EnemyAction::Idle) {
            EXPECT_EQ(e->returnAction, EnemyAction::Idle);
        }
        EXPECT_EQ(projectileTypes(e), c.projectiles);
        if (c.sound) {
            EXPECT_EQ(countEffect(c.sound), sounds + 1);
        }
    }
}

// A few rows of the game's own table, at the rolls that pick them.
TEST_F(GEnemyTest, EnemyTypesTakeTheirOwnActionTurns)
{
    struct Case {
        int type;
        int64_t tick;
        int S;
        int action;
        float vx;       // facing left
        int projectile; // type * 10 + action, or 0
    };
    const Case cases[] = {
        {Actor::Shejianbin, 50, 34, EnemyAction::Attack2, 0, 0},
        {Actor::Shejianbin, 50, 35, EnemyAction::Idle, 0, 0},
        {Actor::Renzhebin, 30, 25, EnemyAction::Attack3, -5, 0},
        {Actor::Feifei, 40, 47, EnemyAction::Attack2, 0, kActorBomb * 10},
        {Actor::Changqiangbin, 100, 44, EnemyAction::Attack3, 0, 0},
        {Actor::Chunyuqiong, 25, 44, EnemyAction::Attack2, -3, 0},
    };
    makeHero(Actor::Guanyu, 100.0f, kLaneY);
    for (const Case& c : cases) {
        GEnemy* e = idleEnemy(c.type, 400.0f, c.tick);
        nextRollIs(c.S);
        e->think();
        SCOPED_TRACE(testing::Message() << "type " << c.type << " S " << c.S);
        EXPECT_EQ(e->action, c.action);
        EXPECT_FLOAT_EQ(e->vx, c.vx);
        EXPECT_EQ(projectileTypes(e), c.projectile ? std::vector<int>{c.projectile} : std::vector<int>{});
    }
    // The shouts that go with some options.
    const int shouts = countEffect("attack1.mp3");
    GEnemy* caoren = idleEnemy(Actor::Caoren, 400.0f, 30);
    nextRollIs(0);
    caoren->think();
    EXPECT_EQ(countEffect("attack1.mp3"), shouts + 1);
}

TEST_F(GEnemyTest, CloseAttackWhenTheHeroIsWithinTheBand)
{
    struct Case {
        float dx; // the enemy stands this far right of its aim beside the hero
        float dy; // and this far below the hero
        int S;
        int action;
        float vx;
        float vy;
        std::vector<int> projectiles; // type * 10 + action
        const char* sound;
    };
    const Case cases[] = {
        {150, 0, 0, EnemyAction::Attack2, -2, 0, {}, "cut1.mp3"}, // pushed towards the hero
        {150, 0, 9, EnemyAction::Attack2, -2, 0, {}, "cut1.mp3"},
        {150, 0, 10, EnemyAction::Attack3, 0, 0, {kActorBomb * 10}, nullptr},
        {199, 0, 19, EnemyAction::Attack3, 0, 0, {kActorBomb * 10}, nullptr},
        {101, 10, 0, EnemyAction::Attack2, -2, 0, {}, "cut1.mp3"}, // dy^2 = 100 is still close
        {150, 0, 20, EnemyAction::Walk, -1.5f, 0, {}, nullptr},    // no close option rolled: walks
        {100, 0, 0, EnemyAction::Walk, -1.5f, 0, {}, nullptr},     // on the band's edges: walks
        {200, 0, 0, EnemyAction::Walk, -1.5f, 0, {}, nullptr},
        {150, 11, 0, EnemyAction::Walk, -1.5f, 0.5f, {}, nullptr}, // off the lane: walks up to it
        {30, 0, 0, EnemyAction::Idle, 0, 0, {}, nullptr},          // within its stand-off: stays
        {150, 0, 50, EnemyAction::Idle, 0, 0, {}, nullptr},        // past the approach chance
    };
    GPlayer* hero = makeHero(Actor::Guanyu, 100.0f, kLaneY);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy << " S " << c.S);
        GEnemy* e = idleEnemy(Actor::Xiahoudun, hero->x + 40.0f + c.dx, 11);
        e->behaviour = &kFixtureBehaviour;
        e->PPActor::setPosition(e->x, hero->y - c.dy);
        e->setFlipX(false);
        const int sounds = c.sound ? countEffect(c.sound) : 0;
        nextRollIs(c.S);
        e->think();
        EXPECT_EQ(e->action, c.action);
        if (c.S < 50) {
            EXPECT_TRUE(e->flipX); // turned to face the hero on its left
        }
        EXPECT_FLOAT_EQ(e->vx, c.vx);
        EXPECT_FLOAT_EQ(e->vy, c.vy);
        EXPECT_EQ(projectileTypes(e), c.projectiles);
        if (c.sound) {
            EXPECT_EQ(countEffect(c.sound), sounds + 1);
        }
        for (unsigned i = 0; i < e->projectiles->count(); ++i) {
            auto* w = static_cast<GWeapon*>(e->projectiles->objectAtIndex(i));
            EXPECT_EQ(w->player, hero);
            EXPECT_TRUE(w->flipX);
            EXPECT_FLOAT_EQ(w->x, e->x);
            EXPECT_EQ(w->mode, w->type == kActorBomb ? GWeapon::kHitsAll : GWeapon::kHitsPlayer);
            EXPECT_EQ(w->enemies, w->type == kActorBomb ? enemies : nullptr);
        }
    }
}

// A few rows of the game's own table: the archer's arrow in its band from zero (a negative low
// bound), the two hammers, and the bomb with the fire breath.
TEST_F(GEnemyTest, EnemyTypesTakeTheirOwnCloseAttacks)
{
    struct Case {
        int type;
        float standOff;
        int every;
        float dx;
        int S;
        int action;
        std::vector<int> projectiles;
    };
    const Case cases[] = {
        {Actor::Shejianbin, 50, 20, 100, 24, EnemyAction::Attack1, {kActorArrow * 10}},
        {Actor::Feifei, 80, 30, 180, 20, EnemyAction::Attack3, {kActorHammer * 10, kActorHammer * 10 + 1}},
        {Actor::Xiahoudun, 60, 10, 150, 9, EnemyAction::Attack6, {kActorBomb * 10}},
    };
    GPlayer* hero = makeHero(Actor::Guanyu, 100.0f, kLaneY);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " S " << c.S);
        GEnemy* e = idleEnemy(c.type, hero->x + c.standOff + c.dx, c.every + 1);
        nextRollIs(c.S);
        e->think();
        EXPECT_EQ(e->action, c.action);
        EXPECT_EQ(projectileTypes(e), c.projectiles);
    }
}

// Types whose approach chance reaches past their last close option: a roll between the two, with
// the hero inside the band, is no close attack but still an approach turn, which walks whenever
// the hero is farther than the walk band (or off the lane).
TEST_F(GEnemyTest, EnemyInItsCloseBandWithNoOptionRolledStillClosesIn)
{
    struct Case {
        int type;
        float dx; // the enemy stands this far right of its aim beside the hero
        float dy; // and this far below the hero
        int S;
        int action;
        float vx;
        float vy;
    };
    const Case cases[] = {
        {6, 100, 0, 25, 1, -0.9f, 0},     // dx^2 10000 in the band (<= 30000), past the walk band 4000
        {6, 170, 8, 39, 1, -0.9f, 0.27f}, // both band edges at once, and a step towards the hero's lane
        {6, 60, 0, 30, 0, 0, 0},          // in the band but within the walk band: stays
        {6, 100, 0, 40, 0, 0, 0},         // past the approach chance: no turn at all
        {11, 180, 0, 30, 1, -0.8f, 0},    {11, 240, -8, 39, 1, -0.8f, -0.25f}, {14, 150, 0, 35, 1, -1.1f, 0},
        {14, 190, 0, 39, 1, -1.1f, 0},    {19, 180, 0, 30, 1, -1.2f, 0},       {19, 240, 8, 39, 1, -1.2f, 0.33f},
        {20, 180, 0, 35, 1, -1.2f, 0},    {21, 180, 0, 39, 1, -1.2f, 0},
    };
    struct Params {
        int every;
        float standOff;
    };
    const std::map<int, Params> params = {{6, {20, 50}},  {11, {30, 80}}, {14, {10, 60}},
                                          {19, {20, 80}}, {20, {20, 80}}, {21, {20, 80}}};
    GPlayer* hero = makeHero(Actor::Guanyu, 100.0f, kLaneY);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " dx " << c.dx << " S " << c.S);
        const Params& p = params.at(c.type);
        GEnemy* e = idleEnemy(c.type, hero->x + p.standOff + c.dx, p.every + 1);
        e->PPActor::setPosition(e->x, hero->y - c.dy);
        nextRollIs(c.S);
        e->think();
        EXPECT_EQ(e->action, c.action);
        EXPECT_FLOAT_EQ(e->vx, c.vx);
        EXPECT_FLOAT_EQ(e->vy, c.vy);
        EXPECT_EQ(e->projectiles->count(), 0u);
        if (c.action != 0) {
            EXPECT_EQ(e->returnAction, 0);
        }
    }
}

TEST_F(GEnemyTest, ApproachTurnNeedsItsTickAndItsChance)
{
    // Type 8 thinks of approaching on ticks 1, 31, 61...; its action turns fall on multiples of 100,
    // which never coincide with those.
    GPlayer* hero = makeHero(Actor::Guanyu, 100.0f, kLaneY + 20.0f);
    struct Case {
        int64_t tick;
        int S;
        int action;
    };
    const Case cases[] = {{31, 29, 1}, {31, 30, 0}, {32, 0, 0}, {100, 0, 7}};
    for (const Case& c : cases) {
        GEnemy* e = idleEnemy(Actor::Changqiangbin, 400.0f, c.tick);
        nextRollIs(c.S);
        e->think();
        EXPECT_EQ(e->action, c.action) << "tick " << c.tick << " S " << c.S;
        if (c.action == 1) {
            EXPECT_FLOAT_EQ(e->vx, -0.8f);
            EXPECT_FLOAT_EQ(e->vy, 0.2f); // the hero stands higher
        }
    }
    // Near enough sideways and in the lane: no walk.
    GEnemy* near = idleEnemy(Actor::Changqiangbin, hero->x + 50.0f + 40.0f, 31);
    near->PPActor::setPosition(near->x, hero->y);
    nextRollIs(0);
    near->think();
    EXPECT_EQ(near->action, 0);
}

TEST_F(GEnemyTest, OnlyAnIdleEnemyDecides)
{
    makeHero(Actor::Guanyu, 100.0f, kLaneY);
    GEnemy* e = idleEnemy(Actor::Chachabin, 400.0f, 50);
    e->setAction(EnemyAction::Attack2);
    e->vx = 2.0f;
    nextRollIs(0);
    e->think();
    EXPECT_EQ(e->thinkTicks, 50);
    EXPECT_EQ(e->action, EnemyAction::Attack2);
    EXPECT_FLOAT_EQ(e->vx, 2.0f);
}

TEST_F(GEnemyTest, TargetIsTheNearestLivingHeroWithinAThousandPoints)
{
    GPlayer* main = makeHero(Actor::Guanyu, 100.0f, kLaneY);
    GPlayer* partner = makeHero(Actor::Zhangfei, 500.0f, kLaneY, false);
    // The partner is nearer: the enemy turns right towards it.
    GEnemy* e = idleEnemy(Actor::Chachabin, 450.0f, 11);
    nextRollIs(0);
    e->think();
    EXPECT_FALSE(e->flipX);

    // A dead partner is not chosen: it goes for the main hero on its left.
    partner->dead = true;
    GEnemy* e2 = idleEnemy(Actor::Chachabin, 450.0f, 11);
    e2->setFlipX(false);
    nextRollIs(0);
    e2->think();
    EXPECT_TRUE(e2->flipX);
    EXPECT_EQ(e2->action, EnemyAction::Walk);

    // Nobody within 1000 points: nothing at all.
    main->PPActor::setPosition(-900.0f, kLaneY);
    GEnemy* e3 = idleEnemy(Actor::Chachabin, 450.0f, 11);
    e3->setFlipX(false);
    nextRollIs(0);
    e3->think();
    EXPECT_EQ(e3->action, EnemyAction::Idle);
    EXPECT_FALSE(e3->flipX);
}

TEST_F(GEnemyTest, FullStaggerMeterOrNoHitPointsKnockDown)
{
    struct Case {
        int action;
        float stagger;
        float hp;
        int expected;
        bool downSound;
    };
    const Case cases[] = {
        {EnemyAction::Idle, 42, 100, EnemyAction::KnockDown, false},
        {EnemyAction::Walk, 42, 100, EnemyAction::KnockDown, true},
        {EnemyAction::Hurt, 41.5f, 100, EnemyAction::KnockDown, true},
        {EnemyAction::Idle, 41, 100, EnemyAction::Idle, false}, // 40 after the drain is not over 40
        {EnemyAction::Hurt, 0, 0, EnemyAction::KnockDown, true},
        {EnemyAction::KnockDown, 42, 100, EnemyAction::KnockDown, false},
        {EnemyAction::Death, 42, 0, EnemyAction::Death, false},
        {EnemyAction::Thrown, 42, 100, EnemyAction::Thrown, false},
    };
    makeHero(Actor::Guanyu, 100.0f, kLaneY);
    for (const Case& c : cases) {
        GEnemy* e = makeEnemy(Actor::Chachabin, 400.0f, kLaneY);
        showStep(e, c.action, 1);
        e->stagger = c.stagger;
        e->hp = c.hp;
        const int sounds = countEffect("down.mp3");
        EXPECT_TRUE(e->updateState(0.0f));
        SCOPED_TRACE(testing::Message() << "action " << c.action << " stagger " << c.stagger);
        EXPECT_EQ(e->action, c.expected);
        EXPECT_EQ(countEffect("down.mp3"), sounds + (c.downSound ? 1 : 0));
        if (c.expected == EnemyAction::KnockDown && c.action != EnemyAction::KnockDown) {
            EXPECT_FLOAT_EQ(e->stagger, 0.0f);
        }
    }
}

TEST_F(GEnemyTest, GettingUpDependsOnTypeBossAndHitPoints)
{
    struct Case {
        int type;
        bool boss;
        float hp;
        int action;
        int step;
        int expected;
    };
    const Case cases[] = {
        {7, false, 100, EnemyAction::KnockDown, 11, EnemyAction::Idle},
        {7, false, 0, EnemyAction::KnockDown, 11, EnemyAction::Death},
        {7, true, 100, EnemyAction::KnockDown, 11, EnemyAction::KnockDown},
        {7, true, 100, EnemyAction::KnockDown, 16, EnemyAction::Attack1},
        {7, true, 0, EnemyAction::KnockDown, 16, EnemyAction::Death}, // ran out of hit points lying down
        {16, true, 100, EnemyAction::KnockDown, 11, EnemyAction::Attack1},
        {9, false, 100, EnemyAction::KnockDown, 11, EnemyAction::KnockDown},
        {9, false, 100, EnemyAction::KnockDown, 24, EnemyAction::Idle},
        {7, false, 100, EnemyAction::Thrown, 14, EnemyAction::Thrown},
        {7, false, 100, EnemyAction::Thrown, 15, EnemyAction::Idle},
        {7, false, 0, EnemyAction::Thrown, 15, EnemyAction::Death},
        // A sliver of hit points is no life to get up with, lying down or thrown, boss or not; just
        // past it the enemy gets up.
        {7, false, 0.00005f, EnemyAction::KnockDown, 11, EnemyAction::Death},
        {7, false, 0.0001f, EnemyAction::KnockDown, 11, EnemyAction::Death},
        {7, false, 0.00011f, EnemyAction::KnockDown, 11, EnemyAction::Idle},
        {7, true, 0.0001f, EnemyAction::KnockDown, 16, EnemyAction::Death},
        {9, false, 0.0001f, EnemyAction::KnockDown, 24, EnemyAction::Death},
        {7, false, 0.0001f, EnemyAction::Thrown, 15, EnemyAction::Death},
        {7, false, 0.00011f, EnemyAction::Thrown, 15, EnemyAction::Idle},
    };
    makeHero(Actor::Guanyu, 100.0f, kLaneY);
    for (const Case& c : cases) {
        GEnemy* e = makeEnemy(c.type, 400.0f, kLaneY, c.boss);
        showStep(e, c.action, c.step);
        e->hp = e->shownHp = c.hp;
        EXPECT_TRUE(e->updateState(0.0f));
        EXPECT_EQ(e->action, c.expected) << "type " << c.type << " boss " << c.boss << " step " << c.step << " hp "
                                         << c.hp;
    }
}

TEST_F(GEnemyTest, EnemyDeathAnimationAlwaysFinishes)
{
    makeHero(Actor::Guanyu, 100.0f, kLaneY);
    GEnemy* e = makeEnemy(Actor::Chachabin, 400.0f, kLaneY);
    e->hp = 0.0f;
    // Falls, lies, dies and leaves within the fall (to step 11) and the death (to step 11).
    int ticks = 0;
    while (tickEnemy(e) && ticks < 200)
        ++ticks;
    EXPECT_EQ(e->action, EnemyAction::Death);
    EXPECT_EQ(e->step, GEnemy::kDeathEndStep);
    // The tick it fell, 55 lying to step 11, then 54 dying before step 11 ends it.
    EXPECT_EQ(ticks, 1 + 55 + 54);
}

TEST_F(GEnemyTest, KnockDownSlidesTheBodyAwayFromItsFacing)
{
    makeHero(Actor::Guanyu, 100.0f, kLaneY);
    struct Case {
        int type;
        bool facingLeft;
        float slide;
    };
    // Slides on every tick of the first 5 (type 9: 7) steps after the tick it fell on.
    const Case cases[] = {{7, true, 4 * 24}, {7, false, -4 * 24}, {9, true, 4 * 34}};
    for (const Case& c : cases) {
        GEnemy* e = makeEnemy(c.type, 300.0f, kLaneY);
        e->setFlipX(c.facingLeft);
        // Reeling from a blow that filled its stagger meter: it does not turn to the hero first.
        showStep(e, EnemyAction::Hurt, 0);
        e->stagger = 50.0f;
        step();
        ASSERT_EQ(e->action, EnemyAction::KnockDown);
        const float start = e->x;
        // Past the slide, and before it gets up and makes for the hero.
        step(40);
        EXPECT_FLOAT_EQ(e->x - start, c.slide) << "type " << c.type;
    }
}

TEST_F(GEnemyTest, ThrownBodyKnocksDownEnemiesInItsLaneWithoutDamage)
{
    makeHero(Actor::Guanyu, 100.0f, kLaneY);
    GEnemy* thrown = makeEnemy(Actor::Chachabin, 300.0f, kLaneY);
    GEnemy* struck = makeEnemy(Actor::Changqiangbin, 300.0f, kLaneY + 5.0f);
    GEnemy* otherLane = makeEnemy(Actor::Changqiangbin, 300.0f, kLaneY + 16.0f);
    showStep(thrown, EnemyAction::Thrown, 6);
    const float hp = struck->hp;

    EXPECT_TRUE(thrown->updateState(0.0f));
    EXPECT_EQ(struck->action, EnemyAction::Hurt);
    EXPECT_FLOAT_EQ(struck->stagger, 42.0f);
    EXPECT_EQ(struck->flipX, thrown->flipX);
    EXPECT_NE(struck->effect, nullptr);
    EXPECT_EQ(countEffect("hurt1.mp3"), 1);
    EXPECT_EQ(otherLane->action, EnemyAction::Idle);

    // Its own step brings it down.
    EXPECT_TRUE(struck->updateState(0.0f));
    EXPECT_EQ(struck->action, EnemyAction::KnockDown);
    EXPECT_FLOAT_EQ(struck->hp, hp);
}

TEST_F(GEnemyTest, ThrownBodyPassesADyingEnemyWithoutRestartingItsFall)
{
    makeHero(Actor::Guanyu, 100.0f, kLaneY);
    GEnemy* thrown = makeEnemy(Actor::Chachabin, 300.0f, kLaneY);
    GEnemy* dying = makeEnemy(Actor::Changqiangbin, 300.0f, kLaneY + 5.0f);
    dying->hp = 0.0f;
    showStep(dying, EnemyAction::KnockDown, 4);
    showStep(thrown, EnemyAction::Thrown, 6);
    ASSERT_TRUE(hitBoxesOverlap(thrown->bodyBoxes, thrown->flipX, dying->bodyBoxes, dying->flipX, thrown->x, thrown->y,
                                thrown->scale, dying->x, dying->y, dying->scale));

    EXPECT_TRUE(thrown->updateState(0.0f));
    EXPECT_EQ(dying->action, EnemyAction::KnockDown);
    EXPECT_EQ(dying->step, 4);
    EXPECT_FLOAT_EQ(dying->stagger, 0.0f);
    EXPECT_EQ(dying->effect, nullptr);
    EXPECT_EQ(countEffect("hurt1.mp3"), 0);
}

TEST_F(GEnemyTest, EnemyHeldByThePartnerStaysHeld)
{
    GPlayer* main = makeHero(Actor::Guanyu, 100.0f, kLaneY);
    GPlayer* partner = makeHero(Actor::Zhangfei, 300.0f, kLaneY, false);
    GEnemy* e = makeEnemy(Actor::Chachabin, 350.0f, kLaneY);
    ASSERT_EQ(e->target, main);

    // The partner grabs it while the main hero stands.
    showStep(e, EnemyAction::Held, 0);
    showStep(partner, HeroAction::GrabHold, 0);
    partner->grabbed = e;
    for (int t = 0; t < 10; ++t)
        EXPECT_TRUE(e->updateState(0.0f));
    EXPECT_EQ(e->action, EnemyAction::Held);

    // The main hero's own hold keeps it too.
    showStep(partner, HeroAction::Stand, 0);
    partner->grabbed = nullptr;
    showStep(main, HeroAction::GrabPunch, 0);
    main->grabbed = e;
    EXPECT_TRUE(e->updateState(0.0f));
    EXPECT_EQ(e->action, EnemyAction::Held);

    // Once nobody holds it, it is free.
    showStep(main, HeroAction::Stand, 0);
    main->grabbed = nullptr;
    e->vx = 1.0f;
    EXPECT_TRUE(e->updateState(0.0f));
    EXPECT_EQ(e->action, EnemyAction::Idle);
    EXPECT_FLOAT_EQ(e->vx, 0.0f);
}

TEST_F(GEnemyTest, EnemiesStandDownWhileTheMainHeroIsKnockedDown)
{
    GPlayer* main = makeHero(Actor::Guanyu, 100.0f, kLaneY);
    GEnemy* attacking = makeEnemy(Actor::Chachabin, 400.0f, kLaneY);
    GEnemy* falling = makeEnemy(Actor::Chachabin, 450.0f, kLaneY);
    showStep(attacking, EnemyAction::Attack1, 0);
    showStep(falling, EnemyAction::KnockDown, 2);
    showStep(main, HeroAction::KnockDown, 0);
    EXPECT_TRUE(attacking->updateState(0.0f));
    EXPECT_TRUE(falling->updateState(0.0f));
    EXPECT_EQ(attacking->action, EnemyAction::Idle);
    EXPECT_EQ(falling->action, EnemyAction::KnockDown);
}

TEST_F(GEnemyTest, BlowLandsOncePerFrameAndDodgesBelowTheChance)
{
    // Attack 60 against defence 30: dodge on rolls 0..70, otherwise 30 damage.
    EXPECT_EQ(CombatRules::dodgeChance(60, 30), 71);
    EXPECT_EQ(CombatRules::hitDamage(60, 30), 30);
    EXPECT_EQ(CombatRules::dodgeChance(5, 100), 99);
    EXPECT_EQ(CombatRules::hitDamage(5, 100), 2);

    GPlayer* hero = makeHero(Actor::Guanyu, 200.0f, kLaneY);
    setHeroStat(PlayerInfo::getInstance()->playerDefence, 1, 30);
    ASSERT_EQ(PlayerInfo::getInstance()->getDefence(0), 30);
    GEnemy* e = makeEnemy(Actor::Chachabin, 300.0f, kLaneY);
    e->setAttack(60);
    ASSERT_GE(showFirstAttackStep(e, EnemyAction::Attack1), 0);
    ASSERT_TRUE(placeInReach(e, hero));

    struct Case {
        int roll;
        float damage;
        float meter;
    };
    const Case cases[] = {{0, 0, 0}, {70, 0, 0}, {71, 30, 3}, {99, 30, 3}};
    for (const Case& c : cases) {
        hero->hp = 1000.0f;
        hero->hitMeter = 0.0f;
        e->tick = 0;
        nextRollIs(c.roll);
        e->checkAttackHits();
        EXPECT_FLOAT_EQ(1000.0f - hero->hp, c.damage) << "roll " << c.roll;
        EXPECT_FLOAT_EQ(hero->hitMeter, c.meter) << "roll " << c.roll;
        EXPECT_EQ(hero->action, HeroAction::Hurt);
        EXPECT_EQ(hero->flipX, !e->flipX); // turned to face the enemy
    }

    // Five ticks of one frame, none dodged: damage once, the meter on every tick.
    e->setAttack(1000);
    const int chance = CombatRules::dodgeChance(1000, 30);
    hero->hp = 100000.0f;
    hero->hitMeter = 0.0f;
    seedFor(5, [chance](int, int roll) { return roll >= chance; });
    for (int t = 0; t < 5; ++t) {
        e->tick = t;
        e->checkAttackHits();
    }
    EXPECT_FLOAT_EQ(100000.0f - hero->hp, static_cast<float>(CombatRules::hitDamage(1000, 30)));
    EXPECT_FLOAT_EQ(hero->hitMeter, 15.0f);
}

TEST_F(GEnemyTest, BlowDamageStaysInRangeWhateverTheDefence)
{
    const int32_t most = 2147483647;
    EXPECT_EQ(CombatRules::hitDamage(most, 0), most);             // 20 x attack / 10, held at the limit
    EXPECT_EQ(CombatRules::hitDamage(60, most), 2);               // the least blow
    EXPECT_EQ(CombatRules::hitDamage(60, most - 5), 2);           // defence + 10 past the range
    EXPECT_EQ(CombatRules::hitDamage(60, -2147483647 - 1), 1200); // a divisor below 1 counts as 1
    EXPECT_EQ(CombatRules::dodgeChance(60, most), 99);
}

TEST_F(GEnemyTest, BlowMissesAHeroOutOfTheLane)
{
    GPlayer* hero = makeHero(Actor::Guanyu, 200.0f, kLaneY);
    GEnemy* e = makeEnemy(Actor::Chachabin, 300.0f, kLaneY);
    ASSERT_GE(showFirstAttackStep(e, EnemyAction::Attack1), 0);
    ASSERT_TRUE(placeInReach(e, hero));
    e->PPActor::setPosition(e->x, kLaneY + 16.0f);
    const float hp = hero->hp;
    e->checkAttackHits();
    EXPECT_FLOAT_EQ(hero->hp, hp);
    EXPECT_EQ(hero->action, HeroAction::Stand);
}

TEST_F(GEnemyTest, BossStrengthScalesBodyAndShadow)
{
    struct Case {
        int type;
        bool boss;
        int strength; // 0: not set
        float scale;
        float shadow; // the value given to the shadow's scale setter
    };
    const Case cases[] = {
        {7, false, 0, 1.0f, 0.65f}, {19, false, 0, 1.0f, 1.0f}, {12, true, 3, 1.2f, 1.2f},
        {7, true, 5, 1.4f, 0.91f},  {21, true, 2, 1.1f, 1.1f},
    };
    for (const Case& c : cases) {
        GEnemy* e = makeEnemy(c.type, 300.0f, kLaneY, c.boss);
        if (c.strength)
            e->setStrength(c.strength);
        EXPECT_FLOAT_EQ(e->scale, c.scale) << "type " << c.type;
        // Phones store half the value given to a node's scale.
        EXPECT_NEAR(e->shadow->getScaleX(), c.shadow / 2.0f, 1e-6f) << "type " << c.type;
        EXPECT_EQ(e->shadow->getOpacity(), 80);
        EXPECT_EQ(e->shadow->getParent(), e->container);
    }
}

TEST_F(GEnemyTest, ShownHitPointsFollowInSteps)
{
    struct Case {
        float gap;
        float step;
    };
    // The last row: a gap smaller than the least step closes on hp, the bar never showing less.
    const Case cases[] = {{2000, 1000}, {1200, 100}, {121, 100}, {120, 10},   {13, 10},
                          {12, 1},      {1, 1},      {0, 0},     {0.5f, 0.5f}};
    makeHero(Actor::Guanyu, 100.0f, kLaneY);
    for (const Case& c : cases) {
        GEnemy* e = makeEnemy(Actor::Chachabin, 400.0f, kLaneY);
        e->hp = 500.0f;
        e->shownHp = 500.0f + c.gap;
        e->updateState(0.0f);
        EXPECT_FLOAT_EQ(e->shownHp, 500.0f + c.gap - c.step) << "gap " << c.gap;
    }
}

TEST_F(GEnemyTest, DamageNumberRisesFromTheEnemyAndGoes)
{
    makeHero(Actor::Guanyu, 100.0f, kLaneY);
    GEnemy* e = makeEnemy(Actor::Chachabin, 300.0f, kLaneY);
    const float hp = e->hp;
    const unsigned before = game->getChildrenCount();
    e->hurt(123, true);
    EXPECT_FLOAT_EQ(e->hp, hp - 123.0f);
    ASSERT_EQ(game->getChildrenCount(), before + 1);
    auto* label = lastLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(std::string(label->getString()), "123");
    EXPECT_EQ(label->getZOrder(), getWinHeight());
    EXPECT_FLOAT_EQ(label->getPositionX(), 300.0f - 12.0f);
    EXPECT_FLOAT_EQ(label->getPositionY(), kLaneY + 50.0f);
    EXPECT_FLOAT_EQ(label->getAnchorPoint().x, 0.0f);
    EXPECT_FLOAT_EQ(label->getScaleX(), 0.75f);

    e->hurt(7, false);
    auto* plain = lastLabel();
    ASSERT_NE(plain, label);
    ASSERT_NE(plain, nullptr);
    EXPECT_FLOAT_EQ(plain->getPositionX(), 300.0f - 9.0f);
    EXPECT_FLOAT_EQ(plain->getScaleX(), 0.55f);

    step(30); // half a second: both have risen and gone
    EXPECT_EQ(game->getChildrenCount(), before);
}

TEST_F(GEnemyTest, HitEffectShowsOneAtATimeAndIsRemovedWhenDone)
{
    makeHero(Actor::Guanyu, 100.0f, kLaneY);
    GEnemy* e = makeEnemy(Actor::Chachabin, 300.0f, kLaneY);
    e->attachEffect(GEffect::kSpark, true);
    ASSERT_NE(e->effect, nullptr);
    GEffect* first = e->effect;
    EXPECT_EQ(first->getParent(), e->container);
    EXPECT_TRUE(first->isFlipX());
    EXPECT_FLOAT_EQ(first->getPositionY(), kLaneY + 60.0f);
    e->attachEffect(GEffect::kBlood, false);
    EXPECT_EQ(e->effect, first);
    // A spark runs five steps and ends on the sixth.
    for (int t = 0; t < 5; ++t) {
        EXPECT_TRUE(e->updateState(0.0f));
        EXPECT_EQ(e->effect, first);
    }
    EXPECT_TRUE(e->updateState(0.0f));
    EXPECT_EQ(e->effect, nullptr);
}

// The frame-event walker on a table of the test's own: each event holds on its type (or any
// type), its action and its steps only, and does what its kind says.
TEST_F(GEnemyTest, FrameEventsHoldOnTheirTypeActionAndSteps)
{
    const FrameEvent fixture[] = {
        {FrameEffect::Slide, FrameEvent::kAnyType, EnemyAction::Attack1, 2, 3, 2.0f},
        {FrameEffect::StopVelocity, Actor::Xuzhu, EnemyAction::Attack1, 3, FrameEvent::kToEnd, 0.0f},
        {FrameEffect::Shake, Actor::Xuzhu, EnemyAction::Attack1, 1, 1, 7.0f},
    };
    struct Case {
        int type;
        int step;
        float moved; // facing left: a slide of +2 goes right
        bool stopped;
        int shake;
    };
    const Case cases[] = {
        {Actor::Xuzhu, 0, 0, false, 0},     {Actor::Xuzhu, 1, 0, false, 7}, {Actor::Xuzhu, 2, 2, false, 0},
        {Actor::Xuzhu, 3, 2, true, 0},      {Actor::Xuzhu, 4, 0, true, 0},  {Actor::Xiahoudun, 1, 0, false, 0},
        {Actor::Xiahoudun, 3, 2, false, 0},
    };
    makeHero(Actor::Guanyu, 100.0f, kLaneY);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " step " << c.step);
        GEnemy* e = makeEnemy(c.type, 300.0f, kLaneY);
        e->frameEvents = {fixture, 3};
        e->setFlipX(true);
        showStep(e, EnemyAction::Attack1, c.step);
        e->vx = 1.0f;
        bg->shakeTicks = 0;
        e->updateState(0.0f);
        EXPECT_FLOAT_EQ(e->x - 300.0f, c.moved);
        EXPECT_FLOAT_EQ(e->vx, c.stopped ? 0.0f : 1.0f);
        EXPECT_EQ(bg->shakeTicks, c.shake);
    }
}

TEST_F(GEnemyTest, ScreenShakesOnHeavyBlows)
{
    makeHero(Actor::Guanyu, 100.0f, kLaneY);
    GEnemy* e = makeEnemy(Actor::Xuzhu, 300.0f, kLaneY);
    showStep(e, EnemyAction::Attack3, 3);
    e->updateState(0.0f);
    EXPECT_GT(bg->shakeTicks, 0);
}

} // namespace

namespace {

class EnemyInBattleTest : public ActorField {};

TEST_F(EnemyInBattleTest, ArcherEnemyShootsTheHeroThroughTheBattleLoop)
{
    load(1, 1);
    GPlayer* hero = addHero(Actor::Guanyu, 150.0f, kLaneY);
    addEnemy(Actor::Shejianbin, 300.0f, kLaneY);
    allowedLogText.push_back("jian x=");
    bool arrowFlew = false;
    // Ticks each arrow in flight has been in the battle's list.
    std::map<const GWeapon*, int> age;
    int oldest = 0;
    onTick = [&](int) {
        std::map<const GWeapon*, int> next;
        for (unsigned i = 0; i < projectiles->count(); ++i) {
            const auto* w = static_cast<const GWeapon*>(projectiles->objectAtIndex(i));
            if (w->type != kActorArrow)
                continue;
            arrowFlew = true;
            next[w] = age.count(w) ? age[w] + 1 : 1;
            oldest = std::max(oldest, next[w]);
        }
        age = next;
    };
    const float hp = hero->hp;
    int t = 0;
    while (!(arrowFlew && hero->hp < hp) && t < 3000) {
        step();
        ++t;
    }
    EXPECT_TRUE(arrowFlew);
    EXPECT_LT(hero->hp, hp);
    // Spent by its hit or at the latest when its 12 flying steps are over.
    step(300);
    EXPECT_GT(oldest, 0);
    EXPECT_LE(oldest, 12 * 5 + 1);
}

} // namespace
