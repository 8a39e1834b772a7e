#pragma once
#include <cstdint>
#include "HeroFrameEvents.h"
#include "PPActor.h"

class GameBgLayer;
class GEffect;
class GEnemy;
class PPAnimation;

// A hero on the battlefield: the main hero the player steers through the controls, or a partner the
// game steers through autoPlay(); walks, scrolls the camera, jumps, grabs, attacks, uses its skills,
// deals and takes damage and picks up what broken boxes leave.
class GPlayer final : public PPActor {
public:
    GPlayer() = default;
    ~GPlayer() override;
    // Autoreleased hero bound to its animation (init below).
    static GPlayer* create(PPAnimation* animation, int type, cocos2d::CCNode* parent);

    // Binds the hero of the type (1..5) to its animation under the parent; hit points from the
    // player data.
    virtual void init(PPAnimation* animation, int type, cocos2d::CCNode* parent);

    // Wiring by the battle scene before the first tick; none of these is retained.
    void setControlled(bool value) { controlled = value; }
    void setBgLayer(GameBgLayer* layer) { bgLayer = layer; }
    void setPlayers(cocos2d::CCArray* list) { players = list; }
    void setEnemies(cocos2d::CCArray* list) { enemies = list; }
    void setWeapons(cocos2d::CCArray* list) { weapons = list; }

    // The hero's own step of one tick; the frame step is PPActor::update(), run after it.
    using PPActor::update;
    void update(float dt) override;
    // Joystick input of this tick (stick velocity scaled to points per tick).
    void move(float x, float y);
    // Buttons, polled every tick while held.
    void jump();
    void attack();
    // True when the skill started (the controls then start the button's cool-down).
    bool useSkill1();
    bool useSkill2();
    bool useSkill3();
    // Moves every other actor and box by -dx after the camera moved by dx.
    void scrollOthers(float dx);
    // Attaches a hit effect (GEffect::Kind) above the hero unless one is showing.
    void showEffect(int kind, bool mirrored);
    // The attack frame's test against enemies and boxes: damage, hit-stop, combo counter.
    void checkHits();
    // Grabs the first idle or walking enemy the standing or walking hero runs into.
    void checkGrab();
    // Takes damage from an enemy or a projectile and shows the number (or the miss sign).
    void hurt(int damage, bool dodged);
    // Struck by an enemy's blow or projectile: the cry, the hurt action back to standing, and the
    // facing given (towards the striker).
    void reactToBlow(bool faceLeft);
    // Forgets the enemy if it is the one held: the battle calls it as the enemy leaves the field.
    void letGoOf(const GEnemy* enemy)
    {
        if (grabbed == enemy)
            grabbed = nullptr;
    }
    // One tick of a partner's behaviour, before its update().
    void autoPlay();
    // A fallen hero lies on the last frame of its fall: its own step and the battle's frame step
    // both leave it there.
    bool liesFallen() const { return dead && action == HeroAction::KnockDown && step == kGetUpStep; }

    // Joystick directions.
    enum Direction { kDirNone = 0, kDirUp = 1, kDirDown = 2, kDirLeft = 3, kDirRight = 4 };

    int32_t direction = 0;
    // Skill-1 gesture: none, stick down seen, down then up seen (armed).
    enum Gesture { kGestureNone = 0, kGestureDown = 1, kGestureArmed = 2 };
    int32_t gesture = kGestureNone;
    cocos2d::CCSprite* shadow = nullptr;
    GameBgLayer* bgLayer = nullptr;
    // All heroes of the battle, main hero first; every hero has it.
    cocos2d::CCArray* players = nullptr;
    cocos2d::CCArray* enemies = nullptr;
    cocos2d::CCArray* weapons = nullptr;
    // Hit points shown by the HUD bar; follows hp downward in steps.
    float shownHp = 0.0f;
    float hp = 0.0f;
    float maxHp = 0.0f;
    // Knock-down meter: hits raise it, it drains by 1 per tick, above kKnockDownMeter the hero falls.
    float hitMeter = 0.0f;
    bool controlled = false;
    GEffect* effect = nullptr;
    float effectOffsetX = 0.0f;
    float effectOffsetY = 0.0f;
    int32_t grabTicks = 0;
    int32_t grabPresses = 0;
    GEnemy* grabbed = nullptr;
    // Consecutive ticks on which the attack frame struck an enemy; kComboFinisherHits arms the finisher.
    int32_t comboHits = 0;
    // Arrows just shot (retained list, holding each arrow's one reference), until the battle
    // takes them over into its projectile list.
    cocos2d::CCArray* projectiles = nullptr;
    bool inputLocked = false;
    bool dead = false;
    int32_t score = 0;
    int64_t tickCount = 0;
    // The slides and shakes its frames cause; every hero walks the game's one table.
    FrameEventTable frameEvents = kHeroFrameEventTable;

    static constexpr int kAnimTicksPerFrame = PPActor::kTicksPerFrame;
    // Step of the fall at which the hero gets up (or, dead, lies).
    static constexpr int kGetUpStep = 10;
    // The hero's cry when struck.
    static constexpr const char* kHurtSound = "hurt2.mp3";
    static constexpr int kGrabHoldTicks = 150;
    // How far a partner looks for the nearest enemy.
    static constexpr float kSightRange = 1000.0f;
    // Height of a hit effect above the feet, before the pad factor.
    static constexpr float kEffectHeight = 65.0f;
    static constexpr float kKnockDownMeter = 20.0f;
    static constexpr int kComboFinisherHits = 10;
    // Ticks a dead partner lies before its node is hidden.
    static constexpr int kDeadHideTicks = 200;
    // Hit-stop per tick: per ordinary enemy, per boss, and its cap (microseconds).
    static constexpr int kHitStopEnemyMicros = 10000;
    static constexpr int kHitStopBossMicros = 20000;
    static constexpr int kHitStopCapMicros = 50000;

private:
    // Moves screen x by d, scrolling the camera instead when this is the main hero at the middle
    // and the wave's range has room; returns the new x.
    float followCamera(float px, float d);
    bool inWalkArea(float px, float py) const;
    bool tryPickUp();
    void throwHeld();
    void shootArrow(int arrowAction);
    bool startSkill(int action, const char* sound);
    bool sameLane(const PPActor* other) const;
    // Whether this hero's box list (attack or body) overlaps the other's body boxes.
    bool overlapsBody(cocos2d::CCArray* ownBoxes, const PPActor* other) const;

    // The node scale reads back halved on phones, so the last value given is kept here.
    float lastShadowScale = 0.0f;
};
