#pragma once
#include <string>
#include "cocos2d.h"

class GBox1;

// The battlefield's background: the camera, the running sub-level's level data (scroll ranges,
// walkable areas, enemy queue, wave sizes, breakable boxes), the scrolling band of three tiles,
// the slow far layer of levels 1 and 2, and the screen shake.
class GameBgLayer final : public cocos2d::CCLayer {
public:
    // Autoreleased, every field zero; null when the layer's init fails.
    static GameBgLayer* create();
    ~GameBgLayer() override;

    // Loads one sub-level's tables into the lists below, creates its boxes (parented to
    // actorLayer) and the band of tiles and far layer. Defined with the level content.
    // The layer keeps one reference to each of its five lists and drops it when destroyed.
    void loadLevelData(int level, int subLevel, cocos2d::CCNode* actorLayer);

    // The next wave's queue entries (autoreleased array), also opening its scroll range; null
    // once the wave sizes or the scroll ranges are used up.
    cocos2d::CCArray* nextWave();
    // (x, y) is a world point: screen x plus cameraX, screen y plus cameraY.
    bool isInWalkArea(float x, float y);
    // Starts (or restarts) a shake of the tile band lasting the given number of ticks.
    void shakeScreen(int ticks);
    // Once per tick from the battle loop: boxes, band steps, far layer, tiles, shake.
    void updateScenery();

    // Band helpers shared with the level loader so both place the scenery by the same rule.
    // "bg%d_%d-hd.png" of the level and the image number.
    static std::string tileImageName(int level, int image);
    // Screen x of tile j (0..2) for the current tileIndex and cameraX.
    float tileX(int j) const;
    // Re-textures the three tiles from images tileIndex + 1 + j of the level.
    void retextureTiles();
    // Places farLayer (levels 1 and 2) for the current cameraX; nothing without a far layer.
    void placeFarLayer();
    // Done at set-up, once the tiles stand, so that no battle frame decodes or uploads an image:
    // every band image the camera can reach in this sub-level (made ready to draw at the tiles'
    // scale) and the rest of BattleArt's images. The layer holds them until it goes; the band
    // still takes its images through the texture cache.
    void prepareArt();
    // The band images (numbers) that tileIndex can ask for while the camera stays within the
    // start and the scroll ranges of the sub-level's waves.
    void reachableBandImages(int& first, int& last) const;

    // Level 7 is played from the right end of its battlefield leftwards.
    static constexpr int kReversedLevel = 7;
    bool isReversed() const { return level == kReversedLevel; }
    // Where the battle's set-up puts the camera for this layer's level: at the right end of the
    // reversed level, a little way into level 2, at the left edge elsewhere.
    float startCameraX() const;

    // The sub-level loaded: the battle's one record of it, which the world and
    // GameLayer::currentLevel follow at set-up.
    int level = 0;
    int subLevel = 0;
    float cameraX = 0.0f;
    // Never changed by the game, but every reader honours it.
    float cameraY = 0.0f;
    cocos2d::CCSprite* tiles[3] = {nullptr, nullptr, nullptr};
    cocos2d::CCSprite* farLayer = nullptr;
    int shakeTicks = 0;
    // Tile j shows image tileIndex + 1 + j of the level.
    int tileIndex = 0;
    float scrollMinX = 0.0f;
    float scrollMaxX = 0.0f;
    int waveIndex = 0;
    // One [scrollMinX, scrollMaxX] array of "%f" strings per wave, in points.
    cocos2d::CCArray* waveRanges = nullptr;
    // One [x1, x2, y1, y2] array of "%f" strings per area; y measured down from the top edge.
    cocos2d::CCArray* walkAreas = nullptr;
    // Queue of [type "%d", x "%f", y "%f", bossLevel "%d"] arrays, in wave order.
    cocos2d::CCArray* enemySpawns = nullptr;
    // One "%d" string per wave: how many queue entries make the wave.
    cocos2d::CCArray* waveSizes = nullptr;
    // GBox1 actors still in the battle.
    cocos2d::CCArray* boxes = nullptr;
    // The battle scene; parent of the boxes' nodes.
    cocos2d::CCNode* actorLayer = nullptr;
    // Textures prepareArt made ready, held for the battle.
    cocos2d::CCArray* preparedTextures = nullptr;

protected:
    GameBgLayer() = default;
};
