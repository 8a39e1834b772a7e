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
#include "GameBgLayer.h"
#include "GameHelpers.h"
#include "GameLayer.h"

using namespace cocos2d;

namespace {

float signOf(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

bool sameLane(const PPActor* a, const PPActor* b)
{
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
    GEnemy* enemy = new GEnemy();
    if (!enemy->init(animation, type, parent)) {
        delete enemy;
        return nullptr;
    }
    enemy->autorelease();
    return enemy;
}

bool GEnemy::init(PPAnimation* animation, int type, CCNode* parent)
{
    initActor(animation, type, parent);
    setTicksPerFrame(5);
    stagger = 0.0f;
    deathCounted = false;
    // Added before any part sprite, so the body is drawn over it.
    shadow = CCSprite::create(resourceName("shadow-hd.png"));
    if (shadow) {
        shadow->setOpacity(80);
        shadow->setPosition(CCPoint(x, y));
        container->addChild(shadow);
    }
    thinkTicks = 0;
    boss = false;
    behaviour = isEnemyType(type) ? &kEnemyBehaviours[type - kActorFirstEnemy] : nullptr;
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

void GEnemy::setHp(float v) { maxHp = hp = shownHp = v * 30.0f; }

void GEnemy::setBoss(bool b)
{
    boss = b;
    if (shadow)
        shadow->setScale(hasLargeShadow(type) ? 1.0f : 0.65f);
}

void GEnemy::setStrength(int32_t n)
{
    const double f = 1.0 + (n - 1) / 10.0;
    PPActor::setScale(static_cast<float>(f));
    if (shadow)
        shadow->setScale(static_cast<float>(hasLargeShadow(type) ? f : 0.65 * f));
}

void GEnemy::setPlayers(CCArray* list)
{
    players = list;
    target = (list && list->count() > 0) ? static_cast<GPlayer*>(list->objectAtIndex(0)) : nullptr;
}

void GEnemy::setPosition(float nx, float ny)
{
    if ((x == 0.0f && y == 0.0f) || deathCounted) {
        PPActor::setPosition(nx, ny);
        return;
    }
    // Once inside the band an enemy may not walk or be pushed off either side of the screen.
    const float edge = 30.0f * getPadFactor();
    const float right = static_cast<float>(getWinWidth()) + edge;
    if (nx < -edge && x >= -edge)
        nx = -edge;
    if (nx > right && x <= right)
        nx = right;
    PPActor::setPosition(nx, ny);
}

void GEnemy::moveBy(float dx, float dy) { setPosition(x + dx, y + dy); }

void GEnemy::startOwnAction(int a)
{
    setAction(a);
    setReturnAction(EnemyAction::Idle);
}

void GEnemy::think()
{
    ++thinkTicks;
    if (action != EnemyAction::Idle)
        return;
    vx = vy = 0.0f;
    const int S = randomInt(0, 99);
    if (!behaviour || !players)
        return;

    GPlayer* hero = nullptr;
    float nearest = 1000.0f;
    for (unsigned i = 0; i < players->count(); ++i) {
        GPlayer* p = static_cast<GPlayer*>(players->objectAtIndex(i));
        if (p->dead)
            continue;
        const float d = distanceBetween(x, y, p->x, p->y);
        if (d < nearest) {
            nearest = d;
            hero = p;
        }
    }
    if (!hero)
        return;

    const EnemyBehaviour& b = *behaviour;
    const float pad = getPadFactor();
    const EnemyOption* chosen = nullptr;
    float dx = 0.0f;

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
        if (dx * dx < b.approach.standOff * b.approach.standOff * pad2)
            dx = 0.0f;
        if (dy * dy < 30.0f * pad2)
            dy = 0.0f;
        const float dx2 = dx * dx;
        const float dy2 = dy * dy;
        if (b.bandHigh > 0.0f && dy2 <= 100.0f * pad2) {
            const bool inBand =
                b.bandLow < 0.0f ? dx2 <= b.bandHigh * pad2 : (dx2 > b.bandLow * pad2 && dx2 < b.bandHigh * pad2);
            // Only a close attack taken ends the turn: a roll that holds no option goes on to
            // the walk below, so the enemy still closes in.
            if (inBand) {
                for (const EnemyOption& o : b.close) {
                    if (S < o.below) {
                        chosen = &o;
                        break;
                    }
                }
            }
        }
        if (!chosen) {
            if (dy2 > 100.0f * pad2 || dx2 > b.approach.walkBand * pad2) {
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

GWeapon* GEnemy::launch(int weaponType, int weaponAction, GPlayer* aim, CCArray* enemyList)
{
    // Like the hero's arrows, the projectile's one reference is the list's until the battle takes
    // it over.
    GWeapon* w = new GWeapon();
    if (!w->init(GameLayer::animationForType(weaponType), weaponType, container)) {
        w->release();
        return nullptr;
    }
    w->setAction(weaponAction);
    w->PPActor::setPosition(x, y);
    w->setFlipX(flipX);
    w->setPlayer(aim);
    w->setEnemies(enemyList);
    projectiles->addObject(w);
    w->release();
    return w;
}

void GEnemy::launchArrow(GPlayer* aim)
{
    if (GWeapon* w = launch(kActorArrow, 0, aim, nullptr))
        w->hitPlayers();
}

void GEnemy::launchBomb(GPlayer* aim)
{
    if (GWeapon* w = launch(kActorBomb, 0, aim, aim->enemies))
        w->hitAll();
}

void GEnemy::launchHammers(GPlayer* aim)
{
    if (GWeapon* w = launch(kActorHammer, 0, aim, nullptr))
        w->hitPlayers();
    if (GWeapon* w = launch(kActorHammer, 1, aim, nullptr))
        w->hitPlayers();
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
        if (!hitBoxesOverlap(bodyBoxes, flipX, other->bodyBoxes, other->flipX, x, y, scale, other->x, other->y,
                             other->scale))
            continue;
        // Struck by the thrown body, it faces the way the body flies.
        other->reactToBlow(flipX);
        other->attachEffect(GEffect::kSpark, other->x <= x);
        other->stagger += CombatRules::kKnockDownStagger;
    }
}

bool GEnemy::updateState(float)
{
    runFrameEvents(EnemyFrameEffect::Slide);
    // Only walking and attacking keep a velocity; some lunges end theirs early.
    if (action != EnemyAction::Walk && action < EnemyAction::Attack1)
        vx = vy = 0.0f;
    runFrameEvents(EnemyFrameEffect::StopVelocity);
    if (bgLayer)
        runFrameEvents(EnemyFrameEffect::Shake);

    // Held only as long as some hero still has hold of this enemy, whichever hero grabbed it.
    if (action == EnemyAction::Held && !isHeldByAnyHero()) {
        setAction(EnemyAction::Idle);
        vx = vy = 0.0f;
    }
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

    if (stagger > 0.0f)
        stagger -= 1.0f;

    if ((stagger > kStaggerKnockDown || hp <= 0.0f) && action != EnemyAction::KnockDown &&
        action != EnemyAction::Death && action != EnemyAction::Thrown) {
        stagger = 0.0f;
        if (action != EnemyAction::Idle)
            playEffect("down.mp3");
        setAction(EnemyAction::KnockDown);
        return true;
    }

    const bool upFromFall =
        action == EnemyAction::KnockDown && ((step == 11 && type != Actor::Renzhebin && (!boss || isWomanType(type))) ||
                                             (step == 24 && type == Actor::Renzhebin) || (step == 16 && boss));
    if (upFromFall || (action == EnemyAction::Thrown && step == 15)) {
        if (hp <= 0.0001f)
            startOwnAction(EnemyAction::Death);
        else
            startOwnAction(boss ? EnemyAction::Attack1 : EnemyAction::Idle);
    }

    if (shadow)
        shadow->setPosition(CCPoint(x, y));

    if (action == EnemyAction::Death && step == kDeathEndStep)
        return false;

    stepEffect();
    checkAttackHits();
    return true;
}

void GEnemy::runFrameEvents(EnemyFrameEffect kind)
{
    for (int i = 0; i < frameEvents.count; ++i) {
        const EnemyFrameEvent& event = frameEvents.rows[i];
        if (event.effect != kind || !event.holds(type, action, step))
            continue;
        switch (kind) {
        case EnemyFrameEffect::Slide: {
            const float back = flipX ? 1.0f : -1.0f;
            moveBy(event.amount * getPadFactor() * back, 0.0f);
            break;
        }
        case EnemyFrameEffect::StopVelocity: vx = vy = 0.0f; break;
        case EnemyFrameEffect::Shake:
            if (bgLayer)
                bgLayer->shakeScreen(static_cast<int>(event.amount));
            break;
        }
    }
}

void GEnemy::stepEffect()
{
    if (!effect)
        return;
    if (effect->nextFrame()) {
        effect->setPosition(CCPoint(x + effectOffsetX, y + effectOffsetY));
    } else {
        effect->removeFromParentAndCleanup(true);
        effect = nullptr;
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
        hero->reactToBlow(!flipX);
        hero->showEffect(type == Actor::Pangzibin ? GEffect::kSpark : GEffect::kBlood, hero->x <= x);
        if (type == Actor::Xiahoudun && action == EnemyAction::Attack3)
            hero->startHurtFlash();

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
    hp -= static_cast<float>(damage);
    if (!parent)
        return;
    const std::string text = std::to_string(damage);
    CCLabelAtlas* label =
        CCLabelAtlas::create(text.c_str(), resourceName(critical ? "number2-hd.png" : "number1-hd.png"), 17, 24, '0');
    if (!label)
        return;
    const float rise = static_cast<float>(static_cast<int>(50.0f * getPadFactor()));
    // The number stands on its bottom-left corner.
    label->setAnchorPoint(CCPoint(0.0f, 0.0f));
    label->setScale(critical ? 1.5f : 1.1f);
    label->setPosition(CCPoint(x - (critical ? 12.0f : 9.0f), y + rise));
    label->runAction(CCSequence::create(CCMoveBy::create(0.3f, CCPoint(0.0f, 30.0f)), CCRemoveSelf::create(), nullptr));
    parent->addChild(label, getWinHeight());
}

void GEnemy::attachEffect(int32_t kind, bool mirrored)
{
    if (effect)
        return;
    effectOffsetX = 0.0f;
    effectOffsetY = 60.0f * getPadFactor();
    effect = GEffect::create(kind);
    if (!effect)
        return;
    effect->setPosition(CCPoint(x, y + effectOffsetY));
    container->addChild(effect, static_cast<int>(static_cast<float>(getWinHeight()) - y + 1.0f));
    effect->setFlipX(mirrored);
}
