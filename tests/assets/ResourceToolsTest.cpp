// The resource step's tools: the generator's and the checker's command lines, and the record that
// lets a build notice a generated file deleted or replaced since (the whole step, as the build
// runs it, is tested by assets.ResourcesStepRegenerates).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "CommandLineCases.h"
#include "EngineFixture.h"
#include "ResourceRecord.h"

namespace fs = std::filesystem;

// Each row gives an argument line, the exit status expected, whether the answer is the help text
// rather than a refusal, and the exact text the tool must print.
TEST(ResourceToolsCommandLineTest, HelpOnStdoutAndEachRefusalNamesWhatIsWrong)
{
    // One scratch directory serves both tools; the generator's refusals point --out at D inside
    // it, so the check after them can see whether anything was created.
    const std::string scratch = makeTempDir("ft-assetgen-");
#ifdef FT_ASSETGEN_EXECUTABLE
    // Both --help and -h must print this same usage line and exit with 0.
    const std::string usage = "usage: assetgen --out DIR [--sheets DIR] [--jobs N]";
    // Each is refused before anything is written.
    const std::string out = "--out '" + scratch + "/D'";
    expectCommandLineAnswers(scratch, FT_ASSETGEN_EXECUTABLE, "assetgen",
                             {
                                 {"--help", 0, true, usage},
                                 {"-h", 0, true, usage},
                                 {"--bogus", 2, false, "assetgen: unknown option: --bogus"},
                                 {"", 2, false, "assetgen: --out is needed"},
                                 {"--out", 2, false, "assetgen: missing value for --out"},
                                 // An option in a value's place is no value, nor is an empty one.
                                 {"--out --sheets '" + scratch + "/D'", 2, false, "assetgen: missing value for --out"},
                                 {out + " --jobs --sheets S", 2, false, "assetgen: missing value for --jobs"},
                                 {"--out ''", 2, false, "assetgen: empty --out"},
                                 {out + " --sheets ''", 2, false, "assetgen: empty --sheets"},
                                 {out + " --jobs ''", 2, false, "assetgen: empty --jobs"},
                                 {out + " --jobs 0", 2, false, "assetgen: --jobs takes a count from 1 to 256, not 0"},
                                 {out + " --jobs x", 2, false, "assetgen: --jobs takes a count from 1 to 256, not x"},
                                 {out + " stray", 2, false, "assetgen: unexpected argument: stray"},
                             });
    // If any refusal were reached only after the generator had made its --out directory, D would
    // exist here.
    EXPECT_FALSE(fs::exists(scratch + "/D"));
#endif
    // This table sits outside the #ifdef, so the checker's refusals are tested even where no
    // generator executable is configured.
    expectCommandLineAnswers(scratch, FT_ASSETGEN_CHECK_EXECUTABLE, "assetgen_check",
                             {
                                 {"--help", 0, true, "usage: assetgen_check --record RECORD DIR"},
                                 {"", 2, false, "assetgen_check: --record or --check is needed"},
                                 {"--bogus", 2, false, "assetgen_check: unknown option: --bogus"},
                                 {"--record R", 2, false, "assetgen_check: --record takes RECORD and DIR"},
                                 {"--check R D", 2, false, "assetgen_check: --check takes RECORD, DIR and MARK"},
                             });
    removeTree(scratch);
}

// Each case rebuilds two four-byte files and a fresh record, checks that the record matches,
// spoils one thing, and expects the exact first mismatch, or an empty string where the change must
// go unnoticed (an untouched tree, or a file the record never named).
TEST(ResourceRecordTest, NamesTheFirstRecordedFileThatIsGoneOrChanged)
{
    const std::string scratch = makeTempDir("ft-record-");
    const std::string dir = scratch + "/Resources", record = scratch + "/assetgen.stamp";
    // The stream is a temporary, so it is closed and the file is complete once the statement ends.
    auto write = [](const std::string& path, const char* text) { std::ofstream(path, std::ios::binary) << text; };
    // Changes the file without moving its modification time, as a copy that keeps times would.
    auto keepingTime = [](const std::string& path, const std::function<void()>& change) {
        // The time is read before the change and set back after it, so only the file's size or
        // content can tell the difference.
        const fs::file_time_type time = fs::last_write_time(path);
        change();
        fs::last_write_time(path, time);
    };
    const struct {
        const char* what;
        std::function<void()> spoil;
        std::string mismatch;
    } cases[] = {
        {"untouched", [] {}, ""},
        {"a file added since", [&] { write(dir + "/c.txt", "new"); }, ""},
        {"deleted", [&] { fs::remove(dir + "/a.png"); }, "a.png is missing"},
        {"the same size, another time",
         [&] {
             // "aaaa" becomes "AAAA", four bytes each, so the size stays the same and only the
             // time, moved one second later, gives the change away.
             const fs::file_time_type time = fs::last_write_time(dir + "/a.png");
             write(dir + "/a.png", "AAAA");
             fs::last_write_time(dir + "/a.png", time + std::chrono::seconds(1));
         },
         "a.png has changed since it was generated"},
        {"another size, the same time", [&] { keepingTime(dir + "/b.dat", [&] { write(dir + "/b.dat", "bb"); }); },
         "b.dat has changed since it was generated"},
        {"a directory in its place",
         [&] {
             // The name still exists, so the check must test what kind of entry it is, not just
             // whether it is there.
             fs::remove(dir + "/a.png");
             fs::create_directory(dir + "/a.png");
         },
         "a.png is no regular file"},
        {"no record", [&] { fs::remove(record); }, "no record of an earlier generation (" + record + ")"},
        {"an empty stamp of an older build", [&] { write(record, ""); },
         "the record " + record + " is not one of this generator's"},
        {"a record cut short", [&] { fs::resize_file(record, fs::file_size(record) - 10); },
         "the record " + record + " is damaged at line 3"},
        {"a record of nothing", [&] { write(record, "assetgen record 1\n"); },
         "the record " + record + " names no file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Earlier cases leave c.txt or a directory named a.png behind; clearing the tree, and
        // rewriting the record below, keeps every case independent of the one before it.
        fs::remove_all(dir);
        fs::create_directories(dir);
        write(dir + "/a.png", "aaaa");
        write(dir + "/b.dat", "bbbb");
        std::string error;
        ASSERT_TRUE(assetgen::writeResourceRecord(dir, record, error)) << error;
        // The baseline must match, so any mismatch after the spoil comes from the spoil alone.
        ASSERT_EQ(assetgen::resourceRecordMismatch(dir, record), "");
        c.spoil();
        EXPECT_EQ(assetgen::resourceRecordMismatch(dir, record), c.mismatch);
    }
    // The scratch tree is removed only after every case has run, since all of them share it.
    removeTree(scratch);
}
