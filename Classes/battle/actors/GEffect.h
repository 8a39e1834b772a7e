#pragma once
#include "cocos2d.h"

// A short hit effect (a spark or a splash of blood) played cell by cell from an image strip above
// an actor that has been hit; its owner steps, places and removes it.
class GEffect final : public cocos2d::CCSprite {
public:
    enum Kind { kSpark = 0, kBlood = 1 };

    // Autoreleased effect of the kind, showing its first cell.
    static GEffect* create(int kind);
    bool initWithType(int kind);
    // One step; false once the last cell has been shown long enough.
    bool nextFrame();

    int kind = 0;
    int cell = 0;
    int halfTick = 0;

private:
    void showCell();
};
