#pragma once

// The one list of battle actors that the game, the resource generator and the tests share: the
// actor types and their animation names, which enemies cast the large shadow, the order start-up
// reads the animations in, the named action ids (the animation's action indices, so they never
// change) and how many steps each action has. Header-only and engine-free so the generator
// includes it too.

#include "PlayerInfo.h"

// Actor types 1..25: 1..5 the heroes, 6..21 enemies, 22..25 projectiles and the box.
typedef int ActorType;

enum : ActorType {
    kActorFirstHero = 1,
    // One hero type per hero of the player's team.
    kActorLastHero = kActorFirstHero + kPlayerCount - 1,
    kActorFirstEnemy = 6,
    kActorLastEnemy = 21,
    kActorArrow = 22,
    kActorBomb = 23,
    kActorHammer = 24,
    kActorBox = 25,
    kActorTypeCount = 25,
};

// Every type by name.
namespace Actor {
enum : ActorType {
    Guanyu = 1,
    Zhangfei = 2,
    Zhaoyun = 3,
    Huangzhong = 4, // the archer hero: shoots arrows
    Weiyan = 5,
    Shejianbin = 6, // shoots arrows
    Chachabin = 7,
    Changqiangbin = 8,
    Renzhebin = 9,  // the long knock-down
    Pangzibin = 10, // hits raise a spark
    Feifei = 11,    // throws bombs and hammers
    Xiahoujie = 12,
    Lidian = 13,
    Xiahoudun = 14, // throws bombs
    Xuzhu = 15,
    Meimei = 16,
    Meiya = 17,
    Meiling = 18,
    Yanming = 19,
    Chunyuqiong = 20,
    Caoren = 21,
    Jian = kActorArrow,
    Zhadan = kActorBomb,
    Chuizi = kActorHammer,
    Mutong = kActorBox,
};
} // namespace Actor

// One row of the actor type table.
struct ActorTypeInfo final {
    // Base name of the animation's data files and atlas image.
    const char* name;
    // Enemies drawn with the large shadow.
    bool largeShadow;
};

// Indexed by type - 1.
inline constexpr ActorTypeInfo kActorTypes[kActorTypeCount] = {
    {"guanyu", false},        // 1
    {"zhangfei", false},      // 2
    {"zhaoyun", false},       // 3
    {"huangzhong", false},    // 4
    {"weiyan", false},        // 5
    {"shejianbin", false},    // 6
    {"chachabin", false},     // 7
    {"changqiangbin", false}, // 8
    {"renzhebin", false},     // 9
    {"pangzibin", false},     // 10
    {"feifei", false},        // 11
    {"xiahoujie", true},      // 12
    {"lidian", true},         // 13
    {"xiahoudun", true},      // 14
    {"xuzhu", true},          // 15
    {"meimei", false},        // 16
    {"meiya", false},         // 17
    {"meiling", false},       // 18
    {"yanming", true},        // 19
    {"chunyuqiong", true},    // 20
    {"caoren", true},         // 21
    {"jian", false},          // 22
    {"zhadan", false},        // 23
    {"chuizi", false},        // 24
    {"mutong", false},        // 25
};

// The order in which start-up reads the 25 animation files (not the type order).
inline constexpr const char* kAnimationPreloadOrder[kActorTypeCount] = {
    "guanyu",        "zhangfei",  "zhaoyun",   "huangzhong", "weiyan",      "shejianbin", "chachabin",
    "changqiangbin", "renzhebin", "pangzibin", "feifei",     "lidian",      "xiahoudun",  "xuzhu",
    "meimei",        "meiya",     "meiling",   "caoren",     "chunyuqiong", "xiahoujie",  "yanming",
    "jian",          "zhadan",    "chuizi",    "mutong",
};

// Actions every hero animation provides.
namespace HeroAction {
enum : int {
    Stand = 0,
    Walk = 1,
    Attack = 2,
    Combo = 3, // the combo finisher
    GrabHold = 4,
    GrabPunch = 5,
    Throw = 6,
    Skill1 = 7,
    Skill2 = 8,
    Jump = 9,
    JumpKick = 10,
    Hurt = 11,
    Spare12 = 12,   // never started; keeps its number taken
    KnockDown = 13, // getting up from step 10 on
    Spare14 = 14,   // never started
    Victory = 15,
    PickUp = 16,
    Skill3 = 17,
    Count = 18,
};
} // namespace HeroAction

// Actions every enemy animation provides; 7 to 12 are the type's own attacks.
namespace EnemyAction {
enum : int {
    Idle = 0,
    Walk = 1,
    Hurt = 2,
    KnockDown = 3,
    Death = 4,
    Held = 5,
    Thrown = 6,
    Attack1 = 7,
    Attack2 = 8,
    Attack3 = 9,
    Attack4 = 10,
    Attack5 = 11,
    Attack6 = 12,
};
} // namespace EnemyAction

// The box's actions: standing, breaking, then the item it left (2..8, the item's number).
namespace BoxAction {
enum : int {
    Standing = 0,
    Breaking = 1,
    FirstItem = 2,
    HealSixth = 2, // gives back a sixth of the hero's hit points
    HealThird = 3,
    HealHalf = 4,
    FirstTreasure = 5, // 5..8 score
    LastItem = 8,
    Count = 9,
};
} // namespace BoxAction

