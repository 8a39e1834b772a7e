// The store page used to "open" with nothing logged when no opener was installed or the opener
// failed: the button seemed dead. Every failure now leaves a line saying why. What the opener prints
// itself (xdg-open names every browser it tries) is the log's, not the player's terminal's.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "CCCommon.h"
#include "EngineFixture.h"
#include "ScopedEnv.h"
#include "UrlOpener.h"

using namespace cocos2d;

namespace {

// A folder holding a stand-in xdg-open that runs the given shell lines.
std::string writeFakeOpener(const std::string& dir, const std::string& script)
{
    std::filesystem::create_directory(dir);
    const std::string path = dir + "/xdg-open";
    std::ofstream(path) << "#!/bin/sh\n" << script << "\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return dir;
}

// The PATH of a folder's stand-in, with the system's tools behind it.
std::string pathWith(const std::string& dir) { return dir + ":/usr/bin:/bin"; }

const std::string kPage = "https://fivetigers.games/store";

// Whether the file is there, or comes within the limit.
bool appearsWithin(const std::string& path, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        ::poll(nullptr, 0, 10);
    }
    return true;
}

// The files of an `ls -l /proc/self/fd` listing above stdin, stdout and stderr, one "N -> target"
// a line, leaving out ls's own look into the listed folder.
std::string filesBeyondTheStandardOnes(const std::string& listing)
{
    std::ifstream in(listing);
    std::string beyond;
    for (std::string line; std::getline(in, line);) {
        const size_t arrow = line.find(" -> ");
        if (arrow == std::string::npos)
            continue;
        const size_t number = line.rfind(' ', arrow - 1) + 1;
        const std::string fd = line.substr(number, arrow - number);
        const std::string target = line.substr(arrow + 4);
        const bool itsOwnLook =
            target.rfind("/proc/", 0) == 0 && target.size() > 3 && target.compare(target.size() - 3, 3, "/fd") == 0;
        if (std::stoi(fd) > 2 && !itsOwnLook)
            beyond += fd + " -> " + target + "\n";
    }
    return beyond;
}

} // namespace

TEST(UrlOpenerTest, EveryWayOfFailingIsLoggedWithTheAddress)
{
    const std::string scratch = makeTempDir("ft-opener-");
    const std::string none = scratch + "/none";
    std::filesystem::create_directory(none);
    const std::string failing =
        writeFakeOpener(scratch + "/failing",
                        "echo 'trying a browser'\necho 'no method available' >&2\nprintf 'no end of line'\nexit 4");
    const std::string working = writeFakeOpener(scratch + "/working", "exit 0");
    std::vector<std::string> lines;
    CCLogSetSink([&](const std::string& line) { lines.push_back(line); });
    std::string error;
    {
        ScopedEnv path("PATH", none);
        EXPECT_FALSE(startUrlOpener(kPage, error));
        EXPECT_EQ(error, "xdg-open: No such file or directory (install xdg-utils)");
    }
    {
        ScopedEnv path("PATH", failing);
        EXPECT_TRUE(startUrlOpener(kPage, error)) << error;
        EXPECT_EQ(collectUrlOpeners(true), 1);
    }
    {
        ScopedEnv path("PATH", working);
        EXPECT_TRUE(startUrlOpener(kPage, error)) << error;
        EXPECT_EQ(collectUrlOpeners(true), 1);
    }
    // Only web addresses go to the opener.
    EXPECT_FALSE(startUrlOpener("file:///etc/passwd", error));
    EXPECT_FALSE(startUrlOpener("--help", error));
    CCLogSetSink(nullptr);
    // The opener's own words, each a debug line, then the game's line on why the page did not open.
    const std::vector<std::string> expected = {
        "CCEGLView: opening " + kPage + " with xdg-open",
        "xdg-open: trying a browser",
        "xdg-open: no method available",
        "xdg-open: no end of line",
        "CCEGLView: cannot open " + kPage + ": xdg-open exited with status 4",
        "CCEGLView: opening " + kPage + " with xdg-open",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(collectUrlOpeners(true), 0);
    removeTree(scratch);
}

// The player pressed the rate button without a browser installed and quit within a second:
// xdg-open's seventeen lines came out on the terminal after the game had gone, and the game's own
// line never did. Now the end of the game waits for the opener, and only the game's line shows.
TEST(UrlOpenerTest, QuitRightAfterOpeningStillSaysWhyThePageDidNotOpen)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string scratch = makeTempDir("ft-opener-");
    const std::string failing =
        writeFakeOpener(scratch + "/failing", "for i in $(seq 16); do echo \"browser $i: not found\"; done\n"
                                              "sleep 0.3\necho 'no method available' >&2\nexit 3");
    ScopedEnv path("PATH", pathWith(failing));
    ScopedEnv quiet("FIVETIGERS_DEBUG_LOG", std::nullopt);
    EXPECT_EXIT(
        {
            std::string error;
            if (!startUrlOpener(kPage, error))
                std::_Exit(1);
            std::exit(0); // as main returns when the window is closed
        },
        ::testing::ExitedWithCode(0),
        ::testing::AllOf(::testing::HasSubstr("CCEGLView: cannot open " + kPage + ": xdg-open exited with status 3"),
                         ::testing::Not(::testing::HasSubstr("not found")),
                         ::testing::Not(::testing::HasSubstr("no method"))));
    removeTree(scratch);
}

