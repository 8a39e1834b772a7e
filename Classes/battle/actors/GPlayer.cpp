#include "GPlayer.h"

#include <algorithm>
#include <iterator>

#include "ActorCatalog.h"
#include "ActorTypes.h"
#include "BattleLane.h"
#include "CombatRules.h"
#include "GBox1.h"
#include "GEffect.h"
#include "GEnemy.h"
#include "GWeapon.h"
#include "NearestActor.h"
#include "GameBgLayer.h"
#include "GameHelpers.h"
#include "PPAnimation.h"
#include "PlayerInfo.h"

using namespace cocos2d;

namespace {

// Distance the partner keeps from its target, by hero type (index 0 unused).
const int kStandoff[kActorLastHero + 1] = {50, 50, 50, 60, 120, 60};

// Shadow scales through a jump's steps 0..6: the figure rises, then lands.
const float kJumpShadowScale[7] = {0.67f, 0.61f, 0.57f, 0.55f, 0.57f, 0.61f, 0.67f};
const float kShadowScale = 0.75f;
const float kLandingShadowScale = 0.67f;

// Hit points: the hit point stat squared, times this, plus the base.
const double kHpPerStatSquared = 100.0;
const double kBaseHp = 200.0;

// The stick: below this deflection (squared) it is centred; past kStickTurn on an axis it points
// that way. Its push is doubled and held within kStickMost, then scaled to points per tick (the
// depth moves slower than the width).
const float kStickDeadZoneSquared = 0.25f;
const float kStickTurn = 0.5f;
const float kStickGain = 2.0f;
const float kStickMost = 3.2f;
const double kWalkSpeedX = 0.7;
const double kWalkSpeedY = 0.3;
// The hero keeps this far (times pad) inside the screen's edges.
const float kScreenMargin = 5.0f;
// A grabbed enemy stands this far (times pad) in front of the hero, one point deeper.
const float kHoldDistance = 50.0f;
const float kHoldDepth = 1.0f;
// Punches in a hold before the next press throws.
const int kHoldPunches = 3;
// A finisher's arrow volley (flight actions of the arrow) and the plain attack's one arrow, which
// counts as this many combo hits.
const int kVolleyArrows[] = {0, 1, 2};
const int kPlainArrow = 3;
const int kArrowComboHits = 5;

// The hurt number or miss sign: its scale and how far left of the hero it stands.
const float kSignScale = 1.1f;
const float kSignLeft = 8.0f;

// What a healing item gives back: the hero's hit points divided by this; the other items score.
float healDivisor(int item)
{
    switch (item) {
    case BoxAction::HealSixth: return 6.0f;
    case BoxAction::HealThird: return 3.0f;
    case BoxAction::HealHalf: return 2.0f;
    default: return 0.0f;
    }
}

// The partner's play. Near its target (within its standoff, and kPartnerDepthSquared in depth) it
// rolls one of kPartnerCloseChoices once per kPartnerTurnTicks and attacks between
// kPartnerAttackFrom and kPartnerAttackTo of the turn. On its way there, once per
// kPartnerDashTicks (at kPartnerDashAt) it rolls one of kPartnerDashChoices; otherwise it walks
// with the stick pushed kPartnerStick.
const double kPartnerDepthSquared = 30.0;
const int64_t kPartnerTurnTicks = 100;
const int64_t kPartnerAttackFrom = 20;
const int64_t kPartnerAttackTo = 70;
const int64_t kPartnerDashTicks = 200;
const int64_t kPartnerDashAt = 150;
const float kPartnerStick = 1.6f;

// One move of a partner's roll (0..99): taken when the roll is below `below`.
struct PartnerChoice {
    int below;
    void (*play)(GPlayer& partner);
};
const PartnerChoice kPartnerCloseChoices[] = {
    {40, [](GPlayer& p) { p.useSkill1(); }},
    {70, [](GPlayer& p) { p.useSkill2(); }},
    {100, [](GPlayer& p) { p.useSkill3(); }},
};
const PartnerChoice kPartnerDashChoices[] = {
    {30, [](GPlayer& p) { p.useSkill1(); }},
    {60, [](GPlayer& p) { p.useSkill2(); }},
    {100, [](GPlayer& p) { p.jump(); }},
};

template <int N>
void playRolled(GPlayer& partner, const PartnerChoice (&choices)[N], int roll)
{
    for (const PartnerChoice& choice : choices) {
        if (roll < choice.below) {
            choice.play(partner);
            return;
        }
    }
}

bool isEnemyBoss(const GEnemy* e) { return e->boss; }

} // namespace

