#include "HelpLayer.h"

bool HelpLayer::init()
{
    return cocos2d::CCLayer::init();
}

void HelpLayer::refresh()
{
    // The screen's content arrives with its own issue; until then the layer stays empty.
}
