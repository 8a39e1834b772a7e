#include <cstdlib>
#include <initializer_list>
#include <set>
#include <vector>
#include <string>

#include "AppDelegate.h"
#include "GameStartFixture.h"
#include "ScopedEnv.h"
#include "SimpleAudioEngine.h"

using namespace cocos2d;
using CocosDenshion::SimpleAudioEngine;

namespace {

struct WindowCase {
    int width;
    int height;
    int screenType;
    bool wide;
};

// Box lists as the animation data supplies them: numbers in text form.
CCArray* boxes(std::initializer_list<const char*> values)
{
    CCArray* list = CCArray::create();
    for (const char* value : values) {
        list->addObject(CCString::create(value));
    }
    return list;
}

} // namespace

class ScreenMetricsTest : public GameStartFixture {
protected:
    // A window of exactly this size, as exact fit makes the design size the window size.
    void useWindow(int width, int height) { useFrame(width, height, width, height); }
};

TEST_F(ScreenMetricsTest, FallbackDecidesFromTheWindowSize)
{
    const WindowCase cases[] = {
        {480, 320, 1, false},  {568, 320, 1, true},
        {1024, 768, 2, false}, {2048, 1536, 2, false}, // 1536 is a multiple of 768
        {1136, 768, 2, false},                         // a tablet height decides before a wide width is looked at
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        resetScreenMetricsForTests();
        useWindow(c.width, c.height);
        EXPECT_EQ(getWinWidth(), c.width);
        EXPECT_EQ(getWinHeight(), c.height);
        EXPECT_EQ(getScreenType(), c.screenType);
        EXPECT_EQ(isWideScreen(), c.wide);
        EXPECT_FALSE(isPhoneLayoutForced());
    }
}

TEST_F(ScreenMetricsTest, DecidedScreenTypeIsNotReadAgain)
{
    useWindow(480, 320);
    s_screenType = 2; // as start-up would have decided on a tablet
    EXPECT_EQ(getScreenType(), 2);

    resetScreenMetricsForTests();
    EXPECT_EQ(getScreenType(), 1);
    useWindow(1024, 768);
    EXPECT_EQ(getScreenType(), 1);
    EXPECT_FALSE(isWideScreen());
}

TEST_F(ScreenMetricsTest, WindowSizeIsTruncated)
{
    useFrame(960, 640, 480, 320);
    CCEGLView::sharedOpenGLView()->setDesignResolutionSize(480.9f, 320.7f, kResolutionExactFit);
    EXPECT_EQ(getWinWidth(), 480);
    EXPECT_EQ(getWinHeight(), 320);
}