// Step counts. The battle times things by step number (a hero gets up at knock-down step 10, an
// enemy leaves at death step 11), so the animations must have exactly these many steps.
namespace ActorSteps {

// Hero actions, the same for every hero except where the archer (type 4) differs.
inline constexpr int kHero[HeroAction::Count] = {
    4,  // Stand
    4,  // Walk
    5,  // Attack (archer 6)
    7,  // Combo (archer 11)
    2,  // GrabHold
    3,  // GrabPunch
    5,  // Throw
    8,  // Skill1
    8,  // Skill2
    7,  // Jump
    7,  // JumpKick
    3,  // Hurt
    1,  // Spare12
    11, // KnockDown
    1,  // Spare14
    2,  // Victory
    4,  // PickUp
    8,  // Skill3
};
inline constexpr int kArcherAttack = 6;
inline constexpr int kArcherCombo = 11;

// Enemy actions shared by every enemy type.
inline constexpr int kEnemyIdle = 4;
inline constexpr int kEnemyWalk = 4;
inline constexpr int kEnemyHurt = 3;
inline constexpr int kEnemyKnockDown = 17;     // every enemy but type 9
inline constexpr int kRenzhebinKnockDown = 25; // type 9
inline constexpr int kEnemyDeath = 12;
inline constexpr int kEnemyHeld = 2;
inline constexpr int kEnemyThrown = 16;

// The attacks (actions 7 on) of each enemy type, indexed by type - kActorFirstEnemy; 0 ends a row.
inline constexpr int kEnemyAttacks[kActorLastEnemy - kActorFirstEnemy + 1][6] = {
    {7, 6},              // 6  shejianbin
    {7, 7, 8},           // 7  chachabin
    {7, 7, 8},           // 8  changqiangbin
    {6, 7, 7, 8, 7},     // 9  renzhebin
    {6, 7, 7, 7, 10},    // 10 pangzibin
    {8, 7, 8, 7, 8},     // 11 feifei
    {14, 7},             // 12 xiahoujie
    {14, 7},             // 13 lidian
    {7, 7, 8, 14, 8, 7}, // 14 xiahoudun
    {13, 14, 7, 8},      // 15 xuzhu
    {7, 7, 7, 7},        // 16 meimei
    {7, 7, 7, 7},        // 17 meiya
    {7, 7, 7, 7},        // 18 meiling
    {7, 11},             // 19 yanming
    {7, 8},              // 20 chunyuqiong
    {7, 8, 8, 8},        // 21 caoren
};

// Projectiles: the arrow's four flights, the bomb's one, the hammer's two throws.
inline constexpr int kArrow[4] = {13, 11, 15, 11};
inline constexpr int kBomb = 38;
inline constexpr int kHammer[2] = {10, 13};
// The box standing, breaking, and each item lying.
inline constexpr int kBoxStanding = 2;
inline constexpr int kBoxBreaking = 6;
inline constexpr int kBoxItem = 3;

} // namespace ActorSteps

// How many actions the type's animation has; 0 outside 1..25.
constexpr int actorActionCount(int type)
{
    if (type >= kActorFirstHero && type <= kActorLastHero)
        return HeroAction::Count;
    if (type >= kActorFirstEnemy && type <= kActorLastEnemy) {
        int n = EnemyAction::Attack1;
        for (int steps : ActorSteps::kEnemyAttacks[type - kActorFirstEnemy])
            n += steps > 0 ? 1 : 0;
        return n;
    }
    switch (type) {
    case kActorArrow: return 4;
    case kActorBomb: return 1;
    case kActorHammer: return 2;
    case kActorBox: return BoxAction::Count;
    default: return 0;
    }
}

// How many steps an action of the type has; 0 for an action the type does not have.
constexpr int actorActionSteps(int type, int action)
{
    if (action < 0 || action >= actorActionCount(type))
        return 0;
    if (type >= kActorFirstHero && type <= kActorLastHero) {
        if (type == Actor::Huangzhong && action == HeroAction::Attack)
            return ActorSteps::kArcherAttack;
        if (type == Actor::Huangzhong && action == HeroAction::Combo)
            return ActorSteps::kArcherCombo;
        return ActorSteps::kHero[action];
    }
    if (type >= kActorFirstEnemy && type <= kActorLastEnemy) {
        switch (action) {
        case EnemyAction::Idle: return ActorSteps::kEnemyIdle;
        case EnemyAction::Walk: return ActorSteps::kEnemyWalk;
        case EnemyAction::Hurt: return ActorSteps::kEnemyHurt;
        case EnemyAction::KnockDown:
            return type == Actor::Renzhebin ? ActorSteps::kRenzhebinKnockDown : ActorSteps::kEnemyKnockDown;
        case EnemyAction::Death: return ActorSteps::kEnemyDeath;
        case EnemyAction::Held: return ActorSteps::kEnemyHeld;
        case EnemyAction::Thrown: return ActorSteps::kEnemyThrown;
        default: return ActorSteps::kEnemyAttacks[type - kActorFirstEnemy][action - EnemyAction::Attack1];
        }
    }
    switch (type) {
    case kActorArrow: return ActorSteps::kArrow[action];
    case kActorBomb: return ActorSteps::kBomb;
    case kActorHammer: return ActorSteps::kHammer[action];
    case kActorBox:
        return action == BoxAction::Standing   ? ActorSteps::kBoxStanding
               : action == BoxAction::Breaking ? ActorSteps::kBoxBreaking
                                               : ActorSteps::kBoxItem;
    default: return 0;
    }
}

// The last step of an action, where the battle sees it end (an enemy's death at step 11).
constexpr int actorLastStep(int type, int action) { return actorActionSteps(type, action) - 1; }
