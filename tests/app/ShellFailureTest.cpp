// The shipped executable started as a user would, with an environment the test controls: every
// start that cannot work ends at once with exit code 1 and one line saying why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "ChildProcess.h"
#include "EngineFixture.h"
#include "NotAFile.h"

namespace {

int lineCount(const std::string& text)
{
    int lines = 0;
    for (char c : text)
        lines += c == '\n' ? 1 : 0;
    return lines;
}

// A scratch directory per test and a runner of the game in it.
class ShellFailureTest : public ::testing::Test {
protected:
    void SetUp() override { scratch = makeTempDir("ft-shell-"); }
    void TearDown() override { removeTree(scratch); }

    ChildRun run(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv)
    {
        ChildOptions options;
        options.workingDir = workingDir;
        return ChildProcess(FT_GAME_EXECUTABLE, args, scratch, extraEnv, options).finish();
    }

    std::string dataArg() const { return scratch + "/data"; }

    std::string scratch;
    std::string workingDir; // the child's, when set
};

} // namespace

TEST_F(ShellFailureTest, WindowedRunWithoutADisplayExitsOneInsteadOfRunningInvisibly)
{
    const std::vector<std::vector<std::string>> environments = {
        {},                // no DISPLAY at all
        {"DISPLAY=:4093"}, // a display no server answers on
    };
    for (const auto& env : environments) {
        SCOPED_TRACE(env.empty() ? "unset" : env[0]);
        const ChildRun r = run({"--data-dir", dataArg(), "--resources", std::string(FT_TEST_RESOURCES_DIR)}, env);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, "fivetigers: cannot open a window (no display; try --headless)\n");
    }
}

TEST_F(ShellFailureTest, WrongResourceDirectoryExitsOneWithOneLineNamingItAndHowToBuild)
{
    const std::string empty = scratch + "/empty";
    std::filesystem::create_directory(empty);
    const std::string damaged = scratch + "/damaged";
    std::filesystem::create_directory(damaged);
    // The start button is there but cannot be loaded: the title screen would have no way on.
    for (const char* name : {"startButton-hd.png", "startButtonDown-hd.png"})
        std::ofstream(damaged + "/" + name) << "\x89PNG\r\n\x1a\n not really";
    // One larger than any resource is refused from its size (the file is sparse: nothing is written).
    const std::string oversized = scratch + "/oversized";
    std::filesystem::create_directory(oversized);
    const std::string bigButton = oversized + "/startButton-hd.png";
    std::ofstream(bigButton).close();
    std::filesystem::resize_file(bigButton, cocos2d::CCFileUtils::kMaxResourceBytes + 1);

    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::vector<std::string> env;
        std::string expected;
    };
    const Case cases[] = {
        {"option, empty dir", {"--headless", "--resources", empty}, {}, "no game resources in " + empty},
        {"environment, empty dir", {"--headless"}, {"FIVETIGERS_RESOURCES=" + empty}, "no game resources in " + empty},
        {"missing dir",
         {"--headless", "--resources", scratch + "/none"},
         {},
         "no game resources in " + scratch + "/none"},
        // The decoder's reason is in the line itself.
        {"undecodable start button",
         {"--headless", "--resources", damaged},
         {},
         "startButton-hd.png in " + damaged + " cannot be loaded (PNG without its IHDR header)"},
        {"oversized start button",
         {"--headless", "--resources", oversized},
         {},
         "startButton-hd.png in " + oversized + " cannot be loaded (larger than any resource of the game, 64 MiB)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data-dir", dataArg()});
        const ChildRun r = run(args, c.env);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--target resources"), std::string::npos) << r.err;
        // One line: the reason, not a line per file the game then fails to open.
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        EXPECT_EQ(r.err.find("cannot open \""), std::string::npos) << r.err;
    }
}

// A directory in the start button's place ended in std::bad_alloc (its "size" taken for a file's),
// a named pipe hung the start; both now end it at once like an undecodable button.
TEST_F(ShellFailureTest, StartButtonThatIsNotAFileExitsOneWithoutWaitingOnIt)
{
    for (NotAFile kind : {NotAFile::Directory, NotAFile::NamedPipe}) {
        SCOPED_TRACE(notAFileName(kind));
        const std::string resources = scratch + "/resources-" + std::to_string(static_cast<int>(kind));
        std::filesystem::create_directory(resources);
        ASSERT_TRUE(makeNotAFile(kind, resources + "/startButton-hd.png"));
        std::filesystem::copy_file(std::string(FT_TEST_RESOURCES_DIR) + "/startButtonDown-hd.png",
                                   resources + "/startButtonDown-hd.png");
        const ChildRun r = run({"--headless", "--resources", resources, "--data-dir", dataArg()}, {});
        EXPECT_EQ(r.exitCode, 1);
        // One line, which says what is in the button's place.
        const std::string reason = kind == NotAFile::Directory ? "Is a directory" : "not a regular file";
        EXPECT_EQ(r.err.find("fivetigers: the title screen's startButton-hd.png in " + resources +
                             " cannot be loaded (" + reason + ")"),
                  0u)
            << r.err;
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
    }
}

