#pragma once
#include "cocos2d.h"

// The battle scene's layer: prepared by initWithLevel for each battle.
class GameLayer : public cocos2d::CCLayer {
public:
    CREATE_FUNC(GameLayer);
    bool init() override;
    // The battle is prepared by initWithLevel instead.
    virtual void refresh() {}
    virtual void initWithLevel(int level, int subLevel, int heroId, int partnerId);
    // Loads every actor type's animation once per process.
    void preloadAnimations();
};
