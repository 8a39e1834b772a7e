#pragma once
#include "cocos2d.h"

// Screen layer of the help screen (built at start-up, never shown); rebuilt by refresh each time it is shown.
class HelpLayer : public cocos2d::CCLayer {
public:
    CREATE_FUNC(HelpLayer);
    bool init() override;
    virtual void refresh();
};
