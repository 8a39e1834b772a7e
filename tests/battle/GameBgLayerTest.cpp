/*
 * Tests the battle background layer with hand-built lists and a band of three tiles cut from ten
 * generated images per level. The lists are the wave ranges, spawn rows, wave sizes, walk areas
 * and boxes. makeLayer writes the images before it creates the layer, because the tiles load their
 * textures by file name. updateScenery is the per-tick entry point: it steps the band's tileIndex
 * toward the camera, moves the tiles and the far layer, applies the shake offset and updates the
 * boxes. nextWave takes spawn rows off the front of the queue and sets the scroll range. The
 * layout cases run once on the phone layout and once on the tablet layout, with k as the y scale.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "ActorCatalog.h"
#include "BattleTestSupport.h"
#include "GBox1.h"
#include "GameBgLayer.h"
#include "GameHelpers.h"
#include "PPAnimation.h"
#include "RecordingAudio.h"

using namespace cocos2d;

namespace {

// Builds one list row as a CCArray of CCStrings, the form the layer's lists hold, such as {x1, x2,
// y1, y2} for a walk area.
CCArray* strings(std::initializer_list<const char*> texts)
{
    CCArray* entry = CCArray::create();
    for (const char* t : texts)
        entry->addObject(CCString::create(t));
    return entry;
}

// CCArray::create returns an autoreleased array; the retain keeps it alive once it is stored in
// the layer's plain pointer fields.
CCArray* retained(CCArray* array)
{
    array->retain();
    return array;
}

// A background layer with hand-made lists (the loader is tested with the level content) and a
// band of tiles over small images bg<level>_<n>-hd.png, n = 0..9.
class GameBgLayerTest : public BattleFixture {
protected:
    // Each image gets its own red value (20 * n), so the ten files are all different. The tiles
    // start on images tileIndex + 1 + j: on a fresh layer, where tileIndex is 0, that is images 1,
    // 2 and 3.
    void makeLayer(int level)
    {
        for (int n = 0; n < 10; ++n)
            writePng(resPath(GameBgLayer::tileImageName(level, n)), 8, 8, static_cast<uint8_t>(20 * n), 0, 0);
        bg = GameBgLayer::create();
        ASSERT_NE(bg, nullptr);
        bg->level = level;
        bg->waveRanges = retained(CCArray::create());
        bg->walkAreas = retained(CCArray::create());
        bg->enemySpawns = retained(CCArray::create());
        bg->waveSizes = retained(CCArray::create());
        bg->boxes = retained(CCArray::create());
        for (int j = 0; j < 3; ++j) {
            bg->tiles[j] = CCSprite::create(GameBgLayer::tileImageName(level, bg->tileIndex + 1 + j).c_str());
            bg->addChild(bg->tiles[j]);
        }
    }

    // The image number a tile shows, from its texture.
    int imageOf(int j)
    {
        for (int n = 0; n < 10; ++n)
            if (bg->tiles[j]->getTexture() ==
                CCTextureCache::sharedTextureCache()->addImage(GameBgLayer::tileImageName(bg->level, n).c_str()))
                return n;
        return -1;
    }

    GameBgLayer* bg = nullptr;
};

// With no lists and no tiles, every query answers empty: nextWave gives null and no point is
// walkable.
TEST_F(GameBgLayerTest, CreateStartsZeroed)
{
    usePhone();
    GameBgLayer* fresh = GameBgLayer::create();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->cameraX, 0.0f);
    EXPECT_EQ(fresh->tileIndex, 0);
    EXPECT_EQ(fresh->waveIndex, 0);
    EXPECT_EQ(fresh->farLayer, nullptr);
    EXPECT_EQ(fresh->waveRanges, nullptr);
    EXPECT_EQ(fresh->nextWave(), nullptr);
    EXPECT_FALSE(fresh->isInWalkArea(10, 10));
    fresh->updateScenery(); // no lists, no tiles: nothing to do, nothing to crash on
}

// Eight ranges and eight spawns, but only two wave sizes. The first wave takes 3 rows and the
// second takes 5, and the third call stops even though ranges remain. The second wave's first row
// has x 3, the fourth row queued, which shows that rows leave from the front in order. The failed
// call changes neither waveIndex nor the scroll range.
TEST_F(GameBgLayerTest, WavesEndWithTheWaveSizesEvenWhenRangesRemain)
{
    usePhone();
    makeLayer(1);
    for (int w = 0; w < 8; ++w) {
        char left[32], right[32];
        snprintf(left, sizeof left, "%f", 100.0 * w);
        snprintf(right, sizeof right, "%f", 100.0 * w + 50.5);
        bg->waveRanges->addObject(strings({left, right}));
    }
    for (int e = 0; e < 8; ++e) {
        char x[16];
        snprintf(x, sizeof x, "%d", e);
        bg->enemySpawns->addObject(strings({"8", x, "160.000000", "0"}));
    }
    bg->waveSizes->addObject(CCString::create("3"));
    bg->waveSizes->addObject(CCString::create("5"));

    CCArray* first = bg->nextWave();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->count(), 3u);
    EXPECT_FLOAT_EQ(bg->scrollMinX, 0.0f);
    EXPECT_FLOAT_EQ(bg->scrollMaxX, 50.5f);
    EXPECT_EQ(bg->enemySpawns->count(), 5u);

    CCArray* second = bg->nextWave();
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->count(), 5u);
    EXPECT_EQ(static_cast<CCString*>(static_cast<CCArray*>(second->objectAtIndex(0))->objectAtIndex(1))->intValue(), 3);
    EXPECT_FLOAT_EQ(bg->scrollMinX, 100.0f);
    EXPECT_EQ(bg->enemySpawns->count(), 0u);
    EXPECT_EQ(bg->waveIndex, 2);

    EXPECT_EQ(bg->nextWave(), nullptr);
    EXPECT_EQ(bg->waveIndex, 2);
    EXPECT_FLOAT_EQ(bg->scrollMinX, 100.0f);
}

// A size of 4 with one row queued gives a wave of one instead of failing.
TEST_F(GameBgLayerTest, WaveLargerThanTheQueueTakesWhatIsLeft)
{
    usePhone();
    makeLayer(1);
    bg->waveRanges->addObject(strings({"0", "10"}));
    bg->enemySpawns->addObject(strings({"8", "1", "1", "0"}));
    bg->waveSizes->addObject(CCString::create("4"));
    CCArray* wave = bg->nextWave();
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->count(), 1u);
}

// Rows are {x1, x2, y1, y2}, with y counted down from the top of the 320-point phone layout: yy =
// 320 - y, so y 100 gives yy 220. Both bounds are open, so a point on x1, x2, y1 or y2 is outside.
// For example, y 119.5 gives yy 200.5, which is inside the second area, while y 120 gives yy 200,
// its edge.
TEST_F(GameBgLayerTest, WalkAreasAreOpenRectanglesMeasuredFromTheTop)
{
    usePhone();
    makeLayer(1);
    bg->walkAreas->addObject(strings({"0.000000", "1768.000000", "160.000000", "310.000000"}));
    bg->walkAreas->addObject(strings({"1760.000000", "2074.000000", "200.000000", "310.000000"}));
    struct Case {
        float x, y;
        bool inside;
    };
    const Case cases[] = {
        {100, 100, true},                        // yy 220 in the first area
        {100, 160, false},                       // yy 160 is the first area's edge
        {0, 100, false},                         // x on x1
        {1768, 100, true},                       // past the first area's x2 but inside the second
        {1900, 120, false},                      // yy 200: the second area's edge
        {1900, 119.5f, true}, {1900, 10, false}, // yy 310
        {2074, 100, false},   {1764, 150, true}, // the overlap of the two: inside the first
    };
    for (const Case& c : cases)
        EXPECT_EQ(bg->isInWalkArea(c.x, c.y), c.inside) << c.x << "," << c.y;
}

// Each call plays the thud. The second call, made after one tick has taken the 6 down to 5, sets
// shakeTicks to 10 instead of adding to what is left.
TEST_F(GameBgLayerTest, ShakeScreenPlaysTheThudAndRestarts)
{
    usePhone();
    makeLayer(1);
    RecordingAudioBackend& audio = recordedAudio();
    audio.clear();
    bg->shakeScreen(6);
    bg->updateScenery();
    bg->shakeScreen(10);
    EXPECT_EQ(bg->shakeTicks, 10);
    int thuds = 0;
    for (const auto& call : audio.calls())
        thuds += call.op == "playEffect" && call.file == "attackdown.mp3" ? 1 : 0;
    EXPECT_EQ(thuds, 2);
}

// true runs the case on the tablet layout. k converts the design's 600-point tile spacing into
// layer points.
class GameBgLayerLayoutTest : public GameBgLayerTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        GameBgLayerTest::SetUp();
        if (GetParam())
            useTablet();
        else
            usePhone();
        k = getScaleY();
    }
    float k = 1.0f;
};

// A tile spans 600k, and tile j sits at (600 * (tileIndex + j) + 300) * k. At tileIndex -1 that
// gives -300, 300 and 900, showing images 0, 1 and 2. A camera at 0 settles the band at -1, so the
// second tick leaves it there.
TEST_P(GameBgLayerLayoutTest, FirstTickStepsTheBandBackToMinusOne)
{
    makeLayer(1);
    bg->updateScenery();
    EXPECT_EQ(bg->tileIndex, -1);
    const float xs[] = {-300, 300, 900};
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(imageOf(j), j);
        EXPECT_FLOAT_EQ(bg->tiles[j]->getPositionX(), xs[j] * k);
        EXPECT_FLOAT_EQ(bg->tiles[j]->getPositionY(), getWinHeight() / 2);
    }
    // Settled: nothing moves on the next tick.
    bg->updateScenery();
    EXPECT_EQ(bg->tileIndex, -1);
}

// The settled index is one less than the 600k span the camera is in. A camera of 599k is in span
// 0, so the index stays at -1. A camera of 1801k is in span 3, so the target is 2. After the jump
// the band moves one step per tick, 0, 1, 2, then holds. Going back to a camera of 0 takes three
// ticks to return to -1.
TEST_P(GameBgLayerLayoutTest, BandCatchesUpOneStepPerTickAfterAJump)
{
    makeLayer(1);
    bg->tileIndex = -1;
    bg->cameraX = 599 * k;
    bg->updateScenery();
    EXPECT_EQ(bg->tileIndex, -1);
    bg->cameraX = 1801 * k;
    std::vector<int> steps;
    for (int t = 0; t < 4; ++t) {
        bg->updateScenery();
        steps.push_back(bg->tileIndex);
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 2}));
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(imageOf(j), 3 + j);
        EXPECT_NEAR(bg->tiles[j]->getPositionX(), (600 * (2 + j) + 300) * k - 1801 * k, 0.01f);
    }
    // And back again, one step per tick.
    bg->cameraX = 0;
    for (int t = 0; t < 3; ++t)
        bg->updateScenery();
    EXPECT_EQ(bg->tileIndex, -1);
}

// On tick t the tiles sit (10 - t) pad units below half the window height, so they rise back to
// rest by the tenth tick, when shakeTicks reaches 0.
TEST_P(GameBgLayerLayoutTest, ShakeDropsTheTilesAndLetsThemRise)
{
    makeLayer(3);
    bg->tileIndex = -1;
    bg->shakeScreen(10);
    const float rest = static_cast<float>(getWinHeight() / 2);
    for (int t = 1; t <= 10; ++t) {
        bg->updateScenery();
        const float expected = rest - (10 - t) * getPadFactor();
        for (int j = 0; j < 3; ++j)
            EXPECT_FLOAT_EQ(bg->tiles[j]->getPositionY(), expected) << "tick " << t;
    }
    EXPECT_EQ(bg->shakeTicks, 0);
}

// The far layer sits at the level's anchor times k, minus the camera divided by 2.5. The camera
// here is 250, an unscaled value, so the shift is 100 on both layouts.
TEST_P(GameBgLayerLayoutTest, FarLayerMovesAtAFractionOfTheCamera)
{
    struct Case {
        int level;
        double anchor;
    };
    for (const Case& c : {Case{1, 8300.0 / 7.0}, Case{2, 2000.0 / 7.0}}) {
        makeLayer(c.level);
        bg->farLayer = CCSprite::create();
        bg->addChild(bg->farLayer);
        bg->tileIndex = -1;
        bg->cameraX = 250;
        bg->updateScenery();
        EXPECT_FLOAT_EQ(bg->farLayer->getPositionX(), static_cast<float>(c.anchor * k - 250 / 2.5)) << c.level;
        EXPECT_FLOAT_EQ(bg->farLayer->getPositionY(), getWinHeight() / 2) << c.level;
    }
}

// A band step in mid-battle used to decode its new image in that frame. The set-up decodes every
// image the camera can reach in the sub-level, and only those: a camera sweeping the whole reach
// finds each one ready and shows each one.
TEST_P(GameBgLayerLayoutTest, SetUpLoadsEveryBandImageTheCameraCanReachAndNoOther)
{
    struct Case {
        int level;
        std::vector<std::pair<float, float>> ranges; // scroll ranges, points of the 480 x 320 layout
        int waves;                                   // how many of them the sub-level's waves open
    };
    const Case cases[] = {
        {1, {{0, 1010}, {1010, 2390}, {2390, 3630}}, 3},
        {1, {{0, 1010}, {1010, 2390}, {2390, 3630}}, 1}, // a short sub-level reaches less
        {2, {{0, 520}, {400, 1900}}, 2},                 // starts at 5 points
        {7, {{4000, 5108}, {2330, 4000}, {0, 2330}}, 3}, // starts at the right end
    };
    CCTextureCache* textures = CCTextureCache::sharedTextureCache();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        for (int n = 10; n < 12; ++n)
            writePng(resPath(GameBgLayer::tileImageName(c.level, n)), 8, 8, 200, 0, 0);
        makeLayer(c.level);
        // Level 7 starts at the right end of its field, so its band starts at index 7 instead of
        // 0.
        bg->tileIndex = c.level == 7 ? 7 : 0; // where the loader puts the band
        bg->retextureTiles();
        for (const auto& [low, high] : c.ranges)
            bg->waveRanges->addObject(CCArray::create(CCString::createWithFormat("%f", low * k),
                                                      CCString::createWithFormat("%f", high * k), nullptr));
        for (int w = 0; w < c.waves; ++w)
            bg->waveSizes->addObject(CCString::create("1"));
        bg->prepareArt();
        std::set<std::string> prepared;
        for (CCObject* object : *bg->preparedTextures)
            prepared.insert(static_cast<CCTexture2D*>(object)->getPath());

        // The camera's start (as the battle sets it), then the ends of every range the waves open.
        const float start = bg->startCameraX();
        std::vector<float> stops{start};
        for (int w = 0; w < c.waves; ++w)
            stops.insert(stops.end(),
                         {c.ranges[static_cast<size_t>(w)].first * k, c.ranges[static_cast<size_t>(w)].second * k});
        const std::uint64_t decoded = textures->imagesDecoded();
        std::set<std::string> shown;
        bg->cameraX = start;
        for (float stop : stops) {
            const float step = stop > bg->cameraX ? 7.0f : -7.0f;
            while (std::fabs(stop - bg->cameraX) > 7.0f) {
                bg->cameraX += step;
                bg->updateScenery();
                for (CCSprite* tile : bg->tiles)
                    shown.insert(tile->getTexture()->getPath());
            }
        }
        EXPECT_EQ(textures->imagesDecoded(), decoded) << "a band step decoded an image";
        EXPECT_EQ(shown, prepared);
        bg = nullptr;
    }
}

// Names each instance of the suite "phone" or "tablet" instead of by its parameter index.
INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, GameBgLayerLayoutTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "tablet" : "phone"; });

// With drop item -1 the first box is taken off in this tick. The box that moves up into its slot
// must still be updated in the same tick, and both remaining boxes showing tick 1 proves the
// removal skipped none.
TEST_F(GameBgLayerTest, GoneBoxIsRemovedAndItsSuccessorSteppedTheSameTick)
{
    usePhone();
    makeLayer(1);
    installAnimation("mutong", steppedAnimation(2, {{0}, {1, 1, 1, 1, 1, 1}, {0}}));
    PPAnimation* animation = PPAnimation::create();
    ASSERT_TRUE(animation->loadFile("mutong"));
    CCLayer* scene = CCLayer::create();
    GBox1* boxes[3];
    for (int i = 0; i < 3; ++i) {
        boxes[i] = GBox1::create(animation, 25, scene);
        boxes[i]->setDropItem(2);
        boxes[i]->setAction(BoxAction::Standing);
        bg->boxes->addObject(boxes[i]);
    }
    boxes[0]->setDropItem(-1);
    bg->updateScenery();
    ASSERT_EQ(bg->boxes->count(), 2u);
    EXPECT_EQ(bg->boxes->objectAtIndex(0), boxes[1]);
    EXPECT_FALSE(boxes[0]->container->isVisible());
    // Both remaining boxes were updated this tick.
    EXPECT_EQ(boxes[1]->tick, 1);
    EXPECT_EQ(boxes[2]->tick, 1);
}

} // namespace
