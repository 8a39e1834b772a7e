// Loads sub-levels into a fresh background layer on phone and tablet windows and reads back the
// lists, boxes and band the battle relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "GBox1.h"
#include "GameBgLayer.h"
#include "GameHelpers.h"
#include "GameLayer.h"
#include "LevelRecords.h"

using namespace cocos2d;

namespace {

// Frame is the window in pixels, design the resolution the game lays out in: the phones run at
// twice their design size, the tablet at its own.
struct Device {
    const char* name;
    int frameW, frameH, designW, designH;
};

const Device kPhone = {"480x320 phone", 960, 640, 480, 320};
const Device kWidePhone = {"568x320 phone", 1136, 640, 568, 320};
const Device kTablet = {"1024x768 tablet", 1024, 768, 1024, 768};

// Reads one field of one row in a list of rows; a row or field of the wrong type yields
// placeholder text, so a failed comparison prints what was found instead of dereferencing a null.
std::string textAt(CCArray* list, unsigned int entry, unsigned int field)
{
    CCArray* row = dynamic_cast<CCArray*>(list->objectAtIndex(entry));
    if (row == nullptr) {
        return "<no entry>";
    }
    CCString* s = dynamic_cast<CCString*>(row->objectAtIndex(field));
    return s ? s->getCString() : "<no field>";
}

// The same for lists of bare strings, such as the wave sizes.
std::string textAt(CCArray* list, unsigned int entry)
{
    CCString* s = dynamic_cast<CCString*>(list->objectAtIndex(entry));
    return s ? s->getCString() : "<no entry>";
}

// Texture paths are full paths, so only their file-name end is compared.
bool endsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string texturePath(CCSprite* sprite)
{
    return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : std::string("<none>");
}

} // namespace

// A fresh engine on the chosen window, the box animation cached, and a scene node for the boxes.
class GameBgLayerLoadTest : public EngineFixture {
protected:
    // The animation cache is cleared before each test and after it, so no test sees animations
    // another loaded; the phone is the default window.
    void SetUp() override
    {
        EngineFixture::SetUp();
        GameLayer::resetAnimationCacheForTests();
        useDevice(kPhone);
    }

    // The sink goes first: a test's lambda may capture a log vector that is already gone, and
    // nothing logged during the releases below may reach it. Each pointer is nulled so nothing is
    // released twice.
    void TearDown() override
    {
        CCLogSetSink(nullptr);
        if (m_bg) {
            m_bg->release();
            m_bg = nullptr;
        }
        if (m_scene) {
            m_scene->release();
            m_scene = nullptr;
        }
        if (m_game) {
            m_game->release();
            m_game = nullptr;
        }
        GameLayer::resetAnimationCacheForTests();
        resetScreenMetricsForTests();
        EngineFixture::TearDown();
    }

    // The metrics are reset after the frame changes, and getScreenType is called for its effect,
    // its result dropped, before any level loads.
    void useDevice(const Device& device)
    {
        useFrame(device.frameW, device.frameH, device.designW, device.designH);
        resetScreenMetricsForTests();
        getScreenType();
    }

    // The game layer, with its mutong animation, and the scene node are made once per test and
    // kept across loads and device changes; only the background layer is replaced, the old one
    // released, so every load starts from a fresh layer.
    GameBgLayer* load(int level, int subLevel)
    {
        if (m_game == nullptr) {
            m_game = GameLayer::create();
            m_game->retain();
            m_game->loadAnimation("mutong");
        }
        if (m_scene == nullptr) {
            m_scene = CCNode::create();
            m_scene->retain();
        }
        if (m_bg) {
            m_bg->release();
        }
        m_bg = GameBgLayer::create();
        m_bg->retain();
        // The scene node is passed as the actor layer, and the tests find it as the boxes' parent.
        m_bg->loadLevelData(level, subLevel, m_scene);
        return m_bg;
    }

    GameLayer* m_game = nullptr;
    CCNode* m_scene = nullptr;
    GameBgLayer* m_bg = nullptr;
};