GPlayer::~GPlayer()
{
    // The arrows list is the hero's own; the rest belong to the battle. An arrow never handed over
    // goes with the list.
    CC_SAFE_RELEASE(projectiles);
}

GPlayer* GPlayer::create(PPAnimation* anim, int heroType, CCNode* parentNode)
{
    GPlayer* hero = new GPlayer();
    hero->init(anim, heroType, parentNode);
    hero->autorelease();
    return hero;
}

void GPlayer::init(PPAnimation* anim, int heroType, CCNode* parentNode)
{
    initActor(anim, heroType, parentNode);
    comboHits = 0;
    setTicksPerFrame(kAnimTicksPerFrame);
    score = 0;

    shadow = CCSprite::create(resourceName("shadow-hd.png"));
    if (shadow) {
        shadow->setOpacity(kShadowOpacity);
        shadow->setScale(kShadowScale);
        shadow->setPosition(CCPoint(x, y));
        container->addChild(shadow);
    }
    lastShadowScale = kShadowScale;

    CC_SAFE_RELEASE(projectiles);
    projectiles = CCArray::create();
    projectiles->retain();
    hitMeter = 0.0f;

    const double h = static_cast<double>(CombatRules::heroStat(type, &PlayerInfo::getHp));
    maxHp = static_cast<float>(static_cast<double>(static_cast<long long>(h * h)) * kHpPerStatSquared + kBaseHp);
    hp = maxHp;
    shownHp = maxHp;

    tickCount = 0;
    inputLocked = false;
    dead = false;
}

void GPlayer::update(float)
{
    ++tickCount;

    // A partner lying fallen vanishes after a while.
    if (liesFallen()) {
        if (tickCount >= kDeadHideTicks)
            hide();
        return;
    }

    if (hp < 0.0f)
        hp = 0.0f;
    shownHp = CombatRules::stepShownHp(shownHp, hp);

    if (hitMeter > 0.0f)
        hitMeter -= 1.0f;

    if ((hitMeter > kKnockDownMeter || hp <= 0.0f) && action != HeroAction::KnockDown) {
        hitMeter = 0.0f;
        setAction(HeroAction::KnockDown);
        playEffect("down.mp3");
        return;
    }

    if (action == HeroAction::KnockDown && step == kGetUpStep)
        setAction(HeroAction::Stand);

    if (action == HeroAction::GrabHold) {
        --grabTicks;
        if (grabTicks <= 0) {
            setAction(HeroAction::Stand);
            if (grabbed) {
                // One that died in the hold has fallen already; standing it up would restart its fall.
                if (!grabbed->isDying())
                    grabbed->setAction(EnemyAction::Idle);
                return;
            }
        }
        if (action == HeroAction::GrabHold && (!grabbed || grabbed->action != EnemyAction::Held))
            setAction(HeroAction::Stand);
    }
    if (action != HeroAction::GrabHold && action != HeroAction::GrabPunch)
        grabbed = nullptr;

    GEffect::stepAt(effect, x + effectOffsetX, y + effectOffsetY);

    // Skills and the fall carry the hero along for a few steps.
    const float pad = getPadFactor();
    float slide = 0.0f;
    for (int i = 0; i < frameEvents.count; ++i) {
        const FrameEvent& event = frameEvents.rows[i];
        if (!event.holds(type, action, step))
            continue;
        if (event.effect == FrameEffect::Shake && bgLayer)
            bgLayer->shakeScreen(static_cast<int>(event.amount));
        else if (event.effect == FrameEffect::Slide)
            slide += event.amount * pad * (flipX ? 1.0f : -1.0f);
    }
    if (slide != 0.0f) {
        const float d = slide;
        const float cameraBefore = bgLayer ? bgLayer->cameraX : 0.0f;
        float nx = followCamera(x, d);
        if (controlled && bgLayer && !inWalkArea(nx + bgLayer->cameraX, y + bgLayer->cameraY)) {
            nx = x;
            bgLayer->cameraX = cameraBefore;
        }
        scrollOthers((bgLayer ? bgLayer->cameraX : 0.0f) - cameraBefore);
        setPosition(nx, y);
    }

    if (action == HeroAction::Jump || action == HeroAction::JumpKick) {
        if (step >= 0 && step < static_cast<int>(std::size(kJumpShadowScale))) {
            lastShadowScale = kJumpShadowScale[step];
            if (shadow)
                shadow->setScale(lastShadowScale);
        }
    } else {
        if (lastShadowScale == kLandingShadowScale)
            playEffect("jumpdown.mp3");
        lastShadowScale = kShadowScale;
        if (shadow)
            shadow->setScale(kShadowScale);
    }
    if (shadow)
        shadow->setPosition(CCPoint(x, y));

    checkHits();
    checkGrab();

    const float edge = kScreenMargin * pad;
    if (x < edge)
        x = edge;
    if (x > static_cast<float>(getWinWidth()) - edge)
        x = static_cast<float>(getWinWidth()) - edge;
}

