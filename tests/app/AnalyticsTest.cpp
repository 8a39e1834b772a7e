/*
 * Checks how the analytics service loads its online parameters from the key=value file at
 * onlineParamsPath. It loads them only after a start, skips comment lines and lines without '=',
 * and trims spaces. A missing file, or one that holds a NUL byte, is too large or is not a regular
 * file, leaves the parameters already held in place; the last two are reported in one log line.
 * Also checks which app key the environment may set. The fixture resets the service around each
 * test, so nothing started or held carries over.
 */
#include "Analytics.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "EngineFixture.h"
#include "NotAFile.h"

using namespace cocos2d;

namespace {

// A service that has not started yet, with an empty data directory.
class AnalyticsTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Analytics::resetForTests();
    }

    void TearDown() override
    {
        Analytics::resetForTests();
        EngineFixture::TearDown();
    }

    // The temporary stream is flushed and closed at the end of the statement, so the file is whole
    // before the next update reads it.
    static void writeParams(const std::string& text) { std::ofstream(Analytics::onlineParamsPath()) << text; }
};

} // namespace

TEST_F(AnalyticsTest, Rate2ComesFromTheOnlineParametersFile)
{
    Analytics::startWithAppKey(Analytics::configuredAppKey());
    Analytics::updateOnlineConfig();
    // No file: nothing held, and an absent "rate2" is not "1".
    EXPECT_EQ(Analytics::getConfigParams("rate2"), "");

    // The # line is skipped, spaces around key and value are trimmed, and a line splits only at
    // its first '=', so other is "x=y".
    writeParams("# switched on for the spring event\nrate2 = 1\nother=x=y\n");
    Analytics::updateOnlineConfig();
    EXPECT_EQ(Analytics::getConfigParams("rate2"), "1");
    EXPECT_EQ(Analytics::getConfigParams("other"), "x=y");
    // Lookups match the whole key: "rate" does not find "rate2".
    EXPECT_EQ(Analytics::getConfigParams("rate"), "");
}

TEST_F(AnalyticsTest, MissingOrUnusableFileKeepsTheParametersHeld)
{
    Analytics::startWithAppKey("0123456789abcdef01234567");
    writeParams("rate2=1\n");
    Analytics::updateOnlineConfig();

    std::remove(Analytics::onlineParamsPath().c_str());
    Analytics::updateOnlineConfig();
    EXPECT_EQ(Analytics::getConfigParams("rate2"), "1");

    // The length 9 keeps the trailing NUL byte, where a plain literal would stop; a file holding
    // one is refused whole, so "1" stays.
    writeParams(std::string("rate2=0\n\0", 9));
    Analytics::updateOnlineConfig();
    EXPECT_EQ(Analytics::getConfigParams("rate2"), "1");

    writeParams("rate2=0\n");
    Analytics::updateOnlineConfig();
    EXPECT_EQ(Analytics::getConfigParams("rate2"), "0");
}

TEST_F(AnalyticsTest, LineWithoutEqualsIsSkippedAndTheRestOfTheFileKept)
{
    Analytics::startWithAppKey("0123456789abcdef01234567");
    std::vector<std::string> lines;
    CCLogSetSink([&lines](const std::string& line) { lines.push_back(line); });
    // Lines are counted from 1: the second line has no '=' and is reported, while the lines before
    // and after it still load.
    writeParams("other=5\nthis line has no value\nrate2=1\n");
    Analytics::updateOnlineConfig();
    CCLogSetSink(nullptr);

    EXPECT_EQ(Analytics::getConfigParams("rate2"), "1");
    EXPECT_EQ(Analytics::getConfigParams("other"), "5");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("line 2 is not \"key=value\"; skipped"), std::string::npos) << lines[0];
}

