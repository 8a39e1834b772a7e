#include "GameLayer.h"

#include "ActorTypes.h"
#include "PPAnimation.h"

using namespace cocos2d;

CCDictionary* GameLayer::animationCache = nullptr;
int GameLayer::currentLevel = 1;
int GameLayer::currentSubLevel = 1;

const int EnemyStrength[9] = {15, 200, 700, 1700, 3500, 8000, 15000, 30000, 80000};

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

void GameLayer::preloadAnimations()
{
    // Kept for the whole run: every battle's actors share these animations.
    if (!animationCache) {
        animationCache = CCDictionary::create();
        animationCache->retain();
    }
    for (const char* name : kAnimationPreloadOrder)
        loadAnimation(name);
}

void GameLayer::loadAnimation(const std::string& name)
{
    if (!animationCache) {
        animationCache = CCDictionary::create();
        animationCache->retain();
    }
    if (animationCache->objectForKey(name))
        return;
    // A bad file still yields an (empty) animation, so actors of the type draw nothing rather
    // than finding no animation at all.
    PPAnimation* animation = PPAnimation::create();
    animation->loadFile(name.c_str());
    animationCache->setObject(animation, name);
}

PPAnimation* GameLayer::animationForType(int type)
{
    const char* name = actorAnimationName(type);
    if (!name || !animationCache)
        return nullptr;
    return static_cast<PPAnimation*>(animationCache->objectForKey(std::string(name)));
}

void GameLayer::resetAnimationCacheForTests()
{
    CC_SAFE_RELEASE_NULL(animationCache);
}