float GPlayer::followCamera(float px, float d)
{
    if (!controlled || !bgLayer)
        return px + d;
    const float half = static_cast<float>(getWinWidth() / 2);
    float& camera = bgLayer->cameraX;
    if (d > 0.0f) {
        if (px < half || camera > bgLayer->scrollMaxX)
            return px + d;
        if (camera + d < bgLayer->scrollMaxX) {
            camera += d;
            return px;
        }
        const float nx = px + d + camera - bgLayer->scrollMaxX;
        camera = bgLayer->scrollMaxX;
        return nx;
    }
    if (d < 0.0f) {
        if (px > half || camera < bgLayer->scrollMinX)
            return px + d;
        if (camera + d > bgLayer->scrollMinX) {
            camera += d;
            return px;
        }
        const float nx = px + d + camera - bgLayer->scrollMinX;
        camera = bgLayer->scrollMinX;
        return nx;
    }
    return px;
}

bool GPlayer::inWalkArea(float px, float py) const
{
    // Without a battlefield there is nothing to keep the hero out of.
    return !bgLayer || bgLayer->isInWalkArea(px, py);
}

void GPlayer::move(float sx, float sy)
{
    if (inputLocked || dead)
        return;
    if (action != HeroAction::Stand && action != HeroAction::Walk && action != HeroAction::GrabHold &&
        action != HeroAction::Jump && action != HeroAction::JumpKick)
        return;

    if (sx * sx <= kStickDeadZoneSquared && sy * sy <= kStickDeadZoneSquared) {
        // The gesture survives the dead zone, so down-centre-up still arms skill 1.
        direction = kDirNone;
        if (action == HeroAction::Walk)
            setAction(HeroAction::Stand);
        return;
    }
    if (sy * sy > sx * sx) {
        if (sy < -kStickTurn) {
            direction = kDirDown;
            gesture = kGestureDown;
        } else if (sy > kStickTurn) {
            direction = kDirUp;
            gesture = (gesture == kGestureDown || gesture == kGestureArmed) ? kGestureArmed : kGestureNone;
        }
    } else {
        if (sx > kStickTurn) {
            direction = kDirRight;
            gesture = kGestureNone;
        } else if (sx < -kStickTurn) {
            direction = kDirLeft;
            gesture = kGestureNone;
        }
    }

    sx = std::clamp(kStickGain * sx, -kStickMost, kStickMost);
    sy = std::clamp(kStickGain * sy, -kStickMost, kStickMost);

    // While holding, the stick only aims the throw.
    if (action == HeroAction::GrabHold)
        return;

    const double pad = getPadFactor();
    const float dx = static_cast<float>(sx * kWalkSpeedX * pad);
    const float dy = static_cast<float>(sy * kWalkSpeedY * pad);
    const float cameraBefore = bgLayer ? bgLayer->cameraX : 0.0f;
    const float oldX = x, oldY = y;
    float nx = dx != 0.0f ? followCamera(oldX, dx) : oldX;
    float ny = oldY + dy;

    const float camX = bgLayer ? bgLayer->cameraX : 0.0f;
    const float camY = bgLayer ? bgLayer->cameraY : 0.0f;
    if (inWalkArea(nx + camX, ny + camY)) {
        // both axes free
    } else if (inWalkArea(nx + camX, oldY + camY)) {
        ny = oldY;
    } else {
        if (!inWalkArea(oldX + camX, ny + camY))
            ny = oldY;
        nx = oldX;
        if (controlled && bgLayer)
            bgLayer->cameraX = cameraBefore;
    }
    scrollOthers((bgLayer ? bgLayer->cameraX : 0.0f) - cameraBefore);

    if (action == HeroAction::Jump || action == HeroAction::JumpKick) {
        // In the air the hero drifts sideways only.
        setPosition(nx, oldY);
        return;
    }
    setPosition(nx, ny);
    setAction(HeroAction::Walk);
    if (dy * dy < dx * dx) {
        if (dx > kStickTurn)
            setFlipX(false);
        else if (dx < -kStickTurn)
            setFlipX(true);
    }
}

