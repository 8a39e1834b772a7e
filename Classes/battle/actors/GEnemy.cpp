/*
 * Runs one enemy through each tick. think rolls 0..99 against its type's behaviour row, measured
 * from the nearest standing hero, to start a walk, a close attack or a turn move, and may launch
 * projectiles into the owned projectiles list. updateState then applies frame slides, stops and
 * shakes, drops a lost hold, turns stagger or emptied hit points into a fall, and picks get-up or
 * death at fixed steps. checkAttackHits lands blows on the heroes. Heroes and projectiles act back
 * through hurt, reactToBlow and the public stagger, so these fields are shared state read on the
 * next updateState.
 */
#include "GEnemy.h"

#include <string>

#include "ActorCatalog.h"
#include "ActorTypes.h"
#include "BattleLane.h"
#include "CombatRules.h"
#include "EnemyBehaviours.h"
#include "GEffect.h"
#include "GPlayer.h"
#include "GWeapon.h"
#include "NearestActor.h"
#include "GameBgLayer.h"
#include "GameHelpers.h"

using namespace cocos2d;

namespace {

// Zero stays zero, so a gap cleared to 0 gives no velocity on that axis.
float signOf(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

bool sameLane(const PPActor* a, const PPActor* b)
{
    // Both the hits and the knock-downs here use the hand-reach depth as the lane test.
    return BattleLane::sameLane(a->y, b->y, BattleLane::handReachSquared());
}

} // namespace

GEnemy::~GEnemy()
{
    // A projectile launched but never handed over to the battle goes with its shooter's list.
    CC_SAFE_RELEASE(projectiles);
}

GEnemy* GEnemy::create(PPAnimation* animation, int type, CCNode* parent)
{
    return createBound<GEnemy>(animation, type, parent);
}

bool GEnemy::init(PPAnimation* animation, int type, CCNode* parent)
{
    initActor(animation, type, parent);
    setTicksPerFrame(kTicksPerFrame);
    stagger = 0.0f;
    deathCounted = false;
    // Added before any part sprite, so the body is drawn over it.
    shadow = CCSprite::create(resourceName("shadow-hd.png"));
    if (shadow) {
        shadow->setOpacity(kShadowOpacity);
        shadow->setPosition(CCPoint(x, y));
        container->addChild(shadow);
    }
    thinkTicks = 0;
    boss = false;
    // The row is found by offset from the first enemy type; a non-enemy gets null and think then
    // never chooses anything.
    behaviour = isEnemyType(type) ? &kEnemyBehaviours[type - kActorFirstEnemy] : nullptr;
    // Releasing first keeps a second init from leaking the list made by the first.
    CC_SAFE_RELEASE(projectiles);
    projectiles = CCArray::create();
    projectiles->retain();
    return true;
}

const char* GEnemy::hurtSound() const
{
    if (isWomanType(type))
        return "mhurt.mp3";
    return boss ? "hurt2.mp3" : "hurt1.mp3";
}

void GEnemy::reactToBlow(bool faceLeft)
{
    // One already hurt keeps its running hurt animation, and its cry.
    if (action != EnemyAction::Hurt)
        playEffect(hurtSound());
    setAction(EnemyAction::Hurt);
    setReturnAction(EnemyAction::Idle);
    setFlipX(faceLeft);
}

// For example, a spawn value of 5 gives 150 to maxHp, hp and shownHp alike, so the bar starts
// full.
void GEnemy::setHp(float v) { maxHp = hp = shownHp = v * kHpPerValue; }

void GEnemy::setBoss(bool b)
{
    boss = b;
    if (shadow)
        shadow->setScale(hasLargeShadow(type) ? 1.0f : static_cast<float>(kSmallShadowScale));
}

void GEnemy::setStrength(int32_t n)
{
    // A tenth larger for each boss level past the first.
    const double f = 1.0 + (n - 1) / 10.0;
    // For example, n = 3 gives 1.2; a small shadow then scales by 0.65 × 1.2 = 0.78.
    PPActor::setScale(static_cast<float>(f));
    if (shadow)
        shadow->setScale(static_cast<float>(hasLargeShadow(type) ? f : kSmallShadowScale * f));
}

void GEnemy::setPlayers(CCArray* list)
{
    players = list;
    // Only the first hero becomes target; the others are reached through players.
    target = (list && list->count() > 0) ? static_cast<GPlayer*>(list->objectAtIndex(0)) : nullptr;
}

void GEnemy::setPosition(float nx, float ny)
{
    // The first placement from the origin, and any move once deathCounted is set, skip the clamp.
    if ((x == 0.0f && y == 0.0f) || deathCounted) {
        PPActor::setPosition(nx, ny);
        return;
    }
    // Once inside the band an enemy may not walk or be pushed off either side of the screen.
    const float edge = kScreenMargin * getPadFactor();
    const float right = static_cast<float>(getWinWidth()) + edge;
    // Only a step that crosses the edge from inside is clamped: at pad 1, x = -20 → nx = -40
    // becomes -30, while an enemy still entering at -50 walks freely.
    if (nx < -edge && x >= -edge)
        nx = -edge;
    if (nx > right && x <= right)
        nx = right;
    PPActor::setPosition(nx, ny);
}

// Going through setPosition keeps frame slides within the same screen clamp.
void GEnemy::moveBy(float dx, float dy) { setPosition(x + dx, y + dy); }

void GEnemy::startOwnAction(int a)
{
    setAction(a);
    setReturnAction(EnemyAction::Idle);
}

void GEnemy::think()
{
    // Counted even while busy, so the approach and turn cadences run on ticks since spawn, not
    // ticks since idle.
    ++thinkTicks;
    if (action != EnemyAction::Idle)
        return;
    vx = vy = 0.0f;
    // One roll serves both the approach chance and every option threshold on this tick.
    const int S = randomInt(0, 99);
    if (!behaviour || !players)
        return;

    GPlayer* hero = nearestActor<GPlayer>(players, x, y, kSightRange, [](const GPlayer* p) { return p->dead; });
    if (!hero)
        return;

    const EnemyBehaviour& b = *behaviour;
    const float pad = getPadFactor();
    const EnemyOption* chosen = nullptr;
    float dx = 0.0f;

    // Approach ticks (count % every == 1) take priority; otherwise every actionEvery ticks a turn
    // option may be rolled.
    if (thinkTicks % b.approach.every == 1 && S < b.approach.chance) {
        float aim;
        if (x > hero->x) {
            setFlipX(true);
            aim = hero->x + b.approach.standOff * pad;
        } else {
            setFlipX(false);
            aim = hero->x - b.approach.standOff * pad;
        }
        dx = aim - x;
        float dy = hero->y - y;
        const float pad2 = pad * pad;
        // Already within the stand-off on an axis, the enemy does not walk along it.
        if (dx * dx < b.approach.standOff * b.approach.standOff * pad2)
            dx = 0.0f;
        if (dy * dy < kStandOffDepthSquared * pad2)
            dy = 0.0f;
        const float dx2 = dx * dx;
        const float dy2 = dy * dy;
        // A bandHigh of 0 or less disables close attacks; a negative bandLow makes the band
        // everything up to bandHigh.
        if (b.bandHigh > 0.0f && dy2 <= kCloseDepthSquared * pad2) {
            const bool inBand =
                b.bandLow < 0.0f ? dx2 <= b.bandHigh * pad2 : (dx2 > b.bandLow * pad2 && dx2 < b.bandHigh * pad2);
            // Only a close attack taken ends the turn: a roll that holds no option goes on to
            // the walk below, so the enemy still closes in.
            if (inBand) {
                // The options are tried in order, and the first with S below its threshold wins;
                // thresholds of 30 and 60 give 30 % each and 40 % nothing.
                for (const EnemyOption& o : b.close) {
                    if (S < o.below) {
                        chosen = &o;
                        break;
                    }
                }
            }
        }
        if (!chosen) {
            // Close enough in depth and within walkBand, it stays idle rather than walking.
            if (dy2 > kCloseDepthSquared * pad2 || dx2 > b.approach.walkBand * pad2) {
                vx = signOf(dx) * b.approach.vx * pad;
                vy = signOf(dy) * b.approach.vy * pad;
                startOwnAction(EnemyAction::Walk);
            }
            return;
        }
    } else if (thinkTicks % b.actionEvery == 0) {
        for (const EnemyOption& o : b.turn) {
            if (S < o.below) {
                chosen = &o;
                break;
            }
        }
        if (!chosen)
            return;
    } else {
        return;
    }

    // On a turn tick dx is still 0, so a TowardsHero push gives no velocity there.
    if (chosen->push == EnemyPush::TowardsHero)
        vx = signOf(dx) * chosen->speed * pad;
    else if (chosen->push == EnemyPush::Facing)
        vx = (flipX ? -chosen->speed : chosen->speed) * pad;
    startOwnAction(chosen->action);
    if (chosen->sound)
        playEffect(chosen->sound);
    switch (chosen->launch) {
    case EnemyLaunch::Arrow: launchArrow(hero); break;
    case EnemyLaunch::Bomb: launchBomb(hero); break;
    case EnemyLaunch::Hammers: launchHammers(hero); break;
    case EnemyLaunch::None: break;
    }
}

void GEnemy::launchArrow(GPlayer* aim)
{
    // Arrows and hammers hit only heroes; a bomb hits everyone and is handed the aimed hero's
    // enemy list.
    GWeapon::launch(*this, kActorArrow, 0, GWeapon::kHitsPlayer, aim, nullptr, projectiles);
}

void GEnemy::launchBomb(GPlayer* aim)
{
    GWeapon::launch(*this, kActorBomb, 0, GWeapon::kHitsAll, aim, aim->enemies, projectiles);
}

void GEnemy::launchHammers(GPlayer* aim)
{
    GWeapon::launch(*this, kActorHammer, 0, GWeapon::kHitsPlayer, aim, nullptr, projectiles);
    // Two hammers, one per flight action 0 and 1.
    GWeapon::launch(*this, kActorHammer, 1, GWeapon::kHitsPlayer, aim, nullptr, projectiles);
}

bool GEnemy::isHeldByAnyHero() const
{
    if (!players)
        return false;
    for (unsigned i = 0; i < players->count(); ++i) {
        const GPlayer* p = static_cast<const GPlayer*>(players->objectAtIndex(i));
        if ((p->action == HeroAction::GrabHold || p->action == HeroAction::GrabPunch) && p->grabbed == this)
            return true;
    }
    return false;
}

void GEnemy::knockOthersDown()
{
    if (!enemies)
        return;
    for (unsigned i = 0; i < enemies->count(); ++i) {
        GEnemy* other = static_cast<GEnemy*>(enemies->objectAtIndex(i));
        // A dying enemy is passed by: knocking it down again would restart its fall.
        if (other == this || other->isDying() || !sameLane(this, other))
            continue;
        // Boxes are compared in world space, with each side's facing and scale.
        if (!hitBoxesOverlap(bodyBoxes, flipX, other->bodyBoxes, other->flipX, x, y, scale, other->x, other->y,
                             other->scale))
            continue;
        // Struck by the thrown body, it faces the way the body flies.
        other->reactToBlow(flipX);
        // The spark mirrors when the struck enemy stands left of or level with the thrown one.
        other->attachEffect(GEffect::kSpark, other->x <= x);
        other->stagger += CombatRules::kKnockDownStagger;
    }
}

bool GEnemy::updateState(float)
{
    // Slides run before velocities are cleared, since they move the enemy directly.
    runFrameEvents(FrameEffect::Slide);
    // Only walking and attacking keep a velocity; some lunges end theirs early.
    if (action != EnemyAction::Walk && action < EnemyAction::Attack1)
        vx = vy = 0.0f;
    runFrameEvents(FrameEffect::StopVelocity);
    if (bgLayer)
        runFrameEvents(FrameEffect::Shake);

    // Held only as long as some hero still has hold of this enemy, whichever hero grabbed it.
    if (action == EnemyAction::Held && !isHeldByAnyHero()) {
        setAction(EnemyAction::Idle);
        vx = vy = 0.0f;
    }
    // When the main hero is knocked down, every enemy still standing drops to idle, which cuts off
    // its attack.
    if (target && target->action == HeroAction::KnockDown && action != EnemyAction::KnockDown &&
        action != EnemyAction::Death && action != EnemyAction::Thrown) {
        setAction(EnemyAction::Idle);
        vx = vy = 0.0f;
    }

    if (action == EnemyAction::Thrown)
        knockOthersDown();

    if (hp < 0.0f)
        hp = 0.0f;
    shownHp = CombatRules::stepShownHp(shownHp, hp);

    // Stagger drains one point per tick; the blows add to it.
    if (stagger > 0.0f)
        stagger -= 1.0f;

    // Returning here skips the effect step and the attack check on the tick of the fall.
    if ((stagger > kStaggerKnockDown || hp <= 0.0f) && action != EnemyAction::KnockDown &&
        action != EnemyAction::Death && action != EnemyAction::Thrown) {
        stagger = 0.0f;
        if (action != EnemyAction::Idle)
            playEffect("down.mp3");
        setAction(EnemyAction::KnockDown);
        return true;
    }

    // A woman-type boss matches the common step 11 before reaching the boss step 16.
    const bool upFromFall =
        action == EnemyAction::KnockDown &&
        ((step == kGetUpStep && type != Actor::Renzhebin && (!boss || isWomanType(type))) ||
         (step == kRenzhebinGetUpStep && type == Actor::Renzhebin) || (step == kBossGetUpStep && boss));
    if (upFromFall || (action == EnemyAction::Thrown && step == kThrownGetUpStep)) {
        // A fall that left only a sliver of hit points ends in death instead of getting up.
        if (hp <= kGetUpHpFloor)
            startOwnAction(EnemyAction::Death);
        else
            startOwnAction(boss ? EnemyAction::Attack1 : EnemyAction::Idle);
    }

    if (shadow)
        shadow->setPosition(CCPoint(x, y));

    // The death's last step ends updating before the effect and hit checks run.
    if (action == EnemyAction::Death && step == kDeathEndStep)
        return false;

    GEffect::stepAt(effect, x + effectOffsetX, y + effectOffsetY);
    checkAttackHits();
    return true;
}

void GEnemy::runFrameEvents(FrameEffect kind)
{
    // Every matching row runs, so several slides or shakes on one step add up.
    for (int i = 0; i < frameEvents.count; ++i) {
        const FrameEvent& event = frameEvents.rows[i];
        if (event.effect != kind || !event.holds(type, action, step))
            continue;
        switch (kind) {
        case FrameEffect::Slide: {
            // The slide pushes backwards: facing left (flipX), the enemy moves right.
            const float back = flipX ? 1.0f : -1.0f;
            moveBy(event.amount * getPadFactor() * back, 0.0f);
            break;
        }
        case FrameEffect::StopVelocity: vx = vy = 0.0f; break;
        case FrameEffect::Shake:
            if (bgLayer)
                bgLayer->shakeScreen(static_cast<int>(event.amount));
            break;
        }
    }
}

void GEnemy::checkAttackHits()
{
    if (attackBoxCount <= 0 || !players)
        return;
    for (unsigned i = 0; i < players->count(); ++i) {
        GPlayer* hero = static_cast<GPlayer*>(players->objectAtIndex(i));
        if (!sameLane(this, hero) || !hitBoxesOverlap(attackBoxes, flipX, hero->bodyBoxes, hero->flipX, x, y, scale,
                                                      hero->x, hero->y, hero->scale))
            continue;
        // The reaction and hit effect repeat on every tick of overlap, but damage comes only on
        // tick 0.
        hero->reactToBlow(!flipX);
        hero->showEffect(type == Actor::Pangzibin ? GEffect::kSpark : GEffect::kBlood, hero->x <= x);
        if (type == Actor::Xiahoudun && action == EnemyAction::Attack3)
            hero->startHurtFlash();

        // One roll decides the dodge; a blow that is not dodged fills the hero's hit meter on
        // every overlapping tick.
        const int r = randomInt(0, 99);
        const int def = CombatRules::heroDefence(hero->type);
        const int dodge = CombatRules::dodgeChance(attack, def);
        if (tick == 0) {
            if (r < dodge)
                hero->hurt(0, true);
            else
                hero->hurt(CombatRules::hitDamage(attack, def), false);
        }
        if (r >= dodge)
            hero->hitMeter += CombatRules::kBlowHitMeter;
    }
}

void GEnemy::hurt(int32_t damage, bool critical)
{
    // Hit points may go below zero here; updateState clamps them on the next tick.
    hp -= static_cast<float>(damage);
    // A critical blow's number is larger, redder and further left.
    GEffect::floatSign(parent, GEffect::damageNumber(damage, critical ? "number2-hd.png" : "number1-hd.png"),
                       critical ? kCriticalNumberScale : kNumberScale, x, y,
                       critical ? kCriticalNumberLeft : kNumberLeft);
}

void GEnemy::attachEffect(int32_t kind, bool mirrored)
{
    // The effect hangs kEffectHeight × pad above the feet and is stepped from updateState.
    GEffect::attachAbove(effect, effectOffsetX, effectOffsetY, kEffectHeight, container, kind, x, y, mirrored);
}
