#pragma once
#include <cstdint>
#include "cocos2d.h"

class GameLayer;

// The hero choice before a battle: the main hero and, where the sub-level asks for one, a
// partner; then a tap anywhere starts the battle and charges its action value.
class RoleLayer : public cocos2d::CCLayer {
public:
    enum {
        kTagPrompt = 20041,
        kTagFightMenu = 20043,
    };
    static constexpr int kFightZOrder = 4000;

    // Team level from which hero id n (1..5) can be chosen.
    static int requiredTeamLevel(int heroId) { return heroId <= 1 ? 0 : 5 * (heroId - 1); }

    CREATE_FUNC(RoleLayer);
    bool init() override;
    virtual void refresh(int level, int subLevel, bool twoHeroes, int heroId);

    void menuHero1Callback(cocos2d::CCObject* sender);
    void menuHero2Callback(cocos2d::CCObject* sender);
    void menuHero3Callback(cocos2d::CCObject* sender);
    void menuHero4Callback(cocos2d::CCObject* sender);
    void menuHero5Callback(cocos2d::CCObject* sender);
    void menuFightCallback(cocos2d::CCObject* sender);
    void menuBackCallback(cocos2d::CCObject* sender);
    // What choosing the heroes starts, leaving the screen whose layer is given (null: none to
    // clear): the battle's scene set up and made the next one, the screen left cleared, unused
    // textures dropped, the heroes' use and the sub-level's action value counted and saved.
    // Returns the battle's layer. With nothing on screen yet the battle's scene runs at once.
    // Tools and tests that start a battle as a player would start it here.
    static GameLayer* startBattle(cocos2d::CCNode* leaving, int level, int subLevel, int mainHero, int partnerHero);
    void tick(float dt);

    bool isBusy() const { return busy; }
    int getMainHero() const { return mainHero; }
    int getPartnerHero() const { return partnerHero; }
    bool isTwoHeroBattle() const { return twoHeroes; }
    int getLevel() const { return level; }
    int getSubLevel() const { return subLevel; }
    int64_t getBlinkTicks() const { return blinkTicks; }

private:
    void pickHero(int heroId);
    void addMarker(const char* image, int heroId);
    void setPrompt(const char* text);
    void showFightArea();
    cocos2d::CCPoint heroPosition(int heroId) const;

    // Frames counted by tick; the prompt's blink follows it across showings.
    int64_t blinkTicks = 0;
    bool busy = false;
    bool twoHeroes = false;
    int mainHero = 0;
    int partnerHero = 0;
    int level = 0;
    int subLevel = 0;
};
