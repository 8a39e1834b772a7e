#include "GWeapon.h"

#include "ActorCatalog.h"
#include "BattleLane.h"
#include "BattleMath.h"
#include "GBox1.h"
#include "GEffect.h"
#include "GEnemy.h"
#include "GPlayer.h"
#include "GameBgLayer.h"
#include "GameHelpers.h"
#include "GameLayer.h"
#include "PlayerInfo.h"
#include "ProjectileFlights.h"

using namespace cocos2d;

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

int32_t GWeapon::enemyProjectileDamage(int level, int subLevel, int defence)
{
    // The level statics are 0 before any battle; keep the table lookups inside the table.
    const int L = level < 1 ? 1 : (level > 8 ? 8 : level);
    const int s = subLevel < 1 ? 1 : (subLevel > 10 ? 10 : subLevel);
    const int32_t e = EnemyStrength[L - 1] + (s - 1) * (EnemyStrength[L] - EnemyStrength[L - 1]) / 10;
    const int64_t divisor = std::max<int64_t>(static_cast<int64_t>(defence) + 10, 1);
    return static_cast<int32_t>(5 * static_cast<int64_t>(e) / divisor);
}

// Spent when the flight's animation reaches its last step.
bool GWeapon::flightEnded() const
{
    return type >= kActorArrow && type <= kActorHammer && step == actorLastStep(type, action);
}

void GWeapon::fly()
{
    const double distance = flightSpeedIn(kProjectileFlights, type, action, step);
    if (distance <= 0.0)
        return;
    const double d = distance * ::getScaleY();
    x = static_cast<float>(flipX ? x - d : x + d);
    if (type == kActorArrow)
        CCLog(kCCLogDebug, "jian x=%f y=%f", x, y);
}

bool GWeapon::inLane(float otherY) const
{
    return BattleLane::sameLane(y, otherY, BattleLane::projectileReachSquared());
}

bool GWeapon::overlaps(PPActor* other) const
{
    return hitBoxesOverlap(attackBoxes, flipX, other->bodyBoxes, other->flipX, x, y, scale, other->x, other->y,
                           other->scale);
}

bool GWeapon::advance()
{
    if (flightEnded())
        return false;
    fly();
    if (attackBoxCount <= 0)
        return true;
    if ((mode == kHitsPlayer || mode == kHitsAll) && !hitPlayer())
        return false;
    if (mode == kHitsEnemies || mode == kHitsAll)
        return hitEnemiesAndBoxes();
    return true;
}

bool GWeapon::hitPlayer()
{
    if (!player || !inLane(player->y) || !overlaps(player))
        return true;
    if (player->action != HeroAction::Hurt)
        playEffect("hurt2.mp3");
    player->setAction(HeroAction::Hurt);
    player->setReturnAction(HeroAction::Stand);
    player->setFlipX(!flipX);

    const int def = PlayerInfo::getInstance()->getDefence(player->type - 1);
    const int damage = enemyProjectileDamage(GameLayer::getCurrentLevel(), GameLayer::getCurrentSubLevel(), def);
    const bool mirrored = player->x <= x;
    switch (type) {
    case kActorArrow:
        player->showEffect(GEffect::kBlood, mirrored);
        player->hurt(damage, false);
        player->hitMeter += 3.0f;
        return false;
    case kActorHammer:
        player->showEffect(GEffect::kSpark, mirrored);
        player->hurt(damage * 3 / 2, false);
        player->hitMeter += 3.0f;
        return false;
    case kActorBomb:
        // The blast goes on: it burns the hero on every tick it overlaps.
        player->hurt(damage * 3, false);
        player->hitMeter += 30.0f;
        player->startHurtFlash();
        return true;
    default: return true;
    }
}

bool GWeapon::hitEnemiesAndBoxes()
{
    bool struck = false;
    if (mode == kHitsEnemies && player && player->bgLayer && player->bgLayer->boxes) {
        CCArray* boxes = player->bgLayer->boxes;
        for (unsigned i = 0; i < boxes->count(); ++i) {
            GBox1* box = static_cast<GBox1*>(boxes->objectAtIndex(i));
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
                playEffect(e->hurtSound());
            e->setAction(EnemyAction::Hurt);
            e->setReturnAction(EnemyAction::Idle);
            e->setFlipX(!flipX);
            if (type == kActorArrow) {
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
            } else if (type == kActorBomb) {
                e->hurt(10, false);
                e->stagger += 42.0f;
                e->startHurtFlash();
            }
        }
    }
    return !struck;
}
