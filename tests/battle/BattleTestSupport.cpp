/*
 * Builds animation files in the game's binary format from TestAnimation descriptions and writes
 * them, with a one-colour PNG, into a fresh resource directory that SetUp points the engine at.
 * encodeAnimation serializes through putRecords and put, and installAnimation is the path tests
 * use. Each layout switch resets the screen metrics before applying a new frame, and the animation
 * cache is cleared at both ends of a test.
 */
#include "BattleTestSupport.h"

#include <fstream>

#include "GameHelpers.h"
#include "GameLayer.h"

using namespace cocos2d;

namespace {

// Writes the value big-endian as its two's complement bits, so -2 becomes 0xFFFE and is pushed as
// 0xFF then 0xFE.
void put(std::vector<unsigned char>& out, int16_t value)
{
    const uint16_t bits = static_cast<uint16_t>(value);
    out.push_back(static_cast<unsigned char>(bits >> 8));
    out.push_back(static_cast<unsigned char>(bits & 0xFF));
}

// The record count comes first, then each record's N values with no per-record length, so a reader
// must know N for each block.
template <std::size_t N>
void putRecords(std::vector<unsigned char>& out, const std::vector<std::array<int16_t, N>>& records)
{
    put(out, static_cast<int16_t>(records.size()));
    for (const auto& record : records)
        for (int16_t v : record)
            put(out, v);
}

} // namespace

std::vector<unsigned char> encodeAnimation(const TestAnimation& a)
{
    std::vector<unsigned char> out;
    putRecords(out, a.modules);
    put(out, static_cast<int16_t>(a.frames.size()));
    for (const auto& frame : a.frames) {
        putRecords(out, frame.parts);
        putRecords(out, frame.body);
        putRecords(out, frame.attack);
        // Two filler bytes close each frame, after its three box lists.
        out.push_back(a.filler);
        out.push_back(a.filler);
    }
    put(out, static_cast<int16_t>(a.actions.size()));
    // A single filler byte sits between the action count and the first action.
    out.push_back(a.filler);
    for (const auto& action : a.actions) {
        // Each action is its frame count followed by the frame indexes it plays.
        put(out, static_cast<int16_t>(action.size()));
        for (int16_t f : action)
            put(out, f);
    }
    return out;
}

std::vector<unsigned char> exampleFile()
{
    return {0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x20, 0x00,
            0x01, 0x00, 0x01, 0x00, 0x00, 0xFF, 0xF0, 0xFF, 0xE0, 0x00, 0x00, 0x00, 0x00,
            0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00};
}

TestAnimation steppedAnimation(int frames, const std::vector<std::vector<int16_t>>& actions)
{
    TestAnimation a;
    for (int f = 0; f < frames; ++f) {
        a.modules.push_back({static_cast<int16_t>(f), static_cast<int16_t>(10 * f), 0, 10, 20});
        TestAnimation::Frame frame;
        frame.parts.push_back({static_cast<int16_t>(f), -5, -20, 0});
        frame.body.push_back({static_cast<int16_t>(f), 0, 10, 20});
        // Attack boxes appear only on odd frames, so in an action playing frames {0, 1} the first
        // attack step is step 1.
        if (f % 2 == 1)
            frame.attack.push_back({5, 5, 15, 10});
        a.frames.push_back(frame);
    }
    a.actions = actions;
    return a;
}

void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    // Binary mode keeps the bytes exactly as encoded.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void writePng(const std::string& path, int width, int height, uint8_t r, uint8_t g, uint8_t b)
{
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
        pixels[i + 3] = 255;
    }
    CCImage image;
    // An ASSERT in this void helper only returns from the helper; the calling test goes on with
    // the failure recorded.
    ASSERT_TRUE(image.initWithRawData(pixels.data(), width, height));
    ASSERT_TRUE(image.saveToFile(path.c_str()));
}

void BattleFixture::SetUp()
{
    EngineFixture::SetUp();
    // Metrics and the animation cache are cleared before the new resource directory is set, so
    // nothing loaded by an earlier test carries over.
    resetScreenMetricsForTests();
    GameLayer::resetAnimationCacheForTests();
    m_resDir = makeTempDir("ft-battle-res-");
    CCFileUtils::sharedFileUtils()->setResourceDirectory(m_resDir);
}

void BattleFixture::TearDown()
{
    GameLayer::resetAnimationCacheForTests();
    resetScreenMetricsForTests();
    EngineFixture::TearDown();
    // The directory is removed only after the engine has shut down.
    removeTree(m_resDir);
}

void BattleFixture::usePhone()
{
    resetScreenMetricsForTests();
    // This is 960 x 640 pixels over a 480 x 320 design, two pixels per point.
    useFrame(960, 640, 480, 320);
}

void BattleFixture::useWidePhone()
{
    resetScreenMetricsForTests();
    useFrame(1136, 640, 568, 320);
}

void BattleFixture::useTablet()
{
    resetScreenMetricsForTests();
    useFrame(1024, 768, 1024, 768);
}

void BattleFixture::installAnimation(const std::string& name, const TestAnimation& animation)
{
    const std::vector<unsigned char> bytes = encodeAnimation(animation);
    writeBytes(resPath(name + ".dat"), bytes);
    writeBytes(resPath(name + "1.dat"), bytes);
    writePng(resPath(name + "-hd.png"), 256, 256, 200, 120, 40);
}
