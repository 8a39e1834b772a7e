// The contrast report's command line as a user meets it: help is no error, and a folder without
// pictures is not reported as a clean bill.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "EngineFixture.h"

namespace {

struct ContrastRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string wholeFileOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

ContrastRun runContrast(const std::string& scratch, const std::string& args)
{
    const std::string out = scratch + "/out.txt", err = scratch + "/err.txt";
    const std::string cmd = "'" FT_CONTRAST_EXECUTABLE "' " + args + " >'" + out + "' 2>'" + err + "'";
    const int status = std::system(cmd.c_str());
    ContrastRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = wholeFileOf(out);
    run.err = wholeFileOf(err);
    return run;
}

} // namespace

TEST(ContrastCommandLineTest, HelpIsAnsweredOnStdoutWithExitZero)
{
    const std::string scratch = makeTempDir("ft-contrast-");
    for (const char* ask : {"--help", "-h"}) {
        SCOPED_TRACE(ask);
        const ContrastRun r = runContrast(scratch, ask);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out.rfind("usage: contrast", 0), 0u) << r.out;
        EXPECT_EQ(r.err, "");
    }
    // A wrong option is still an error.
    const ContrastRun wrong = runContrast(scratch, "--frobnicate");
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_NE(wrong.err.find("usage: contrast"), std::string::npos);
    removeTree(scratch);
}

TEST(ContrastCommandLineTest, FolderWithoutPicturesIsAnError)
{
    const std::string scratch = makeTempDir("ft-contrast-");
    const std::string empty = scratch + "/empty";
    std::filesystem::create_directory(empty);
    std::ofstream(empty + "/notes.txt") << "not a picture list";
    const ContrastRun r = runContrast(scratch, "--resources '" FT_TEST_RESOURCES_DIR "' '" + empty + "'");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "contrast: no pictures in " + empty + " (no NAME.text.tsv files)\n");
    EXPECT_EQ(r.out, "");
    // The same for the earlier set of a comparison.
    const ContrastRun before =
        runContrast(scratch, "--resources '" FT_TEST_RESOURCES_DIR "' --before '" + empty + "' '" + empty + "'");
    EXPECT_EQ(before.exitCode, 1);
    removeTree(scratch);
}
