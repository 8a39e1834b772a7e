#pragma once
// The self-playing main hero the battle driver, its tests and the battle benchmark share.
#include "cocos2d.h"

class GameLayer;
class GPlayer;

// Lets the main hero fight by itself, pressing what the controls would press: it walks to the
// nearest enemy still standing, attacks it and uses each skill when its cool-down allows. Enemies
// already fallen are left alone: blows pass a dying enemy by. Scheduled after the controls' poll,
// whose centred stick would otherwise stop each step it takes, and before the battle's tick.
// Each battle starts it afresh (fly), so a battle played again plays the same.
class AutoPilot final : public cocos2d::CCObject {
public:
    // Takes over the main hero of this battle (none: idle), from a fresh start.
    void fly(GameLayer* battle)
    {
        game = battle;
        memory = Memory{};
    }
    // One frame's presses.
    void update(float) override;

    // The pilot as its callers use it: flying the given battle, scheduled after the controls' poll
    // (which runs at priority 0) and before the battle's tick, a selector run after the updates.
    static AutoPilot* start(GameLayer* battle);
    // Unschedules and releases a pilot from start.
    static void stop(AutoPilot* pilot);

private:
    bool useSkill(GPlayer* hero);

    static constexpr float kReach = 50.0f;
    static constexpr long kSkillEveryTicks = 100;
    static constexpr int kBlockedTicks = 20;
    // How far ahead an edge of the walkable area is looked for, and how far across for a way round.
    static constexpr float kProbe = 4.0f;
    static constexpr float kProbeRows = 40.0f;
    // The hero's step per frame while the pilot walks it, and the vertical distance it lets pass as
    // the target's row (squared, in pad-scaled points).
    static constexpr float kWalkStep = 1.6f;
    static constexpr float kSameRow = 30.0f;
    // What the pilot remembers from tick to tick within one battle.
    struct Memory {
        int blockedTicks = 0;
        long ticks = 0;
        long skillReady = 0;
        int nextSkill = 0;
    };
    GameLayer* game = nullptr;
    Memory memory;
};

// The same for a caller that holds the pilot as an engine object.
cocos2d::CCObject* startAutoPilot(GameLayer* game);
void stopAutoPilot(cocos2d::CCObject* pilot);
