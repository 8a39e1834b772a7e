#include "RankLayer.h"

bool RankLayer::init()
{
    return cocos2d::CCLayer::init();
}

void RankLayer::refresh(int mode)
{
    (void)mode;
    // The screen's content arrives with its own issue; until then the layer stays empty.
}
