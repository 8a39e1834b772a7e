/*
 * Tests PPAnimation, which loads an animation file, exposes its actions, frames and boxes, and
 * draws a frame as pooled sprites in a container. Files are written under the resource path and
 * chosen by name and layout, then loaded through loadFile or loadData. Failed loads must be logged
 * and must draw nothing. The drawing cases trace one 30 x 40 module through facing, flags, scale
 * and layout, check how a sprite pool grows and hides its surplus, and feed mutated bytes through
 * load and draw.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "BattleTestSupport.h"
#include "PPAnimation.h"

using namespace cocos2d;

namespace {

class PPAnimationTest : public BattleFixture {
protected:
    // One module of 30 x 40 stored at (10, 20); frame 0 places it at dx 5, dy -40 with the given
    // flags; frame 1 has three parts, frame 2 one.
    TestAnimation workedExample(int16_t flags = 0)
    {
        TestAnimation a;
        // Each module record is an index followed by atlas x, y, width and height; the second
        // module is 8 x 8 at (50, 0).
        a.modules = {{0, 10, 20, 30, 40}, {1, 50, 0, 8, 8}};
        TestAnimation::Frame f0, f1, f2;
        f0.parts = {{0, 5, -40, flags}};
        f1.parts = {{1, 0, 0, 0}, {0, 1, 1, 0}, {1, 2, 2, 0}};
        f2.parts = {{1, 0, 0, 0}};
        a.frames = {f0, f1, f2};
        a.actions = {{0}, {1, 2}};
        return a;
    }

    // Installs the file as "hero" and puts the load error in the failure message if loading fails.
    PPAnimation* load(const TestAnimation& a)
    {
        installAnimation("hero", a);
        PPAnimation* animation = PPAnimation::create();
        EXPECT_TRUE(animation->loadFile("hero")) << animation->getLoadError();
        return animation;
    }

    CCSprite* spriteAt(CCArray* pool, unsigned int i) { return static_cast<CCSprite*>(pool->objectAtIndex(i)); }
};

TEST_F(PPAnimationTest, ReadsThePhoneFileOnPhonesAndTheTabletFileOnTablets)
{
    // The two files differ in frame count, 1 against 2, so the counts show which file each layout
    // read: guanyu.dat on phones, guanyu1.dat on tablets.
    TestAnimation phone = steppedAnimation(1, {{0}});
    TestAnimation tablet = steppedAnimation(2, {{0, 1}, {1}});
    writeBytes(resPath("guanyu.dat"), encodeAnimation(phone));
    writeBytes(resPath("guanyu1.dat"), encodeAnimation(tablet));

    usePhone();
    PPAnimation* a = PPAnimation::create();
    ASSERT_TRUE(a->loadFile("guanyu"));
    EXPECT_EQ(a->name, "guanyu");
    EXPECT_EQ(a->frameCount, 1);

    useTablet();
    PPAnimation* b = PPAnimation::create();
    ASSERT_TRUE(b->loadFile("guanyu"));
    EXPECT_EQ(b->frameCount, 2);
    EXPECT_EQ(b->actionCount, 2);
}

TEST_F(PPAnimationTest, BadFilesAreLoggedByNameAndDrawNothing)
{
    std::vector<std::string> log;
    // The sink lambda captures log by reference, so it must be removed before log goes out of
    // scope.
    CCLogSetSink([&](const std::string& line) { log.push_back(line); });
    std::vector<unsigned char> truncated = encodeAnimation(steppedAnimation(2, {{0, 1}}));
    // Dropping the last three bytes cuts into the final action.
    truncated.resize(truncated.size() - 3);
    writeBytes(resPath("short.dat"), truncated);
    usePhone();

    struct Case {
        const char* name;
        const char* file;
        const char* fault;
    };
    const Case cases[] = {{"absent", "absent.dat", "missing"}, {"short", "short.dat", "truncated"}};
    for (const Case& c : cases) {
        log.clear();
        PPAnimation* animation = PPAnimation::create();
        EXPECT_FALSE(animation->loadFile(c.name));
        bool named = false;
        for (const std::string& line : log)
            named = named || (line.find(c.file) != std::string::npos && line.find(c.fault) != std::string::npos);
        EXPECT_TRUE(named) << c.name;
        EXPECT_EQ(animation->frameCount, 0);
        EXPECT_EQ(animation->getFrame(0, 0), -1);
        EXPECT_TRUE(animation->isActionEnd(0, 0));

        CCLayer* container = CCLayer::create();
        CCArray* pool = CCArray::create();
        // Drawing frame 0 of a failed animation must neither fill the pool nor add children to the
        // container.
        animation->drawFrame(pool, container, 10, 10, 0, false, 1.0f, 255);
        EXPECT_EQ(pool->count(), 0u) << c.name;
        EXPECT_EQ(container->getChildrenCount(), 0u) << c.name;
    }
    CCLogSetSink(nullptr);
}

TEST_F(PPAnimationTest, GetFrameAnswersMinusOneOutsideTheData)
{
    usePhone();
    // Two actions, playing frames {2, 1, 0} and {1}.
    PPAnimation* a = load(steppedAnimation(3, {{2, 1, 0}, {1}}));
    struct Case {
        int action, step, frame;
    };
    // Each lookup gives -1 when it leaves the data: a step past the end, a negative step, action 2
    // of two actions, or a negative action.
    const Case cases[] = {{0, 0, 2},   {0, 2, 0},  {1, 0, 1},   {0, 3, -1},
                          {0, -1, -1}, {2, 0, -1}, {-1, 0, -1}, {1, 1, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(a->getFrame(c.action, c.step), c.frame) << c.action << "/" << c.step;
    EXPECT_FALSE(a->isActionEnd(2, 0));
    EXPECT_TRUE(a->isActionEnd(3, 0));
    EXPECT_TRUE(a->isActionEnd(1, 1));
}

TEST_F(PPAnimationTest, FlagHelpers)
{
    struct Case {
        int flags;
        bool flipX, flipY;
        int rotation;
    };
    // Bit 1 flips x and bit 2 flips y. Bits 4, 8 and 16 give the rotations shown, with 12 giving
    // 270 and 24 giving 180. Bit 32 changes nothing, so 33 acts like 1.
    const Case cases[] = {{0, false, false, 0},    {1, true, false, 0},    {2, false, true, 0},
                          {3, true, true, 0},      {4, false, false, 270}, {8, false, false, 180},
                          {12, false, false, 270}, {16, false, false, 90}, {24, false, false, 180},
                          {33, true, false, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(PPAnimation::isFlipX(c.flags), c.flipX) << c.flags;
        EXPECT_EQ(PPAnimation::isFlipY(c.flags), c.flipY) << c.flags;
        EXPECT_EQ(PPAnimation::rotationOf(c.flags), c.rotation) << c.flags;
    }
    // toggleFlipBit flips only bit 1, so 17 and 16 map to each other.
    EXPECT_EQ(PPAnimation::toggleFlipBit(17), 16);
    EXPECT_EQ(PPAnimation::toggleFlipBit(16), 17);
}

TEST_F(PPAnimationTest, BoxListsAreStringsPerFrame)
{
    usePhone();
    PPAnimation* a = load(steppedAnimation(2, {{0, 1}}));
    // There is one list per frame, each a CCArray of CCString values, four per box.
    ASSERT_EQ(a->getBodyBoxes()->count(), 2u);
    CCArray* body1 = static_cast<CCArray*>(a->getBodyBoxes()->objectAtIndex(1));
    ASSERT_EQ(body1->count(), 4u);
    EXPECT_EQ(static_cast<CCString*>(body1->objectAtIndex(0))->intValue(), 1);
    EXPECT_EQ(static_cast<CCString*>(body1->objectAtIndex(3))->intValue(), 20);
    EXPECT_EQ(static_cast<CCArray*>(a->getAttackBoxes()->objectAtIndex(0))->count(), 0u);
    EXPECT_EQ(static_cast<CCArray*>(a->getAttackBoxes()->objectAtIndex(1))->count(), 4u);
}

// The worked example: actor at (100, 50), scale 1, a 30 x 40 module at dx 5, dy -40.
struct DrawCase {
    const char* layout;
    bool tablet;
    bool facingLeft;
    int16_t flags;
    float px, py;
    CCRect rect;
    bool flipX;
    float storedScale;
};

class PPAnimationDrawTest : public PPAnimationTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(PPAnimationDrawTest, PlacesTheWorkedExample)
{
    const DrawCase& c = GetParam();
    if (c.tablet)
        useTablet();
    else
        usePhone();
    PPAnimation* a = load(workedExample(c.flags));
    CCLayer* container = CCLayer::create();
    CCArray* pool = CCArray::create();
    // Draws frame 0, one part, at actor (100, 50) with opacity 180.
    a->drawFrame(pool, container, 100, 50, 0, c.facingLeft, 1.0f, 180);
    ASSERT_EQ(pool->count(), 1u);
    CCSprite* s = spriteAt(pool, 0);
    EXPECT_EQ(s->getParent(), container);
    EXPECT_TRUE(s->isVisible());
    EXPECT_FLOAT_EQ(s->getPositionX(), c.px);
    EXPECT_FLOAT_EQ(s->getPositionY(), c.py);
    EXPECT_FLOAT_EQ(s->getTextureRect().origin.x, c.rect.origin.x);
    EXPECT_FLOAT_EQ(s->getTextureRect().origin.y, c.rect.origin.y);
    EXPECT_FLOAT_EQ(s->getTextureRect().size.width, c.rect.size.width);
    EXPECT_FLOAT_EQ(s->getTextureRect().size.height, c.rect.size.height);
    EXPECT_EQ(s->isFlipX(), c.flipX);
    EXPECT_FALSE(s->isFlipY());
    EXPECT_FLOAT_EQ(s->getRotation(), c.flags & 16 ? 90.0f : 0.0f);
    EXPECT_FLOAT_EQ(s->getScaleX(), c.storedScale);
    EXPECT_EQ(s->getOpacity(), 180);
}

INSTANTIATE_TEST_SUITE_P(
    FacingAndLayout, PPAnimationDrawTest,
    ::testing::Values(DrawCase{"phone right", false, false, 0, 120, 70, CCRect(20, 40, 60, 80), false, 0.5f},
                      DrawCase{"phone left", false, true, 0, 80, 70, CCRect(20, 40, 60, 80), true, 0.5f},
                      DrawCase{"phone left flipped", false, true, 1, 80, 70, CCRect(20, 40, 60, 80), false, 0.5f},
                      DrawCase{"phone right rotated", false, false, 16, 120, 70, CCRect(20, 40, 60, 80), false, 0.5f},
                      DrawCase{"phone left rotated", false, true, 16, 80, 70, CCRect(20, 40, 60, 80), true, 0.5f},
                      DrawCase{"tablet right", true, false, 0, 120, 70, CCRect(10, 20, 30, 40), false, 1.0f},
                      DrawCase{"tablet left", true, true, 1, 80, 70, CCRect(10, 20, 30, 40), false, 1.0f}),
    [](const ::testing::TestParamInfo<DrawCase>& info) {
        // Test names may not contain spaces, so they become underscores.
        std::string name = info.param.layout;
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

TEST_F(PPAnimationTest, ScaleMultipliesOffsetsAndSizesButNotTheAnchor)
{
    usePhone();
    PPAnimation* a = load(workedExample());
    CCArray* pool = CCArray::create();
    a->drawFrame(pool, CCLayer::create(), 100, 50, 0, false, 2.0f, 255);
    // left 100 + 10, top 50 + 80, size 60 x 80.
    EXPECT_FLOAT_EQ(spriteAt(pool, 0)->getPositionX(), 140.0f);
    EXPECT_FLOAT_EQ(spriteAt(pool, 0)->getPositionY(), 90.0f);
    a->drawFrame(pool, CCLayer::create(), 100, 50, 0, true, 2.0f, 255);
    // Facing left mirrors the scaled offset and width around the actor: 100 - 10 - 30 = 60.
    EXPECT_FLOAT_EQ(spriteAt(pool, 0)->getPositionX(), 60.0f);
}

TEST_F(PPAnimationTest, PoolGrowsForTheWidestFrameAndHidesTheSurplus)
{
    usePhone();
    PPAnimation* a = load(workedExample());
    CCLayer* container = CCLayer::create();
    CCArray* pool = CCArray::create();
    // Frame 1 has three parts, so an empty pool grows to three sprites.
    a->drawFrame(pool, container, 0, 0, 1, false, 1.0f, 255);
    ASSERT_EQ(pool->count(), 3u);
    // Parts are drawn in file order: each part's sprite arrives after the one before it.
    for (unsigned int k = 0; k < 3; ++k) {
        EXPECT_TRUE(spriteAt(pool, k)->isVisible());
        EXPECT_EQ(spriteAt(pool, k)->getZOrder(), 0);
        EXPECT_EQ(container->getChildren()->objectAtIndex(k), pool->objectAtIndex(k));
    }
    // Part 1 uses module 0 at atlas x 10, doubled to 20 on phones.
    EXPECT_FLOAT_EQ(spriteAt(pool, 1)->getTextureRect().origin.x, 20.0f);

    a->drawFrame(pool, container, 0, 0, 2, false, 1.0f, 255);
    // Frame 2's single part reuses sprite 0; the pool does not shrink and no child is added.
    EXPECT_EQ(pool->count(), 3u);
    EXPECT_EQ(container->getChildrenCount(), 3u);
    EXPECT_TRUE(spriteAt(pool, 0)->isVisible());
    EXPECT_FALSE(spriteAt(pool, 1)->isVisible());
    EXPECT_FALSE(spriteAt(pool, 2)->isVisible());

    for (int bad : {-1, 3, 1000}) {
        // An out-of-range frame hides every pooled sprite instead of drawing or growing the pool.
        a->drawFrame(pool, container, 0, 0, bad, false, 1.0f, 255);
        for (unsigned int k = 0; k < 3; ++k)
            EXPECT_FALSE(spriteAt(pool, k)->isVisible()) << bad;
    }
    EXPECT_EQ(pool->count(), 3u);
}

TEST_F(PPAnimationTest, MutatedFilesLoadAndDrawWithoutLeavingTheData)
{
    usePhone();
    // Supplies an image file under the name the mutated animations are given.
    writePng(resPath("fuzzed-hd.png"), 64, 64, 1, 2, 3);
    // Flags 5 on frame 0 set flip x and a rotation, so those paths also see mutated data.
    const std::vector<unsigned char> seed = encodeAnimation(workedExample(5));
    std::mt19937 rng(7u);
    CCLayer* container = CCLayer::create();
    CCArray* pool = CCArray::create();
    for (int round = 0; round < 500; ++round) {
        std::vector<unsigned char> bytes = seed;
        bytes[rng() % bytes.size()] = static_cast<unsigned char>(rng());
        if (round % 2)
            bytes.resize(rng() % (bytes.size() + 1));
        std::unique_ptr<unsigned char[]> exact(new unsigned char[bytes.size()]);
        std::copy(bytes.begin(), bytes.end(), exact.get());
        PPAnimation* a = PPAnimation::create();
        a->name = "fuzzed";
        // loadData takes the bytes, their size and the file name used in messages; success must
        // match an empty load error.
        const bool ok = a->loadData(exact.get(), bytes.size(), "fuzzed.dat");
        EXPECT_EQ(ok, a->getLoadError().empty());
        // Asks for actions -1 to actionCount and steps -1 to 3 so that lookups outside the data
        // are drawn too, with facing alternating by step parity.
        for (int action = -1; action <= a->actionCount; ++action)
            for (int step = -1; step < 4; ++step)
                a->drawFrame(pool, container, 50, 50, a->getFrame(action, step), (step & 1) != 0, 1.0f, 255);
        if (!ok) {
            // A refused file draws nothing, whatever frame is asked for.
            a->drawFrame(pool, container, 50, 50, 0, false, 1.0f, 255);
            for (CCObject* sprite : *pool)
                ASSERT_FALSE(static_cast<CCSprite*>(sprite)->isVisible());
        }
    }
}

} // namespace
