// Every reader of the engine opens a file only if, its links followed, it is a regular file, and
// never waits on the way: a named pipe in a file's place used to hang the reader for good.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "CCFileUtils.h"
#include "CCImage.h"
#include "DurableFile.h"
#include "EngineFixture.h"
#include "NotAFile.h"
#include "PlatformTestHelpers.h"

using namespace cocos2d;

namespace {

class RegularFileReadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = makeTempDir("ft-regular-read-");
        ASSERT_FALSE(m_root.empty());
    }
    void TearDown() override
    {
        CCFileUtils::purgeFileUtils();
        removeTree(m_root);
    }

    std::string m_root;
};

} // namespace

TEST_F(RegularFileReadTest, WhatIsNotAFileIsRefusedAtOnceWithItsReason)
{
    for (NotAFile kind : kEveryNotAFile) {
        SCOPED_TRACE(notAFileName(kind));
        const std::string path = m_root + "/thing-" + std::to_string(static_cast<int>(kind));
        ASSERT_TRUE(makeNotAFile(kind, path));

        std::string data = "left over", error;
        DurableFile::ReadResult result = DurableFile::ReadResult::Ok;
        EXPECT_TRUE(returnsWithoutWaiting(path, [&] { result = DurableFile::read(path, 1024, data, error); }));
        EXPECT_EQ(result, DurableFile::ReadResult::Failed);
        EXPECT_EQ(error, notAFileReason(kind));
        EXPECT_EQ(data, "");

        // The resource reader: nothing handed back, one log line naming the file and the reason.
        LogCapture log;
        unsigned long size = 99;
        unsigned char* bytes = reinterpret_cast<unsigned char*>(1);
        EXPECT_TRUE(returnsWithoutWaiting(
            path, [&] { bytes = CCFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb", &size); }));
        std::unique_ptr<unsigned char[]> owned(bytes);
        EXPECT_EQ(bytes, nullptr);
        EXPECT_EQ(size, 0u);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(notAFileReason(kind)), std::string::npos) << log.lines[0];

        // An image read by path goes through the same reader (a directory there used to end in
        // bad_alloc).
        bool loaded = true;
        CCImage image;
        EXPECT_TRUE(returnsWithoutWaiting(path, [&] { loaded = image.initWithImageFile(path.c_str()); }));
        EXPECT_FALSE(loaded);
    }
}

TEST_F(RegularFileReadTest, LinksToARegularFileAreFollowed)
{
    const std::string target = m_root + "/real.bin";
    ASSERT_TRUE(writeTextFile(target, "abc"));
    const std::string link = m_root + "/link.bin";
    ASSERT_EQ(::symlink("real.bin", link.c_str()), 0);

    std::string data, error;
    EXPECT_EQ(DurableFile::read(link, 1024, data, error), DurableFile::ReadResult::Ok);
    EXPECT_EQ(data, "abc");
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(CCFileUtils::sharedFileUtils()->getFileData(link.c_str(), "rb", &size));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes.get()), size), "abc");
}

// A file can hold more than its size says (the system's own files in /proc say 0), so the reader
// grows its buffer up to the limit and one byte past it. With no limit (SIZE_MAX) that byte used
// to wrap the buffer's size to 0, and the read wrote past it.
TEST_F(RegularFileReadTest, FileLargerThanItsStatedSizeIsReadUpToAnyLimit)
{
    const std::string path = "/proc/self/cmdline";
    std::ifstream in(path, std::ios::binary);
    const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(expected.size(), 1u) << "no arguments in " << path;
    const struct {
        size_t limit;
        DurableFile::ReadResult result;
    } cases[] = {
        {SIZE_MAX, DurableFile::ReadResult::Ok},
        {SIZE_MAX - 1, DurableFile::ReadResult::Ok},
        {expected.size(), DurableFile::ReadResult::Ok},
        {expected.size() - 1, DurableFile::ReadResult::TooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        std::string data, error;
        EXPECT_EQ(DurableFile::read(path, c.limit, data, error), c.result) << error;
        EXPECT_EQ(data, c.result == DurableFile::ReadResult::Ok ? expected : std::string());
    }
}
