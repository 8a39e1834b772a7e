// The contrast report's command line as a user meets it: help is no error, and a folder without
// pictures is not reported as a clean bill.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "CommandLineCases.h"
#include "EngineFixture.h"

namespace {

CommandLineRun runContrast(const std::string& scratch, const std::string& args)
{
    return runCommandLine(scratch, FT_CONTRAST_EXECUTABLE, args);
}

} // namespace

TEST(ContrastCommandLineTest, HelpOnStdoutAndEachRefusalNamesWhatIsWrong)
{
    const std::string scratch = makeTempDir("ft-contrast-");
    const std::string usage =
        "usage: contrast --resources DIR [--before DIR [--before-resources DIR]] [--out FILE] DIR";
    expectCommandLineAnswers(scratch, FT_CONTRAST_EXECUTABLE, "contrast",
                             {
                                 {"--help", 0, true, usage},
                                 {"-h", 0, true, usage},
                                 {"--bogus", 2, false, "contrast: unknown option: --bogus"},
                                 {"--resources R D --out", 2, false, "contrast: missing value for --out"},
                                 // An option in a value's place is no value, nor is an empty one.
                                 {"--resources --out F D", 2, false, "contrast: missing value for --resources"},
                                 {"--resources R --before --out F D", 2, false, "contrast: missing value for --before"},
                                 {"--resources '' D", 2, false, "contrast: empty --resources"},
                                 {"--resources R --out '' D", 2, false, "contrast: empty --out"},
                                 {"--resources R D E", 2, false, "contrast: one picture folder only, not also E"},
                                 {"D", 2, false, "contrast: --resources is needed"},
                             });
    removeTree(scratch);
}

TEST(ContrastCommandLineTest, FolderWithoutPicturesIsAnError)
{
    const std::string scratch = makeTempDir("ft-contrast-");
    const std::string empty = scratch + "/empty";
    std::filesystem::create_directory(empty);
    std::ofstream(empty + "/notes.txt") << "not a picture list";
    const CommandLineRun r = runContrast(scratch, "--resources '" FT_TEST_RESOURCES_DIR "' '" + empty + "'");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "contrast: no pictures in " + empty + " (no NAME.text.tsv files)\n");
    EXPECT_EQ(r.out, "");
    // The same for the earlier set of a comparison.
    const CommandLineRun before =
        runContrast(scratch, "--resources '" FT_TEST_RESOURCES_DIR "' --before '" + empty + "' '" + empty + "'");
    EXPECT_EQ(before.exitCode, 1);
    removeTree(scratch);
}