// The worked values on the three supported windows: the first range and spawn of level 1, its
// second walk area and the shared arena range of level 4.
TEST_F(GameBgLayerLoadTest, WorkedValuesOnPhonesAndTablet)
{
    // Expected texts are as the lists hold them, six decimals. Tablet spawn and area values are
    // the phone's times 2.4 as a float: 436.5 gives 1047.600042 and 1760 gives 4224.000168. The
    // wide phone's two range maxima are each 88 below the phone's, 190 to 102 and 88 to 0, as much
    // as its 568 design width exceeds 480.
    struct Case {
        Device device;
        const char* rangeMin;
        const char* rangeMax;
        const char* spawnX;
        const char* spawnY;
        const char* areaX1;
        const char* arenaMax;
    };
    const Case cases[] = {
        {kPhone, "0.000000", "190.000000", "436.500000", "160.000000", "1760.000000", "88.000000"},
        {kWidePhone, "0.000000", "102.000000", "436.500000", "160.000000", "1760.000000", "0.000000"},
        {kTablet, "0.000000", "584.000064", "1047.600042", "384.000015", "4224.000168", "339.200054"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device.name);
        useDevice(c.device);
        GameBgLayer* bg = load(1, 1);
        EXPECT_EQ(textAt(bg->waveRanges, 0, 0), c.rangeMin);
        EXPECT_EQ(textAt(bg->waveRanges, 0, 1), c.rangeMax);
        EXPECT_EQ(textAt(bg->enemySpawns, 0, 0), "8");
        EXPECT_EQ(textAt(bg->enemySpawns, 0, 1), c.spawnX);
        EXPECT_EQ(textAt(bg->enemySpawns, 0, 2), c.spawnY);
        EXPECT_EQ(textAt(bg->enemySpawns, 0, 3), "0");
        EXPECT_EQ(textAt(bg->walkAreas, 1, 0), c.areaX1);

        // Level 4's four ranges all share one minimum and one maximum on each device.
        bg = load(4, 1);
        ASSERT_EQ(bg->waveRanges->count(), 4u);
        for (unsigned int i = 0; i < 4; ++i) {
            EXPECT_EQ(textAt(bg->waveRanges, i, 0), "0.000000");
            EXPECT_EQ(textAt(bg->waveRanges, i, 1), c.arenaMax);
        }
    }
}

TEST_F(GameBgLayerLoadTest, SmallestBattleOnAPhone)
{
    std::vector<std::string> log;
    CCLogSetSink([&log](const std::string& line) { log.push_back(line); });
    GameBgLayer* bg = load(1, 1);

    EXPECT_EQ(bg->level, 1);
    EXPECT_EQ(bg->subLevel, 1);
    EXPECT_EQ(bg->waveIndex, 0);
    EXPECT_EQ(bg->actorLayer, m_scene);
    EXPECT_EQ(bg->waveRanges->count(), 8u);
    ASSERT_EQ(bg->waveSizes->count(), 2u);
    // Waves of 3 and 5 make the 8 queue entries counted below; rows 0 to 2 belong to wave 1, so
    // wave 2 starts at row 3.
    EXPECT_EQ(textAt(bg->waveSizes, 0), "3");
    EXPECT_EQ(textAt(bg->waveSizes, 1), "5");
    EXPECT_EQ(bg->enemySpawns->count(), 8u);
    EXPECT_EQ(bg->boxes->count(), 0u);
    ASSERT_EQ(bg->walkAreas->count(), 5u);
    const char* area[] = {"1760.000000", "2074.000000", "200.000000", "310.000000"};
    for (unsigned int f = 0; f < 4; ++f) {
        EXPECT_EQ(textAt(bg->walkAreas, 1, f), area[f]);
    }
    // Wave 2's boss: the third row of the second wave.
    EXPECT_EQ(textAt(bg->enemySpawns, 5, 1), "1231.500000");
    EXPECT_EQ(textAt(bg->enemySpawns, 5, 3), "2");
    // The scroll range stays closed until the battle takes the first wave.
    EXPECT_EQ(bg->scrollMinX, 0.0f);
    EXPECT_EQ(bg->scrollMaxX, 0.0f);

    // Band: far layer first, then three tiles of images 1..3, all at z-order 0, scale 1.25 stored
    // halved on a phone.
    EXPECT_EQ(bg->tileIndex, 0);
    ASSERT_NE(bg->farLayer, nullptr);
    ASSERT_EQ(bg->getChildrenCount(), 4u);
    EXPECT_EQ(bg->getChildren()->objectAtIndex(0), bg->farLayer);
    EXPECT_TRUE(endsWith(texturePath(bg->farLayer), "bottomBg1-hd.png")) << texturePath(bg->farLayer);
    EXPECT_FLOAT_EQ(bg->farLayer->getScaleX(), 0.625f);
    EXPECT_FLOAT_EQ(bg->farLayer->getScaleY(), 0.625f);
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        CCSprite* tile = bg->tiles[j];
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(bg->getChildren()->objectAtIndex(j + 1), tile);
        EXPECT_EQ(tile->getZOrder(), 0);
        EXPECT_TRUE(endsWith(texturePath(tile), "bg1_" + std::to_string(j + 1) + "-hd.png")) << texturePath(tile);
        EXPECT_FLOAT_EQ(tile->getScaleX(), 0.625f);
        // Tiles stand 600 apart from 300 on, at 160, half the 320 design height.
        EXPECT_FLOAT_EQ(tile->getPositionX(), 300.0f + 600.0f * j);
        EXPECT_FLOAT_EQ(tile->getPositionY(), 160.0f);
    }
    const std::vector<std::string> tileLines = {"x1=   300.000000", "x2=   900.000000", "x3=   1500.000000"};
    std::vector<std::string> seen;
    // Keeps only the tile lines of the load's log, those opening with x and holding three spaces
    // after the equals sign; comparing the whole vector checks their order and that no fourth
    // appears.
    for (const std::string& line : log) {
        if (line.rfind("x", 0) == 0 && line.find("=   ") != std::string::npos) {
            seen.push_back(line);
        }
    }
    EXPECT_EQ(seen, tileLines);
}

