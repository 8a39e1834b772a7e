#pragma once
#include <cstdint>
#include "EnemyFrameEvents.h"
#include "PPActor.h"

struct EnemyBehaviour;
class GameBgLayer;
class GEffect;
class GPlayer;
class GWeapon;

// An enemy on the battlefield (actor types 6..21): decides by its type's table of distances and
// chances, steps its slides, knock-downs, getting up and death, lands its attacks on the heroes
// through its frames' attack boxes and takes the heroes' and projectiles' hits.
class GEnemy final : public PPActor {
public:
    GEnemy() = default;
    ~GEnemy() override;
    // Autoreleased enemy bound to its animation; null on failure.
    static GEnemy* create(PPAnimation* animation, int type, cocos2d::CCNode* parent);
    virtual bool init(PPAnimation* animation, int type, cocos2d::CCNode* parent);

    // Set-up by the spawner.
    void setBgLayer(GameBgLayer* bg) { bgLayer = bg; }
    // Hit points are the spawn value times 30.
    void setHp(float v);
    void setAttack(int32_t a) { attack = a; }
    void setBoss(bool b);
    // Bosses of boss level 2 or more are drawn larger.
    void setStrength(int32_t n);
    // The heroes, main hero first; the main hero is the target of the held/knock-down checks.
    void setPlayers(cocos2d::CCArray* list);
    void setEnemyList(cocos2d::CCArray* list) { enemies = list; }

    // Per tick, in this order: think, updateState, then PPActor::update.
    void think();
    // False once the death animation has played; the battle then removes the enemy.
    bool updateState(float dt);
    // Lands the current frame's attack boxes on the heroes in the lane.
    void checkAttackHits();

    // Takes hit points and shows the floating damage number.
    void hurt(int32_t damage, bool critical);
    // An enemy whose hit points are gone is dying: it falls and plays its death to the end, and
    // blows, projectiles and thrown bodies pass it by (neither restarting the fall nor scoring),
    // so nothing can keep it on the field.
    bool isDying() const { return hp <= 0.0f; }
    // The sound of this enemy taking a blow, whoever strikes it: the women's cry, a boss's heavier
    // one, or the common one.
    const char* hurtSound() const;
    // Taking a hero's blow, a projectile or a thrown body: the cry, the hurt action back to idle,
    // and the facing given (towards the striker, or the way a thrown body flies).
    void reactToBlow(bool faceLeft);
    // Shows a hit effect (GEffect kind) above the enemy unless one is showing.
    void attachEffect(int32_t kind, bool mirrored);
    // Once on screen the enemy stays within 30 x pad of either edge.
    void setPosition(float nx, float ny);
    void moveBy(float dx, float dy);

    cocos2d::CCSprite* shadow = nullptr;
    GameBgLayer* bgLayer = nullptr;
    cocos2d::CCArray* players = nullptr;
    GPlayer* target = nullptr;
    int32_t attack = 0;
    float shownHp = 0.0f;
    float hp = 0.0f;
    float maxHp = 0.0f;
    float stagger = 0.0f;
    GEffect* effect = nullptr;
    float effectOffsetX = 0.0f;
    float effectOffsetY = 0.0f;
    int64_t thinkTicks = 0;
    bool boss = false;
    bool deathCounted = false;
    cocos2d::CCArray* enemies = nullptr;
    // Projectiles launched this tick (owned: the list holds each one's reference), until the
    // battle takes them over into its own list.
    cocos2d::CCArray* projectiles = nullptr;
    // How it decides: its type's row of the game's behaviour table (null for a type that is no
    // enemy, which then never decides). Tests may point it at a row of their own.
    const EnemyBehaviour* behaviour = nullptr;
    // The slides, stops and shakes its frames cause; every enemy walks the game's one table.
    FrameEventTable frameEvents = kEnemyFrameEventTable;

    // Hit points per unit of the spawn value.
    static constexpr float kHpPerValue = 30.0f;
    // The shadow's scale for the types without a large one.
    static constexpr double kSmallShadowScale = 0.65;
    // Once on screen it keeps within this (times pad) of either edge.
    static constexpr float kScreenMargin = 30.0f;
    // Depth gaps (squared, times pad squared): within the first it stands level with its hero;
    // within the second it may take a close attack, past it it walks.
    static constexpr float kStandOffDepthSquared = 30.0f;
    static constexpr float kCloseDepthSquared = 100.0f;
    // The damage number over it: its scale and how far left of the enemy it stands, plain and critical.
    static constexpr float kNumberScale = 1.1f;
    static constexpr float kNumberLeft = 9.0f;
    static constexpr float kCriticalNumberScale = 1.5f;
    static constexpr float kCriticalNumberLeft = 12.0f;
    // A stagger meter above this knocks the enemy down.
    static constexpr float kStaggerKnockDown = 40.0f;
    // Steps at which a fallen enemy gets up (or dies): the common fall, the long fall of type 9, a
    // boss's (not the women's), and a thrown body's landing.
    static constexpr int kGetUpStep = 11;
    static constexpr int kRenzhebinGetUpStep = 24;
    static constexpr int kBossGetUpStep = 16;
    static constexpr int kThrownGetUpStep = 15;
    // Getting up takes more than a sliver of hit points: at or below this the enemy dies instead.
    // Only the get-up asks this; the fall itself, and what passes a dying enemy by, go by isDying.
    static constexpr float kGetUpHpFloor = 0.0001f;
    // Step of the death action at which the enemy is gone.
    static constexpr int kDeathEndStep = 11;
    // How far an enemy looks for the nearest hero still standing.
    static constexpr float kSightRange = 1000.0f;
    // Height of a hit effect above the feet, before the pad factor.
    static constexpr float kEffectHeight = 60.0f;

private:
    void launchArrow(GPlayer* aim);
    void launchBomb(GPlayer* aim);
    void launchHammers(GPlayer* aim);
    void startOwnAction(int a);
    // Whether any hero holds this enemy.
    bool isHeldByAnyHero() const;
    void knockOthersDown();
    // Runs the events of the current step of one kind from frameEvents.
    void runFrameEvents(FrameEffect kind);
};
