#pragma once
#include "cocos2d.h"

// The help screen: a picture with a back button to the title (nothing leads here).
class HelpLayer : public cocos2d::CCLayer {
public:
    CREATE_FUNC(HelpLayer);
    bool init() override;
    virtual void refresh();

    void menuBackCallback(cocos2d::CCObject* sender);
};
