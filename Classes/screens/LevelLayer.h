#pragma once
#include "cocos2d.h"

// The level (chapter) selection: seven level buttons, locked by saved progress and team level,
// each leading to its sub-level selection.
class LevelLayer : public cocos2d::CCLayer {
public:
    CREATE_FUNC(LevelLayer);
    bool init() override;
    virtual void refresh();

    void menuLevelCallback(cocos2d::CCObject* sender);
    void menuBackCallback(cocos2d::CCObject* sender);

    // Team level that opens a level's button, on top of the saved progress.
    static int requiredTeamLevel(int level) { return 5 * (level - 1); }

    bool isBusy() const { return busy; }

private:
    // Set by a handler that begins to leave; the screen then takes no further tap until rebuilt.
    bool busy = false;
};
