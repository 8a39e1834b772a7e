#pragma once
#include "cocos2d.h"

// Screen layer of the hub; rebuilt by refresh each time it is shown.
class StartLayer : public cocos2d::CCLayer {
public:
    CREATE_FUNC(StartLayer);
    bool init() override;
    virtual void refresh();
};
