// The game and the battle driver as processes: one copy at a time on a data directory, and the
// signals that ask a run to end (TERM, INT, HUP) end it as closing the window does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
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
    // The time limits of the waits on a child, a few seconds beyond what a run needs on a loaded
    // machine under the sanitizers, so that a hang fails the test at once and says so: from the
    // start until it says it runs, and from a quit signal to its end (beyond the 5 s within which
    // a run ends by itself after one).
    static constexpr std::chrono::seconds kStartLimit{10};
    static constexpr std::chrono::seconds kEndLimit{8};

    std::string scratch;
};

} // namespace

// Two copies on one data directory each rewrote the saves from memory, the last writer wiping out
// the other's progress. The second copy, game or driver, now stops at once, also when the ".lock"
// file an earlier version locked is deleted or replaced while the first copy runs (that let the
// second one in); a copy killed outright leaves nothing that blocks the next start.
TEST_F(ProcessLifeTest, SecondCopyOnADataDirectoryExitsOneAndAKilledCopyBlocksNothing)
{
    const std::string data = scratch + "/data";
    const std::string oldLock = data + "/.lock";
    // The engine's debug lines say when the first copy has started.
    std::vector<std::string> firstArgs = windowed(data);
    firstArgs.push_back("--debug-log");
    ChildProcess first(FT_GAME_EXECUTABLE, firstArgs, scratch, windowEnv);
    ASSERT_TRUE(first.waitForErr("Resolution:")) << first.finish().err;
    EXPECT_FALSE(fs::exists(fs::symlink_status(oldLock))) << "the lock left a file in the data directory";

    const std::string inUse = "another copy of the game is using the data directory " + data + "\n";
    const ChildRun game = ChildProcess(FT_GAME_EXECUTABLE, headless(data, "1"), scratch, {}).finish();
    EXPECT_EQ(game.exitCode, 1);
    EXPECT_EQ(game.err, "fivetigers: " + inUse);
    fs::remove(oldLock);
    std::ofstream(oldLock).flush();
    const ChildRun driver =
        ChildProcess(FT_DRIVER_EXECUTABLE, {"--data-dir", data, "--resources", FT_TEST_RESOURCES_DIR}, scratch, {})
            .finish();
    EXPECT_EQ(driver.exitCode, 1);
    EXPECT_EQ(driver.err, "battledriver: " + inUse);
    fs::remove(oldLock);
    const ChildRun afterDelete = ChildProcess(FT_GAME_EXECUTABLE, headless(data, "1"), scratch, {}).finish();
    EXPECT_EQ(afterDelete.exitCode, 1);
    EXPECT_EQ(afterDelete.err, "fivetigers: " + inUse);

    ASSERT_EQ(kill(first.pid(), SIGKILL), 0);
    EXPECT_EQ(first.finish().signal, SIGKILL);
    const ChildRun next = ChildProcess(FT_GAME_EXECUTABLE, headless(data, "1"), scratch, {}).finish();
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(next.err, "");
    EXPECT_FALSE(fs::exists(fs::symlink_status(oldLock))) << "the empty .lock of an earlier version stays";
}

// The driver plays on a fake clock, so that its battles replay frame for frame. On a player's data
// directory that clock reached the store: the action value's clock ("lasttime") held a time of the
// fake clock, long past, and the game's next start credited the action value for all of it. The
// driver's time of day is the real one: what it writes there is a time of its own run.
TEST_F(ProcessLifeTest, DriverOnADataDirectoryWritesOnlyRealTimesIntoTheStore)
{
    const std::string data = scratch + "/data";
    fs::create_directories(data);
    // A real time before the one the driver's fake clock starts at.
    std::ofstream(data + "/UserDefault.xml") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<userDefaultRoot>\n"
                                                "    <entry key=\"actionvalue\">150</entry>\n"
                                                "    <entry key=\"lasttime\">1699990000</entry>\n"
                                                "</userDefaultRoot>\n";
    const long before = static_cast<long>(std::time(nullptr));
    // The battle stops at its tick cap and the driver leaves it for the hub, which credits the
    // action value and moves its clock.
    const ChildRun run = ChildProcess(FT_DRIVER_EXECUTABLE,
                                      {"--data-dir", data, "--level", "1", "--sub", "1", "--tick-cap", "120",
                                       "--resources", FT_TEST_RESOURCES_DIR},
                                      scratch, {})
                             .finish();
    const long after = static_cast<long>(std::time(nullptr));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string store = fileText(data + "/UserDefault.xml");
    const std::string key = "<entry key=\"lasttime\">";
    const size_t at = store.find(key);
    ASSERT_NE(at, std::string::npos) << store;
    const long lastTime = std::atol(store.c_str() + at + key.size());
    EXPECT_GE(lastTime, before) << store;
    EXPECT_LE(lastTime, after) << store;
}

