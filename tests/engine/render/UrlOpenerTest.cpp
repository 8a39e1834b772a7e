// The store page used to "open" with nothing logged when no opener was installed or the opener
// failed: the button seemed dead. Every failure now leaves a line saying why.
#include <gtest/gtest.h>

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

// A folder holding a stand-in xdg-open that ends with the given status.
void writeFakeOpener(const std::string& dir, int status)
{
    const std::string path = dir + "/xdg-open";
    std::ofstream(path) << "#!/bin/sh\nexit " << status << "\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

} // namespace

TEST(UrlOpenerTest, EveryWayOfFailingIsLoggedWithTheAddress)
{
    const std::string scratch = makeTempDir("ft-opener-");
    const std::string none = scratch + "/none", failing = scratch + "/failing", working = scratch + "/working";
    for (const std::string& dir : {none, failing, working})
        std::filesystem::create_directory(dir);
    writeFakeOpener(failing, 4);
    writeFakeOpener(working, 0);
    std::vector<std::string> lines;
    CCLogSetSink([&](const std::string& line) { lines.push_back(line); });
    const std::string page = "https://fivetigers.games/store";
    std::string error;
    {
        ScopedEnv path("PATH", none);
        EXPECT_FALSE(startUrlOpener(page, error));
        EXPECT_EQ(error, "xdg-open: No such file or directory (install xdg-utils)");
    }
    {
        ScopedEnv path("PATH", failing);
        EXPECT_TRUE(startUrlOpener(page, error)) << error;
        EXPECT_EQ(collectUrlOpeners(true), 1);
    }
    {
        ScopedEnv path("PATH", working);
        EXPECT_TRUE(startUrlOpener(page, error)) << error;
        EXPECT_EQ(collectUrlOpeners(true), 1);
    }
    // Only web addresses go to the opener.
    EXPECT_FALSE(startUrlOpener("file:///etc/passwd", error));
    EXPECT_FALSE(startUrlOpener("--help", error));
    CCLogSetSink(nullptr);
    EXPECT_EQ(lines, std::vector<std::string>{"CCEGLView: cannot open " + page + ": xdg-open exited with status 4"});
    EXPECT_EQ(collectUrlOpeners(true), 0);
    removeTree(scratch);
}
