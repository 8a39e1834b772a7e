// The image decoder's guard against damaged files: a PNG is refused from its chunk list, before
// any pixel is decoded, when its chunks do not all lie in the file.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ImageCodec.h"

using cocos2d::ImageCodec;
namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void putBigEndian32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    if (bytes.size() < at + 4) {
        ADD_FAILURE() << "no room for a length at byte " << at;
        return;
    }
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// A generated resource of the size the damaged file declares (320x512): signature, IHDR at 8,
// its first IDAT at 33.
std::vector<uint8_t> generatedPng() { return readBytes(std::string(FT_TEST_RESOURCES_DIR) + "/item7_1-hd.png"); }

struct Decoded {
    bool ok = false;
    int width = 0, height = 0;
    std::string error;
};

Decoded decode(const std::vector<uint8_t>& bytes)
{
    Decoded d;
    std::vector<uint8_t> rgba;
    d.ok = ImageCodec::decode(bytes.data(), bytes.size(), d.width, d.height, rgba, d.error);
    return d;
}

} // namespace

// The file that froze the title screen for half a minute: a real PNG cut to 2,668 bytes whose
// first IDAT claims 16.7 MB. The decoder, fed past the end, inflated stale data for 27 s; the
// refusal must come from the chunk walk (its own reason), not from the decoder giving up.
TEST(ImageCodecTest, PngCutShortBehindAHugeIdatIsRefusedBeforeDecoding)
{
    const std::vector<uint8_t> intact = generatedPng();
    ASSERT_GT(intact.size(), 2668u);
    ASSERT_EQ(std::string(intact.begin() + 37, intact.begin() + 41), "IDAT");

    std::vector<uint8_t> damaged(intact.begin(), intact.begin() + 2668);
    putBigEndian32(damaged, 33, 16711680);
    const Decoded d = decode(damaged);
    EXPECT_FALSE(d.ok);
    EXPECT_EQ(d.error, "PNG cut short or damaged: its IDAT chunk claims 16711680 bytes, but only 2623 follow");

    // The same file is the image fuzzer's seed, so the fuzzer starts from this fault.
    const Decoded seed = decode(readBytes(std::string(FT_SOURCE_DIR) + "/tests/fuzz/corpus/image_fuzz/"
                                                                       "idat-claims-16mb-cut-short.png"));
    EXPECT_FALSE(seed.ok);
    EXPECT_EQ(seed.error, d.error);
}