// Whatever stands where earlier versions kept their lock file never stops a start: a file the
// player cannot open (mode 000, or another user's, as a run as root left it), a link, a directory,
// a named pipe. An empty file of the player's own goes; anything else is left as it is, and what a
// link leads to is untouched.
TEST(DataDirectoryLockTest, LeftOverLockFileNeverBlocksTheStart)
{
    const std::string scratch = makeTempDir("ft-lock-");
    const std::string elsewhere = scratch + "/elsewhere";
    std::ofstream(elsewhere) << "kept";
    auto emptyFile = [](const std::string& path, mode_t mode) {
        std::ofstream(path).flush();
        return ::chmod(path.c_str(), mode) == 0;
    };
    struct Case {
        const char* what;
        std::function<bool(const std::string&)> make;
        bool removed;
    };
    const Case cases[] = {
        {"an empty file of mode 000", [&](const std::string& path) { return emptyFile(path, 0); }, true},
        {"another user's empty file of mode 600",
         [&](const std::string& path) {
             // Only root can give a file away; as another user the player's own mode-000 file above
             // is the one that cannot be opened.
             return geteuid() != 0 || (emptyFile(path, 0600) && ::chown(path.c_str(), 65534, 65534) == 0);
         },
         false},
        {"a file with something in it", [](const std::string& path) { return !!(std::ofstream(path) << "x"); }, false},
        {"a directory", [](const std::string& path) { return makeNotAFile(NotAFile::Directory, path); }, false},
        {"a named pipe", [](const std::string& path) { return makeNotAFile(NotAFile::NamedPipe, path); }, false},
        {"a link loop", [](const std::string& path) { return makeNotAFile(NotAFile::LinkLoop, path); }, false},
        {"a link to a file", [&](const std::string& path) { return symlink(elsewhere.c_str(), path.c_str()) == 0; },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string data = scratch + "/data-" + std::to_string(&c - cases);
        fs::create_directories(data);
        const std::string lock = data + "/.lock";
        ASSERT_TRUE(c.make(lock));
        const bool made = fs::exists(fs::symlink_status(lock));
        bool prepared = false;
        std::string error;
        EXPECT_TRUE(returnsWithoutWaiting(lock, [&] { prepared = prepareDataDirectory(data, error); }));
        EXPECT_TRUE(prepared) << error;
        EXPECT_EQ(fs::exists(fs::symlink_status(lock)), made && !c.removed);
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
        ASSERT_TRUE(game.waitForErr("cannot save", kStartLimit)) << "no save failed:\n" << game.finish().err;
        if (c.inWindow) {
            const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
            ASSERT_EQ(prlimit(game.pid(), RLIMIT_FSIZE, &unlimited, nullptr), 0);
        }
        ASSERT_EQ(kill(game.pid(), c.signal), 0);
        const ChildRun r = game.finish(kEndLimit);

        ASSERT_FALSE(r.hung) << "still running " << kEndLimit.count() << " s after the signal:\n" << r.err;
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
        ASSERT_TRUE(driver.waitForOut("heap KiB\n", kStartLimit)) << "no battle started:\n" << driver.finish().err;
        ASSERT_EQ(kill(driver.pid(), c.signal), 0);
        const ChildRun r = driver.finish(kEndLimit);

        ASSERT_FALSE(r.hung) << "still running " << kEndLimit.count() << " s after the signal:\n" << r.err;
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

namespace {

// Whether the process waits in the opening of a named pipe for its other end (as the kernel names
// where it sleeps), polled until limit; false when it ended or never did within it. A kernel that
// names no place ("0": no symbols for it) is asked only whether the process sleeps, and the wait
// is taken as reached once it has slept for a fifth of a second on end: a headless run never
// sleeps otherwise.
bool waitsForTheOtherEndOfAPipe(pid_t pid, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int sleptPolls = 0;
    for (;;) {
        std::ifstream wchan("/proc/" + std::to_string(pid) + "/wchan");
        std::string where;
        if (!std::getline(wchan, where))
            return false;
        if (where == "wait_for_partner")
            return true;
        if (where == "0") {
            std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
            std::string line;
            std::getline(stat, line);
            const size_t name = line.rfind(')');
            const bool sleeping = name != std::string::npos && line.compare(name + 1, 3, " S ") == 0;
            sleptPolls = sleeping ? sleptPolls + 1 : 0;
            if (sleptPolls >= 20)
                return true;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        poll(nullptr, 0, 10);
    }
}

// Waits until a signal sent to the process has been taken by it: two of one kind sent at once
// would count as one.
bool signalTaken(pid_t pid, int signal, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        bool pending = false;
        for (std::string line; std::getline(status, line);)
            if (line.rfind("SigPnd:", 0) == 0 || line.rfind("ShdPnd:", 0) == 0)
                pending = pending || ((std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1) != 0;
        if (!pending)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        poll(nullptr, 0, 10);
    }
}

class StuckRunTest : public ProcessLifeTest {};

} // namespace

// A run stuck in a call that never returns used to sit there through every quit signal, the
// signal only setting the flag the frame loop looks at: the driver whose fontconfig, scanning a font
// folder, opened a named pipe there and waited for a writer; the game whose end wrote its
// screenshot to a named pipe no one reads. Now a run ends by itself 5 s after the first signal,
// saying so, and at once, by the signal, on a second one. The same signal sent twice (timeout(1)
// sends TERM to the process and to its group, a closed terminal sends HUP twice) is one request:
// the orderly end, with its last save try, still gets its time. The runs wait out their time
// together.
TEST_F(StuckRunTest, QuitSignalEndsARunStuckInACall)
{
    const std::string fonts = scratch + "/fonts";
    fs::create_directories(fonts);
    ASSERT_TRUE(makeNotAFile(NotAFile::NamedPipe, fonts + "/stuck.ttf"));
    std::ofstream(scratch + "/fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << fonts
                                           << "</dir><cachedir>" << scratch << "/fontcache</cachedir></fontconfig>\n";
    const std::string pipe = scratch + "/screenshot.png";
    ASSERT_TRUE(makeNotAFile(NotAFile::NamedPipe, pipe));
    const std::vector<std::string> driverArgs = {"--level",    "1", "--sub",       "1",
                                                 "--tick-cap", "3", "--resources", FT_TEST_RESOURCES_DIR};
    const std::vector<std::string> fontEnv = {"FONTCONFIG_FILE=" + scratch + "/fonts.conf", "TMPDIR=" + scratch};
    struct Case {
        const char* what;
        bool game; // else the driver
        int first;
        int again;        // 0: none
        bool later;       // again 1 s after the first, as a new request; else right after it
        const char* line; // the end of stderr when the run ended by itself
    };
    const Case cases[] = {
        {"the game writing its screenshot, TERM", true, SIGTERM, 0, false,
         "fivetigers: did not end within 5 s of SIGTERM; ending now\n"},
        {"the game writing its screenshot, HUP twice at once", true, SIGHUP, SIGHUP, false,
         "fivetigers: did not end within 5 s of SIGHUP; ending now\n"},
        {"the game writing its screenshot, TERM, INT later", true, SIGTERM, SIGINT, true, ""},
        {"the driver finding a font, TERM twice at once", false, SIGTERM, SIGTERM, false,
         "battledriver: did not end within 5 s of SIGTERM; ending now\n"},
        {"the driver finding a font, TERM, TERM later", false, SIGTERM, SIGTERM, true, ""},
    };
    std::vector<std::unique_ptr<ChildProcess>> runs;
    for (const Case& c : cases) {
        std::vector<std::string> args = driverArgs;
        if (c.game) {
            args = headless(scratch + "/data-" + std::to_string(&c - cases), "1");
            args.insert(args.end(), {"--screenshot", pipe});
        }
        runs.push_back(std::make_unique<ChildProcess>(c.game ? FT_GAME_EXECUTABLE : FT_DRIVER_EXECUTABLE, args, scratch,
                                                      c.game ? std::vector<std::string>() : fontEnv));
    }
    auto send = [](ChildProcess& run, int signal) {
        ASSERT_EQ(kill(run.pid(), signal), 0);
        ASSERT_TRUE(signalTaken(run.pid(), signal, kStartLimit));
    };
    std::chrono::steady_clock::time_point lastFirst;
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        ASSERT_TRUE(waitsForTheOtherEndOfAPipe(runs[i]->pid(), kStartLimit)) << runs[i]->finish().err;
        send(*runs[i], cases[i].first);
        lastFirst = std::chrono::steady_clock::now();
        if (cases[i].again != 0 && !cases[i].later)
            send(*runs[i], cases[i].again);
    }
    std::this_thread::sleep_until(lastFirst + std::chrono::milliseconds(1200));
    for (size_t i = 0; i < runs.size(); ++i)
        if (cases[i].later)
            send(*runs[i], cases[i].again);
    for (size_t i = 0; i < runs.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const ChildRun r = runs[i]->finish(kEndLimit);
        if (r.hung) {
            ADD_FAILURE() << "still running " << kEndLimit.count() << " s after the signal:\n" << r.err;
            continue;
        }
        if (c.later) {
            EXPECT_EQ(r.signal, c.again) << r.err;
            EXPECT_EQ(r.err.find("did not end"), std::string::npos) << r.err;
        } else {
            EXPECT_EQ(r.exitCode, 1) << r.err;
            EXPECT_THAT(r.err, ::testing::EndsWith(c.line));
        }
    }
}
