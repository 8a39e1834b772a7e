#pragma once
#include "EngineFixture.h"

// A running scene with one layer to put controls on, and fingers pressed at world points.
class ControlsFixture : public EngineFixture {
protected:
    void SetUp() override;
    void down(int id, float x, float y);
    void moveTo(int id, float x, float y);
    void up(int id, float x, float y);
    void cancel(int id, float x, float y);
    // A sprite without a texture of the given content size.
    static cocos2d::CCSprite* blankSprite(float w, float h);

    cocos2d::CCLayer* layer = nullptr;
};