void GPlayer::jump()
{
    if (inputLocked || dead)
        return;
    if (action == HeroAction::Stand || action == HeroAction::Walk || action == HeroAction::GrabHold) {
        if (direction == kDirDown) {
            setAction(HeroAction::Skill2);
            setReturnAction(HeroAction::Stand);
            playEffect("playerattack.mp3");
        } else {
            setAction(HeroAction::Jump);
            setReturnAction(HeroAction::Stand);
        }
    }
    gesture = kGestureNone;
}

void GPlayer::throwHeld()
{
    setAction(HeroAction::Throw);
    setReturnAction(HeroAction::Stand);
    // One that died in the hold (struck by another hero) is falling already and is not thrown.
    if (grabbed && !grabbed->isDying()) {
        grabbed->setAction(EnemyAction::Thrown);
        grabbed->setReturnAction(EnemyAction::Idle);
        grabbed->hurt(CombatRules::heroThrowDamage(type), false);
    }
    playEffect("down.mp3");
    CombatRules::award(score, CombatRules::ScoreAward::kThrow, bgLayer ? bgLayer->level : 0);
}

void GPlayer::attack()
{
    if (inputLocked || dead)
        return;

    if (action == HeroAction::GrabHold) {
        if (gesture == kGestureArmed) {
            gesture = kGestureNone;
            setAction(HeroAction::Skill1);
            setReturnAction(HeroAction::Stand);
            playEffect("playerattack.mp3");
            return;
        }
        ++grabPresses;
        // A throw in a direction carries the held enemy to the hero's x, facing against the hero.
        auto placeHeld = [this]() {
            if (grabbed) {
                grabbed->setPosition(x, grabbed->y);
                grabbed->setFlipX(!flipX);
            }
        };
        switch (direction) {
        case kDirLeft:
            setFlipX(true);
            placeHeld();
            throwHeld();
            break;
        case kDirRight:
            setFlipX(false);
            placeHeld();
            throwHeld();
            break;
        case kDirDown:
            placeHeld();
            throwHeld();
            break;
        case kDirUp:
            setFlipX(!flipX);
            placeHeld();
            throwHeld();
            break;
        default:
            if (grabPresses > kHoldPunches) {
                throwHeld();
            } else {
                grabTicks = kGrabHoldTicks;
                setAction(HeroAction::GrabPunch);
                setReturnAction(HeroAction::GrabHold);
                playEffect(type == Actor::Zhaoyun || type == Actor::Huangzhong ? "cut.mp3" : "attack.mp3");
            }
            break;
        }
        return;
    }

    if (action != HeroAction::Stand && action != HeroAction::Walk && action != HeroAction::Jump)
        return;
    if (tryPickUp())
        return;

    if (action == HeroAction::Jump) {
        // The kick takes over the jump at the same step, so the arc goes on.
        const int jumpStep = step;
        setAction(HeroAction::JumpKick);
        step = jumpStep;
        frame = animation ? animation->getFrame(action, step) : -1;
        loadFrameBoxes(frame);
        setReturnAction(HeroAction::Stand);
        playEffect("playerkick.mp3");
    } else if (gesture == kGestureArmed) {
        setAction(HeroAction::Skill1);
        setReturnAction(HeroAction::Stand);
        playEffect("playerattack.mp3");
    } else if (comboHits >= kComboFinisherHits) {
        setAction(HeroAction::Combo);
        comboHits = 0;
        if (type == Actor::Huangzhong) {
            playEffect("jian3.mp3");
            for (int arrowAction : kVolleyArrows)
                shootArrow(arrowAction);
        } else {
            playEffect(type == Actor::Guanyu || type == Actor::Zhangfei ? "longattack.mp3" : "cut.mp3");
        }
        setReturnAction(HeroAction::Stand);
    } else {
        setAction(HeroAction::Attack);
        if (type == Actor::Huangzhong) {
            playEffect("jian.mp3");
            shootArrow(kPlainArrow);
            comboHits += kArrowComboHits;
        } else {
            playEffect("attack.mp3");
        }
        setReturnAction(HeroAction::Stand);
    }
    gesture = kGestureNone;
}