// The sum of each sub-level's wave sizes is its number of queue entries, and the queue holds the
// waves in order.
TEST_F(GameBgLayerLoadTest, EveryQueueMatchesItsWaveSizes)
{
    // Seventy loads, levels 1 to 7 with sub-levels 1 to 10, all into the one scene node; the range
    // count follows the level's definition, not the sub-level's.
    for (int level = 1; level <= 7; ++level) {
        for (int s = 1; s <= 10; ++s) {
            SCOPED_TRACE(testing::Message() << "level " << level << " sub-level " << s);
            GameBgLayer* bg = load(level, s);
            const SubLevelDef& def = *LevelRecords::subLevelDef(level, s);
            ASSERT_EQ(bg->waveSizes->count(), def.waves.size());
            EXPECT_EQ(bg->waveRanges->count(), LevelRecords::levelDef(level)->ranges.size());
            unsigned int sum = 0;
            for (unsigned int w = 0; w < bg->waveSizes->count(); ++w) {
                // A missing entry gives placeholder text, on which std::stoi throws, and gtest
                // reports the exception as a failure.
                sum += static_cast<unsigned int>(std::stoi(textAt(bg->waveSizes, w)));
            }
            EXPECT_EQ(sum, bg->enemySpawns->count());
        }
    }
    // Level 1 sub-level 10: 43 entries, the last wave's three reinforcements at its end.
    GameBgLayer* bg = load(1, 10);
    // Eight waves, so index 7 is the last; its 3 entries fill rows 40 to 42, from 4100 to 4120.
    ASSERT_EQ(bg->enemySpawns->count(), 43u);
    EXPECT_EQ(textAt(bg->waveSizes, 7), "3");
    EXPECT_EQ(textAt(bg->enemySpawns, 40, 1), "4100.000000");
    EXPECT_EQ(textAt(bg->enemySpawns, 42, 1), "4120.000000");
    EXPECT_EQ(textAt(bg->enemySpawns, 42, 2), "20.000000");
}

TEST_F(GameBgLayerLoadTest, BoxesStandIntactOnTheBattlefield)
{
    struct Case {
        Device device;
        int level, subLevel;
        std::vector<int> items;
        float firstX, firstY;
    };
    // Items are each box's drop item in list order, and the position is the first box's. The
    // tablet's expected position is the phone's times 2.4f, worked in double and rounded to float:
    // 460 becomes about 1104 and 160 about 384.
    const Case cases[] = {
        {kPhone, 1, 10, {5, 6, 2, 7, 4}, 460.0f, 160.0f},
        {kPhone, 2, 3, {3, 8, 5, 4}, 770.0f, 162.5f},
        {kPhone, 5, 1, {7, 0, 4, 8, 2}, 2148.0f, 133.5f},
        {kPhone, 6, 1, {2, 7}, 450.0f, 115.0f},
        {kTablet,
         1,
         2,
         {5},
         static_cast<float>(460.0 * static_cast<double>(2.4f)),
         static_cast<float>(160.0 * static_cast<double>(2.4f))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.device.name << " level " << c.level << " sub-level " << c.subLevel);
        useDevice(c.device);
        GameBgLayer* bg = load(c.level, c.subLevel);
        ASSERT_EQ(bg->boxes->count(), c.items.size());
        for (unsigned int i = 0; i < bg->boxes->count(); ++i) {
            GBox1* box = dynamic_cast<GBox1*>(bg->boxes->objectAtIndex(i));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->dropItem, c.items[i]);
            // Every box, on every device, is of type 25 and still intact.
            EXPECT_EQ(box->type, 25);
            EXPECT_EQ(box->parent, m_scene);
            EXPECT_EQ(box->action, GBox1::kActionIntact);
        }
        GBox1* first = dynamic_cast<GBox1*>(bg->boxes->objectAtIndex(0));
        EXPECT_FLOAT_EQ(first->x, c.firstX);
        EXPECT_FLOAT_EQ(first->y, c.firstY);
    }
}

