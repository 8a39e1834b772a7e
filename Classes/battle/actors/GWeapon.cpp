/*
 * Moves arrows, bombs and hammers along their animations and applies their hits to a hero, to
 * enemies or to boxes. launch() builds a projectile at the shooter's feet and hands its one
 * reference to the shooter's list. The battle then calls advance() once per tick, and advance()
 * stops returning true once the projectile is spent. Each tick, fly() moves the projectile by the
 * table speed for its current step. Then, on frames that carry attack boxes, the mode decides
 * whether hitPlayer(), hitEnemiesAndBoxes() or both run.
 */
#include "GWeapon.h"

#include "ActorCatalog.h"
#include "BattleLane.h"
#include "CombatRules.h"
#include "GBox1.h"
#include "GEffect.h"
#include "GEnemy.h"
#include "GPlayer.h"
#include "GameBgLayer.h"
#include "GameHelpers.h"
#include "GameLayer.h"
#include "ProjectileFlights.h"

using namespace cocos2d;

GWeapon* GWeapon::create(PPAnimation* animation, int type, CCNode* parent)
{
    return createBound<GWeapon>(animation, type, parent);
}

GWeapon* GWeapon::launch(const PPActor& shooter, int type, int flightAction, int mode, GPlayer* player,
                         CCArray* enemies, CCArray* shooterList)
{
    GWeapon* w = new GWeapon();
    // On failure the release drops the only reference, so nothing is left for the caller to free.
    if (!w->init(GameLayer::animationForType(type), type, shooter.container)) {
        w->release();
        return nullptr;
    }
    w->setAction(flightAction);
    w->setPosition(shooter.x, shooter.y);
    w->setFlipX(shooter.flipX);
    w->mode = mode;
    w->setPlayer(player);
    w->setEnemies(enemies);
    // Adding to the list retains the projectile and the release below drops the creation
    // reference, so the list's reference is the only one; the returned pointer lives only as long
    // as the list keeps it.
    shooterList->addObject(w);
    w->release();
    return w;
}

bool GWeapon::init(PPAnimation* animation, int type, CCNode* parent)
{
    initActor(animation, type, parent);
    setTicksPerFrame(kTicksPerFrame);
    return true;
}

// Spent when the flight's animation reaches its last step.
bool GWeapon::flightEnded() const
{
    // Types outside the arrow-to-hammer range are never spent by their animation here.
    return type >= kActorArrow && type <= kActorHammer && step == actorLastStep(type, action);
}

void GWeapon::fly()
{
    const double distance = flightSpeedIn(kProjectileFlights, type, action, step);
    if (distance <= 0.0)
        return;
    // For example, an arrow in action 1 at step 4 flies at 6; with a screen scale of 2 it moves 12
    // points, leftwards when flipped.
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
    // Frames without attack boxes only carry the projectile forward.
    if (attackBoxCount <= 0)
        return true;
    // In mode 3 a spent hit on the hero ends the tick before any enemy is tested.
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
    // A projectile flying right (not flipped) came from the left, so the hero is turned left to
    // face it.
    player->reactToBlow(!flipX);

    const int def = CombatRules::heroDefence(player->type);
    // The level-based damage, reduced by the hero's defence, is then scaled by projectile type.
    const int damage = CombatRules::projectileDamageOnHero(
        type, CombatRules::enemyProjectileDamage(GameLayer::getCurrentLevel(), GameLayer::getCurrentSubLevel(), def));
    // Mirrored when the hero stands at or left of the projectile.
    const bool mirrored = player->x <= x;
    switch (type) {
    case kActorArrow:
        player->showEffect(GEffect::kBlood, mirrored);
        player->hurt(damage, false);
        player->hitMeter += CombatRules::kBlowHitMeter;
        return false;
    case kActorHammer:
        player->showEffect(GEffect::kSpark, mirrored);
        player->hurt(damage, false);
        player->hitMeter += CombatRules::kBlowHitMeter;
        return false;
    case kActorBomb:
        // The blast goes on: it burns the hero on every tick it overlaps.
        player->hurt(damage, false);
        player->hitMeter += CombatRules::kBombHitMeter;
        player->startHurtFlash();
        return true;
    default: return true;
    }
}

bool GWeapon::hitEnemiesAndBoxes()
{
    bool struck = false;
    // Boxes are only tested in mode 1, never in mode 3.
    if (mode == kHitsEnemies && player && player->bgLayer && player->bgLayer->boxes) {
        CCArray* boxes = player->bgLayer->boxes;
        for (unsigned i = 0; i < boxes->count(); ++i) {
            GBox1* box = static_cast<GBox1*>(boxes->objectAtIndex(i));
            // Only intact boxes count, so a box is not broken again.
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
            e->reactToBlow(!flipX);
            if (type == kActorArrow) {
                e->attachEffect(GEffect::kBlood, e->x <= x);
                e->hurt(CombatRules::heroArrowDamage(), false);
                e->stagger += CombatRules::kArrowStagger;
                struck = true;
                if (player)
                    CombatRules::award(player->score, CombatRules::ScoreAward::kArrowHit,
                                       player->bgLayer ? player->bgLayer->level : 0);
            } else if (type == kActorBomb) {
                e->hurt(CombatRules::kBombDamageOnEnemy, false);
                e->stagger += CombatRules::kKnockDownStagger;
                e->startHurtFlash();
            }
        }
    }
    // Every overlapping box and enemy is struck in the same tick before the projectile is spent.
    // Bombs never set struck, so they fly on through enemies.
    return !struck;
}
