/*
 * Builds the battle's foreground items for a level from a fixed table of world x positions and
 * keeps them on screen relative to the camera. initWithLevel fills two parallel arrays, the
 * sprites and their x values stored as "%f" strings, and it must run before updatePosition places
 * anything. Each tick, updatePosition subtracts the camera position from every item's world x.
 */
#include "GameFrontLayer.h"

#include <cstdio>

#include "GameHelpers.h"

using namespace cocos2d;

namespace {

// World x of each foreground item, in points of the 480 x 320 layout, item n at index n - 1.
struct LevelItems {
    int count;
    double xs[5];
};

// Rows are indexed by level - 1. Only the first count entries of a row are read.
const LevelItems kItemsByLevel[7] = {
    {4, {91.5, 904.5, 2031.5, 3360.5}},      // level 1
    {4, {529, 1424, 2540.5, 3981.5}},        // level 2
    {3, {529, 1424, 2071.5}},                // level 3
    {0, {}},                                 // level 4
    {0, {}},                                 // level 5
    {0, {}},                                 // level 6
    {5, {1529, 3424, 4571.5, 36.75, 941.5}}, // level 7
};

} // namespace

GameFrontLayer* GameFrontLayer::create()
{
    GameFrontLayer* layer = new GameFrontLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

GameFrontLayer::~GameFrontLayer()
{
    CC_SAFE_RELEASE(items);
    CC_SAFE_RELEASE(itemXs);
}

GameFrontLayer* GameFrontLayer::initWithLevel(int level, int subLevel)
{
    (void)subLevel;
    // Calling initWithLevel again drops the earlier arrays before building new ones.
    CC_SAFE_RELEASE(items);
    CC_SAFE_RELEASE(itemXs);
    items = CCArray::create();
    items->retain();
    itemXs = CCArray::create();
    itemXs->retain();

    // ::getScaleY is the level scale; the unqualified name inside a node is the node's own scale.
    const double k = ::getScaleY();
    // Levels outside 1 to 7 get no items.
    if (level >= 1 && level <= 7) {
        const LevelItems& row = kItemsByLevel[level - 1];
        for (int n = 0; n < row.count; ++n)
            itemXs->addObject(CCString::createWithFormat("%f", row.xs[n] * k));
    }
    for (unsigned int n = 1; n <= itemXs->count(); ++n) {
        char file[64];
        // Item numbers start at 1, so level 3's second item is "item3_2-hd.png".
        std::snprintf(file, sizeof file, "item%d_%u-hd.png", level, n);
        CCSprite* item = CCSprite::create(resourceName(file));
        item->setScale(1.25f * getBackgroundScaleY());
        addChild(item);
        items->addObject(item);
    }
    return this;
}

void GameFrontLayer::updatePosition(float cameraX, float cameraY)
{
    if (!items || !itemXs)
        return;
    const float midY = static_cast<float>(getWinHeight() / 2);
    // For example, with k = 2, level 1's first item sits at world x 183; with the camera at 100 it
    // is drawn at x 83. Every item shares the screen's mid-height, less cameraY.
    for (unsigned int i = 0; i < itemXs->count() && i < items->count(); ++i) {
        const float worldX = static_cast<CCString*>(itemXs->objectAtIndex(i))->floatValue();
        static_cast<CCNode*>(items->objectAtIndex(i))->setPosition(worldX - cameraX, midY - cameraY);
    }
}
