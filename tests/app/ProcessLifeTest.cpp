// The game and the battle driver as processes: one copy at a time on a data directory, and the
// signals that ask a run to end (TERM, INT, HUP) end it as closing the window does.
#include <gtest/gtest.h>

#include <cctype>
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

// Lines of the driver's battle table, without its header and the figures after it.
std::vector<std::string> battleLines(const std::string& out)
{
    std::vector<std::string> lines;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])))
            lines.push_back(line);
    return lines;
}

class ProcessLifeTest : public ::testing::Test {
protected:
    void SetUp() override { scratch = makeTempDir("ft-life-"); }
    void TearDown() override { removeTree(scratch); }

    // The game on a data directory, headless for a number of frames (on the title screen a
    // million take about a second), or in a window, where it runs until it is ended: SDL's
    // invisible video driver, asked for by name, stands in for a display.
    static std::vector<std::string> headless(const std::string& data, const char* frames)
    {
        return {"--headless", "--frames", frames, "--data-dir", data, "--resources", FT_TEST_RESOURCES_DIR};
    }
    static std::vector<std::string> windowed(const std::string& data)
    {
        return {"--data-dir", data, "--resources", FT_TEST_RESOURCES_DIR};
    }
    const std::vector<std::string> windowEnv = {"SDL_VIDEODRIVER=dummy"};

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
    std::vector<std::string> firstArgs = windowed(data);
    firstArgs.push_back("--debug-log");
    ChildProcess first(FT_GAME_EXECUTABLE, firstArgs, scratch, windowEnv);
    ASSERT_TRUE(first.waitForErr("Resolution:")) << first.finish().err;

    const std::string inUse = "another copy of the game is using the data directory " + data + "\n";
    const ChildRun game = ChildProcess(FT_GAME_EXECUTABLE, headless(data, "1"), scratch, {}).finish();
    EXPECT_EQ(game.exitCode, 1);
    EXPECT_EQ(game.err, "fivetigers: " + inUse);
    const ChildRun driver =
        ChildProcess(FT_DRIVER_EXECUTABLE, {"--data-dir", data, "--resources", FT_TEST_RESOURCES_DIR}, scratch, {})
            .finish();
    EXPECT_EQ(driver.exitCode, 1);
    EXPECT_EQ(driver.err, "battledriver: " + inUse);

    ASSERT_EQ(kill(first.pid(), SIGKILL), 0);
    EXPECT_EQ(first.finish().signal, SIGKILL);
    const ChildRun next = ChildProcess(FT_GAME_EXECUTABLE, headless(data, "1"), scratch, {}).finish();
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

// A signal used to kill the game before the last try at saving what failed to save. A save fails
// (a file size limit of one byte stands for a full disk), the signal comes, and the run ends as a
// closed window ends it, with the last try: the run fails naming the file (exit 1), or, when the
// disk is back, the values held in memory reach the file (exit 0). Headless the run asks for more
// title frames than it could play before the child's time limit, so it ends only through the signal;
// in a window, which runs until it is ended, the disk comes back before the signal.
TEST_F(ProcessLifeTest, QuitSignalEndsTheGameWithTheLastSaveTry)
{
    struct Case {
        const char* what;
        int signal;
        bool inWindow;
    };
    const Case cases[] = {
        {"TERM, headless, the disk still full", SIGTERM, false}, {"INT, headless, the disk still full", SIGINT, false},
        {"HUP, headless, the disk still full", SIGHUP, false},   {"HUP, window, the disk back", SIGHUP, true},
        {"TERM, window, the disk back", SIGTERM, true},
    };
    ChildOptions fullDisk;
    fullDisk.fileSizeLimit = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string data = scratch + "/data-" + std::to_string(&c - cases);
        // The failed save is a debug line: the debug log tells when it happened.
        std::vector<std::string> env = c.inWindow ? windowEnv : std::vector<std::string>();
        env.push_back("FIVETIGERS_DEBUG_LOG=1");
        ChildProcess game(FT_GAME_EXECUTABLE, c.inWindow ? windowed(data) : headless(data, "2147483647"), scratch, env,
                          fullDisk);
        // The opened first chapter could not be saved: it is held in memory only.
        ASSERT_TRUE(game.waitForErr("cannot save")) << game.finish().err;
        if (c.inWindow) {
            const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
            ASSERT_EQ(prlimit(game.pid(), RLIMIT_FSIZE, &unlimited, nullptr), 0);
        }
        ASSERT_EQ(kill(game.pid(), c.signal), 0);
        const ChildRun r = game.finish();

        EXPECT_EQ(r.signal, 0);
        const std::string file = data + "/UserDefault.xml";
        if (c.inWindow) {
            EXPECT_EQ(r.exitCode, 0) << r.err;
            EXPECT_NE(fileText(file).find("<entry key=\"level1_1\">true</entry>"), std::string::npos);
            EXPECT_EQ(r.err.find("fivetigers:"), std::string::npos) << r.err;
        } else {
            EXPECT_EQ(r.exitCode, 1) << r.err;
            const std::string line = "fivetigers: cannot save " + file + ": write the temporary file: File too large\n";
            ASSERT_GE(r.err.size(), line.size()) << r.err;
            EXPECT_EQ(r.err.substr(r.err.size() - line.size()), line);
            EXPECT_FALSE(fs::exists(file));
        }
    }
}

