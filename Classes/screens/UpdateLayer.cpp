#include "UpdateLayer.h"

bool UpdateLayer::init()
{
    return cocos2d::CCLayer::init();
}

void UpdateLayer::refresh(int heroId)
{
    (void)heroId;
    // The screen's content arrives with its own issue; until then the layer stays empty.
}
