#include "RoleLayer.h"

bool RoleLayer::init()
{
    return cocos2d::CCLayer::init();
}

void RoleLayer::refresh(int level, int subLevel, bool twoHeroes, int heroId)
{
    (void)level;
    (void)subLevel;
    (void)twoHeroes;
    (void)heroId;
    // The screen's content arrives with its own issue; until then the layer stays empty.
}
