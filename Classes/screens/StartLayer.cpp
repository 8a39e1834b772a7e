#include "StartLayer.h"

bool StartLayer::init()
{
    return cocos2d::CCLayer::init();
}

void StartLayer::refresh()
{
    // The screen's content arrives with its own issue; until then the layer stays empty.
}
