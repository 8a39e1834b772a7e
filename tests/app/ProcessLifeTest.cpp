// The game and the battle driver as processes: one copy at a time on a data directory, and the
// signals that ask a run to end (TERM, INT, HUP) end it as closing the window does.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "ChildProcess.h"
#include "EngineFixture.h"
#include "NotAFile.h"
#include "StartupChecks.h"

namespace fs = std::filesystem;

namespace {

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ProcessLifeTest : public ::testing::Test {
protected:
    void SetUp() override { scratch = makeTempDir("ft-life-"); }
    void TearDown() override { removeTree(scratch); }

    // The game on a data directory, headless for as long as the test lets it run, or in a window
    // (SDL's invisible driver, asked for by name, stands in for a display).
    std::vector<std::string> gameArgs(const std::string& data, bool windowed = false, const char* frames = "1000000")
    {
        std::vector<std::string> args = {"--data-dir", data, "--resources", FT_TEST_RESOURCES_DIR};
        if (!windowed)
            args.insert(args.end(), {"--headless", "--frames", frames});
        return args;
    }

    std::string scratch;
};

} // namespace

// Two copies on one data directory each rewrote the saves from memory, the last writer wiping out
// the other's progress. The second copy, game or driver, now stops at once; a copy killed outright
// leaves nothing that blocks the next start.
TEST_F(ProcessLifeTest, SecondCopyOnADataDirectoryExitsOneAndAKilledCopyBlocksNothing)
{
    const std::string data = scratch + "/data";
    // The engine's debug lines say when the first copy has started.
    std::vector<std::string> firstArgs = gameArgs(data);
    firstArgs.push_back("--debug-log");
    ChildProcess first(FT_GAME_EXECUTABLE, firstArgs, scratch, {});
    ASSERT_TRUE(first.waitForErr("Resolution:")) << first.finish().err;

    const std::string inUse = "another copy of the game is using the data directory " + data + "\n";
    const ChildRun game = ChildProcess(FT_GAME_EXECUTABLE, gameArgs(data, false, "1"), scratch, {}).finish();
    EXPECT_EQ(game.exitCode, 1);
    EXPECT_EQ(game.err, "fivetigers: " + inUse);
    const ChildRun driver =
        ChildProcess(FT_DRIVER_EXECUTABLE, {"--data-dir", data, "--resources", FT_TEST_RESOURCES_DIR}, scratch, {})
            .finish();
    EXPECT_EQ(driver.exitCode, 1);
    EXPECT_EQ(driver.err, "battledriver: " + inUse);

    ASSERT_EQ(kill(first.pid(), SIGKILL), 0);
    EXPECT_EQ(first.finish().signal, SIGKILL);
    const ChildRun next = ChildProcess(FT_GAME_EXECUTABLE, gameArgs(data, false, "1"), scratch, {}).finish();
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(next.err, "");
}

// The lock file is only ever a regular file of the data directory: a link (even to a real file),
// a directory or a named pipe in its place stops the start at once with the reason, and what a
// link leads to is left alone.
TEST(DataDirectoryLockTest, LockFileThatIsNoRegularFileStopsTheStartAtOnce)
{
    const std::string scratch = makeTempDir("ft-lock-");
    const std::string elsewhere = scratch + "/elsewhere";
    std::ofstream(elsewhere) << "kept";
    struct Case {
        const char* what;
        std::function<bool(const std::string&)> make;
        std::string reason;
    };
    const Case cases[] = {
        {"a directory", [](const std::string& path) { return makeNotAFile(NotAFile::Directory, path); },
         "Is a directory"},
        {"a named pipe", [](const std::string& path) { return makeNotAFile(NotAFile::NamedPipe, path); },
         "not a regular file"},
        {"a link loop", [](const std::string& path) { return makeNotAFile(NotAFile::LinkLoop, path); },
         "a symbolic link"},
        {"a link to a file", [&](const std::string& path) { return symlink(elsewhere.c_str(), path.c_str()) == 0; },
         "a symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string data = scratch + "/data-" + std::to_string(&c - cases);
        fs::create_directories(data);
        const std::string lock = data + "/.lock";
        ASSERT_TRUE(c.make(lock));
        bool prepared = true;
        std::string error;
        EXPECT_TRUE(returnsWithoutWaiting(lock, [&] { prepared = prepareDataDirectory(data, error); }));
        EXPECT_FALSE(prepared);
        EXPECT_EQ(error, "cannot lock the data directory " + data + ": " + lock + ": " + c.reason);
    }
    EXPECT_EQ(fileText(elsewhere), "kept");
    removeTree(scratch);
}
