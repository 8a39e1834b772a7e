#pragma once
#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
}

// The images a battle may show after its set-up besides its band, so that the set-up can decode
// and upload them before the first frame: the atlases of the actors its waves bring, the
// projectiles and the box, and what any battle may show (hit effects, damage digits, the result
// and game-over panels).
class BattleArt final {
public:
    // For a sub-level whose enemy queue is enemySpawns ([type, x, y, boss level] entries).
    static std::vector<std::string> imagesAfterSetUp(cocos2d::CCArray* enemySpawns);
    // Has the text of the battle's floating messages (the reward summary) opened its font, which
    // the first message of a run would otherwise do in the frame that shows it.
    static void prepareFloatingText();
};
