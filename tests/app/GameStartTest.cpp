/*
 * Runs the game's real start-up in this process for several device presets. It checks the frame
 * and design sizes, the screen type, the scene setup, the frame count, the screenshot file and the
 * saved level state. It also checks that an unwritable screenshot path makes runGame return 1, and
 * that iPad presets pick the tablet ad keys from the environment. Last, it runs the shipped
 * executable through the shell for its exit codes, its help text and when the start-up debug line
 * appears.
 */
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "GameStartFixture.h"
#include "ADCommon.h"
#include "ScopedEnv.h"
#include "AppOptions.h"
#include "GameSave.h"
#include "GameRunner.h"

using namespace cocos2d;

namespace {

// Reads at most eight bytes and compares them with the PNG file signature; a missing or shorter
// file fails the gcount check.
bool isPngFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    char signature[8] = {};
    in.read(signature, sizeof signature);
    return in.gcount() == 8 && std::string(signature, 8) == std::string("\x89PNG\r\n\x1a\n", 8);
}

// Returns the whole file as bytes; a file that cannot be opened yields an empty string.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

// Runs the real start-up in this process: options, view, AppDelegate, scene manager, launch
// services and a few headless frames.
class GameStartTest : public GameStartFixture {
protected:
    // Goes through the parser so the device preset sets the frame size, then points both
    // directories at the fixture's scratch space. EXPECT is used because gtest's ASSERT cannot
    // appear in a function that returns a value.
    AppOptions headlessOptions(const char* device)
    {
        AppOptions options;
        std::string error;
        const char* args[] = {"fivetigers", "--headless", "--frames", "3", "--device", device};
        EXPECT_TRUE(parseAppOptions(6, args, options, error)) << error;
        options.dataDir = dataDir();
        options.resourcesDir = resourcesDir();
        return options;
    }
};

