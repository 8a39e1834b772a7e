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

    // The level (1..7) and sub-level (1..10) of the battle being played; set by initWithLevel and
    // kept after the battle ends, since projectiles still in flight read them.
    static int currentLevel;
    static int currentSubLevel;
    static int getCurrentLevel() { return currentLevel; }
    static int getCurrentSubLevel() { return currentSubLevel; }
};

// Enemy strength by level: enemy hit points and enemy projectile damage are interpolated from it
// by level and sub-level, each with its own rule.
extern const int EnemyStrength[9];
