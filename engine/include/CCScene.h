#pragma once
#include "CCNode.h"

namespace cocos2d {

// Root of a screen; fills the window from the origin.
class CCScene : public CCNode {
public:
    CCScene();
    static CCScene* create();
    bool init() override;
};

} // namespace cocos2d