void GPlayer::shootArrow(int arrowAction)
{
    GWeapon::launch(*this, kActorArrow, arrowAction, GWeapon::kHitsEnemies, this, enemies, projectiles);
}

bool GPlayer::startSkill(int skillAction, const char* sound)
{
    if (inputLocked || dead)
        return false;
    if (action != HeroAction::Stand && action != HeroAction::Walk && action != HeroAction::GrabHold)
        return false;
    setAction(skillAction);
    setReturnAction(HeroAction::Stand);
    playEffect(sound);
    return true;
}

bool GPlayer::useSkill1() { return startSkill(HeroAction::Skill1, "playerattack.mp3"); }
bool GPlayer::useSkill2() { return startSkill(HeroAction::Skill2, "playerattack.mp3"); }
bool GPlayer::useSkill3() { return startSkill(HeroAction::Skill3, "playerblood.mp3"); }

void GPlayer::scrollOthers(float dx)
{
    if (!controlled || dx == 0.0f)
        return;
    if (players) {
        for (unsigned i = 1; i < players->count(); ++i) {
            PPActor* other = static_cast<PPActor*>(players->objectAtIndex(i));
            other->setPosition(other->x - dx, other->y);
        }
    }
    if (enemies) {
        for (unsigned i = 0; i < enemies->count(); ++i) {
            GEnemy* e = static_cast<GEnemy*>(enemies->objectAtIndex(i));
            e->setPosition(e->x - dx, e->y);
        }
    }
    if (weapons) {
        for (unsigned i = 0; i < weapons->count(); ++i) {
            PPActor* w = static_cast<PPActor*>(weapons->objectAtIndex(i));
            w->PPActor::setPosition(w->x - dx, w->y);
        }
    }
    if (bgLayer && bgLayer->boxes) {
        for (unsigned i = 0; i < bgLayer->boxes->count(); ++i) {
            PPActor* box = static_cast<PPActor*>(bgLayer->boxes->objectAtIndex(i));
            box->setPosition(box->x - dx, box->y);
        }
    }
}