TEST_F(ScreenMetricsTest, ScaleFactorsPerLayout)
{
    struct Case {
        int width, height;
        float scaleX, scaleY, bgScaleX, bgScaleY, pad;
    };
    const Case cases[] = {
        {480, 320, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
        {568, 320, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
        {1024, 768, 2.1333334f, 2.4f, 1.0666667f, 1.2f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        resetScreenMetricsForTests();
        useWindow(c.width, c.height);
        // Exact values: layouts and level coordinates are built from them.
        EXPECT_EQ(getScaleX(), c.scaleX);
        EXPECT_EQ(getScaleY(), c.scaleY);
        EXPECT_EQ(getBackgroundScaleX(), c.bgScaleX);
        EXPECT_EQ(getBackgroundScaleY(), c.bgScaleY);
        EXPECT_EQ(getPadFactor(), c.pad);
        EXPECT_EQ(getHdFactor(), 2.0f);
    }
}

TEST_F(ScreenMetricsTest, NodeScaleIsHalvedOnPhonesOnly)
{
    struct Case {
        int width, height;
        float setX, setY, storedX, storedY;
    };
    const Case cases[] = {
        {480, 320, 1.5f, 1.5f, 0.75f, 0.75f},
        {1024, 768, 1.5f, 1.5f, 1.5f, 1.5f},
        {568, 320, 1.1833333f, 1.0f, 0.59166664f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        useWindow(c.width, c.height);
        CCSprite* sprite = CCSprite::create();
        EXPECT_EQ(sprite->getScaleX(), 1.0f);
        sprite->setScaleX(c.setX);
        sprite->setScaleY(c.setY);
        EXPECT_EQ(sprite->getScaleX(), c.storedX);
        EXPECT_EQ(sprite->getScaleY(), c.storedY);
    }
}

TEST(RandomIntTest, StaysInItsClosedRange)
{
    std::srand(7);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        EXPECT_EQ(randomInt(5, 5), 5);
        const int r = randomInt(0, 99);
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 99);
        seen.insert(r);
        const int n = randomInt(-3, 2);
        ASSERT_GE(n, -3);
        ASSERT_LE(n, 2);
    }
    EXPECT_EQ(seen.size(), 100u);
}

TEST(RandomIntTest, FollowsTheSeededCGenerator)
{
    // Seeded runs must replay: the game draws from the C generator, one draw per call.
    std::srand(42);
    const int first = std::rand();
    const int second = std::rand();
    std::srand(42);
    EXPECT_EQ(randomInt(10, 20), 10 + first % 11);
    EXPECT_EQ(randomInt(0, 999), second % 1000);
}

TEST(RandomIntTest, SeedRandomReplaysTheSameRolls)
{
    seedRandom(2026);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i)
        first.push_back(randomInt(0, 1000));
    seedRandom(2026);
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(randomInt(0, 1000), first[static_cast<std::size_t>(i)]) << "roll " << i;
    // It is the C generator's own seed: a replay and the game's plain rand() calls agree.
    seedRandom(2026);
    EXPECT_EQ(std::rand() % 1001, first[0]);
}

TEST(DistanceTest, EuclideanInSinglePrecision)
{
    EXPECT_EQ(distanceBetween(0, 0, 3, 4), 5.0f);
    EXPECT_EQ(distanceBetween(3, 4, 0, 0), 5.0f);
    EXPECT_EQ(distanceBetween(-1, -1, -1, -1), 0.0f);
    EXPECT_EQ(distanceBetween(-3, 0, 0, 4), 5.0f);
}

class HitBoxTest : public GameStartFixture {
protected:
    // Checks the pair both ways round: the test is symmetric in its two actors.
    void expectOverlap(bool expected, CCArray* a, bool flipA, float xA, float yA, float scaleA, CCArray* b, bool flipB,
                       float xB, float yB, float scaleB)
    {
        EXPECT_EQ(hitBoxesOverlap(a, flipA, b, flipB, xA, yA, scaleA, xB, yB, scaleB), expected);
        EXPECT_EQ(hitBoxesOverlap(b, flipB, a, flipA, xB, yB, scaleB, xA, yA, scaleA), expected);
    }
};

TEST_F(HitBoxTest, TouchingBoxesDoNotOverlap)
{
    struct Case {
        const char* name;
        float xB, yB;
        bool overlap;
    };
    const Case cases[] = {
        {"same place", 0, 0, true},
        {"centres 10 apart", 10, 0, false},
        {"centres 9.9 apart", 9.9f, 0, true},
        {"9.9 apart but stacked", 9.9f, 10, false},
        {"9.9 apart both ways", 9.9f, 9.9f, true},
        {"left side, 9.9 apart", -9.9f, 0, true},
        {"far away", 200, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCArray* square = boxes({"0", "0", "10", "10"});
        expectOverlap(c.overlap, square, false, 0, 0, 1, boxes({"0", "0", "10", "10"}), false, c.xB, c.yB, 1);
    }
}

TEST_F(HitBoxTest, FlippedActorMirrorsItsBoxesAboutItsPosition)
{
    // An actor at x = 100 with a box at x 10, width 20: 110..130 facing right, 70..90 facing left.
    // A one-point probe shows where the box is.
    struct Case {
        bool flip;
        float probeX;
        bool overlap;
    };
    const Case cases[] = {
        {false, 109.5f, true}, {false, 129.5f, true}, {false, 108.5f, false}, {false, 130.0f, false},
        {false, 80.0f, false}, {true, 69.5f, true},   {true, 89.5f, true},    {true, 90.0f, false},
        {true, 68.5f, false},  {true, 120.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.flip ? "left " : "right ") + std::to_string(c.probeX));
        expectOverlap(c.overlap, boxes({"10", "0", "20", "10"}), c.flip, 100, 0, 1, boxes({"0", "0", "1", "10"}), false,
                      c.probeX, 0, 1);
    }
}

TEST_F(HitBoxTest, ScaleAppliesToOffsetAndSizeButVerticalNeverFlips)
{
    // Scale 2 puts the box (10, 5, 20, 10) of an actor at (100, 100) on 120..160 x 110..130.
    CCArray* box = boxes({"10", "5", "20", "10"});
    CCArray* probe = boxes({"0", "0", "1", "1"});
    expectOverlap(true, box, false, 100, 100, 2, probe, false, 159.5f, 129.5f, 1);
    expectOverlap(false, box, false, 100, 100, 2, probe, false, 160.0f, 115, 1);
    expectOverlap(false, box, false, 100, 100, 2, probe, false, 130, 130.0f, 1);
    // Facing left: 40..80, still 110..130 high.
    expectOverlap(true, box, true, 100, 100, 2, probe, false, 40, 110, 1);
    expectOverlap(false, box, true, 100, 100, 2, probe, false, 40, 80, 1);
}

TEST_F(HitBoxTest, OnlyWholeGroupsOfFourAreBoxes)
{
    CCArray* target = boxes({"0", "0", "10", "10"});
    // Three strings: no box at all, even lying inside the target.
    expectOverlap(false, boxes({"2", "2", "6"}), false, 0, 0, 1, target, false, 0, 0, 1);
    // Six strings: one box; the two left over are not read as a box at (5, 5).
    CCArray* six = boxes({"100", "0", "10", "10", "5", "5"});
    expectOverlap(false, six, false, 0, 0, 1, target, false, 0, 0, 1);
    expectOverlap(true, six, false, -100, 0, 1, target, false, 0, 0, 1);
    // Empty lists never overlap.
    expectOverlap(false, CCArray::create(), false, 0, 0, 1, target, false, 0, 0, 1);
}

TEST_F(HitBoxTest, AnyPairOfBoxesCounts)
{
    // Only A's second box reaches B's second box.
    CCArray* a = boxes({"0", "0", "10", "10", "50", "0", "10", "10"});
    CCArray* b = boxes({"-40", "0", "10", "10", "0", "0", "10", "10"});
    expectOverlap(true, a, false, 0, 0, 1, b, false, 55, 0, 1);
    expectOverlap(false, a, false, 0, 0, 1, b, false, 75, 0, 1);
}

class AudioHelpersTest : public GameStartFixture {};

TEST_F(AudioHelpersTest, EffectsPlayOnceAndMusicLoopsUnlessAskedOnce)
{
    useSoundFiles({"click.mp3", "bg.mp3", "win.mp3"});
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    // Muting is the effect volume, not a reason to skip the call.
    audio->setEffectsVolume(0.0f);
    recordedAudio().clear();
    playEffect("click.mp3");
    playMusic("bg.mp3");
    playMusicOnce("win.mp3");

    const auto& calls = recordedAudio().calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].op, "playEffect");
    EXPECT_EQ(calls[0].file, "click.mp3");
    EXPECT_FALSE(calls[0].loop);
    EXPECT_EQ(calls[1].op, "playBackgroundMusic");
    EXPECT_EQ(calls[1].file, "bg.mp3");
    EXPECT_TRUE(calls[1].loop);
    EXPECT_EQ(calls[2].op, "playBackgroundMusic");
    EXPECT_EQ(calls[2].file, "win.mp3");
    EXPECT_FALSE(calls[2].loop);
    EXPECT_EQ(audio->currentMusic(), "win.mp3");
}

TEST(ResourceNameTest, PassesTheNameThrough)
{
    const char* name = "number-hd.png";
    EXPECT_EQ(resourceName(name), name);
}

TEST(LanguageTest, ChineseLocaleOnly)
{
    struct Case {
        const char* locale;
        bool chinese;
    };
    const Case cases[] = {{"zh_CN.UTF-8", true}, {"zh_TW.UTF-8", true}, {"en_US.UTF-8", false}, {"fr_FR", false}};
    AppDelegate app;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const ScopedEnv locale("LC_ALL", c.locale);
        EXPECT_EQ(isChineseLanguage(), c.chinese);
    }
}