// The driver stopped by a signal used to die, or, stopped after the decision but before the
// result panel, to print the battle as won with no kills and no score. The battle under way is
// now printed as stopped, the run ends as usual (its scratch data directory removed) and fails.
TEST_F(ProcessLifeTest, QuitSignalStopsTheDriverWithTheBattleReportedAsStopped)
{
    struct Case {
        const char* what;
        int signal;
        std::vector<std::string> args;
        std::vector<std::string> env;
        const char* name;
    };
    // Headless, a picture of every frame keeps the battle going for seconds; a window plays it at
    // its real pace.
    const Case cases[] = {
        {"TERM, headless", SIGTERM, {"--screenshots", scratch + "/shots", "--every", "1"}, {}, "TERM"},
        {"HUP, window", SIGHUP, {"--windowed", "--auto"}, {"SDL_VIDEODRIVER=dummy"}, "HUP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string tmp = scratch + "/tmp";
        fs::create_directories(tmp);
        std::vector<std::string> args = {
            "--strong", "--level", "1", "--sub", "7", "--size", "480x320", "--resources", FT_TEST_RESOURCES_DIR};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::vector<std::string> env = c.env;
        env.push_back("TMPDIR=" + tmp);
        ChildProcess driver(FT_DRIVER_EXECUTABLE, args, scratch, env);
        // The table's header comes just before the first battle starts.
        ASSERT_TRUE(driver.waitForOut("heap KiB\n")) << driver.finish().err;
        ASSERT_EQ(kill(driver.pid(), c.signal), 0);
        const ChildRun r = driver.finish();

        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.exitCode, 1);
        const std::vector<std::string> lines = battleLines(r.out);
        ASSERT_EQ(lines.size(), 1u) << r.out;
        std::istringstream fields(lines[0]);
        std::string level, sub, result;
        fields >> level >> sub >> result;
        EXPECT_EQ(result, "stopped") << lines[0];
        EXPECT_NE(r.err.find(std::string("battledriver: stopped by SIG") + c.name), std::string::npos) << r.err;
        EXPECT_TRUE(fs::is_empty(tmp));
    }
}

// A window on a machine without a sound card (SDL's file output into a missing folder stands in for
// one that cannot be opened): the game plays silently, and so must the driver that starts a battle
// in a window (the way a newcomer starts straight in one) instead of failing the run on the audio
// device's line.
TEST_F(ProcessLifeTest, WindowedDriverWithoutASoundCardPlaysSilently)
{
    const std::string tmp = scratch + "/tmp";
    fs::create_directories(tmp);
    const ChildRun r = ChildProcess(FT_DRIVER_EXECUTABLE,
                                    {"--windowed", "--auto", "--level", "1", "--sub", "1", "--size", "480x320",
                                     "--tick-cap", "3", "--resources", FT_TEST_RESOURCES_DIR},
                                    scratch,
                                    {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=disk",
                                     "SDL_DISKAUDIOFILE=" + scratch + "/no-such-dir/sound", "TMPDIR=" + tmp})
                           .finish();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("cannot open the audio device"), std::string::npos) << r.err;
    ASSERT_EQ(battleLines(r.out).size(), 1u) << r.out;
}
