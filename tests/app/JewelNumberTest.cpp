#include "JewelNumber.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "DurableFile.h"
#include "EngineFixture.h"
#include "PlatformDefaults.h"

using namespace cocos2d;

namespace {

// A fresh counter and data directory per test, with helpers to look at the files directly.
class JewelNumberTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        JewelNumber::resetForTests();
    }

    void TearDown() override
    {
        JewelNumber::resetForTests();
        EngineFixture::TearDown();
    }

    static void writeFile(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    static std::string readFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::vector<std::string> filesInDataDir() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir()))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

} // namespace

TEST_F(JewelNumberTest, CountIsStoredTimesTheRate)
{
    JewelNumber::initNumber();
    EXPECT_EQ(JewelNumber::getNumber(), 0);

    JewelNumber::addNumber(3);
    EXPECT_EQ(PlatformDefaults::getIntegerForKey("jewels"), 21);
    EXPECT_EQ(readFile(PlatformDefaults::filePath()), "jewels=21\n");
    EXPECT_EQ(JewelNumber::getNumber(), 3);

    // Subtracting 5 (35 stored) from 21 stops at 0.
    JewelNumber::subNumber(5);
    EXPECT_EQ(PlatformDefaults::getIntegerForKey("jewels"), 0);
    EXPECT_EQ(JewelNumber::getNumber(), 0);

    // A stored count that is not a multiple of the rate shows truncated.
    PlatformDefaults::setIntegerForKey("jewels", 20);
    JewelNumber::initNumber();
    EXPECT_EQ(JewelNumber::getNumber(), 2);
    // Only the store file is left behind: no temporary file.
    EXPECT_EQ(filesInDataDir(), std::vector<std::string>{"platform-defaults.txt"});
}

TEST_F(JewelNumberTest, NegativeStoredCountLoadsAsZero)
{
    PlatformDefaults::setIntegerForKey("jewels", -70);
    JewelNumber::initNumber();
    EXPECT_EQ(JewelNumber::getNumber(), 0);
    JewelNumber::addNumber(1);
    EXPECT_EQ(PlatformDefaults::getIntegerForKey("jewels"), 7);
}

TEST_F(JewelNumberTest, RateBelowOneIsRefused)
{
    JewelNumber::setRate(2);
    JewelNumber::addNumber(5);
    EXPECT_EQ(PlatformDefaults::getIntegerForKey("jewels"), 10);
    JewelNumber::setRate(0);
    JewelNumber::setRate(-4);
    EXPECT_EQ(JewelNumber::getNumber(), 5);
}

TEST_F(JewelNumberTest, DamagedStoreIsKeptAsideAndReadsAsEmpty)
{
    static const char bytes[] = "jewels=14\n\x01\x02\x00\xff not a line";
    const std::string garbage(bytes, sizeof bytes - 1);
    writeFile(PlatformDefaults::filePath(), garbage);
    std::vector<std::string> lines;
    CCLogSetSink([&lines](const std::string& line) { lines.push_back(line); });
    JewelNumber::initNumber();
    CCLogSetSink(nullptr);

    EXPECT_EQ(JewelNumber::getNumber(), 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("damaged"), std::string::npos);
    const std::vector<std::string> files = filesInDataDir();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].rfind("platform-defaults.txt.damaged-", 0), 0u);
    EXPECT_EQ(readFile(dataDir() + "/" + files[0]), garbage);

    // The next write starts a fresh store beside the kept copy.
    JewelNumber::addNumber(1);
    EXPECT_EQ(readFile(PlatformDefaults::filePath()), "jewels=7\n");
    EXPECT_EQ(filesInDataDir().size(), 2u);
}

