#pragma once
#include <string>
#include <vector>
#include "cocos2d.h"

class GameBgLayer;

// The images a battle may show after its set-up besides its band, so that the set-up can decode
// and upload them before the first frame: the atlases of the actors its waves bring, the
// projectiles and the box, and what any battle may show (hit effects, damage digits, the result
// and game-over panels). One per battle also keeps that art ready for the render scale, which a
// window changing size (F11, Alt+Enter, a drag) changes in mid-battle.
class BattleArt final {
public:
    // For a sub-level whose enemy queue is enemySpawns ([type, x, y, boss level] entries).
    static std::vector<std::string> imagesAfterSetUp(cocos2d::CCArray* enemySpawns);
    // Has the text of the battle's floating messages (the reward summary) opened its font, which
    // the first message of a run would otherwise do in the frame that shows it.
    static void prepareFloatingText();

    // The set-up has just made the battle's art ready for the render scale of now.
    void setUp();
    // Once a tick. When the render scale is not the one the art is ready for (the window changed
    // size), makes ready for the new one, over the next frames, what the set-up made ready for the
    // old: what the battle scene shows and hides, the band images the camera can reach (those
    // nearest the band's first) and the images above (drawn unscaled, as actors are; a boss's
    // larger scale is resampled when it first shows, as after the set-up). A scale that follows
    // another within a quarter of a second (a window being dragged) waits until it has held that
    // long. layer is the one the actors are drawn on; bg may be null.
    void followRenderScale(cocos2d::CCNode* layer, GameBgLayer* bg);

private:
    void prepareForScale(cocos2d::CCNode* layer, GameBgLayer* bg);

    cocos2d::CCSize m_scale;
    int m_ticksSinceChange = 0;
    bool m_waiting = false; // a scale that came soon after another, not prepared for yet
};
