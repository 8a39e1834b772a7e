#include "LevelLayer.h"

bool LevelLayer::init()
{
    return cocos2d::CCLayer::init();
}

void LevelLayer::refresh()
{
    // The screen's content arrives with its own issue; until then the layer stays empty.
}