TEST_F(JewelNumberTest, StoredValuesBeyond32BitsAreHeldAtTheNearestNeverNarrowed)
{
    const struct {
        const char* text;
        int32_t expected;
        bool logged;
    } cases[] = {
        {"jewels=35\n", 35, false},
        {"# kept by hand\n\n  jewels = 70  \nother=1\n", 70, false},
        // Beyond 32 bits: held at the nearest 32-bit count, never narrowed and never the default.
        {"jewels=4294967317\n", 2147483647, true},
        {"jewels=99999999999\n", 2147483647, true},
        {"jewels=99999999999999999999999\n", 2147483647, true},
        {"jewels=-2147483649\n", INT32_MIN, true},
        {"jewels=2147483647\n", 2147483647, false},
        {"jewels=lots\n", 0, true},
        {"other=5\n", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        writeFile(PlatformDefaults::filePath(), c.text);
        std::vector<std::string> lines;
        CCLogSetSink([&lines](const std::string& line) { lines.push_back(line); });
        EXPECT_EQ(PlatformDefaults::getIntegerForKey("jewels", 0), c.expected);
        CCLogSetSink(nullptr);
        EXPECT_EQ(lines.size(), c.logged ? 1u : 0u);
        // Reading never rewrites the file: what the player had is still there.
        EXPECT_EQ(readFile(PlatformDefaults::filePath()), c.text);
    }
}

// Every screen that shows the jewels reads the count again, and a count that is no number was a
// line on the terminal each time. It is one line; the log keeps every read.
TEST_F(JewelNumberTest, CountThatIsNoNumberIsOneLineOnTheTerminalHoweverOftenItIsRead)
{
    writeFile(PlatformDefaults::filePath(), "jewels=twelve-dozen\n");
    std::vector<std::string> lines;
    CCLogSetSink([&lines](const std::string& line) { lines.push_back(line); });
    testing::internal::CaptureStderr();
    for (int screen = 0; screen < 3; ++screen)
        JewelNumber::initNumber();
    const std::string err = testing::internal::GetCapturedStderr();
    CCLogSetSink(nullptr);
    EXPECT_EQ(err, "Platform default \"jewels\" is not a number (\"twelve-dozen\"); using 0\n");
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_EQ(JewelNumber::getNumber(), 0);
}

TEST_F(JewelNumberTest, HugeValueIsLoggedCutAndHugeFileKeptAsideUnread)
{
    writeFile(PlatformDefaults::filePath(), "jewels=" + std::string(900 * 1024, '7') + "x\n");
    std::vector<std::string> lines;
    CCLogSetSink([&lines](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(PlatformDefaults::getIntegerForKey("jewels", 0), 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LT(lines[0].size(), 300u);
    EXPECT_NE(lines[0].find("(921601 bytes)"), std::string::npos) << lines[0];

    lines.clear();
    const std::string huge = "jewels=14\n" + std::string(2 * 1024 * 1024, '#') + "\n";
    writeFile(PlatformDefaults::filePath(), huge);
    EXPECT_EQ(PlatformDefaults::getIntegerForKey("jewels", 0), 0);
    CCLogSetSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("are too large (2097163 bytes; at most 1 MiB); kept aside as"), std::string::npos)
        << lines[0];
    const std::vector<std::string> files = filesInDataDir();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].rfind("platform-defaults.txt.damaged-", 0), 0u);
    EXPECT_EQ(readFile(dataDir() + "/" + files[0]).size(), huge.size());
}

TEST_F(JewelNumberTest, UnwritableStoreKeepsTheOldFile)
{
    PlatformDefaults::setIntegerForKey("jewels", 7);
    // A directory where the temporary file would go makes the write fail.
    std::filesystem::create_directory(DurableFile::temporaryPathFor(PlatformDefaults::filePath()));
    EXPECT_FALSE(PlatformDefaults::setIntegerForKey("jewels", 14));
    EXPECT_EQ(PlatformDefaults::getIntegerForKey("jewels"), 7);
}

// The platform's defaults behind a link, as UserDefault.xml may be: a damaged file is set aside
// beside the file the link points to, not in the link's place, and a save keeps that file's mode
// (a save used to leave it 0644).
TEST_F(JewelNumberTest, StoreBehindALinkKeepsItsLinkAndModeThroughDamageAndSaves)
{
    const std::string elsewhere = makeTempDir("ft-link-target-");
    const std::string target = elsewhere + "/defaults.txt";
    writeFile(target, std::string("jewels=14\n\0", 11));
    std::filesystem::create_symlink(target, PlatformDefaults::filePath());
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    CCTime::setFakeTime(1700000000);

    JewelNumber::initNumber();
    EXPECT_EQ(JewelNumber::getNumber(), 0);
    EXPECT_EQ(readFile(target + ".damaged-1700000000"), std::string("jewels=14\n\0", 11));
    EXPECT_EQ(filesInDataDir(), std::vector<std::string>{"platform-defaults.txt"});

    JewelNumber::addNumber(1);
    JewelNumber::addNumber(1);
    EXPECT_TRUE(std::filesystem::is_symlink(PlatformDefaults::filePath()));
    EXPECT_EQ(readFile(target), "jewels=14\n");
    for (const mode_t mode : {0600, 0444}) {
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        JewelNumber::addNumber(1);
        struct stat info {};
        ASSERT_EQ(::stat(target.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode);
    }
    EXPECT_EQ(PlatformDefaults::getIntegerForKey("jewels"), 28);
    removeTree(elsewhere);
}
