/*
 * Runs a thrown or fired projectile (arrow, bomb or hammer) as an actor for one battle tick at a
 * time. advance first checks whether the animation reached its last flight step, then moves the
 * projectile, then tests it against the hero, the enemies and the boxes, according to mode. Damage
 * to the hero comes from the EnemyStrength table, indexed by GameLayer's current level and
 * sub-level and reduced by the hero's defence from PlayerInfo. Callers keep a projectile while
 * advance returns true and drop it once it returns false.
 */
#include "GWeapon.h"

#include "ActorCatalog.h"
#include "BattleMath.h"
#include "GBox1.h"
#include "GEffect.h"
#include "GEnemy.h"
#include "GPlayer.h"
#include "GameBgLayer.h"
#include "GameHelpers.h"
#include "GameLayer.h"
#include "PlayerInfo.h"

using namespace cocos2d;

namespace {

// Last step of each flight: the projectile is spent when its animation gets there.
bool flightOver(int type, int action, int step)
{
    // An arrow's end step depends on its action; for example, action 2 ends at step 14. An unknown
    // type never ends through this test.
    switch (type) {
    case GWeapon::kArrow:
        return (action == 0 && step == 12) || (action == 1 && step == 10) || (action == 2 && step == 14) ||
               (action == 3 && step == 10);
    case GWeapon::kBomb:
        return step == 37;
    case GWeapon::kHammer:
        return (action == 0 && step == 9) || (action == 1 && step == 12);
    default:
        return false;
    }
}

// Distance per tick (before the scale) while the animation is in its flying steps; 0 otherwise.
double flightSpeed(int type, int action, int step)
{
    // For example, an arrow in action 1 stands still through step 3 and moves 6 per tick from step
    // 4 on.
    switch (type) {
    case GWeapon::kArrow:
        if (action == 0)
            return step >= 6 ? 5.0 : 0.0;
        if (action == 1)
            return step >= 4 ? 6.0 : 0.0;
        if (action == 2)
            return step >= 9 ? 4.0 : 0.0;
        if (action == 3)
            return step >= 4 ? 5.0 : 0.0;
        return 0.0;
    case GWeapon::kBomb:
        // A bomb only travels during steps 5 to 11 of action 0, then stays where it landed until
        // step 37.
        return action == 0 && step >= 5 && step <= 11 ? 4.0 : 0.0;
    case GWeapon::kHammer:
        if (action == 0)
            return step >= 3 ? 5.0 : 0.0;
        if (action == 1)
            return step >= 6 ? 5.0 : 0.0;
        return 0.0;
    default:
        return 0.0;
    }
}

const char* enemyHurtSound(const GEnemy* e)
{
    // This range test relies on Meimei to Meiling being consecutive in the Actor enumeration.
    if (e->type >= Actor::Meimei && e->type <= Actor::Meiling)
        return "mhurt.mp3";
    return e->boss ? "hurt2.mp3" : "hurt1.mp3";
}

} // namespace

// Follows the engine's create pattern: an autoreleased object, or null if init fails.
GWeapon* GWeapon::create(PPAnimation* animation, int type, CCNode* parent)
{
    GWeapon* weapon = new GWeapon();
    if (!weapon->init(animation, type, parent)) {
        delete weapon;
        return nullptr;
    }
    weapon->autorelease();
    return weapon;
}

bool GWeapon::init(PPAnimation* animation, int type, CCNode* parent)
{
    initActor(animation, type, parent);
    setTicksPerFrame(5);
    return true;
}

// Worked example for level 2, sub-level 6 and defence 30. e = 200 + 5 * 500 / 10 = 450, so the
// result is 5 * 450 / 40 = 56, with integer division.
int32_t GWeapon::enemyProjectileDamage(int level, int subLevel, int defence)
{
    // The level statics are 0 before any battle; keep the table lookups inside the table.
    const int L = level < 1 ? 1 : (level > 8 ? 8 : level);
    const int s = subLevel < 1 ? 1 : (subLevel > 10 ? 10 : subLevel);
    // Steps linearly from this level's strength toward the next one: sub-level 1 gives the base
    // value, and sub-level 10 gives 90% of the way.
    const int32_t e = EnemyStrength[L - 1] + (s - 1) * (EnemyStrength[L] - EnemyStrength[L - 1]) / 10;
    // A defence of -10 or less would make the divisor zero or negative, so it is held at 1. The
    // 64-bit product keeps 5 * e from overflowing.
    const int64_t divisor = std::max<int64_t>(static_cast<int64_t>(defence) + 10, 1);
    return static_cast<int32_t>(5 * static_cast<int64_t>(e) / divisor);
}

bool GWeapon::flightEnded() const { return flightOver(type, action, step); }

void GWeapon::fly()
{
    const double distance = flightSpeed(type, action, step);
    if (distance <= 0.0)
        return;
    // The distance is scaled by the level scale; a flipped projectile travels left.
    const double d = distance * ::getScaleY();
    x = static_cast<float>(flipX ? x - d : x + d);
    if (type == kArrow)
        CCLog("jian x=%f y=%f", x, y);
}