TEST_F(AnalyticsTest, OversizedFileIsRefusedUnreadWithAMessage)
{
    Analytics::startWithAppKey("0123456789abcdef01234567");
    writeParams("rate2=1\n");
    Analytics::updateOnlineConfig();
    // A sparse file: 1 GiB on paper, nothing on disk; reading it whole would take a gigabyte.
    ASSERT_EQ(truncate(Analytics::onlineParamsPath().c_str(), 1LL << 30), 0);
    std::vector<std::string> lines;
    CCLogSetSink([&lines](const std::string& line) { lines.push_back(line); });
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    Analytics::updateOnlineConfig();
    CCLogSetSink(nullptr);
    rusage after{};
    getrusage(RUSAGE_SELF, &after);

    // The peak resident size (in KiB) did not grow by anything like the file's size.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024);
    EXPECT_EQ(Analytics::getConfigParams("rate2"), "1");
    ASSERT_EQ(lines.size(), 1u);
    // The message gives the size in bytes, 1 << 30 = 1073741824, together with the limit.
    EXPECT_NE(lines[0].find("too large (1073741824 bytes; at most 1 MiB)"), std::string::npos) << lines[0];
}

TEST_F(AnalyticsTest, RefreshNeedsAStartAndStartHappensOnce)
{
    writeParams("rate2=1\n");
    // Before any start the update loads nothing, even from a valid file.
    Analytics::updateOnlineConfig();
    EXPECT_EQ(Analytics::getConfigParams("rate2"), "");
    Analytics::startWithAppKey(Analytics::configuredAppKey());
    // A second start is accepted and changes nothing.
    Analytics::startWithAppKey(Analytics::configuredAppKey());
    EXPECT_TRUE(Analytics::isStarted());
    Analytics::updateOnlineConfig();
    EXPECT_EQ(Analytics::getConfigParams("rate2"), "1");
}

TEST_F(AnalyticsTest, AppKeySettingDefaultsToTheBuiltInKey)
{
    // Unset first so that the built-in key, 24 lowercase hex characters, is what gets read.
    unsetenv("FIVETIGERS_ANALYTICS_KEY");
    const std::string builtIn = Analytics::configuredAppKey();
    EXPECT_EQ(builtIn.size(), 24u);
    EXPECT_EQ(builtIn.find_first_not_of("0123456789abcdef"), std::string::npos);
    // A well-formed 24-character key replaces it; the 25-character one is refused and the built-in
    // key comes back.
    setenv("FIVETIGERS_ANALYTICS_KEY", "ffffffffffffffffffffffff", 1);
    EXPECT_EQ(Analytics::configuredAppKey(), "ffffffffffffffffffffffff");
    setenv("FIVETIGERS_ANALYTICS_KEY", "fffffffffffffffffffffffff", 1);
    EXPECT_EQ(Analytics::configuredAppKey(), builtIn);
    unsetenv("FIVETIGERS_ANALYTICS_KEY");
}

// A named pipe in the file's place used to hang the start, and every later one, for good.
TEST_F(AnalyticsTest, FileThatIsNotAFileIsRefusedWithoutWaitingAndParametersKept)
{
    Analytics::startWithAppKey("0123456789abcdef01234567");
    const std::string path = Analytics::onlineParamsPath();
    for (NotAFile kind : kEveryNotAFile) {
        SCOPED_TRACE(notAFileName(kind));
        // Each kind first loads a valid file so "1" is held, then puts that kind in the file's
        // place once the regular file is removed.
        writeParams("rate2=1\n");
        Analytics::updateOnlineConfig();
        std::filesystem::remove(path);
        ASSERT_TRUE(makeNotAFile(kind, path));

        std::vector<std::string> lines;
        CCLogSetSink([&lines](const std::string& line) { lines.push_back(line); });
        // Fails if the update blocks on the path instead of refusing it; exactly one line must
        // then give this kind's reason.
        EXPECT_TRUE(returnsWithoutWaiting(path, [] { Analytics::updateOnlineConfig(); }));
        CCLogSetSink(nullptr);
        EXPECT_EQ(Analytics::getConfigParams("rate2"), "1");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("cannot be read (" + std::string(notAFileReason(kind)) + ")"), std::string::npos)
            << lines[0];
        // Removed so the next kind's writeParams makes an ordinary file again.
        std::filesystem::remove(path);
    }
}
