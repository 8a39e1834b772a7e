#pragma once
#include "cocos2d.h"

// Screen layer of the level (chapter) selection; rebuilt by refresh each time it is shown.
class LevelLayer : public cocos2d::CCLayer {
public:
    CREATE_FUNC(LevelLayer);
    bool init() override;
    virtual void refresh();
};
