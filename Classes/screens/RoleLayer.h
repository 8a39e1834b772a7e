#pragma once
#include "cocos2d.h"

// Screen layer of the hero choice before a battle; rebuilt by refresh each time it is shown.
class RoleLayer : public cocos2d::CCLayer {
public:
    CREATE_FUNC(RoleLayer);
    bool init() override;
    virtual void refresh(int level, int subLevel, bool twoHeroes, int heroId);
};
