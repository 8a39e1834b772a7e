#pragma once
#include "cocos2d.h"

// Screen layer of the sub-level selection; rebuilt by refresh each time it is shown.
class SubLevelLayer : public cocos2d::CCLayer {
public:
    CREATE_FUNC(SubLevelLayer);
    bool init() override;
    virtual void refresh(int level);
};