TEST_F(GameStartTest, HeadlessStartRunsTheTitleSceneInTheDeviceLayout)
{
    struct Case {
        const char* device;
        int frameWidth, frameHeight, resolution, designWidth, designHeight, screenType;
        bool wide;
    };
    // For example, iphone5's 1136x640 frame gives a 568x320 design size and iphone4's 960x640
    // gives 480x320. iphonex, though much larger, gets the same 568x320 design and the wide flag
    // as iphone5.
    const Case cases[] = {
        {"iphone5", 1136, 640, 0, 568, 320, 1, true},
        {"iphone4", 960, 640, 1, 480, 320, 1, false},
        {"ipadretina", 2048, 1536, 2, 1024, 768, 2, false},
        {"iphonex", 2436, 1125, 0, 568, 320, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        // The scene manager, the screen metrics and the captured log lines are process-wide, so
        // they are cleared before each run or the previous device's state would be checked.
        SceneManager::resetForTests();
        resetScreenMetricsForTests();
        logLines.clear();
        AppOptions options = headlessOptions(c.device);
        options.screenshot = dataDir() + "/" + c.device + ".png";

        ASSERT_EQ(runGame(options, "/nonexistent"), 0);

        // Formatted with %f as the start-up line is, so 1136 appears as "1136.000000".
        char expectedLog[128];
        std::snprintf(expectedLog, sizeof expectedLog, "cocos2d width:%f height:%f Resolution:%d",
                      static_cast<double>(c.frameWidth), static_cast<double>(c.frameHeight), c.resolution);
        EXPECT_TRUE(logged(expectedLog)) << expectedLog;
        EXPECT_EQ(CCEGLView::sharedOpenGLView()->getFrameSize().width, c.frameWidth);
        EXPECT_EQ(getWinWidth(), c.designWidth);
        EXPECT_EQ(getWinHeight(), c.designHeight);
        EXPECT_EQ(getScreenType(), c.screenType);
        EXPECT_EQ(isWideScreen(), c.wide);

        SceneManager* scenes = SceneManager::getInstance();
        // Every scene the manager holds must exist and have exactly one child.
        for (CCScene* scene : SceneManagerTestAccess::scenesInFieldOrder(scenes)) {
            ASSERT_NE(scene, nullptr);
            EXPECT_EQ(scene->getChildrenCount(), 1u);
        }
        EXPECT_NE(SceneManagerTestAccess::gameLayer(scenes), nullptr);
        EXPECT_EQ(CCDirector::sharedDirector()->getRunningScene(), SceneManagerTestAccess::topScene(scenes));
        // --frames 3 in headlessOptions means at least three frames have been drawn.
        EXPECT_GE(CCDirector::sharedDirector()->getTotalFrames(), 3u);
        EXPECT_TRUE(isPngFile(options.screenshot));
        // The launch services ran after the engine's run.
        EXPECT_TRUE(GameSave::isLevelOpen(1));
        EXPECT_TRUE(GameSave::isSubLevelOpen(1, 1));
    }
}

TEST_F(GameStartTest, UnwritableScreenshotFailsTheRun)
{
    AppOptions options = headlessOptions("iphone4");
    options.screenshot = dataDir() + "/no/such/dir/shot.png";
    // A screenshot path whose directory does not exist must make the run return 1.
    EXPECT_EQ(runGame(options, "/nonexistent"), 1);
}

// The tablet's three ad keys are settings like the phone's; on the desktop an iPad preset is the
// tablet that uses them.
TEST_F(GameStartTest, IpadPresetsUseTheTabletAdKeys)
{
    // Four 32-character keys, each of a different letter, so each value shows which variable it
    // was read from.
    const std::string tablet(32, 'a'), phone(32, 'b'), secondTablet(32, 'c'), secondPhone(32, 'd');
    ScopedEnv keys[] = {
        {"FIVETIGERS_AD_KEY_TABLET", tablet},
        {"FIVETIGERS_AD_KEY_PHONE", phone},
        {"FIVETIGERS_AD_KEY_SECOND_ZH_TABLET", secondTablet},
        {"FIVETIGERS_AD_KEY_SECOND_OTHER_TABLET", secondTablet},
        {"FIVETIGERS_AD_KEY_SECOND_ZH_PHONE", secondPhone},
        {"FIVETIGERS_AD_KEY_SECOND_OTHER_PHONE", secondPhone},
    };
    const struct {
        const char* device;
        const std::string& first;
        const std::string& second;
    } cases[] = {
        {"ipad", tablet, secondTablet},
        {"ipadretina", tablet, secondTablet},
        {"iphone5", phone, secondPhone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        SceneManager::resetForTests();
        resetScreenMetricsForTests();
        ADCommon::resetForTests();
        AppOptions options = headlessOptions(c.device);
        ASSERT_EQ(runGame(options, "/nonexistent"), 0);
        // Tablet presets must report device type 2 and phones 1.
        EXPECT_EQ(ADCommon::getDeviceType(), c.first == tablet ? 2 : 1);
        EXPECT_EQ(ADCommon::getInstance()->bigADId(), c.first);
        EXPECT_EQ(ADCommon::getInstance()->selfBigADId(), c.second);
    }
    // Cleared again so later tests do not see these keys.
    ADCommon::resetForTests();
}

// The shipped executable: exit codes and what a user sees on the terminal.
TEST(GameExecutableTest, ExitCodesAndMessages)
{
    const std::string exe = FT_GAME_EXECUTABLE;
    const std::string dir = makeTempDir("ft-exe-");
    ASSERT_FALSE(dir.empty());
    const std::string out = dir + "/out.txt";
    const std::string err = dir + "/err.txt";
    // Builds a shell command with an empty FIVETIGERS_DEBUG_LOG by default and a scratch data
    // directory. Output goes to files that are overwritten on each run. The exit code is returned,
    // or -1 when the child did not exit by itself.
    auto run = [&](const std::string& args, const std::string& env = "FIVETIGERS_DEBUG_LOG=") {
        const std::string cmd =
            env + " FIVETIGERS_DATA_DIR='" + dir + "/data' '" + exe + "' " + args + " >'" + out + "' 2>'" + err + "'";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };

    // A malformed size exits with 2 and puts the usage on stderr; --frames without --headless is
    // also refused with 2.
    EXPECT_EQ(run("--size 12x"), 2);
    EXPECT_NE(readFile(err).find("usage:"), std::string::npos);
    EXPECT_EQ(run("--frames 3"), 2);

    EXPECT_EQ(run("--help"), 0);
    EXPECT_NE(readFile(out).find("--screenshot"), std::string::npos);

    const std::string shot = dir + "/shot.png";
    EXPECT_EQ(run("--headless --frames 2 --device ipad --resources '" + std::string(FT_TEST_RESOURCES_DIR) +
                  "' --screenshot '" + shot + "'"),
              0);
    EXPECT_TRUE(isPngFile(shot));
    // The start's debug line stays off the terminal unless asked for, by option or variable.
    const std::string startLine = "cocos2d width:1024.000000 height:768.000000 Resolution:2";
    EXPECT_EQ(readFile(err).find(startLine), std::string::npos) << readFile(err);
    const std::string quickRun =
        "--headless --frames 2 --device ipad --resources '" + std::string(FT_TEST_RESOURCES_DIR) + "'";
    EXPECT_EQ(run("--debug-log " + quickRun), 0);
    EXPECT_NE(readFile(err).find(startLine), std::string::npos) << readFile(err);
    // Setting the variable to 1 turns the line on just as --debug-log does.
    EXPECT_EQ(run(quickRun, "FIVETIGERS_DEBUG_LOG=1"), 0);
    EXPECT_NE(readFile(err).find(startLine), std::string::npos) << readFile(err);
    removeTree(dir);
}
