#pragma once
// Helpers shared by the enemy and projectile tests: heroes and enemies set up on a loaded
// Battlefield as the battle sets them up, frames shown by hand, and seeds that make the next
// rolls of randomInt come out as a test needs them.
#include <functional>

#include "ActorCatalog.h"
#include "Battlefield.h"
#include "CombatRules.h"
#include "GEnemy.h"
#include "GPlayer.h"
#include "GWeapon.h"
#include "GameHelpers.h"
#include "GameLayer.h"
#include "PPAnimation.h"
#include "PlayerInfo.h"
#include "RecordingAudio.h"

// A depth inside the first walk area of level 1 on the phone layout (screen y 10 to 160).
inline constexpr float kLaneY = 80.0f;

// Shows the actor's action at that step, on the step's first tick, with its boxes loaded.
inline void showStep(PPActor* actor, int action, int step)
{
    actor->setAction(action);
    actor->step = step;
    actor->tick = 0;
    actor->frame = actor->animation->getFrame(action, step);
    actor->loadFrameBoxes(actor->frame);
}

// The first step of the action whose frame has attack boxes (left shown), or -1.
inline int showFirstAttackStep(PPActor* actor, int action)
{
    for (int s = 0; !actor->animation->isActionEnd(s, action); ++s) {
        showStep(actor, action, s);
        if (actor->attackBoxCount > 0)
            return s;
    }
    return -1;
}

// Moves `mover` sideways from `fixed` until its attack boxes reach `fixed`'s body; false if never.
inline bool placeInReach(PPActor* mover, const PPActor* fixed)
{
    for (float off = 0.0f; off < 300.0f; off += 1.0f) {
        for (float sign : {-1.0f, 1.0f}) {
            const float mx = fixed->x + sign * off;
            if (hitBoxesOverlap(mover->attackBoxes, mover->flipX, fixed->bodyBoxes, fixed->flipX, mx, mover->y,
                                mover->scale, fixed->x, fixed->y, fixed->scale)) {
                mover->PPActor::setPosition(mx, mover->y);
                return true;
            }
        }
    }
    return false;
}

// Moves `target` sideways until `attacker`'s attack boxes reach its body; false if never.
inline bool bringIntoReach(const PPActor* attacker, PPActor* target)
{
    for (float off = 0.0f; off < 300.0f; off += 1.0f) {
        for (float sign : {-1.0f, 1.0f}) {
            const float tx = attacker->x + sign * off;
            if (hitBoxesOverlap(attacker->attackBoxes, attacker->flipX, target->bodyBoxes, target->flipX, attacker->x,
                                attacker->y, attacker->scale, tx, target->y, target->scale)) {
                target->PPActor::setPosition(tx, target->y);
                return true;
            }
        }
    }
    return false;
}

// A seed after which the next n rolls of randomInt(0, 99) satisfy the predicate (roll index, roll).
inline unsigned seedFor(int n, const std::function<bool(int, int)>& wanted)
{
    for (unsigned seed = 1; seed < 2000000u; ++seed) {
        seedRandom(seed);
        bool ok = true;
        for (int i = 0; i < n && ok; ++i)
            ok = wanted(i, randomInt(0, 99));
        if (ok) {
            seedRandom(seed);
            return seed;
        }
    }
    ADD_FAILURE() << "no seed gives the wanted rolls";
    return 0;
}

// Seeds the generator so that the next roll of randomInt(0, 99) is r.
inline void nextRollIs(int r)
{
    seedFor(1, [r](int, int roll) { return roll == r; });
}

// Sets a hero's effective stat to v (with hero level 0 the stat level s gives 2s / 3).
inline void setHeroStat(int32_t* stats, int heroType, int v)
{
    PlayerInfo::getInstance()->playerLevel[heroType - 1] = 0;
    stats[heroType - 1] = (3 * v + 1) / 2;
}

inline int countEffect(const char* file)
{
    int n = 0;
    for (const auto& call : recordedAudio().calls())
        n += call.op == "playEffect" && call.file == file;
    return n;
}

// A Battlefield with helpers that put heroes and enemies on it the way the battle does.
class ActorField : public Battlefield {
protected:
    void TearDown() override
    {
        PlayerInfo::resetForTests();
        Battlefield::TearDown();
    }

    void load(int level, int subLevel)
    {
        PlayerInfo::resetForTests();
        loadSubLevel(level, subLevel);
    }

    GPlayer* makeHero(int heroType, float px, float py, bool controlled = true)
    {
        GPlayer* h = addHero(heroType, px, py, controlled);
        showStep(h, HeroAction::Stand, 0);
        return h;
    }

    // Set up as the battle sets enemies up, with hp value 100 (3000 hit points) and attack 10.
    GEnemy* makeEnemy(int type, float px, float py, bool boss = false)
    {
        return game->world.addEnemy(type, px, py, boss ? 1 : 0, {100, 10});
    }

    // One battle tick for the enemy alone, its part of the battle's step; false once it has left
    // the field. The projectiles it launched join the battle's list.
    bool tickEnemy(GEnemy* e) { return game->world.stepEnemy(e, 1.0f / 60.0f); }
};
