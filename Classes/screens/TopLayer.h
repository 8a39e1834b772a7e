#pragma once
#include "cocos2d.h"

// Screen layer of the title screen; rebuilt by refresh each time it is shown.
class TopLayer : public cocos2d::CCLayer {
public:
    CREATE_FUNC(TopLayer);
    bool init() override;
    virtual void refresh();
};
