#pragma once
#include "ActorCatalog.h"

// How each enemy type decides, one row per type: when it thinks of approaching the hero and how
// it walks there, the band in which it attacks from close by, and the options of its action
// turns. An option is taken when the turn's roll (0..99) is below its bound, the first that holds.

// What an option throws besides starting its action.
enum class EnemyLaunch { None, Arrow, Bomb, Hammers };
// How an option sets the horizontal velocity that lasts through its action.
enum class EnemyPush { None, TowardsHero, Facing };

// One entry of a decision table: taken when the roll S is below `below`. A zeroed entry never
// holds (S >= 0), so the tables end with their unused zero slots.
struct EnemyOption final {
    int below;
    int action;
    EnemyPush push;
    float speed;
    const char* sound;
    EnemyLaunch launch;
};

// Distances are points and speeds points per tick, both before the pad factor.
struct EnemyApproach final {
    int every;      // approach turn when thinkTicks mod every = 1 ...
    int chance;     // ... and S < chance
    float standOff; // aims this far beside the hero
    float walkBand; // walks when dx^2 exceeds this (times pad^2)
    float vx;
    float vy;
};

struct EnemyBehaviour final {
    EnemyApproach approach;
    // Close attack when dy^2 <= 100 pad^2 and bandLow < dx^2 < bandHigh (times pad^2); a negative
    // bandLow means dx^2 <= bandHigh. No close attack when bandHigh is 0.
    float bandLow;
    float bandHigh;
    EnemyOption close[4];
    int actionEvery; // action turn when thinkTicks mod actionEvery = 0
    EnemyOption turn[5];
};

