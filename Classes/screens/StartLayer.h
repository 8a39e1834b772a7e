#pragma once
#include <functional>

#include "cocos2d.h"

// The hub between the title and everything else: the team header with its action-value
// countdown, the four sliding buttons and the ways to the level selection, the roster, the
// upgrade screen and back to the title. Rebuilt by refresh each time it is shown.
class StartLayer : public cocos2d::CCLayer {
public:
    // Where the sliding buttons come to rest, as offsets in 480-point units from W/2 - 26.
    static constexpr int kSlideOffsets[4] = {0, 80, 160, 220};
    static constexpr float kSlideDelays[4] = {0.0f, 0.2f, 0.4f, 0.6f};
    static constexpr float kSlideSeconds = 0.3f;

    CREATE_FUNC(StartLayer);
    bool init() override;
    virtual void refresh();
    // Writes the header labels and the team exp bar.
    virtual void setHeader(int level, int power, int actionValue, int diamond, int money, float expPercent);
    virtual void menuSortieCallback(cocos2d::CCObject* sender);
    virtual void menuRebellionCallback(cocos2d::CCObject* sender);
    virtual void menuRosterCallback(cocos2d::CCObject* sender);
    virtual void menuPkCallback(cocos2d::CCObject* sender);
    virtual void menuBackCallback(cocos2d::CCObject* sender);
    virtual void menuHeaderCallback(cocos2d::CCObject* sender);

    // Per frame while the hub is shown: the action value and the countdown to its next point.
    void tick(float dt);

    // The team exp bar's fill for exp toward the next level; a level without a threshold (the
    // last one, or one outside the table) shows a full bar.
    static float teamExpPercent(int level, int exp);

    cocos2d::CCProgressTimer* getExpBar() const { return expBar; }
    cocos2d::CCLabelTTF* getLevelLabel() const { return levelLabel; }
    cocos2d::CCLabelTTF* getPowerLabel() const { return powerLabel; }
    cocos2d::CCLabelTTF* getDiamondLabel() const { return diamondLabel; }
    cocos2d::CCLabelTTF* getMoneyLabel() const { return moneyLabel; }
    cocos2d::CCLabelTTF* getActionLabel() const { return actionLabel; }
    cocos2d::CCLabelTTF* getActionTimeLabel() const { return actionTimeLabel; }

private:
    // Common steps of every way out: click, clear the screen, stop the tick, show the target.
    void leaveTo(const std::function<cocos2d::CCScene*()>& target);
    void showClosedMode();

    // Nodes of the header, owned by the scene graph; stale once the hub is left.
    cocos2d::CCProgressTimer* expBar = nullptr;
    cocos2d::CCLabelTTF* levelLabel = nullptr;
    cocos2d::CCLabelTTF* powerLabel = nullptr;
    cocos2d::CCLabelTTF* diamondLabel = nullptr;
    cocos2d::CCLabelTTF* moneyLabel = nullptr;
    cocos2d::CCLabelTTF* actionLabel = nullptr;
    cocos2d::CCLabelTTF* actionTimeLabel = nullptr;
};