void GPlayer::showEffect(int kind, bool mirrored)
{
    GEffect::attachAbove(effect, effectOffsetX, effectOffsetY, kEffectHeight, container, kind, x, y, mirrored);
}

bool GPlayer::sameLane(const PPActor* other) const
{
    return BattleLane::sameLane(y, other->y, BattleLane::handReachSquared());
}

bool GPlayer::overlapsBody(CCArray* ownBoxes, const PPActor* other) const
{
    return hitBoxesOverlap(ownBoxes, flipX, other->bodyBoxes, other->flipX, x, y, scale, other->x, other->y,
                           other->scale);
}

void GPlayer::checkHits()
{
    if (attackBoxCount <= 0)
        return;
    int pause = 0;
    bool struck = false;
    const int level = bgLayer ? bgLayer->level : 0;

    if (enemies) {
        for (unsigned i = 0; i < enemies->count(); ++i) {
            GEnemy* e = static_cast<GEnemy*>(enemies->objectAtIndex(i));
            // A dying enemy is not struck again: a blow would restart its fall and keep it on the
            // field for as long as a hero kept swinging.
            if (e->isDying() || !sameLane(e) || !overlapsBody(attackBoxes, e))
                continue;

            // Punching the held enemy must not knock it out of the hold; it only turns to the hero.
            if (e->action == EnemyAction::Held && action == HeroAction::GrabPunch)
                e->setFlipX(!flipX);
            else
                e->reactToBlow(!flipX);

            const bool enemyRight = e->x > x;
            if (type == Actor::Zhangfei && action == HeroAction::GrabPunch)
                e->attachEffect(GEffect::kBlood, enemyRight);
            else if (type == Actor::Guanyu || type == Actor::Zhangfei)
                e->attachEffect(GEffect::kSpark, !enemyRight);
            else
                e->attachEffect(GEffect::kBlood, !enemyRight);

            if (tick == 0) {
                const CombatRules::Blow blow = CombatRules::heroActionBlow(type, action);
                e->hurt(blow.damage, blow.critical);
                CombatRules::award(score, CombatRules::ScoreAward::kBlow, level);
            }

            if (controlled &&
                (action == HeroAction::Skill1 || action == HeroAction::Skill2 || action == HeroAction::Skill3))
                pause += isEnemyBoss(e) ? kHitStopBossMicros : kHitStopEnemyMicros;

            e->stagger += CombatRules::kBlowStagger;
            struck = true;
        }
    }

    if (bgLayer && bgLayer->boxes) {
        for (unsigned i = 0; i < bgLayer->boxes->count(); ++i) {
            GBox1* box = static_cast<GBox1*>(bgLayer->boxes->objectAtIndex(i));
            if (box->action != GBox1::kActionIntact || !sameLane(box) || !overlapsBody(attackBoxes, box))
                continue;
            box->hit();
            playEffect("break.mp3");
        }
    }

    comboHits = struck ? comboHits + 1 : 0;

    // The hit-stop freezes the whole game for a moment; through the engine's clock, so a headless
    // battle only counts the time.
    if (pause > 0)
        CCTime::sleepMicros(std::min(pause, kHitStopCapMicros));
}

void GPlayer::checkGrab()
{
    if (action != HeroAction::Stand && action != HeroAction::Walk)
        return;
    if (!enemies)
        return;
    const float pad = getPadFactor();
    for (unsigned i = 0; i < enemies->count(); ++i) {
        GEnemy* e = static_cast<GEnemy*>(enemies->objectAtIndex(i));
        if ((e->action != EnemyAction::Idle && e->action != EnemyAction::Walk) || e->isDying())
            continue;
        if (!sameLane(e) || !overlapsBody(bodyBoxes, e))
            continue;
        e->setAction(EnemyAction::Held);
        grabbed = e;
        grabPresses = 0;
        // One point deeper draws the held enemy just behind the hero.
        if (flipX) {
            e->setFlipX(false);
            e->setPosition(x - kHoldDistance * pad, y + kHoldDepth);
        } else {
            e->setFlipX(true);
            e->setPosition(x + kHoldDistance * pad, y + kHoldDepth);
        }
        setAction(HeroAction::GrabHold);
        grabTicks = kGrabHoldTicks;
        return;
    }
}

