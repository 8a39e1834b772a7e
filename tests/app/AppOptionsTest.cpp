/*
 * Tests the game's command-line parsing and its directory lookup against exact results. Each parse
 * case prepends a program name, runs parseAppOptions through the parse helper, and checks either
 * the fields it sets or the exact text it refuses with. The usage text must name every option,
 * environment variable and known device. resolveResourcesDir and resolveDataDir are checked for
 * the order option, then environment, then fallback. The battle driver's parser is held to its own
 * refusal messages in the same way.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AppOptions.h"
#include "BattleDriver.h"

namespace {

// Holds parseAppOptions' return value together with the options and error text it fills, so each
// case needs only one call.
struct Parsed {
    bool ok;
    AppOptions options;
    std::string error;
};

// Prepends a program name because parseAppOptions reads a full argv, whose first entry is not an
// option. The vector is taken by value, so the caller's list is untouched, and data() stays valid
// because nothing resizes the vector after the insert.
Parsed parse(std::vector<const char*> args)
{
    args.insert(args.begin(), "fivetigers");
    Parsed result;
    result.ok = parseAppOptions(static_cast<int>(args.size()), args.data(), result.options, result.error);
    return result;
}

// Builds a trace label from every argument, each followed by a space, so a failing case shows its
// whole command line; for example {"--frames", "0"} gives "--frames 0 ".
std::string joined(const std::vector<const char*>& args)
{
    std::string text;
    for (const char* a : args)
        text += std::string(a) + " ";
    return text;
}

} // namespace

// With no arguments parsing must still succeed, and the directories and screenshot must stay
// empty, which is how a default AppOptions reaches the environment and fallback branches further
// down.
TEST(AppOptionsTest, DefaultsToAWindowed1136x640Run)
{
    const Parsed p = parse({});
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.options.frameWidth, 1136);
    EXPECT_EQ(p.options.frameHeight, 640);
    EXPECT_FALSE(p.options.headless);
    EXPECT_FALSE(p.options.help);
    EXPECT_TRUE(p.options.dataDir.empty());
    EXPECT_TRUE(p.options.resourcesDir.empty());
    EXPECT_TRUE(p.options.screenshot.empty());
}

TEST(AppOptionsTest, DevicesAndSizesGiveTheirFrames)
{
    struct Case {
        std::vector<const char*> args;
        int width;
        int height;
    };
    // Covers the named presets, a literal WxH given to --device, and --size. Each expected pair is
    // the frame in pixels, e.g. ipadretina gives 2048x1536.
    const Case cases[] = {
        {{"--device", "iphone4"}, 960, 640},
        {{"--device", "iphone5"}, 1136, 640},
        {{"--device", "iphone6"}, 1334, 750},
        {{"--device", "iphone6plus"}, 1920, 1080},
        {{"--device", "iphonex"}, 2436, 1125},
        {{"--device", "ipad"}, 1024, 768},
        {{"--device", "ipadretina"}, 2048, 1536},
        {{"--device", "960x640"}, 960, 640},
        {{"--size", "1280x800"}, 1280, 800},
        // The last frame option wins.
        {{"--device", "ipad", "--size", "800x600"}, 800, 600},
    };
    for (const Case& c : cases) {
        // Only the first two arguments go into the trace, so the four-argument case shows just
        // "--device ipad".
        SCOPED_TRACE(std::string(c.args[0]) + " " + c.args[1]);
        const Parsed p = parse(c.args);
        ASSERT_TRUE(p.ok) << p.error;
        EXPECT_EQ(p.options.frameWidth, c.width);
        EXPECT_EQ(p.options.frameHeight, c.height);
    }
}

TEST(AppOptionsTest, HeadlessRunWithDirectoriesAndScreenshot)
{
    // Every directory option and the screenshot are accepted together once --headless is present.
    const Parsed p = parse({"--headless", "--frames", "5", "--screenshot", "/tmp/shot.png", "--data-dir", "/tmp/d",
                            "--resources", "/tmp/r"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.frames, 5);
    EXPECT_EQ(p.options.screenshot, "/tmp/shot.png");
    EXPECT_EQ(p.options.dataDir, "/tmp/d");
    EXPECT_EQ(p.options.resourcesDir, "/tmp/r");
    EXPECT_TRUE(parse({"--help"}).options.help);
}

TEST(AppOptionsTest, BadOptionsAreRefusedWithAReason)
{
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    // Each refusal echoes the offending value verbatim after the colon, so " 960x640" produces two
    // spaces there. --size refuses zero, negative, three-part, oversized and space-led sizes, and
    // it refuses device names too.
    const Case cases[] = {
        {{"--bogus"}, "unknown option: --bogus"},
        {{"--device"}, "missing value for --device"},
        {{"--device", "nokia3310"}, "unknown device: nokia3310"},
        {{"--size", "iphonex"}, "bad size (want WxH): iphonex"}, // --size takes numbers only
        {{"--size", "1136"}, "bad size (want WxH): 1136"},
        {{"--size", "0x640"}, "bad size (want WxH): 0x640"},
        {{"--size", "1136x-640"}, "bad size (want WxH): 1136x-640"},
        {{"--size", "1136x640x2"}, "bad size (want WxH): 1136x640x2"},
        {{"--size", "99999x640"}, "bad size (want WxH): 99999x640"},
        {{"--size", " 960x640"}, "bad size (want WxH):  960x640"},
        {{"--headless", "--frames", "0"}, "bad frame count: 0"},
        {{"--headless", "--frames", "ten"}, "bad frame count: ten"},
        {{"--headless", "--frames"}, "missing value for --frames"},
        {{"--frames", "10"}, "--frames and --screenshot need --headless"},        // frames without --headless
        {{"--screenshot", "a.png"}, "--frames and --screenshot need --headless"}, // nor a screenshot
        {{"--data-dir", ""}, "empty --data-dir"},
        {{"--resources", ""}, "empty --resources"},
        {{"--headless", "--screenshot", ""}, "empty --screenshot"},
        {{"--resources"}, "missing value for --resources"},
        // An option where the value should be is no value: the value is missing.
        {{"--headless", "--frames", "--data-dir", "/tmp/d"}, "missing value for --frames"},
        {{"--data-dir", "--headless"}, "missing value for --data-dir"},
        {{"--resources", "--help"}, "missing value for --resources"},
        {{"--device", "--size", "960x640"}, "missing value for --device"},
        {{"--headless", "--screenshot", "--frames", "3"}, "missing value for --screenshot"},
    };
    // EXPECT rather than ASSERT, so every case in the table reports, not just the first failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.args));
        const Parsed p = parse(c.args);
        EXPECT_FALSE(p.ok);
        EXPECT_EQ(p.error, c.error);
    }
}

TEST(AppOptionsTest, UsageListsEveryOptionAndDevice)
{
    const std::string usage = appUsage("fivetigers");
    for (const char* word : {"--device", "--size", "--data-dir", "--resources", "--headless", "--frames",
                             "--screenshot", "--help", "FIVETIGERS_RESOURCES", "FIVETIGERS_DATA_DIR"}) {
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    }
    // Every preset from knownDevices must appear in the usage text, so a preset added to that list
    // is also checked for in the help.
    for (const DeviceFrame& device : knownDevices()) {
        EXPECT_NE(usage.find(device.name), std::string::npos) << device.name;
    }
}

TEST(AppOptionsTest, DirectoriesComeFromOptionThenEnvironmentThenDefault)
{
    AppOptions withOption;
    withOption.resourcesDir = "/opt/res";
    withOption.dataDir = "/opt/data";
    AppOptions none;

    // Precedence for resources: the option wins, then the variable, and an empty or null variable
    // falls back to the given directory plus "/Resources".
    EXPECT_EQ(resolveResourcesDir(withOption, "/env/res", "/usr/games"), "/opt/res");
    EXPECT_EQ(resolveResourcesDir(none, "/env/res", "/usr/games"), "/env/res");
    EXPECT_EQ(resolveResourcesDir(none, "", "/usr/games"), "/usr/games/Resources");
    EXPECT_EQ(resolveResourcesDir(none, nullptr, "/usr/games"), "/usr/games/Resources");
    // A relative directory is taken from where the program was started, once: the sounds are
    // looked up by a full path later, from wherever the audio asks.
    AppOptions relative;
    relative.resourcesDir = "build/./Resources";
    // The expected absolute path is built from the test's own working directory; the "." segment
    // in "build/./Resources" must be gone from the result.
    const std::string here = std::filesystem::current_path().string();
    EXPECT_EQ(resolveResourcesDir(relative, nullptr, "/usr/games"), here + "/build/Resources");
    // A relative variable is resolved too: "../res" becomes the working directory's parent plus
    // "/res".
    EXPECT_EQ(resolveResourcesDir(none, "../res", "/usr/games"),
              std::filesystem::path(here).parent_path().string() + "/res");

    struct Case {
        const char* what;
        const AppOptions& options;
        const char *env, *xdg, *home;
        const char* expected;
    };
    // An empty variable counts as unset, XDG gets "/fivetigers" appended, and a relative XDG value
    // is skipped in favour of home plus "/.local/share/fivetigers". With neither variable and an
    // empty home the result is empty.
    const Case cases[] = {
        {"option", withOption, "/env/data", "/xdg", "/home/u", "/opt/data"},
        {"environment", none, "/env/data", "/xdg", "/home/u", "/env/data"},
        {"xdg", none, "", "/xdg", "/home/u", "/xdg/fivetigers"},
        {"home", none, nullptr, nullptr, "/home/u", "/home/u/.local/share/fivetigers"},
        {"relative xdg ignored", none, nullptr, "relative", "/home/u", "/home/u/.local/share/fivetigers"},
        {"nothing known", none, nullptr, nullptr, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resolveDataDir(c.options, c.env, c.xdg, c.home), c.expected) << c.what;
    }
}

// The battle driver's command line refuses what the game's refuses, with the same reasons.
TEST(DriverOptionsTest, BadOptionsAreRefusedWithAReason)
{
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    // The driver's wording differs from the game's: "unknown option --bogus" has no colon. A level
    // list of "8" is refused outright.
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--level", "8"}, "bad level list: 8"},
        {{"--data-dir", ""}, "empty --data-dir"},
        {{"--golden", ""}, "empty --golden"},
        {{"--resources", ""}, "empty --resources"},
        {{"--screenshots", ""}, "empty --screenshots"},
        {{"--golden"}, "missing value for --golden"},
        {{"--level", "--sub", "3"}, "missing value for --level"},
        {{"--data-dir", "--strong"}, "missing value for --data-dir"},
        {{"--golden", "--level", "2"}, "missing value for --golden"},
        {{"--seed", "--trace"}, "missing value for --seed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.args));
        std::vector<const char*> args = c.args;
        args.insert(args.begin(), "battledriver");
        DriverOptions options;
        std::string error;
        EXPECT_FALSE(parseDriverOptions(static_cast<int>(args.size()), args.data(), options, error));
        EXPECT_EQ(error, c.error);
    }
}
