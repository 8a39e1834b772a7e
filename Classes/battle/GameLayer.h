#pragma once
#include <string>
#include "cocos2d.h"

class PPAnimation;

// The battle scene's layer: prepared by initWithLevel for each battle; owns the process-wide
// cache of actor animations.
class GameLayer : public cocos2d::CCLayer {
public:
    CREATE_FUNC(GameLayer);
    bool init() override;
    // The battle is prepared by initWithLevel instead.
    virtual void refresh() {}
    virtual void initWithLevel(int level, int subLevel, int heroId, int partnerId);

    // Loads every actor type's animation once per process.
    void preloadAnimations();
    // Parses and caches the animation of that name unless it is cached already.
    void loadAnimation(const std::string& name);
    // The cached animation of an actor type; null outside 1..25 or before the preload. Never
    // loads anything.
    static PPAnimation* animationForType(int type);

    // Animations by name; created on the first preload and kept for the whole run.
    static cocos2d::CCDictionary* animationCache;
    // Drops the cache so a test can load animations from its own resources.
    static void resetAnimationCacheForTests();
};
