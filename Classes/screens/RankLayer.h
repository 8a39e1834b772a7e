#pragma once
#include "cocos2d.h"

// Screen layer of the hero roster; rebuilt by refresh each time it is shown.
class RankLayer : public cocos2d::CCLayer {
public:
    CREATE_FUNC(RankLayer);
    bool init() override;
    virtual void refresh(int mode);
};
