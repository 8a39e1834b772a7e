#pragma once
#include "cocos2d.h"

// The battle's foreground: the level's scenery items, which scroll with the camera in front of
// every actor.
class GameFrontLayer final : public cocos2d::CCLayer {
public:
    // Autoreleased, with no items until initWithLevel.
    static GameFrontLayer* create();
    ~GameFrontLayer() override;

    // Builds the level's items; returns this layer. The sub-level does not change the items: it is
    // part of the call's published form, which the battle's set-up and the tests use.
    GameFrontLayer* initWithLevel(int level, int subLevel);
    // Places every item for the background layer's camera.
    void updatePosition(float cameraX, float cameraY);

    // Item sprites in item order; each is also a child of the layer.
    cocos2d::CCArray* items = nullptr;
    // Per item a "%f" CCString: its world x in points.
    cocos2d::CCArray* itemXs = nullptr;

protected:
    GameFrontLayer() = default;
};
