#pragma once

class GameBgLayer;
class PPActor;

// Looks at the battle's per-tick step from between its stages: the HUD follows the field through
// it, and tests watch the actors without replaying the step. Every hook does nothing unless
// overridden; a battle with no observer pays nothing for them.
class BattleObserver {
public:
    virtual ~BattleObserver() = default;
    // Before anything on the field moves.
    virtual void tickStarted() {}
    // The scenery has stepped; the camera is still where this tick's actors start from.
    virtual void sceneryStepped(GameBgLayer* bg) { (void)bg; }
    // Just before (after = false) and just after (after = true) an actor's own step: a hero's
    // update (with a partner's decision), an enemy's think and state step, a projectile's
    // advance. Both come before its frame step, so the boxes seen are the ones it tested hits with.
    virtual void aroundStep(PPActor* actor, bool after)
    {
        (void)actor;
        (void)after;
    }
    // Every actor has stepped and the spent ones have left; no new wave yet.
    virtual void actorsStepped() {}
    // The tick's end; clearedForWave: the field was empty and the next wave came onto it.
    virtual void tickEnded(bool clearedForWave) { (void)clearedForWave; }
};