// Short names for the rows below.
namespace EnemyBehaviourRows {

inline constexpr EnemyPush kDx = EnemyPush::TowardsHero;
inline constexpr EnemyPush kFace = EnemyPush::Facing;
inline constexpr EnemyPush kNo = EnemyPush::None;
inline constexpr EnemyLaunch kNone = EnemyLaunch::None;

inline constexpr EnemyApproach kSoldier16 = {10, 30, 80, 8000, 1.0f, 0.3f};
inline constexpr EnemyApproach kGeneral19 = {20, 40, 80, 8000, 1.2f, 0.33f};
inline constexpr EnemyApproach kGeneral12 = {10, 30, 80, 7500, 1.1f, 0.33f};

// clang-format off
inline constexpr EnemyBehaviour kRows[kActorLastEnemy - kActorFirstEnemy + 1] = {
    // 6 shejianbin: shoots an arrow when lined up.
    {{20, 40, 50, 4000, 0.9f, 0.27f}, -1, 30000,
     {{25, EnemyAction::Attack1, kNo, 0, nullptr, EnemyLaunch::Arrow}},
     50,
     {{20, EnemyAction::Attack1, kNo, 0, nullptr, kNone}, {35, EnemyAction::Attack2, kNo, 0, nullptr, kNone}}},
    // 7 chachabin
    {{10, 30, 60, 4000, 1.0f, 0.3f}, 0, 0, {},
     50,
     {{20, EnemyAction::Attack1, kNo, 0, nullptr, kNone},
      {35, EnemyAction::Attack2, kNo, 0, nullptr, kNone},
      {50, EnemyAction::Attack3, kNo, 0, nullptr, kNone}}},
    // 8 changqiangbin
    {{30, 30, 50, 3500, 0.8f, 0.2f}, 0, 0, {},
     100,
     {{20, EnemyAction::Attack1, kNo, 0, nullptr, kNone},
      {35, EnemyAction::Attack2, kNo, 0, nullptr, kNone},
      {45, EnemyAction::Attack3, kNo, 0, nullptr, kNone}}},
    // 9 renzhebin
    {{10, 30, 40, 2500, 1.0f, 0.3f}, 0, 0, {},
     30,
     {{15, EnemyAction::Attack1, kNo, 0, nullptr, kNone},
      {25, EnemyAction::Attack2, kFace, 2, nullptr, kNone},
      {35, EnemyAction::Attack3, kFace, 5, nullptr, kNone},
      {45, EnemyAction::Attack4, kNo, 0, nullptr, kNone},
      {55, EnemyAction::Attack5, kNo, 0, nullptr, kNone}}},
    // 10 pangzibin
    {{10, 30, 50, 4000, 1.0f, 0.3f}, 30000, 80000,
     {{30, EnemyAction::Attack4, kDx, 2, nullptr, kNone}},
     30,
     {{15, EnemyAction::Attack1, kNo, 0, nullptr, kNone},
      {30, EnemyAction::Attack2, kNo, 0, nullptr, kNone},
      {40, EnemyAction::Attack3, kNo, 0, nullptr, kNone},
      {55, EnemyAction::Attack5, kFace, 3, nullptr, kNone}}},
    // 11 feifei: runs at the hero, throws bombs and hammers.
    {{30, 40, 80, 8000, 0.8f, 0.25f}, 15000, 60000,
     {{8, EnemyAction::Attack1, kDx, 4, "feifeirun.mp3", kNone},
      {16, EnemyAction::Attack4, kDx, 2.5f, nullptr, kNone},
      {20, EnemyAction::Attack2, kNo, 0, nullptr, EnemyLaunch::Bomb},
      {30, EnemyAction::Attack3, kNo, 0, nullptr, EnemyLaunch::Hammers}},
     40,
     {{25, EnemyAction::Attack5, kNo, 0, nullptr, kNone},
      {35, EnemyAction::Attack1, kFace, 4, "feifeirun.mp3", kNone},
      {45, EnemyAction::Attack4, kFace, 2.5f, nullptr, kNone},
      {48, EnemyAction::Attack2, kNo, 0, nullptr, EnemyLaunch::Bomb}}},
    // 12 xiahoujie
    {kGeneral12, 20000, 80000,
     {{20, EnemyAction::Attack1, kDx, 3, nullptr, kNone}, {30, EnemyAction::Attack2, kNo, 0, "cut1.mp3", kNone}},
     30,
     {{20, EnemyAction::Attack1, kFace, 3, nullptr, kNone}, {40, EnemyAction::Attack2, kNo, 0, "cut1.mp3", kNone}}},
    // 13 lidian
    {kGeneral12, 20000, 80000,
     {{20, EnemyAction::Attack1, kDx, 3, nullptr, kNone}, {30, EnemyAction::Attack2, kNo, 0, "cut1.mp3", kNone}},
     30,
     {{20, EnemyAction::Attack1, kFace, 3, nullptr, kNone}, {40, EnemyAction::Attack2, kNo, 0, "cut1.mp3", kNone}}},
    // 14 xiahoudun: throws a bomb, breathes fire.
    {{10, 40, 60, 5000, 1.1f, 0.33f}, 10000, 40000,
     {{10, EnemyAction::Attack6, kNo, 0, nullptr, EnemyLaunch::Bomb}, {35, EnemyAction::Attack3, kNo, 0, "fire.mp3", kNone}},
     30,
     {{15, EnemyAction::Attack1, kNo, 0, nullptr, kNone},
      {30, EnemyAction::Attack2, kNo, 0, nullptr, kNone},
      {45, EnemyAction::Attack4, kFace, 3, nullptr, kNone},
      {55, EnemyAction::Attack5, kNo, 0, nullptr, kNone}}},
    // 15 xuzhu
    {{10, 30, 60, 7500, 1.1f, 0.33f}, 15000, 60000,
     {{20, EnemyAction::Attack2, kDx, 5, nullptr, kNone}, {30, EnemyAction::Attack1, kDx, 3, nullptr, kNone}},
     30,
     {{20, EnemyAction::Attack3, kNo, 0, nullptr, kNone},
      {40, EnemyAction::Attack4, kNo, 0, nullptr, kNone},
      {50, EnemyAction::Attack1, kFace, 3, nullptr, kNone}}},
    // 16 meimei, 17 meiya, 18 meiling
    {kSoldier16, 15000, 60000,
     {{15, EnemyAction::Attack1, kDx, 3, nullptr, kNone}, {30, EnemyAction::Attack2, kNo, 0, nullptr, kNone}},
     30,
     {{20, EnemyAction::Attack3, kNo, 0, nullptr, kNone}, {40, EnemyAction::Attack4, kNo, 0, nullptr, kNone}}},
    {kSoldier16, 15000, 60000,
     {{15, EnemyAction::Attack1, kDx, 3, nullptr, kNone}, {30, EnemyAction::Attack2, kNo, 0, nullptr, kNone}},
     30,
     {{20, EnemyAction::Attack3, kNo, 0, nullptr, kNone}, {40, EnemyAction::Attack4, kNo, 0, nullptr, kNone}}},
    {kSoldier16, 15000, 60000,
     {{15, EnemyAction::Attack1, kDx, 3, nullptr, kNone}, {30, EnemyAction::Attack2, kNo, 0, nullptr, kNone}},
     30,
     {{20, EnemyAction::Attack3, kNo, 0, nullptr, kNone}, {40, EnemyAction::Attack4, kNo, 0, nullptr, kNone}}},
    // 19 yanming
    {kGeneral19, 15000, 60000,
     {{20, EnemyAction::Attack1, kNo, 0, nullptr, kNone}, {30, EnemyAction::Attack2, kNo, 0, nullptr, kNone}},
     20,
     {{20, EnemyAction::Attack1, kNo, 0, nullptr, kNone}, {40, EnemyAction::Attack2, kNo, 0, nullptr, kNone}}},
    // 20 chunyuqiong
    {kGeneral19, 15000, 60000,
     {{20, EnemyAction::Attack1, kNo, 0, nullptr, kNone}, {30, EnemyAction::Attack2, kDx, 3, nullptr, kNone}},
     25,
     {{20, EnemyAction::Attack1, kNo, 0, nullptr, kNone}, {45, EnemyAction::Attack2, kFace, 3, nullptr, kNone}}},
    // 21 caoren
    {kGeneral19, 15000, 60000,
     {{20, EnemyAction::Attack3, kNo, 0, nullptr, kNone}, {30, EnemyAction::Attack2, kNo, 0, nullptr, kNone}},
     30,
     {{20, EnemyAction::Attack1, kNo, 0, "attack1.mp3", kNone},
      {40, EnemyAction::Attack4, kFace, 3, nullptr, kNone},
      {50, EnemyAction::Attack2, kNo, 0, nullptr, kNone}}},
};
// clang-format on

} // namespace EnemyBehaviourRows

// Indexed by type - kActorFirstEnemy.
inline constexpr const EnemyBehaviour (&kEnemyBehaviours)[kActorLastEnemy - kActorFirstEnemy + 1] =
    EnemyBehaviourRows::kRows;
