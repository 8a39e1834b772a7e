#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CCFileUtils.h"
#include "CCTextureCache.h"
#include "EngineFixture.h"
#include "PlatformTestHelpers.h"

using namespace cocos2d;
namespace fs = std::filesystem;

namespace {

// A fresh CCFileUtils over a temporary directory, with the path variables cleared.
class CCFileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CCFileUtils::purgeFileUtils();
        m_root = makeTempDir("ft-fileutils-");
        ASSERT_FALSE(m_root.empty());
    }
    void TearDown() override
    {
        CCFileUtils::purgeFileUtils();
        removeTree(m_root);
    }
    CCFileUtils* files() { return CCFileUtils::sharedFileUtils(); }

    std::string m_root;
};

} // namespace

TEST_F(CCFileUtilsTest, FullPathJoinsTheResourceDirectoryAndKeepsAbsoluteNames)
{
    struct Case {
        const char* resourceDir;
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"/res", "click.mp3", "/res/click.mp3"},
        {"/res/", "click.mp3", "/res/click.mp3"},
        {"/res", "sub/dir/a.png", "/res/sub/dir/a.png"},
        {"/res", "/abs/b.png", "/abs/b.png"},
        {"rel", "c.dat", "rel/c.dat"},
    };
    for (const Case& c : cases) {
        files()->setResourceDirectory(c.resourceDir);
        EXPECT_EQ(c.expected, files()->fullPathForFilename(c.name)) << c.resourceDir << " + " << c.name;
    }
    EXPECT_EQ("", files()->fullPathForFilename(nullptr));
}

TEST_F(CCFileUtilsTest, EngineDefaultsIgnoreTheGamesEnvironmentVariables)
{
    // The shell resolves the game's variables once; the engine never reads them a second time.
    ScopedEnv resources("FIVETIGERS_RESOURCES", "/opt/ft/Resources");
    ScopedEnv data("FIVETIGERS_DATA_DIR", m_root + "/env-data");
    CCFileUtils::purgeFileUtils();
    const fs::path exeDir = fs::read_symlink("/proc/self/exe").parent_path();
    EXPECT_EQ((exeDir / "Resources").string(), files()->getResourceDirectory());
    EXPECT_EQ("./", files()->getWritablePath());
    EXPECT_FALSE(fs::exists(m_root + "/env-data"));

    // The shell's directory wins; clearing it goes back to the default.
    files()->setResourceDirectory("/from/option");
    EXPECT_EQ("/from/option", files()->getResourceDirectory());
    files()->setResourceDirectory("");
    EXPECT_EQ((exeDir / "Resources").string(), files()->getResourceDirectory());
}

TEST_F(CCFileUtilsTest, GetFileDataReadsEveryByteOrFailsWithOneLogLine)
{
    const std::string binary("a\0b\xff\n\r", 6);
    const std::string path = m_root + "/data.bin";
    ASSERT_TRUE(writeTextFile(path, binary));
    ASSERT_TRUE(writeTextFile(m_root + "/empty", ""));

    unsigned long size = 99;
    std::unique_ptr<unsigned char[]> data(files()->getFileData(path.c_str(), "rb", &size));
    ASSERT_NE(nullptr, data);
    ASSERT_EQ(binary.size(), size);
    EXPECT_EQ(binary, std::string(reinterpret_cast<char*>(data.get()), size));

    // A write mode from a careless caller must not truncate the file.
    std::unique_ptr<unsigned char[]> again(files()->getFileData(path.c_str(), "w", &size));
    EXPECT_EQ(binary, readTextFile(path));

    size = 99;
    std::unique_ptr<unsigned char[]> empty(files()->getFileData((m_root + "/empty").c_str(), "rb", &size));
    EXPECT_NE(nullptr, empty);
    EXPECT_EQ(0u, size);

    for (const std::string& bad : {m_root + "/missing.dat", m_root}) {
        LogCapture log;
        size = 99;
        EXPECT_EQ(nullptr, files()->getFileData(bad.c_str(), "rb", &size)) << bad;
        EXPECT_EQ(0u, size);
        ASSERT_EQ(1u, log.lines.size()) << bad;
        EXPECT_NE(std::string::npos, log.lines[0].find(bad));
    }
}

TEST_F(CCFileUtilsTest, IsFileExistSeesRegularFilesOnlyAndResolvesRelativeNames)
{
    ASSERT_TRUE(writeTextFile(m_root + "/hit.mp3", "x"));
    files()->setResourceDirectory(m_root);
    EXPECT_TRUE(files()->isFileExist(m_root + "/hit.mp3"));
    EXPECT_TRUE(files()->isFileExist("hit.mp3"));
    EXPECT_FALSE(files()->isFileExist("miss.mp3"));
    EXPECT_FALSE(files()->isFileExist(m_root)); // a directory is not a sound or an image
    EXPECT_FALSE(files()->isFileExist(""));
}

TEST_F(CCFileUtilsTest, WritablePathGetsATrailingSlashAndIsAlwaysCreated)
{
    for (const std::string& dir : {m_root + "/opt/a", m_root + "/opt/b/"}) {
        CCFileUtils::purgeFileUtils();
        files()->setWritablePath(dir);
        const std::string expected = dir.back() == '/' ? dir : dir + "/";
        EXPECT_EQ(expected, files()->getWritablePath());
        EXPECT_TRUE(fs::is_directory(expected)) << dir;
    }
}

TEST_F(CCFileUtilsTest, WritablePathIsRecreatedWhenRemovedWhileRunning)
{
    files()->setWritablePath(m_root + "/save");
    const std::string dir = files()->getWritablePath();
    removeTree(dir);
    EXPECT_EQ(dir, files()->getWritablePath());
    EXPECT_TRUE(fs::is_directory(dir));
}

namespace {

// The engine as the game runs it, for the readers that hand a file's bytes on.
class OversizedResourceTest : public EngineFixture {};

} // namespace

// A 2 GiB sparse file in the title background's place was read whole, for half a minute and 4 GB
// of memory, only to fail to decode. A file over the cap is refused from its size, with one line,
// and the texture cache then has nothing, as for a missing image.
TEST_F(OversizedResourceTest, FileOverTheCapIsRefusedFromItsSizeWithOneLine)
{
    const std::string path = dataDir() + "/topBg-hd.png";
    // 64 MiB + 1 and 2 GiB, written out: a change of the cap shows here.
    for (const long long size : {67'108'865LL, 2'147'483'648LL}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(writeTextFile(path, "\x89PNG\r\n\x1a\n"));
        ASSERT_EQ(::truncate(path.c_str(), size), 0);

        LogCapture log;
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        unsigned long length = 99;
        std::unique_ptr<unsigned char[]> bytes(
            CCFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb", &length));
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        ASSERT_EQ(bytes, nullptr);
        EXPECT_EQ(length, 0u);
        // Not a byte of it was read: the peak resident size (KiB) grew by nothing like the file.
        EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 16 * 1024);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("refusing \"" + path + "\": " + std::to_string(size) + " bytes"), std::string::npos)
            << log.lines[0];

        log.lines.clear();
        EXPECT_EQ(CCTextureCache::sharedTextureCache()->addImage(path.c_str()), nullptr);
        EXPECT_EQ(log.lines.size(), 1u) << ::testing::PrintToString(log.lines);
    }
}