// The online parameters are no save: a named pipe in their place, which hung the start, now costs
// a log line, not the start (the unit tests cover the other things that are not files).
TEST_F(ShellFailureTest, OnlineParametersThatAreANamedPipeDoNotStopTheStart)
{
    const std::string data = dataArg();
    std::filesystem::create_directories(data);
    ASSERT_TRUE(makeNotAFile(NotAFile::NamedPipe, data + "/online-params.txt"));
    const ChildRun r =
        run({"--headless", "--frames", "1", "--data-dir", data, "--resources", std::string(FT_TEST_RESOURCES_DIR)}, {});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(ShellFailureTest, UnusableDataDirectoryExitsOneWithThePathAndTheSystemReason)
{
    const std::string file = scratch + "/plain-file";
    std::ofstream(file) << "not a directory";
    struct Case {
        std::string dir;
        std::string expected;
    };
    // Tests run as root, for whom a read-only directory is writable; /sys refuses even root, and a
    // regular file in the path fails for everyone. A read-only directory for an ordinary user is
    // not tested here.
    const Case cases[] = {
        {file, "cannot use the data directory " + file + ": Not a directory"},
        {file + "/saves", "cannot use the data directory " + file + "/saves: Not a directory"},
        {"/sys", "cannot write in the data directory /sys: Permission denied"},
        {"/sys/fivetigers-test", "cannot use the data directory /sys/fivetigers-test: Operation not permitted"},
    };
    // A link that leads nowhere is no "not a directory": the message says where it leads.
    std::filesystem::create_symlink(scratch + "/gone", scratch + "/dangling");
    std::filesystem::create_symlink(scratch + "/loop-b", scratch + "/loop-a");
    std::filesystem::create_symlink(scratch + "/loop-a", scratch + "/loop-b");
    const Case links[] = {
        {scratch + "/dangling", "cannot use the data directory " + scratch + "/dangling: a link to " + scratch +
                                    "/gone, which does not exist"},
        {scratch + "/dangling/saves", "cannot use the data directory " + scratch + "/dangling/saves: a link to " +
                                          scratch + "/gone, which does not exist (" + scratch + "/dangling)"},
        {scratch + "/loop-a",
         "cannot use the data directory " + scratch + "/loop-a: Too many levels of symbolic links"},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.insert(all.end(), std::begin(links), std::end(links));
    for (const Case& c : all) {
        SCOPED_TRACE(c.dir);
        const ChildRun r =
            run({"--headless", "--frames", "1", "--data-dir", c.dir, "--resources", std::string(FT_TEST_RESOURCES_DIR)},
                {});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find("fivetigers: " + c.expected), std::string::npos) << r.err;
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        EXPECT_EQ(r.err.find("online"), std::string::npos) << r.err;
    }
    // The same through the environment.
    const ChildRun r = run({"--headless", "--frames", "1", "--resources", std::string(FT_TEST_RESOURCES_DIR)},
                           {"FIVETIGERS_DATA_DIR=" + file});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "fivetigers: cannot use the data directory " + file + ": Not a directory\n");
}

