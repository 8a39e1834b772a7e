// The store page used to "open" with nothing logged when no opener was installed or the opener
// failed: the button seemed dead. Every failure now leaves a line saying why. What the opener prints
// itself (xdg-open names every browser it tries) is the log's, not the player's terminal's.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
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
