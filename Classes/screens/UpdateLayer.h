#pragma once
#include <string>

#include "cocos2d.h"

// The hero upgrade screen: one hero's level, power, stat levels, counters and exp bar, the eight
// paid operations behind confirm dialogs, the coin exchange, the action-value purchase and the
// store panel with its rate-for-reward button. Rebuilt by refresh each time it is shown.
class UpdateLayer : public cocos2d::CCLayer {
public:
    // Cost types: the upgrade buttons' tags, the confirm dialog's tag and the price getters' type.
    enum CostType {
        kCostTrain = 1,
        kCostAttack = 2,
        kCostDouble = 3,
        kCostDefence = 4,
        kCostHp = 5,
        kCostSkill1 = 6,
        kCostSkill2 = 7,
        kCostSkill3 = 8,
        kCostExchange = 9,
        kCostBuyAction = 10,
    };
    // Tags of the store panel's nodes.
    enum {
        kTagRateMenu = 1040,
        kTagStoreBackground = 20039,
        kTagStoreMenu = 20040,
    };
    enum {
        kZMainMenu = 1,
        kZDialog = 10,
        kZMessage = 20,
        kZStore = 6000,
    };
    CREATE_FUNC(UpdateLayer);
    bool init() override;
    // Builds the screen for hero id 1 to 5.
    virtual void refresh(int hero);
    virtual void menuBackCallback(cocos2d::CCObject* sender);
    // The eight upgrade buttons; the item's tag is the cost type.
    virtual void menuUpgradeCallback(cocos2d::CCObject* sender);
    // Rewrites every label and the exp bar from the player data.
    virtual void updateInfo();
    virtual void menuStoreCallback(cocos2d::CCObject* sender);
    virtual void menuExchangeCallback(cocos2d::CCObject* sender);
    virtual void menuBuyActionCallback(cocos2d::CCObject* sender);
    virtual void menuDialogCancelCallback(cocos2d::CCObject* sender);
    virtual void menuDialogOkCallback(cocos2d::CCObject* sender);
    virtual void showDialog(const std::string& text);

    void menuStoreCloseCallback(cocos2d::CCObject* sender);
    void menuRateCallback(cocos2d::CCObject* sender);
    // Per frame: keeps the ingot label current (the rating reward shows at once).
    void tick(float dt);

    // The text of the confirm dialog for a cost type with its prices for a hero index.
    static std::string dialogText(int costType, int heroIndex);
    // The hero exp bar's fill; a level without a threshold (the last one, or one outside the
    // table) shows a full bar.
    static float heroExpPercent(int level, int exp);

    int getHero() const { return hero; }
    bool isStoreOpen() const { return storeOpen; }
    cocos2d::CCNode* getDialog() const { return dialog; }
    cocos2d::CCMenu* getMainMenu() const { return mainMenu; }
    cocos2d::CCProgressTimer* getExpBar() const { return expBar; }
    cocos2d::CCLabelTTF* getLevelLabel() const { return levelLabel; }
    cocos2d::CCLabelTTF* getPowerLabel() const { return powerLabel; }
    cocos2d::CCLabelTTF* getAttackLabel() const { return attackLabel; }
    cocos2d::CCLabelTTF* getDoubleLabel() const { return doubleLabel; }
    cocos2d::CCLabelTTF* getDefenceLabel() const { return defenceLabel; }
    cocos2d::CCLabelTTF* getHpLabel() const { return hpLabel; }
    cocos2d::CCLabelTTF* getSkill1Label() const { return skill1Label; }
    cocos2d::CCLabelTTF* getSkill2Label() const { return skill2Label; }
    cocos2d::CCLabelTTF* getSkill3Label() const { return skill3Label; }
    cocos2d::CCLabelTTF* getUsedLabel() const { return usedLabel; }
    cocos2d::CCLabelTTF* getDeadLabel() const { return deadLabel; }
    cocos2d::CCLabelTTF* getKillLabel() const { return killLabel; }
    cocos2d::CCLabelTTF* getDiamondLabel() const { return diamondLabel; }
    cocos2d::CCLabelTTF* getMoneyLabel() const { return moneyLabel; }
    cocos2d::CCLabelTTF* getActionLabel() const { return actionLabel; }

private:
    // Opens the confirm dialog of a cost type with its prices.
    void openDialog(int costType);
    void floatMessage(const std::string& text);
    // Forgets every node pointer once the screen's children are gone.
    void forgetNodes();

    // Nodes owned by the scene graph; valid from refresh until the back button clears the layer.
    cocos2d::CCLabelTTF* levelLabel = nullptr;
    cocos2d::CCLabelTTF* powerLabel = nullptr;
    cocos2d::CCLabelTTF* attackLabel = nullptr;
    cocos2d::CCLabelTTF* doubleLabel = nullptr;
    cocos2d::CCLabelTTF* defenceLabel = nullptr;
    cocos2d::CCLabelTTF* hpLabel = nullptr;
    cocos2d::CCLabelTTF* skill1Label = nullptr;
    cocos2d::CCLabelTTF* skill2Label = nullptr;
    cocos2d::CCLabelTTF* skill3Label = nullptr;
    cocos2d::CCLabelTTF* usedLabel = nullptr;
    cocos2d::CCLabelTTF* deadLabel = nullptr;
    cocos2d::CCLabelTTF* killLabel = nullptr;
    cocos2d::CCProgressTimer* expBar = nullptr;
    cocos2d::CCMenu* mainMenu = nullptr;
    // The open confirm dialog; its tag is the cost type waiting for confirmation.
    cocos2d::CCNode* dialog = nullptr;
    cocos2d::CCLabelTTF* diamondLabel = nullptr;
    cocos2d::CCLabelTTF* moneyLabel = nullptr;
    cocos2d::CCLabelTTF* actionLabel = nullptr;
    int hero = 0;
    bool storeOpen = false;
};