TEST_F(ShellFailureTest, TemporaryFilesOfAnInterruptedSaveAreRemovedAtStart)
{
    const std::string data = dataArg();
    std::filesystem::create_directories(data);
    // pid 4194305 is above the kernel's limit: no process can be writing these.
    for (const char* name : {"UserDefault.xml.tmp-4194305", "platform-defaults.txt.tmp-4194305"})
        std::ofstream(data + "/" + name) << "half a save";
    const ChildRun r =
        run({"--headless", "--frames", "1", "--data-dir", data, "--resources", std::string(FT_TEST_RESOURCES_DIR)}, {});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    for (const auto& entry : std::filesystem::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    EXPECT_TRUE(std::filesystem::exists(data + "/UserDefault.xml"));
}

// A save file the game cannot read or write used to cost a whole session: the game ran, exited 0
// and kept nothing, with only a log line saying so. It now ends at start like an unusable data
// directory, naming the file and the reason.
TEST_F(ShellFailureTest, SaveFileThatCannotBeReadOrWrittenExitsOneNamingTheFile)
{
    struct Case {
        const char* what;
        const char* file;
        std::function<void(const std::string& path)> make;
        std::string reason;
    };
    namespace fs = std::filesystem;
    const std::vector<Case> cases = {
        {"UserDefault.xml a symbolic link loop", "UserDefault.xml",
         [](const std::string& path) {
             fs::create_symlink("loop-b", path);
             fs::create_symlink("UserDefault.xml", fs::path(path).parent_path() / "loop-b");
         },
         "cannot read the save file %s: Too many levels of symbolic links"},
        {"platform-defaults.txt linking to itself", "platform-defaults.txt",
         [](const std::string& path) { fs::create_symlink("platform-defaults.txt", path); },
         "cannot read the save file %s: Too many levels of symbolic links"},
        {"UserDefault.xml a directory", "UserDefault.xml", [](const std::string& path) { fs::create_directory(path); },
         "cannot read the save file %s: Is a directory"},
        {"UserDefault.xml a named pipe", "UserDefault.xml",
         [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         "cannot read the save file %s: not a regular file"},
        {"UserDefault.xml linking into a missing directory", "UserDefault.xml",
         [](const std::string& path) { fs::create_symlink("/nonexistent-ft/UserDefault.xml", path); },
         "cannot write the save file %s: No such file or directory (it links to /nonexistent-ft/UserDefault.xml)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string data = scratch + "/data-" + std::to_string(&c - cases.data());
        fs::create_directories(data);
        const std::string path = data + "/" + c.file;
        c.make(path);
        const ChildRun r = run(
            {"--headless", "--frames", "1", "--data-dir", data, "--resources", std::string(FT_TEST_RESOURCES_DIR)}, {});
        EXPECT_EQ(r.exitCode, 1);
        std::string expected = c.reason;
        expected.replace(expected.find("%s"), 2, path);
        EXPECT_EQ(r.err, "fivetigers: " + expected + "\n");
        // Stopped before anything was played or saved.
        EXPECT_FALSE(fs::exists(
            data + "/" + (std::string(c.file) == "UserDefault.xml" ? "platform-defaults.txt" : "UserDefault.xml")));
    }

    // A link to a file elsewhere is written through (the temporary file goes beside the target).
    const std::string data = scratch + "/linked";
    fs::create_directories(data + "/elsewhere");
    fs::create_symlink(data + "/elsewhere/saves.xml", data + "/UserDefault.xml");
    const ChildRun r =
        run({"--headless", "--frames", "1", "--data-dir", data, "--resources", std::string(FT_TEST_RESOURCES_DIR)}, {});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(data + "/UserDefault.xml"));
    EXPECT_TRUE(fs::is_regular_file(data + "/elsewhere/saves.xml"));
    for (const auto& entry : fs::directory_iterator(data + "/elsewhere"))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

TEST_F(ShellFailureTest, WriteProbeLeftByACrashAtStartIsRemovedAtTheNextStart)
{
    const std::string data = dataArg();
    std::filesystem::create_directories(data);
    // pid 4194305 is above the kernel's limit: no process is making this probe. The test's own
    // pid runs: that probe could be another copy of the game starting, and stays. Names that are
    // not probes stay too.
    const std::string stale = data + "/.write-test-4194305";
    const std::string live = data + "/.write-test-" + std::to_string(static_cast<long>(getpid()));
    const std::string other = data + "/.write-test-notes";
    for (const std::string& file : {stale, live, other})
        std::ofstream(file) << "x";
    const ChildRun r =
        run({"--headless", "--frames", "1", "--data-dir", data, "--resources", std::string(FT_TEST_RESOURCES_DIR)}, {});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(live));
    EXPECT_TRUE(std::filesystem::exists(other));
    // The run's own probe is gone as well.
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name.find(".write-test-") == std::string::npos || entry.path() == live || entry.path() == other)
            << name;
    }
}

// A screenshot that cannot be written is a failed run: one line with the system's reason, exit 1,
// and no half-written picture left behind.
TEST_F(ShellFailureTest, ScreenshotThatCannotBeWrittenExitsOneWithTheReason)
{
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {"/dev/full", "No space left on device"},
        {scratch + "/nodir/x.png", "No such file or directory"},
        {scratch, "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const ChildRun r = run({"--headless", "--frames", "1", "--data-dir", dataArg(), "--resources",
                                std::string(FT_TEST_RESOURCES_DIR), "--screenshot", c.path},
                               {});
        EXPECT_EQ(r.exitCode, 1);
        // The one line on stderr.
        EXPECT_EQ(r.err, "fivetigers: cannot write the screenshot " + c.path + ": " + c.reason + "\n");
    }
    EXPECT_FALSE(std::filesystem::exists(scratch + "/nodir"));
}

// A relative resource directory, by option or variable, is the one under the directory the game
// was started in, for the pictures and for every sound played later.
TEST_F(ShellFailureTest, RelativeResourceDirectoryFindsTheSounds)
{
    namespace fs = std::filesystem;
    const fs::path resources = fs::path(FT_TEST_RESOURCES_DIR).lexically_normal();
    workingDir = resources.parent_path().string();
    const std::string relative = resources.filename().string();
    ASSERT_TRUE(fs::exists(fs::path(workingDir) / relative / "top.mp3"));
    const std::vector<std::vector<std::string>> ways[] = {
        {{"--resources", relative}, {}},
        {{}, {"FIVETIGERS_RESOURCES=" + relative}},
    };
    for (const auto& way : ways) {
        std::vector<std::string> args = {"--headless", "--frames", "30", "--data-dir", dataArg()};
        args.insert(args.end(), way[0].begin(), way[0].end());
        const ChildRun r = run(args, way[1]);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err.find("not found"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("cannot"), std::string::npos) << r.err;
    }
}
