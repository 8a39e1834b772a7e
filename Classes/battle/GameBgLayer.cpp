#include "GameBgLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "BattleArt.h"
#include "GBox1.h"
#include "GameHelpers.h"

using namespace cocos2d;

namespace {

// Width of one band image in points of the 480 x 320 layout.
const int kBandStep = 600;
// The reversed level's right end, in points of the 480 x 320 layout.
constexpr double kReversedLevelEnd = 5588.5;
// Level 2's camera starts this far in, in points of the 480 x 320 layout.
constexpr int kNudgedLevel = 2;
constexpr int kNudgedLevelStart = 5;
// The far layer's anchor on levels 1 and 2 (the only ones with a far layer), and how many times
// slower than the camera it moves: the slower, the farther away it reads.
constexpr double kFarLayerAnchor1 = 8300.0 / 7.0;
constexpr double kFarLayerAnchor2 = 2000.0 / 7.0;
constexpr double kFarLayerSlowdown = 2.5;

float floatAt(CCArray* entry, unsigned int index)
{
    CCString* text = entry ? static_cast<CCString*>(entry->objectAtIndex(index)) : nullptr;
    return text ? text->floatValue() : 0.0f;
}

} // namespace

GameBgLayer* GameBgLayer::create()
{
    GameBgLayer* layer = new GameBgLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

GameBgLayer::~GameBgLayer()
{
    CC_SAFE_RELEASE(waveRanges);
    CC_SAFE_RELEASE(walkAreas);
    CC_SAFE_RELEASE(enemySpawns);
    CC_SAFE_RELEASE(waveSizes);
    CC_SAFE_RELEASE(boxes);
    CC_SAFE_RELEASE(preparedTextures);
}

CCArray* GameBgLayer::nextWave()
{
    if (!waveRanges || !waveSizes || !enemySpawns)
        return nullptr;
    if (waveIndex < 0 || static_cast<unsigned int>(waveIndex) >= waveRanges->count() ||
        static_cast<unsigned int>(waveIndex) >= waveSizes->count())
        return nullptr;
    CCArray* range = static_cast<CCArray*>(waveRanges->objectAtIndex(static_cast<unsigned int>(waveIndex)));
    scrollMinX = floatAt(range, 0);
    scrollMaxX = floatAt(range, 1);
    CCString* size = static_cast<CCString*>(waveSizes->objectAtIndex(static_cast<unsigned int>(waveIndex)));
    const int n = size ? size->intValue() : 0;

    CCArray* wave = CCArray::create();
    // A queue shorter than the wave's size gives what is left rather than reading past it.
    for (int i = 0; i < n && enemySpawns->count() > 0; ++i) {
        wave->addObject(enemySpawns->objectAtIndex(0));
        enemySpawns->removeObjectAtIndex(0);
    }
    ++waveIndex;
    return wave;
}

bool GameBgLayer::isInWalkArea(float px, float py)
{
    if (!walkAreas)
        return false;
    // Walk areas measure y down from the screen's top edge.
    const float yy = static_cast<float>(getWinHeight()) - py;
    for (CCObject* object : *walkAreas) {
        CCArray* area = static_cast<CCArray*>(object);
        const float x1 = floatAt(area, 0), x2 = floatAt(area, 1), y1 = floatAt(area, 2), y2 = floatAt(area, 3);
        if (x1 < px && px < x2 && y1 < yy && yy < y2)
            return true;
    }
    return false;
}

void GameBgLayer::shakeScreen(int ticks)
{
    playEffect("attackdown.mp3");
    shakeTicks = ticks;
}

std::string GameBgLayer::tileImageName(int lvl, int image)
{
    char name[64];
    std::snprintf(name, sizeof name, "bg%d_%d-hd.png", lvl, image);
    return name;
}

float GameBgLayer::tileX(int j) const
{
    // ::getScaleY is the level scale; the unqualified name inside a node is the node's own scale.
    return static_cast<float>(kBandStep * (tileIndex + j) + kBandStep / 2) * ::getScaleY() - cameraX;
}

void GameBgLayer::retextureTiles()
{
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    for (int j = 0; j < 3; ++j) {
        if (!tiles[j])
            continue;
        // A missing image leaves the blank texture; the band goes on.
        tiles[j]->setTexture(cache->addImage(tileImageName(level, tileIndex + 1 + j).c_str()));
    }
}

float GameBgLayer::startCameraX() const
{
    // ::getScaleY is the level scale; the unqualified name inside a node is the node's own scale.
    const float k = ::getScaleY();
    if (isReversed())
        return static_cast<float>(kReversedLevelEnd * k - getWinWidth());
    return level == kNudgedLevel ? kNudgedLevelStart * k : 0.0f;
}

void GameBgLayer::placeFarLayer()
{
    if (!farLayer)
        return;
    double anchor = 0.0;
    if (level == 1)
        anchor = kFarLayerAnchor1;
    else if (level == 2)
        anchor = kFarLayerAnchor2;
    else
        return;
    const double fx = anchor * static_cast<double>(::getScaleY()) - static_cast<double>(cameraX) / kFarLayerSlowdown;
    farLayer->setPosition(static_cast<float>(fx), static_cast<float>(getWinHeight() / 2));
}

void GameBgLayer::reachableBandImages(int& first, int& last) const
{
    // The camera starts where the battle puts it and stays within the start and the ranges the
    // waves open (it only moves toward a range it stands outside of).
    const float k = ::getScaleY();
    double low = startCameraX(), high = low;
    const unsigned int waves = waveSizes ? waveSizes->count() : 0;
    for (unsigned int w = 0; waveRanges && w < waves && w < waveRanges->count(); ++w) {
        CCArray* range = static_cast<CCArray*>(waveRanges->objectAtIndex(w));
        low = std::min(low, static_cast<double>(floatAt(range, 0)));
        high = std::max(high, static_cast<double>(floatAt(range, 1)));
    }
    // The band settles where 600 (t + 1) k <= cameraX <= 600 (t + 2) k, stepping through every
    // index between the loader's and that; tile j shows image t + 1 + j.
    const double step = kBandStep * static_cast<double>(k);
    const int lowIndex = std::min(tileIndex, static_cast<int>(std::ceil(low / step)) - 2);
    const int highIndex = std::max(tileIndex, static_cast<int>(std::floor(high / step)) - 1);
    first = std::max(0, lowIndex + 1);
    last = highIndex + 3;
}

void GameBgLayer::prepareArt()
{
    CC_SAFE_RELEASE_NULL(preparedTextures);
    preparedTextures = CCArray::create();
    preparedTextures->retain();
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    // Only images that are there: a band step to a missing one still leaves the blank texture, as
    // it always has, without a word at set-up.
    auto prepare = [&](const std::string& name, CCSprite* shownBy) {
        if (!files->isFileExist(files->fullPathForFilename(name.c_str())))
            return;
        CCTexture2D* texture = cache->addImage(name.c_str());
        if (!texture)
            return;
        preparedTextures->addObject(texture);
        if (shownBy)
            shownBy->prepareToDraw(texture);
        else
            texture->prepareToDraw();
    };
    int first = 0, last = -1;
    reachableBandImages(first, last);
    for (int image = first; image <= last; ++image)
        prepare(tileImageName(level, image), tiles[0]);

    // The rest is drawn texel for texel (a boss's larger scale is resampled when it first shows).
    for (const std::string& image : BattleArt::imagesAfterSetUp(enemySpawns))
        prepare(image, nullptr);
    BattleArt::prepareFloatingText();
}

void GameBgLayer::updateScenery()
{
    // Boxes first; a removed box's successor slides into its slot and is stepped this same tick.
    if (boxes) {
        for (int i = 0; i < static_cast<int>(boxes->count()); ++i) {
            GBox1* box = static_cast<GBox1*>(boxes->objectAtIndex(static_cast<unsigned int>(i)));
            if (box->updateBox()) {
                box->update();
            } else {
                box->hide();
                boxes->removeObjectAtIndex(static_cast<unsigned int>(i));
                --i;
            }
        }
    }

    // The band moves at most one image per tick, forward or back.
    const float k = ::getScaleY();
    if (cameraX > static_cast<float>(kBandStep * (tileIndex + 2)) * k) {
        ++tileIndex;
        retextureTiles();
    }
    if (cameraX < static_cast<float>(kBandStep * (tileIndex + 1)) * k) {
        --tileIndex;
        retextureTiles();
    }

    placeFarLayer();

    const float midY = static_cast<float>(getWinHeight() / 2);
    for (int j = 0; j < 3; ++j)
        if (tiles[j])
            tiles[j]->setPosition(tileX(j), midY);

    // Only the tiles shake: they drop and climb back one step per tick.
    if (shakeTicks > 0) {
        --shakeTicks;
        if (shakeTicks > 0) {
            for (int j = 0; j < 3; ++j)
                if (tiles[j])
                    tiles[j]->setPosition(tileX(j), midY - shakeTicks * getPadFactor());
        }
    }
}
