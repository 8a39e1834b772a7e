#pragma once
#include <array>
#include <functional>

#include "PlayerInfo.h"
#include "SpriteNumber.h"
#include "cocos2d.h"

// The team level from which each hero's upgrade button opens, by hero id - 1.
extern const int PlayerUnlockLevel[5];

// The hero roster: the five heroes side by side, each with its upgrade button (locked below its
// unlock level) and six counters in the small digit display. Rebuilt by refresh each time it is
// shown.
class RankLayer : public cocos2d::CCLayer {
public:
    static constexpr int kHeroCount = kPlayerCount;
    static constexpr int kNumbersPerHero = 6;
    static constexpr int kNumberCount = kHeroCount * kNumbersPerHero;

    CREATE_FUNC(RankLayer);
    ~RankLayer() override;
    bool init() override;
    // The roster looks the same for every mode.
    virtual void refresh(int mode);

    void menuBackCallback(cocos2d::CCObject* sender);
    // The sender's tag is the hero id.
    void menuHeroCallback(cocos2d::CCObject* sender);

    // Hero h's six displays in the order battles, falls, kills, record 1, 2, 3.
    const SpriteNumber& heroNumber(int hero, int row) const { return heroNumbers[hero * kNumbersPerHero + row]; }

private:
    void leave(const std::function<cocos2d::CCScene*()>& target);
    void dropNumbers();

    // Each showing starts from empty records: the last showing's sprites went with its children.
    std::array<SpriteNumber, kNumberCount> heroNumbers{};
};