TEST_F(GameBgLayerLoadTest, FarLayerOnlyOnLevelsOneAndTwoAndStretchedOnWideLevelOne)
{
    struct Case {
        Device device;
        int level;
        bool hasFarLayer;
        float scaleX, scaleY;
    };
    // Only level 1 on the wide phone stretches X: 0.75 against 0.625 on Y. The tablet's 1.5 is the
    // phone's 0.625 times 2.4.
    const Case cases[] = {
        {kPhone, 1, true, 0.625f, 0.625f},
        {kWidePhone, 1, true, 0.75f, 0.625f},
        {kWidePhone, 2, true, 0.625f, 0.625f},
        {kTablet, 1, true, 1.5f, 1.5f},
        {kPhone, 3, false, 0, 0},
        {kPhone, 4, false, 0, 0},
        {kPhone, 5, false, 0, 0},
        {kPhone, 6, false, 0, 0},
        {kWidePhone, 7, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.device.name << " level " << c.level);
        useDevice(c.device);
        GameBgLayer* bg = load(c.level, 1);
        // Three tiles always, plus the far layer where there is one.
        EXPECT_EQ(bg->getChildrenCount(), c.hasFarLayer ? 4u : 3u);
        if (!c.hasFarLayer) {
            EXPECT_EQ(bg->farLayer, nullptr);
            continue;
        }
        ASSERT_NE(bg->farLayer, nullptr);
        EXPECT_EQ(bg->farLayer->getParent(), bg);
        EXPECT_FLOAT_EQ(bg->farLayer->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(bg->farLayer->getScaleY(), c.scaleY);
    }
}

// Level 7 runs right to left: its band starts at images 8..10, off screen until the battle's first
// tick places it for the starting camera.
TEST_F(GameBgLayerLoadTest, LevelSevenBandStartsAtItsRightEnd)
{
    GameBgLayer* bg = load(7, 1);
    // Index 7 means images 8 to 10, as index 0 gave 1 to 3 on level 1, and the first tile sits at
    // 300 + 600 × 7 = 4500.
    EXPECT_EQ(bg->tileIndex, 7);
    for (int j = 0; j < 3; ++j) {
        EXPECT_TRUE(endsWith(texturePath(bg->tiles[j]), "bg7_" + std::to_string(8 + j) + "-hd.png"))
            << texturePath(bg->tiles[j]);
        EXPECT_FLOAT_EQ(bg->tiles[j]->getPositionX(), 4500.0f + 600.0f * j);
    }
    // An enemy of the arena may start off screen on the left.
    bg = load(4, 1);
    EXPECT_EQ(textAt(bg->enemySpawns, 7, 1), "-25.000000");
}

TEST_F(GameBgLayerLoadTest, SubLevelOutOfRangeLoadsOnlyTheLevel)
{
    // Sub-levels 0 and 11 lie just outside the 1 to 10 loaded elsewhere: level 2's ranges, walk
    // areas, four boxes and its far layer with three tiles still load, but no wave does, so
    // nextWave has nothing to give.
    for (int subLevel : {0, 11}) {
        SCOPED_TRACE(subLevel);
        GameBgLayer* bg = load(2, subLevel);
        EXPECT_EQ(bg->waveRanges->count(), 8u);
        EXPECT_EQ(bg->walkAreas->count(), 5u);
        EXPECT_EQ(bg->boxes->count(), 4u) << "level-wide boxes still stand";
        EXPECT_EQ(bg->enemySpawns->count(), 0u);
        EXPECT_EQ(bg->waveSizes->count(), 0u);
        EXPECT_EQ(bg->nextWave(), nullptr);
        EXPECT_EQ(bg->getChildrenCount(), 4u);
    }
}

TEST_F(GameBgLayerLoadTest, LevelOutOfRangeLeavesTheListsEmpty)
{
    // Levels 0 and 8 lie just outside 1 to 7. The ASSERT_NE checks that the ranges list exists
    // before any count is read, and every list comes back empty.
    for (int level : {0, 8}) {
        SCOPED_TRACE(level);
        GameBgLayer* bg = load(level, 1);
        ASSERT_NE(bg->waveRanges, nullptr);
        EXPECT_EQ(bg->waveRanges->count(), 0u);
        EXPECT_EQ(bg->walkAreas->count(), 0u);
        EXPECT_EQ(bg->enemySpawns->count(), 0u);
        EXPECT_EQ(bg->waveSizes->count(), 0u);
        EXPECT_EQ(bg->boxes->count(), 0u);
        EXPECT_EQ(bg->nextWave(), nullptr);
        // The band is still built, so the battle's per-tick scenery step finds its three tiles.
        EXPECT_EQ(bg->getChildrenCount(), 3u);
        EXPECT_EQ(bg->farLayer, nullptr);
    }
}
