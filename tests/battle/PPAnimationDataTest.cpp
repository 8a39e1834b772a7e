/*
 * Tests PPAnimationData's binary reader directly, without cocos2d. parse takes a byte pointer, a
 * size and an optional error string, and fills flat vectors of modules, frame parts, body and
 * attack boxes, and actions. The cases check signed big-endian shorts, the byte layout of an
 * example file and its encoder, how zero, negative and huge counts are handled, truncation at
 * every length, index ranges, and random or mutated input. Each refusal must come with an error
 * message and leave every count at zero.
 */
#include <gtest/gtest.h>

#include <random>

#include "BattleTestSupport.h"
#include "PPAnimationData.h"

namespace {

// readShort reads the two bytes at position as a signed big-endian value and moves position on by
// two. For example, 0x01 0x02 gives 258 and 0xFF 0xF0 gives -16.
TEST(PPAnimationDataTest, ReadShortIsSignedBigEndian)
{
    struct Case {
        unsigned char hi, lo;
        int16_t value;
    };
    const Case cases[] = {
        {0xFF, 0xF0, -16}, {0x7F, 0xFF, 32767}, {0x80, 0x00, -32768}, {0x01, 0x02, 258}, {0x00, 0x00, 0}};
    for (const Case& c : cases) {
        // The leading 0xAA byte proves the read starts at position, not at the start of the
        // buffer.
        const unsigned char bytes[] = {0xAA, c.hi, c.lo};
        std::size_t position = 1;
        EXPECT_EQ(PPAnimationData::readShort(bytes, &position), c.value) << int(c.hi) << " " << int(c.lo);
        EXPECT_EQ(position, 3u);
    }
}

// The 37 bytes are 2 for the module count and 10 for one five-value module, 2 for the frame count,
// 16 for the frame (part count, one four-value part, two box counts and two skipped bytes), 2 for
// the action count, 1 skipped byte, and 4 for a one-step action.
TEST(PPAnimationDataTest, ParsesThe37ByteExample)
{
    const std::vector<unsigned char> file = exampleFile();
    ASSERT_EQ(file.size(), 37u);
    PPAnimationData data;
    std::string error;
    ASSERT_TRUE(data.parse(file.data(), file.size(), &error)) << error;
    // Modules are stored flat, five shorts per module, in file order.
    EXPECT_EQ(data.modules, (std::vector<int16_t>{0, 0, 0, 16, 32}));
    ASSERT_EQ(data.frameCount(), 1);
    // Parts are flat too, four shorts per part, with the module index first.
    EXPECT_EQ(data.frameParts[0], (std::vector<int16_t>{0, -16, -32, 0}));
    EXPECT_TRUE(data.bodyBoxes[0].empty());
    EXPECT_TRUE(data.attackBoxes[0].empty());
    ASSERT_EQ(data.actionCount(), 1);
    EXPECT_EQ(data.actions[0], (std::vector<int16_t>{0}));
}

TEST(PPAnimationDataTest, EncoderMatchesTheExampleByteForByte)
{
    // Keeps the test writer honest: every other test builds its files with it.
    TestAnimation a;
    // Same content as the example file: one module, one frame with one part at (-16, -32), one
    // action playing frame 0.
    a.modules = {{0, 0, 0, 16, 32}};
    TestAnimation::Frame frame;
    frame.parts = {{0, -16, -32, 0}};
    a.frames = {frame};
    a.actions = {{0}};
    EXPECT_EQ(encodeAnimation(a), exampleFile());
}

TEST(PPAnimationDataTest, EmptyAndNegativeCountsConsumeOnlyTheCount)
{
    // Frame 0: no parts, a negative body count, one attack box; frame 1: one part. The skipped
    // bytes and the byte after the action count hold 0xFF, which must not be read as data.
    const std::vector<unsigned char> file = {
        0x00, 0x01, 0x00, 0x09, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, // one module
        0x00, 0x02,                                                             // two frames
        0x00, 0x00,                                                             // frame 0: no parts
        0xFF, 0xFF,                                                             // body count -1
        0x00, 0x01, 0x00, 0x05, 0x00, 0x06, 0x00, 0x07, 0x00, 0x08,             // one attack box
        0xFF, 0xFF,                                                             // skipped
        0x00, 0x01, 0x00, 0x00, 0xFF, 0xFB, 0x00, 0x02, 0x00, 0x11,             // frame 1: one part
        0x80, 0x00,                                                             // body count -32768
        0x00, 0x00,                                                             // no attack boxes
        0xFF, 0xFF,                                                             // skipped
        0x00, 0x03,                                                             // three actions
        0xFF,                                                                   // skipped
        0x00, 0x02, 0x00, 0x01, 0x00, 0x00,                                     // action 0: 1, 0
        0x00, 0x00,                                                             // action 1: empty
        0xFF, 0xFE,                                                             // action 2: length -2
        0xDE, 0xAD,                                                             // trailing, ignored
    };
    PPAnimationData data;
    std::string error;
    ASSERT_TRUE(data.parse(file.data(), file.size(), &error)) << error;
    // A count of -1 or -32768 is read as no records and consumes only its own two bytes.
    EXPECT_EQ(data.moduleCount(), 1);
    EXPECT_EQ(data.modules[0], 9);
    ASSERT_EQ(data.frameCount(), 2);
    EXPECT_TRUE(data.frameParts[0].empty());
    EXPECT_TRUE(data.bodyBoxes[0].empty());
    // Attack boxes keep their four values even when the body count before them was negative.
    EXPECT_EQ(data.attackBoxes[0], (std::vector<int16_t>{5, 6, 7, 8}));
    // 0xFFFB reads as -5 and 0x0011 as 17.
    EXPECT_EQ(data.frameParts[1], (std::vector<int16_t>{0, -5, 2, 17}));
    EXPECT_TRUE(data.bodyBoxes[1].empty());
    ASSERT_EQ(data.actionCount(), 3);
    EXPECT_EQ(data.actions[0], (std::vector<int16_t>{1, 0}));
    EXPECT_TRUE(data.actions[1].empty());
    // A negative action length gives an empty action, and the two trailing bytes are never read.
    EXPECT_TRUE(data.actions[2].empty());
}

TEST(PPAnimationDataTest, EveryTruncationIsRefusedAndLeavesNothing)
{
    const std::vector<unsigned char> file = encodeAnimation(steppedAnimation(3, {{0, 1, 2}, {2}}));
    PPAnimationData whole;
    ASSERT_TRUE(whole.parse(file.data(), file.size(), nullptr));
    // Cuts every length from 0 to one short of the whole file, so every field boundary and
    // mid-field position gets hit.
    for (std::size_t cut = 0; cut < file.size(); ++cut) {
        PPAnimationData data;
        std::string error;
        EXPECT_FALSE(data.parse(file.data(), cut, &error)) << "cut at " << cut;
        EXPECT_NE(error.find("truncated"), std::string::npos) << error;
        EXPECT_EQ(data.frameCount(), 0);
        EXPECT_EQ(data.moduleCount(), 0);
        EXPECT_EQ(data.actionCount(), 0);
    }
    PPAnimationData none;
    // A null buffer is refused even with a nonzero size, and the error pointer may be null.
    EXPECT_FALSE(none.parse(nullptr, 100, nullptr));
}

TEST(PPAnimationDataTest, HugeCountInShortFileIsRefusedWithItsOffset)
{
    // 32767 modules promised, four bytes present.
    const std::vector<unsigned char> file = {0x7F, 0xFF, 0x00, 0x01, 0x00, 0x02};
    PPAnimationData data;
    std::string error;
    EXPECT_FALSE(data.parse(file.data(), file.size(), &error));
    EXPECT_NE(error.find("module records"), std::string::npos) << error;
    EXPECT_NE(error.find("offset 2"), std::string::npos) << error;
}

TEST(PPAnimationDataTest, IndicesOutsideTheirListsAreRefused)
{
    struct Case {
        const char* what;
        TestAnimation animation;
        const char* message;
    };
    TestAnimation badModule = steppedAnimation(2, {{0, 1}});
    // steppedAnimation(2, ...) gives modules 0 and 1, so module 2 is one past the end.
    badModule.frames[1].parts[0][0] = 2; // only modules 0 and 1 exist
    TestAnimation negativeModule = steppedAnimation(2, {{0, 1}});
    negativeModule.frames[0].parts[0][0] = -1;
    // Action 1 plays frames 0 and 2, but only frames 0 and 1 exist.
    TestAnimation badFrame = steppedAnimation(2, {{0, 1}, {0, 2}});
    TestAnimation negativeFrame = steppedAnimation(2, {{-1}});
    const Case cases[] = {
        {"module past the list", badModule, "frame 1 part 0 uses module 2"},
        {"negative module", negativeModule, "frame 0 part 0 uses module -1"},
        {"frame past the list", badFrame, "action 1 step 1 plays frame 2"},
        {"negative frame", negativeFrame, "action 0 step 0 plays frame -1"},
    };
    for (const Case& c : cases) {
        const std::vector<unsigned char> file = encodeAnimation(c.animation);
        PPAnimationData data;
        std::string error;
        EXPECT_FALSE(data.parse(file.data(), file.size(), &error)) << c.what;
        // Each message names the frame and part, or the action and step, holding the bad index.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(data.frameCount(), 0) << c.what;
        EXPECT_EQ(data.actionCount(), 0) << c.what;
    }
}

// The reader's contract under arbitrary input: no out-of-bounds read (ASan watches), and either a
// refusal that leaves nothing or data whose every index is inside its list. The clang-built
// libFuzzer target explores further; this runs wherever the tests run.
TEST(PPAnimationDataTest, RandomAndMutatedFilesNeverReadOutOfBounds)
{
    // A fixed seed keeps every run on the same 4000 inputs, so a failure can be reproduced.
    std::mt19937 rng(20240601u);
    const std::vector<unsigned char> seed = encodeAnimation(steppedAnimation(4, {{0, 1, 2, 3}, {3, 2}, {1}}));
    int accepted = 0;
    for (int round = 0; round < 4000; ++round) {
        std::vector<unsigned char> buffer;
        // Every fourth round is pure noise of 0 to 95 bytes; the rest flip one to four bytes of a
        // valid file, and those whose round is a multiple of 3 are also cut to a random length.
        if (round % 4 == 0) {
            buffer.resize(rng() % 96);
            for (auto& b : buffer)
                b = static_cast<unsigned char>(rng());
        } else {
            buffer = seed;
            const int flips = 1 + static_cast<int>(rng() % 4);
            for (int i = 0; i < flips; ++i)
                buffer[rng() % buffer.size()] = static_cast<unsigned char>(rng());
            if (round % 3 == 0)
                buffer.resize(rng() % (buffer.size() + 1));
        }
        // An exact-size heap copy, so a read one byte past the end is caught.
        std::unique_ptr<unsigned char[]> exact(new unsigned char[buffer.size()]);
        std::copy(buffer.begin(), buffer.end(), exact.get());
        PPAnimationData data;
        std::string error;
        if (!data.parse(exact.get(), buffer.size(), &error)) {
            ASSERT_FALSE(error.empty());
            ASSERT_EQ(data.frameCount() + data.moduleCount() + data.actionCount(), 0);
            continue;
        }
        ++accepted;
        // Part groups are checked four values at a time, and only the module index at each group's
        // start must be in range.
        for (const auto& parts : data.frameParts)
            for (std::size_t p = 0; p + 3 < parts.size(); p += 4)
                ASSERT_TRUE(parts[p] >= 0 && parts[p] < data.moduleCount());
        for (const auto& action : data.actions)
            for (int16_t f : action)
                ASSERT_TRUE(f >= 0 && f < data.frameCount());
    }
    // Mutations that only touch values (not counts or indices) must still be accepted.
    EXPECT_GT(accepted, 100);
}

} // namespace