// An opener still at work when the wait at the end runs out is most likely showing the browser it
// started (xdg-open waits for a browser it had to start): it is no failure, so it is named in a
// debug line and nothing reaches the terminal.
TEST(UrlOpenerTest, OpenerStillAtWorkAtTheEndIsNoFailure)
{
    const std::string scratch = makeTempDir("ft-opener-");
    const std::string slow = writeFakeOpener(scratch + "/slow", "echo 'starting the browser'\nsleep 0.4");
    std::vector<std::string> lines;
    CCLogSetSink([&](const std::string& line) { lines.push_back(line); });
    {
        ScopedEnv path("PATH", pathWith(slow));
        std::string error;
        ASSERT_TRUE(startUrlOpener(kPage, error)) << error;
    }
    const bool debugShown = CCLogDebugToTerminal();
    CCLogSetDebugToTerminal(false);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(finishUrlOpeners(50), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    CCLogSetDebugToTerminal(debugShown);
    EXPECT_THAT(lines, ::testing::Contains("CCEGLView: xdg-open was still at work on " + kPage +
                                           " when the game ended (most likely in the browser it started)"));
    EXPECT_EQ(collectUrlOpeners(true), 1);
    CCLogSetSink(nullptr);
    EXPECT_THAT(lines, ::testing::Contains("xdg-open: starting the browser"));
    removeTree(scratch);
}

// A browser that the opener starts inherits the opener's stdout and stderr. They were a pipe that
// the game closed once the opener had ended, or when the game ended: the browser's next line then
// killed it (SIGPIPE). The opener also inherited every file the game had opened without closing it
// on exec, such as the music being played. Now the browser lives on whether the game goes on or
// quits right after the click, and the opener gets the standard files only.
TEST(UrlOpenerTest, BrowserStartedByTheOpenerOutlivesItAndTheGame)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The death test's child runs this body again up to its statement: in the parent's folder.
    const char* parents = std::getenv("FT_OPENER_TEST_DIR");
    const std::string scratch = parents ? parents : makeTempDir("ft-opener-");
    ScopedEnv shared("FT_OPENER_TEST_DIR", scratch);
    // Stands in for the music being played, opened as the audio library opens it.
    const int music = ::open(FT_TEST_RESOURCES_DIR "/bg1_1.mp3", O_RDONLY);
    ASSERT_GE(music, 0);
    // The stand-in lists its files, starts its "browser" and ends at once. The browser prints a
    // line when the test says so (the opener collected, or the game gone), then leaves its mark.
    auto browserStarter = [](const std::string& dir) {
        return writeFakeOpener(dir, "ls -l /proc/self/fd > " + dir + "/files\n(i=0; while [ ! -e " + dir +
                                        "/go ] && [ $i -lt 250 ]; do sleep 0.02; i=$((i + 1)); done\n"
                                        " echo 'browser: still here' >&2; echo alive > " +
                                        dir + "/alive) &");
    };
    const std::string quitting = browserStarter(scratch + "/quitting");
    const std::string staying = browserStarter(scratch + "/staying");
    {
        ScopedEnv path("PATH", pathWith(quitting));
        EXPECT_EXIT(
            {
                std::string error;
                if (!startUrlOpener(kPage, error))
                    std::_Exit(1);
                std::exit(0); // as main returns when the window is closed
            },
            ::testing::ExitedWithCode(0), "");
    }
    {
        ScopedEnv path("PATH", pathWith(staying));
        std::string error;
        ASSERT_TRUE(startUrlOpener(kPage, error)) << error;
        EXPECT_EQ(collectUrlOpeners(true), 1);
    }
    ::close(music);
    for (const std::string& dir : {quitting, staying}) {
        SCOPED_TRACE(dir);
        std::ofstream(dir + "/go").flush();
        EXPECT_TRUE(appearsWithin(dir + "/alive", std::chrono::seconds(3))) << "the browser died";
        EXPECT_EQ(filesBeyondTheStandardOnes(dir + "/files"), "");
    }
    removeTree(scratch);
}

// An opener may run as long as the browser it started (xdg-open waits for a browser it had to
// start), and that browser prints into the opener's output all the while. What the game has read
// of it must not stay in memory: only what is still to be read does.
TEST(UrlOpenerTest, OutputAlreadyLoggedIsGivenBackWhileTheOpenerRuns)
{
    const std::string scratch = makeTempDir("ft-opener-");
    const std::string dir = scratch + "/chatty";
    writeFakeOpener(dir, "head -c 8000000 /dev/zero | tr '\\0' x | fold -w 4000\necho\ntouch " + dir +
                             "/printed\ni=0; while [ ! -e " + dir +
                             "/go ] && [ $i -lt 250 ]; do sleep 0.02; i=$((i + 1)); done");
    size_t lines = 0;
    CCLogSetSink([&](const std::string& line) { lines += line.rfind("xdg-open: xxxx", 0) == 0 ? 1 : 0; });
    {
        ScopedEnv path("PATH", pathWith(dir));
        std::string error;
        ASSERT_TRUE(startUrlOpener(kPage, error)) << error;
    }
    ASSERT_TRUE(appearsWithin(dir + "/printed", std::chrono::seconds(5)));
    EXPECT_EQ(collectUrlOpeners(false), 0);
    EXPECT_EQ(lines, 2000u);
    // The opener's output, as the game holds it.
    struct stat output {};
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code unreadable;
        if (std::filesystem::read_symlink(fd.path(), unreadable).string().find("memfd:xdg-open") != std::string::npos)
            ASSERT_EQ(::stat(fd.path().c_str(), &output), 0);
    }
    EXPECT_EQ(output.st_size, 8002000);
    EXPECT_LT(output.st_blocks * 512, 64 * 1024);
    std::ofstream(dir + "/go").flush();
    EXPECT_EQ(collectUrlOpeners(true), 1);
    CCLogSetSink(nullptr);
    removeTree(scratch);
}
