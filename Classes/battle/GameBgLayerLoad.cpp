// GameBgLayer::loadLevelData: the background layer taking a sub-level's content from the level
// tables (Classes/levels). Kept apart from GameBgLayer.cpp, which runs the band and the camera.
#include "GameBgLayer.h"

#include "ActorTypes.h"
#include "GBox1.h"
#include "GameHelpers.h"
#include "GameLayer.h"
#include "LevelRecords.h"

using namespace cocos2d;

namespace {

// The background layer keeps its lists as engine arrays of number strings, so every value goes
// through printf the same way the battle reads it back.
CCString* decimalText(double value) { return CCString::createWithFormat("%f", value); }

CCString* integerText(int value) { return CCString::createWithFormat("%d", value); }

// The reversed level's band starts with the tiles of its right end.
constexpr int kReversedFirstTile = 7;

// Table values are half-points of the 480 x 320 layout.
double halfPointsToPoints(int32_t v, double k) { return static_cast<double>(v) / 2.0 * k; }

CCArray* retainedArray()
{
    CCArray* array = CCArray::create();
    array->retain();
    return array;
}

void addBox(CCArray* boxes, const BoxSpawn& spawn, CCNode* actorLayer, double k)
{
    GBox1* box = GBox1::create(GameLayer::animationForType(kActorBox), kActorBox, actorLayer);
    if (box == nullptr) {
        CCLog("box at %d,%d not created: no box animation", spawn.x, spawn.y);
        return;
    }
    box->setDropItem(spawn.dropItem);
    // The camera is still 0 while loading, so this world position is also the screen position.
    box->setPosition(static_cast<float>(halfPointsToPoints(spawn.x, k)),
                     static_cast<float>(halfPointsToPoints(spawn.y, k)));
    box->setAction(GBox1::kActionIntact);
    // One frame step so the intact box is drawn before the first tick.
    box->update();
    boxes->addObject(box);
}

} // namespace

void GameBgLayer::loadLevelData(int level, int subLevel, CCNode* actorLayer)
{
    this->actorLayer = actorLayer;
    this->level = level;
    this->subLevel = subLevel;
    waveIndex = 0;

    // A layer is loaded once per battle; should it ever be loaded again, drop the old lists
    // rather than leak them.
    CC_SAFE_RELEASE(waveRanges);
    CC_SAFE_RELEASE(walkAreas);
    CC_SAFE_RELEASE(enemySpawns);
    CC_SAFE_RELEASE(waveSizes);
    CC_SAFE_RELEASE(boxes);
    waveRanges = retainedArray();
    walkAreas = retainedArray();
    enemySpawns = retainedArray();
    waveSizes = retainedArray();
    boxes = retainedArray();

    // Qualified: inside a node, the bare name would be the node's own scale.
    const double k = static_cast<double>(::getScaleY());
    const double winWidth = static_cast<double>(getWinWidth());

    if (const LevelDef* def = LevelRecords::levelDef(level)) {
        // The camera's left edge stops so that the screen's right edge meets the range's end.
        for (const WaveRange& range : def->ranges) {
            waveRanges->addObject(CCArray::create(decimalText(halfPointsToPoints(range.left, k)),
                                                  decimalText(halfPointsToPoints(range.right, k) - winWidth), nullptr));
        }
        for (const BoxSpawn& box : def->boxes) {
            addBox(boxes, box, actorLayer, k);
        }
        if (const SubLevelDef* sub = LevelRecords::subLevelDef(level, subLevel)) {
            for (const BoxSpawn& box : sub->boxes) {
                addBox(boxes, box, actorLayer, k);
            }
            for (const WaveDef& wave : sub->waves) {
                for (const EnemySpawn& spawn : wave.spawns) {
                    enemySpawns->addObject(CCArray::create(
                        integerText(spawn.type), decimalText(halfPointsToPoints(spawn.x, k)),
                        decimalText(halfPointsToPoints(spawn.y, k)), integerText(spawn.bossLevel), nullptr));
                }
                waveSizes->addObject(integerText(static_cast<int>(wave.spawns.size())));
            }
        }
        for (const WalkArea& area : def->walkAreas) {
            walkAreas->addObject(CCArray::create(decimalText(area.x1 * k), decimalText(area.x2 * k),
                                                 decimalText(area.y1 * k), decimalText(area.y2 * k), nullptr));
        }
    }

    // The reversed level runs right to left, so its band starts at the level's right end.
    tileIndex = isReversed() ? kReversedFirstTile : 0;
    for (int j = 0; j < 3; ++j) {
        tiles[j] = CCSprite::create(tileImageName(level, tileIndex + 1 + j).c_str());
    }
    const float bandScale = static_cast<float>(1.25 * getBackgroundScaleY());
    if (level == 1 || level == 2) {
        farLayer = CCSprite::create("bottomBg1-hd.png");
        farLayer->setScale(bandScale);
        placeFarLayer();
        addChild(farLayer, 0);
        if (level == 1 && isWideScreen()) {
            farLayer->setScaleX(static_cast<float>(1.25 * getBackgroundScaleY() * 1.2));
        }
    }
    for (int j = 0; j < 3; ++j) {
        tiles[j]->setScale(bandScale);
        const float x = tileX(j);
        tiles[j]->setPosition(x, static_cast<float>(getWinHeight() / 2));
        addChild(tiles[j], 0);
        CCLog(kCCLogDebug, "x%d=   %f", j + 1, x);
    }
    prepareArt();
}
