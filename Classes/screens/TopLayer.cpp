#include "TopLayer.h"

bool TopLayer::init()
{
    return cocos2d::CCLayer::init();
}

void TopLayer::refresh()
{
    // The screen's content arrives with its own issue; until then the layer stays empty.
}
