#pragma once
#include "cocos2d.h"
#include "SpriteNumber.h"

// The sub-level selection of one level: ten sub-levels with their action-value costs, the
// player's action value, and a sweep button on sub-levels already won.
class SubLevelLayer : public cocos2d::CCLayer {
public:
    static constexpr int kLevelCount = 7;
    static constexpr int kSubLevelCount = 10;

    // Whether the sub-level's battle takes a partner hero as well as the main one, by [level - 1][sub - 1].
    static const bool TwoHeroStages[kLevelCount][kSubLevelCount];
    // The hero id the hero choice takes as main hero from the start (0 for none), by [level - 1][sub - 1].
    static const int PresetHeroes[kLevelCount][kSubLevelCount];

    // Action value a sub-level costs to enter or to sweep; what a sweep pays in team experience.
    static int cost(int level, int subLevel) { return (level - 1) * 2 + 10 + (subLevel - 1) / 5; }
    static bool isTwoHeroStage(int level, int subLevel);
    static int presetHero(int level, int subLevel);
    // Team level from which passed sub-levels can be swept.
    static constexpr int kSweepTeamLevel = 5;

    CREATE_FUNC(SubLevelLayer);
    ~SubLevelLayer() override;
    bool init() override;
    virtual void refresh(int level);

    void menuSubLevelCallback(cocos2d::CCObject* sender);
    void menuSweepCallback(cocos2d::CCObject* sender);
    void menuBackCallback(cocos2d::CCObject* sender);

    bool isBusy() const { return busy; }
    int getLevel() const { return level; }
    const SpriteNumber* getActionNumber() const { return actionNumber; }
    // The number and cost displays of sub-level 1..10.
    const SpriteNumber& getSubLevelNumber(int subLevel) const { return subLevelNumbers[subLevel - 1]; }
    const SpriteNumber& getCostNumber(int subLevel) const { return costNumbers[subLevel - 1]; }

private:
    void showMessage(const std::string& text);
    void leave(cocos2d::CCScene* scene);
    // Lets go of every digit display's sprites, so a rebuild neither doubles nor leaks them.
    void dropDigits();

    bool busy = false;
    int level = 0;
    SpriteNumber* actionNumber = nullptr;
    // Sub-level numbers and costs, held only so their sprites are let go when the screen is left.
    SpriteNumber subLevelNumbers[kSubLevelCount];
    SpriteNumber costNumbers[kSubLevelCount];
    SpriteNumber actionDigits;
};
