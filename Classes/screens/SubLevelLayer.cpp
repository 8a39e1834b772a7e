#include "SubLevelLayer.h"

bool SubLevelLayer::init()
{
    return cocos2d::CCLayer::init();
}

void SubLevelLayer::refresh(int level)
{
    (void)level;
    // The screen's content arrives with its own issue; until then the layer stays empty.
}