void GPlayer::hurt(int damage, bool dodged)
{
    hp -= static_cast<float>(damage);

    CCNode* sign = nullptr;
    if (dodged)
        sign = CCSprite::create(resourceName("miss.png"));
    else if (damage > 0)
        sign = GEffect::damageNumber(damage, "number1-hd.png");
    GEffect::floatSign(parent, sign, kSignScale, x, y, kSignLeft);
}

void GPlayer::reactToBlow(bool faceLeft)
{
    if (action != HeroAction::Hurt)
        playEffect(kHurtSound);
    setAction(HeroAction::Hurt);
    setReturnAction(HeroAction::Stand);
    setFlipX(faceLeft);
}

bool GPlayer::tryPickUp()
{
    if (!bgLayer || !bgLayer->boxes)
        return false;
    for (unsigned i = 0; i < bgLayer->boxes->count(); ++i) {
        GBox1* box = static_cast<GBox1*>(bgLayer->boxes->objectAtIndex(i));
        if (box->action < BoxAction::FirstItem || !sameLane(box) || !overlapsBody(bodyBoxes, box))
            continue;
        const int item = box->action;
        if (healDivisor(item) > 0.0f) {
            hp = std::min(hp + maxHp / healDivisor(item), maxHp);
            shownHp = hp;
        } else if (item >= BoxAction::FirstTreasure && item <= BoxAction::LastItem) {
            CombatRules::award(score, CombatRules::ScoreAward::kPickUp, bgLayer->level);
        }
        setAction(HeroAction::PickUp);
        setReturnAction(HeroAction::Stand);
        playEffect("get.mp3");
        box->setDropItem(GBox1::kGone);
        return true;
    }
    return false;
}

void GPlayer::autoPlay()
{
    if (dead || !enemies || enemies->count() == 0)
        return;

    // Only enemies that still stand count: a dying one is left to finish its fall and death.
    // Beyond its sight it makes for the first that stands.
    const auto dying = [](const GEnemy* e) { return e->isDying(); };
    GEnemy* target = nearestActor<GEnemy>(enemies, x, y, kSightRange, dying);
    for (unsigned i = 0; !target && i < enemies->count(); ++i) {
        GEnemy* e = static_cast<GEnemy*>(enemies->objectAtIndex(i));
        if (!dying(e))
            target = e;
    }
    if (!target)
        return;

    const double pad = getPadFactor();
    const double c = kStandoff[isHeroType(type) ? type : Actor::Guanyu];
    double goalX;
    if (x > target->x) {
        goalX = target->x + c * pad;
        setFlipX(true);
    } else {
        goalX = target->x - c * pad;
        setFlipX(false);
    }
    double dx = goalX - x;
    double dy = static_cast<double>(target->y) - y;
    if (dx * dx < c * c * pad * pad)
        dx = 0.0;
    if (dy * dy < kPartnerDepthSquared * pad * pad)
        dy = 0.0;

    const int roll = randomInt(0, 99);
    if (dx == 0.0 && dy == 0.0) {
        const int64_t t = tickCount % kPartnerTurnTicks;
        if (t == 0) {
            playRolled(*this, kPartnerCloseChoices, roll);
        } else if (t > kPartnerAttackFrom && t < kPartnerAttackTo) {
            attack();
        }
    } else if (action == HeroAction::GrabHold) {
        direction = kDirUp;
        attack();
    } else if (tickCount % kPartnerDashTicks == kPartnerDashAt) {
        playRolled(*this, kPartnerDashChoices, roll);
    } else {
        const float sx = dx > 0.0 ? kPartnerStick : dx < 0.0 ? -kPartnerStick : 0.0f;
        const float sy = dy > 0.0 ? kPartnerStick : dy < 0.0 ? -kPartnerStick : 0.0f;
        move(sx, sy);
    }
}
