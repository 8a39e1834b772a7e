/*
 * Turns hero stats from the PlayerInfo singleton and the battle's level and sub-level into damage,
 * dodge chances, strength curves, score and experience, and steps the shown hit point bar. Stats
 * are squared in 64 bits and products are widened before BattleMath's saturate, saturateFloat or
 * addScore. Nothing here keeps state.
 */
#include "CombatRules.h"

#include <algorithm>

#include "ActorCatalog.h"
#include "ActorTypes.h"
#include "BattleMath.h"
#include "GameHelpers.h"
#include "GameLayer.h"
#include "PlayerInfo.h"

namespace CombatRules {

int heroStat(int heroType, int (PlayerInfo::*getter)(int) const)
{
    // Heroes are numbered 1..5 on the field and indexed 0..4 in the player data.
    if (!isHeroType(heroType))
        return 0;
    // Calls the const getter with the 0-based index, so type 3 reads index 2.
    return (PlayerInfo::getInstance()->*getter)(heroType - 1);
}

int heroAttack(int heroType) { return heroStat(heroType, &PlayerInfo::getAttack); }
int heroCritical(int heroType) { return heroStat(heroType, &PlayerInfo::getDouble); }
int heroDefence(int heroType) { return heroStat(heroType, &PlayerInfo::getDefence); }

namespace {

// In 64 bits: a stat in the tens of thousands squares past the int range.
int64_t attackSquared(int heroType) { return BattleMath::squared(heroAttack(heroType)); }

int64_t skillBase(int heroType, int (PlayerInfo::*skill)(int) const)
{
    // Halving first drops an odd remainder: attack 11 and skill 4 give 2 * (60 + 16) = 152, not
    // 121 + 32 = 153.
    return 2 * (attackSquared(heroType) / 2 + BattleMath::squared(heroStat(heroType, skill)));
}

int64_t actionBase(int heroType, int heroAction)
{
    switch (heroAction) {
    case HeroAction::Attack:
    case HeroAction::Combo:
    case HeroAction::GrabPunch: return 2 * attackSquared(heroType);
    case HeroAction::JumpKick: return attackSquared(heroType);
    case HeroAction::Skill1: return skillBase(heroType, &PlayerInfo::getSkill1);
    case HeroAction::Skill2: return skillBase(heroType, &PlayerInfo::getSkill2);
    case HeroAction::Skill3: return skillBase(heroType, &PlayerInfo::getSkill3);
    default: return 1;
    }
}

} // namespace

Blow heroActionBlow(int heroType, int heroAction)
{
    Blow blow{BattleMath::heroBlow(actionBase(heroType, heroAction)), false};
    const int64_t critical = heroCritical(heroType);
    blow.critical = randomInt(0, 99) < (critical + 10) / 2;
    if (blow.critical)
        blow.damage = BattleMath::saturate(2 * static_cast<int64_t>(blow.damage));
    return blow;
}

int32_t heroThrowDamage(int heroType) { return BattleMath::heroBlow(attackSquared(heroType)); }

int32_t heroArrowDamage() { return BattleMath::heroBlow(2 * attackSquared(Actor::Huangzhong)); }

int dodgeChance(int32_t attackValue, int32_t defence)
{
    // No defence (or a broken negative one) means no dodge rather than a division by zero.
    if (defence <= 0)
        return 0;
    // Attack 100 against defence 10: 100 / 5 / 10 = 2, so 100 / 3 truncates to 33; a higher
    // defence pushes the chance towards 100.
    return static_cast<int>(100.0 / (attackValue / 5.0 / defence + 1.0));
}

int hitDamage(int32_t attackValue, int32_t defence)
{
    // The divisor stays at least 1 even for a defence of -10 or less. Attack 100 and defence 10
    // give 2000 / 20 = 100, while attack 1 and defence 100 give 0, raised to 2.
    const int64_t divisor = std::max<int64_t>(static_cast<int64_t>(defence) + 10, 1);
    return BattleMath::saturate(std::max<int64_t>(static_cast<int64_t>(attackValue) * 20 / divisor, 2));
}

int32_t enemyProjectileDamage(int level, int subLevel, int defence)
{
    const int32_t e = projectileStrengthInTenths(level, subLevel);
    const int64_t divisor = std::max<int64_t>(static_cast<int64_t>(defence) + 10, 1);
    // Strength 400 against defence 10 gives 2000 / 20 = 100.
    return static_cast<int32_t>(5 * static_cast<int64_t>(e) / divisor);
}

int32_t projectileDamageOnHero(int projectileType, int32_t damage)
{
    switch (projectileType) {
    case kActorHammer: return damage * 3 / 2;
    case kActorBomb: return damage * 3;
    default: return damage;
    }
}

int32_t enemyStrengthInEighths(int level, int subLevel)
{
    // Level 8 only exists as the mark set after the last sub-level; the table ends at level 7.
    const int l = std::clamp(level, 1, 7);
    // Sub-level is not clamped: level 2, sub-level 9 gives EnemyStrength[1] plus 8 / 8 of the gap,
    // exactly the next entry.
    return EnemyStrength[l - 1] + ((EnemyStrength[l] - EnemyStrength[l - 1]) * (subLevel - 1)) / 8;
}

int32_t projectileStrengthInTenths(int level, int subLevel)
{
    const int l = std::clamp(level, 1, 8);
    const int s = std::clamp(subLevel, 1, 10);
    // Sub-level 10 adds only nine tenths of the gap; level 8 reads entries 7 and 8.
    return EnemyStrength[l - 1] + (s - 1) * (EnemyStrength[l] - EnemyStrength[l - 1]) / 10;
}

void award(int32_t& score, int perLevel, int level)
{
    BattleMath::addScore(score, static_cast<int64_t>(perLevel) * level);
}

int32_t withHealthBonus(int32_t score, float shownHp, float maxHp, int level)
{
    // Half the bar at level 3 adds 500 * 1000 / 1000 * 3 = 1500, summed in float.
    if (maxHp > 0.0f)
        score = BattleMath::saturateFloat(static_cast<float>(score) +
                                          (shownHp * static_cast<float>(ScoreAward::kHealth) / maxHp) *
                                              static_cast<float>(level));
    // An unhurt hero at level 3 gets 3000 from the proportion and 3000 again here.
    if (shownHp == maxHp)
        BattleMath::addScore(score, static_cast<int64_t>(ScoreAward::kHealth) * level);
    return score;
}

namespace {
constexpr int kExpPerLevel = 2;
constexpr int kSubLevelsPerExpStep = 5;
constexpr int kExpBase = 8;
} // namespace

int experienceFor(int level, int subLevel)
{
    // Level 2, sub-level 11: 10 / 5 = 2, plus 4, plus 8 gives 14.
    return (subLevel - 1) / kSubLevelsPerExpStep + kExpPerLevel * level + kExpBase;
}

float stepShownHp(float shownHp, float hp)
{
    if (shownHp <= hp)
        return shownHp;
    const float gap = shownHp - hp;
    // A gap of 1500 closes as one step of 1000, four of 100, nine of 10 and ten of 1.
    const float stepSize = gap > 1200.0f ? 1000.0f : gap > 120.0f ? 100.0f : gap > 12.0f ? 10.0f : 1.0f;
    // The last small step stops on hp: the bar never shows less than the actor has.
    return std::max(shownHp - stepSize, hp);
}

} // namespace CombatRules
