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

    // An actor's hit effect slot and its offset from the actor's feet: one effect at a time, drawn
    // just over the actor standing at (actorX, actorY), height x pad above its feet. Nothing if one
    // is showing.
    static void attachAbove(GEffect*& slot, float& offsetX, float& offsetY, float height, cocos2d::CCNode* container,
                            int kind, float actorX, float actorY, bool mirrored);
    // One step of the slot's effect, placed at (x, y); taken away (and the slot cleared) once done.
    static void stepAt(GEffect*& slot, float x, float y);

    // The number of a blow's damage, from the digit strip of the image, standing on its bottom-left
    // corner; null when the image is missing.
    static cocos2d::CCNode* damageNumber(int damage, const char* image);
    // Floats the number or miss sign up from above an actor standing at (actorX, actorY), shifted
    // left by leftShift, over every actor of the parent, and takes it away.
    static void floatSign(cocos2d::CCNode* parent, cocos2d::CCNode* sign, float scale, float actorX, float actorY,
                          float leftShift);

    int kind = 0;
    int cell = 0;
    int halfTick = 0;

private:
    void showCell();
};