// The test dy² < H²/400 means |dy| < H/20. For example, with a height of 320, targets within 16
// points of y share the lane.
bool GWeapon::inLane(float otherY) const
{
    const int H = getWinHeight();
    const double dy = static_cast<double>(y) - otherY;
    return dy * dy < static_cast<double>(H * H) / 400.0;
}

bool GWeapon::overlaps(PPActor* other) const
{
    return hitBoxesOverlap(attackBoxes, flipX, other->bodyBoxes, other->flipX, x, y, scale, other->x, other->y,
                           other->scale);
}

// Returns false when the projectile is spent: its flight has ended, it struck the hero (except a
// bomb), or it struck an enemy or box. A projectile with no attack boxes only flies.
bool GWeapon::advance()
{
    if (flightEnded())
        return false;
    fly();
    if (attackBoxCount <= 0)
        return true;
    // In kHitsAll mode the hero is tested first, and a hit that spends the projectile skips the
    // enemies.
    if ((mode == kHitsPlayer || mode == kHitsAll) && !hitPlayer())
        return false;
    if (mode == kHitsEnemies || mode == kHitsAll)
        return hitEnemiesAndBoxes();
    return true;
}

// Returns true when the projectile flies on. A missing hero, another lane or no overlap all count
// as a miss.
bool GWeapon::hitPlayer()
{
    if (!player || !inLane(player->y) || !overlaps(player))
        return true;
    // The sound plays only on the tick the hero enters Hurt, so a bomb overlapping the hero for
    // many ticks plays it once.
    if (player->action != HeroAction::Hurt)
        playEffect("hurt2.mp3");
    player->setAction(HeroAction::Hurt);
    player->setReturnAction(HeroAction::Stand);
    player->setFlipX(!flipX);

    // PlayerInfo's per-hero stats are indexed by type - 1.
    const int def = PlayerInfo::getInstance()->getDefence(player->type - 1);
    const int damage = enemyProjectileDamage(GameLayer::getCurrentLevel(), GameLayer::getCurrentSubLevel(), def);
    // Mirrored is true when the hero stands at or left of the projectile.
    const bool mirrored = player->x <= x;
    switch (type) {
    case kArrow:
        player->showEffect(GEffect::kBlood, mirrored);
        player->hurt(damage, false);
        player->hitMeter += 3.0f;
        return false;
    case kHammer:
        player->showEffect(GEffect::kSpark, mirrored);
        // A hammer deals 1.5 times the damage, rounded down; for example, 56 becomes 84.
        player->hurt(damage * 3 / 2, false);
        player->hitMeter += 3.0f;
        return false;
    case kBomb:
        // The blast goes on: it burns the hero on every tick it overlaps.
        player->hurt(damage * 3, false);
        player->hitMeter += 30.0f;
        player->startHurtFlash();
        return true;
    default:
        return true;
    }
}

bool GWeapon::hitEnemiesAndBoxes()
{
    // Returns false once an arrow hits an enemy or the projectile breaks a box. A bomb never sets
    // struck, so it keeps burning. Boxes are only tested in kHitsEnemies mode, not in kHitsAll.
    bool struck = false;
    if (mode == kHitsEnemies && player && player->bgLayer && player->bgLayer->boxes) {
        CCArray* boxes = player->bgLayer->boxes;
        for (unsigned i = 0; i < boxes->count(); ++i) {
            GBox1* box = static_cast<GBox1*>(boxes->objectAtIndex(i));
            // Only intact boxes can be broken.
            if (box->action != GBox1::kActionIntact || !inLane(box->y) || !overlaps(box))
                continue;
            box->hit();
            playEffect("break.mp3");
            struck = true;
        }
    }
    if (enemies) {
        for (unsigned i = 0; i < enemies->count(); ++i) {
            GEnemy* e = static_cast<GEnemy*>(enemies->objectAtIndex(i));
            // A dying enemy lets projectiles pass: a hit would restart its fall.
            if (e->isDying() || !inLane(e->y) || !overlaps(e))
                continue;
            if (e->action != EnemyAction::Hurt)
                playEffect(enemyHurtSound(e));
            e->setAction(EnemyAction::Hurt);
            e->setReturnAction(EnemyAction::Idle);
            e->setFlipX(!flipX);
            // Arrow damage grows with the square of Huangzhong's attack, whoever fired it. Each
            // hit also adds three times the background layer's level to the score.
            if (type == kArrow) {
                e->attachEffect(GEffect::kBlood, e->x <= x);
                const int a = PlayerInfo::getInstance()->getAttack(Actor::Huangzhong - 1);
                const int64_t base = 2 * BattleMath::squared(a);
                e->hurt(BattleMath::heroBlow(base), false);
                e->stagger += 4.0f;
                struck = true;
                if (player) {
                    const int level = player->bgLayer ? player->bgLayer->level : 0;
                    BattleMath::addScore(player->score, 3 * static_cast<int64_t>(level));
                }
            } else if (type == kBomb) {
                // A bomb deals a fixed 10 on each tick an enemy overlaps it and heavily increases
                // the enemy's stagger.
                e->hurt(10, false);
                e->stagger += 42.0f;
                e->startHurtFlash();
            }
        }
    }
    return !struck;
}