// A 957-byte PNG that declares 8192 x 8192 (within the renderer's side limit) over a zlib stream
// cut short: decoding took 270 MB and seconds before the decoder found the stream's end. Its size
// alone refuses it now, and so does any size past the pixel budget, while the largest art the game
// ships (4096 x 512) still loads (EveryGeneratedImageStillLoads).
TEST(ImageCodecTest, ImageOverThePixelBudgetIsRefusedFromItsHeader)
{
    const Decoded seed = decode(readBytes(std::string(FT_SOURCE_DIR) + "/tests/fuzz/corpus/image_fuzz/"
                                                                       "ihdr-8192-square-zlib-cut-short.png"));
    EXPECT_FALSE(seed.ok);
    EXPECT_EQ(seed.error, "image of 8192x8192 would take 256 MiB decoded, more than any image of the game (at most "
                          "64 MiB)");

    const struct {
        uint32_t width, height;
        bool refused;
    } cases[] = {{4097, 4096, true}, {8192, 2049, true}, {8192, 8192, true}, {320, 512, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        std::vector<uint8_t> bytes = generatedPng(); // 320 x 512, IHDR's width at 16, height at 20
        putBigEndian32(bytes, 16, c.width);
        putBigEndian32(bytes, 20, c.height);
        const Decoded d = decode(bytes);
        EXPECT_EQ(d.error.find("more than any image of the game") != std::string::npos, c.refused) << d.error;
        EXPECT_EQ(d.ok, !c.refused) << d.error;
    }
}

TEST(ImageCodecTest, StructurallyImpossiblePngsAreRefusedWithTheirReason)
{
    const std::vector<uint8_t> intact = generatedPng();
    const size_t firstIdat = 33;
    const size_t iend = intact.size() - 12;
    ASSERT_EQ(std::string(intact.begin() + iend + 4, intact.begin() + iend + 8), "IEND");

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string error;
    };
    std::vector<Case> cases;
    {
        std::vector<uint8_t> b = intact;
        putBigEndian32(b, firstIdat, 0x80000000u); // beyond the format's 31 bits
        cases.push_back({"length beyond 31 bits", b, "its IDAT chunk claims 2147483648 bytes"});
    }
    {
        std::vector<uint8_t> b = intact;
        putBigEndian32(b, firstIdat, static_cast<uint32_t>(iend - firstIdat - 12 + 1)); // one byte into IEND
        cases.push_back({"IDAT one byte too long", b, "PNG cut short: it ends before its IEND chunk"});
    }
    cases.push_back({"cut at a chunk boundary before IEND", std::vector<uint8_t>(intact.begin(), intact.begin() + iend),
                     "PNG cut short: it ends before its IEND chunk"});
    cases.push_back({"cut inside IEND's checksum", std::vector<uint8_t>(intact.begin(), intact.end() - 1),
                     "PNG cut short: it ends before its IEND chunk"});
    cases.push_back({"cut inside IHDR's checksum", std::vector<uint8_t>(intact.begin(), intact.begin() + 30),
                     "its IHDR chunk claims 13 bytes, but only 10 follow"});
    {
        std::vector<uint8_t> b = intact;
        b[firstIdat + 6] = 0; // "ID\0T"
        cases.push_back({"chunk type not letters", b, "a chunk at byte 33 has no valid type"});
    }
    {
        std::vector<uint8_t> b(intact.begin(), intact.begin() + firstIdat);
        b.insert(b.end(), intact.begin() + iend, intact.end());
        cases.push_back({"IHDR then IEND", b, "PNG without image data (no IDAT chunk)"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Decoded d = decode(c.bytes);
        EXPECT_FALSE(d.ok);
        EXPECT_NE(d.error.find(c.error), std::string::npos) << d.error;
    }

    // Bytes after IEND are never read: such a file still loads.
    std::vector<uint8_t> trailing = intact;
    trailing.insert(trailing.end(), {0xDE, 0xAD, 0xBE, 0xEF, 0x00});
    const Decoded d = decode(trailing);
    EXPECT_TRUE(d.ok) << d.error;
    EXPECT_EQ(d.width, 320);
    EXPECT_EQ(d.height, 512);
}

TEST(ImageCodecTest, EveryGeneratedImageStillLoads)
{
    int images = 0;
    for (const auto& entry : fs::directory_iterator(FT_TEST_RESOURCES_DIR)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".png" && ext != ".jpg")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        const Decoded d = decode(readBytes(entry.path().string()));
        EXPECT_TRUE(d.ok) << d.error;
        EXPECT_GT(d.width, 0);
        ++images;
    }
    EXPECT_GT(images, 200);
}

// Every pixel layout a PNG may have ends up as straight RGBA: palette transparency and grey with
// alpha become real alpha (the game's own 8-bit RGBA art is checked by the round trip of
// CCImageTest). The files are the image fuzzer's layout seeds; each first row is known from how it
// was written.
TEST(ImageCodecTest, EveryPngLayoutDecodesToStraightRgba)
{
    const struct {
        const char* file;
        int width, height;
        std::vector<uint8_t> firstRow;
    } cases[] = {
        {"palette-trns-4x3.png", 4, 3, {255, 0, 0, 0, 0, 255, 0, 128, 0, 0, 255, 255, 0, 255, 0, 128}},
        {"rgb-4x3.png", 4, 3, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}},
        {"gray-alpha-4x3.png", 4, 3, {10, 10, 10, 255, 90, 90, 90, 128, 170, 170, 170, 0, 250, 250, 250, 64}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<uint8_t> bytes =
            readBytes(std::string(FT_SOURCE_DIR) + "/tests/fuzz/corpus/image_fuzz/" + c.file);
        ASSERT_FALSE(bytes.empty());
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        std::string error;
        ASSERT_TRUE(ImageCodec::decode(bytes.data(), bytes.size(), w, h, rgba, error)) << error;
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        ASSERT_EQ(rgba.size(), static_cast<size_t>(w) * h * 4);
        EXPECT_EQ(std::vector<uint8_t>(rgba.begin(), rgba.begin() + w * 4), c.firstRow);
    }
}
