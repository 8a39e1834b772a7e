#pragma once
// The battle's rules of who deals how much to whom, and what it earns: the damage of every blow and
// projectile with its critical and its defence, the two strength curves read from EnemyStrength,
// the meters that blows fill, the score and experience awards and the hit point bar's steps.
// Changing a rule here changes it for every actor.
#include <cstdint>

class PlayerInfo;

namespace CombatRules {

// A hero's effective stat (PlayerInfo's attack, critical, defence...) by field type 1..5; a type
// outside the range reads 0 rather than past the player data's arrays.
int heroStat(int heroType, int (PlayerInfo::*getter)(int heroIndex) const);
int heroAttack(int heroType);
int heroCritical(int heroType);
int heroDefence(int heroType);

// A hero's blow as it lands on an enemy.
struct Blow {
    int32_t damage;
    bool critical;
};
// The blow of the hero's current action: its base by action (attacks twice the attack squared,
// the jump kick once, skills half of it plus the skill's square, all doubled), 7 to 10 times that
// plus 100, doubled on a critical roll below (critical + 10) / 2. Two rolls, in that order.
Blow heroActionBlow(int heroType, int heroAction);
// A held enemy thrown: the attack squared, 7 to 10 times plus 100, never critical. One roll.
int32_t heroThrowDamage(int heroType);
// A hero's arrow: the archer's blow of twice its attack squared, never critical. One roll.
int32_t heroArrowDamage();

// Chance in percent that a hero of this defence dodges an enemy's blow of this attack value.
int dodgeChance(int32_t attackValue, int32_t defence);
// Hit points an enemy's blow that is not dodged takes (at least 2).
int hitDamage(int32_t attackValue, int32_t defence);
// Damage of an enemy projectile before its kind's factor, for the battle's level and sub-level.
int32_t enemyProjectileDamage(int level, int subLevel, int defence);
// An enemy projectile's damage on a hero by its kind: the arrow's as it is, the hammer's half as
// much again, the bomb's three times (on every tick it burns).
int32_t projectileDamageOnHero(int projectileType, int32_t damage);
// A bomb's blast on an enemy, every tick it overlaps.
constexpr int32_t kBombDamageOnEnemy = 10;

// Two curves through the same EnemyStrength table, both by level and sub-level, on purpose
// different. Enemies released grow in eighths from one level's entry to the next, so sub-level 9
// reaches the next level's entry and 10 lies beyond it (levels clamped to 1..7). Enemy projectiles
// grow in tenths and never reach the next entry (levels clamped to 1..8, sub-levels to 1..10,
// since the level statics read 0 before any battle).
int32_t enemyStrengthInEighths(int level, int subLevel);
int32_t projectileStrengthInTenths(int level, int subLevel);

// The stagger meter that knocks an enemy down past GEnemy::kStaggerKnockDown: what a hero's blow,
// a hero's arrow and a thrown body or a bomb add. The last is past the threshold at once.
constexpr float kBlowStagger = 5.0f;
constexpr float kArrowStagger = 4.0f;
constexpr float kKnockDownStagger = 42.0f;
// The hit meter that knocks a hero down past GPlayer::kKnockDownMeter: what an enemy's blow, an
// arrow or a hammer adds, and what a bomb's blast adds on every tick it burns.
constexpr float kBlowHitMeter = 3.0f;
constexpr float kBombHitMeter = 30.0f;

// Score a hero earns, each times the battle's level.
namespace ScoreAward {
constexpr int kKill = 10;
constexpr int kBlow = 5;
constexpr int kThrow = 2;
constexpr int kArrowHit = 3;
constexpr int kPickUp = 50;
// At the result: up to this much in proportion to the hit points shown, and as much again unhurt.
constexpr int kHealth = 1000;
} // namespace ScoreAward
// The score after an award of perLevel times the level.
void award(int32_t& score, int perLevel, int level);
// The score after the result's health bonus for a hero showing shownHp of maxHp.
int32_t withHealthBonus(int32_t score, float shownHp, float maxHp, int level);
// Experience a won sub-level gives the team and, shared out, its heroes: 8, plus 2 a level, plus 1
// for every 5 sub-levels before this one.
int experienceFor(int level, int subLevel);

// One tick of a hit point bar following hp downward: in steps of 1000, 100, 10 or 1 by the gap,
// never below hp.
float stepShownHp(float shownHp, float hp);

} // namespace CombatRules
