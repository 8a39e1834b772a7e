#include "GameLayer.h"

bool GameLayer::init()
{
    return cocos2d::CCLayer::init();
}

void GameLayer::initWithLevel(int level, int subLevel, int heroId, int partnerId)
{
    (void)level;
    (void)subLevel;
    (void)heroId;
    (void)partnerId;
}

void GameLayer::preloadAnimations() {}
