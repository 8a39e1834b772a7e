#pragma once
#include "cocos2d.h"

// Screen layer of the hero upgrade screen; rebuilt by refresh each time it is shown.
class UpdateLayer : public cocos2d::CCLayer {
public:
    CREATE_FUNC(UpdateLayer);
    bool init() override;
    virtual void refresh(int heroId);
};
