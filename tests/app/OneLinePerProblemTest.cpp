// The game and the battle driver run as a user runs them, with one thing wrong at a time: a game
// file that cannot be used, bad input by the hundred thousand lines, a library with something of its
// own to say. Each problem is one line on stderr (the debug log has the rest), and the driver fails
// a run that met one. The cases of a test run side by side, each a process of its own.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fontconfig/fontconfig.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>
#include <zlib.h>

#include "ChildProcess.h"
#include "EngineFixture.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

void appendChunk(std::string& png, const char* type, const std::string& data)
{
    auto bigEndian = [&png](uLong value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            png += static_cast<char>((value >> shift) & 0xFF);
    };
    bigEndian(data.size());
    const std::string typed = type + data;
    png += typed;
    bigEndian(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())));
}

// An 8 x 8 RGBA picture whose compressed data holds eight rows more than it declares: libpng
// decodes it and notes "Too much image data".
std::string pngWithTooMuchImageData()
{
    std::string rows;
    for (int y = 0; y < 16; ++y) {
        rows += '\0';
        for (int x = 0; x < 8; ++x)
            rows += std::string("\xFF\x20\x20\xFF", 4);
    }
    std::string packed(compressBound(static_cast<uLong>(rows.size())), '\0');
    uLongf packedSize = static_cast<uLongf>(packed.size());
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(rows.data()),
             static_cast<uLong>(rows.size()));
    packed.resize(packedSize);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", std::string("\0\0\0\x08\0\0\0\x08\x08\x06\0\0\0", 13));
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", "");
    return png;
}

// A game or driver run and what its stderr must be: one line for each problem, holding its text
// (nothing at all for none). A game in a window runs until it is ended: it gets TERM once its line
// came.
struct Case {
    std::string what;
    const char* program;
    std::vector<std::string> args;
    std::vector<std::string> env;
    int exitCode;
    std::vector<std::string> lines;
    bool endOnLine = false;
};

class OneLinePerProblemTest : public ::testing::Test {
protected:
    void SetUp() override { scratch = makeTempDir("ft-lines-"); }
    void TearDown() override { removeTree(scratch); }

    // A resource folder of links to the built resources, where the test then puts its damaged files.
    std::string linkedResources()
    {
        const std::string dir = scratch + "/resources-" + std::to_string(++m_folders);
        fs::create_directories(dir);
        for (const auto& entry : fs::directory_iterator(FT_TEST_RESOURCES_DIR))
            fs::create_symlink(entry.path(), dir + "/" + entry.path().filename().string());
        return dir;
    }
    // The path of a resource that is the test's own from now on (its link gone).
    static std::string ownFile(const std::string& resources, const char* name)
    {
        const std::string path = resources + "/" + name;
        fs::remove(path);
        return path;
    }
    std::string dataDir() { return scratch + "/data-" + std::to_string(++m_folders); }

    // The game headless for one frame, and the driver's first battle for a few ticks.
    std::vector<std::string> game(const std::string& resources)
    {
        return {"--headless", "--frames", "1", "--resources", resources, "--data-dir", dataDir()};
    }
    static std::vector<std::string> driver(const std::string& resources, std::vector<std::string> more = {})
    {
        std::vector<std::string> args = {"--size", "480x320", "--tick-cap", "3", "--resources", resources};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    std::vector<std::string> driverEnv() const { return {"TMPDIR=" + scratch}; }

    void expectOneLineEach(const std::vector<Case>& cases)
    {
        std::vector<std::unique_ptr<ChildProcess>> children;
        for (const Case& c : cases)
            children.push_back(std::make_unique<ChildProcess>(c.program, c.args, scratch, c.env));
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(c.what);
            if (c.endOnLine) {
                EXPECT_TRUE(children[i]->waitForErr(c.lines.at(0)));
                kill(children[i]->pid(), SIGTERM);
            }
            const ChildRun r = children[i]->finish();
            EXPECT_EQ(r.exitCode, c.exitCode) << r.err.substr(0, 4000);
            const std::vector<std::string> lines = linesOf(r.err);
            EXPECT_EQ(lines.size(), c.lines.size()) << r.err.substr(0, 4000);
            for (const std::string& line : c.lines)
                EXPECT_NE(r.err.find(line), std::string::npos) << line << "\n" << r.err.substr(0, 4000);
        }
    }

    std::string scratch;

private:
    int m_folders = 0;
};

// The one font fontconfig knows, as its cache lists it, turned into bytes that are no font: the
// file is rewritten in place, so the folder looks unchanged and fontconfig trusts its cache. The
// configuration's path; empty when no font is installed to copy.
std::string onlyFontUnusable(const std::string& dir)
{
    // A font that draws the game's Chinese, as the game would pick it.
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Verdana:bold:lang=zh-cn"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    FcChar8* file = nullptr;
    std::string installed;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
        installed = reinterpret_cast<const char*>(file);
    if (match)
        FcPatternDestroy(match);
    if (installed.empty())
        return "";
    fs::create_directories(dir + "/fonts");
    const std::string only = dir + "/fonts/only" + fs::path(installed).extension().string();
    fs::copy_file(installed, only);
    const std::string conf = dir + "/fonts.conf";
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" << dir << "/fonts</dir>\n  <cachedir>"
                        << dir << "/cache</cachedir>\n</fontconfig>\n";
    // Reading the configuration scans the folder and writes its cache.
    FcConfig* config = FcConfigCreate();
    const bool cached = FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(conf.c_str()), FcTrue) &&
                        FcConfigBuildFonts(config);
    FcConfigDestroy(config);
    if (!cached)
        return "";
    std::fstream rewrite(only, std::ios::in | std::ios::out | std::ios::binary);
    const std::string noFont(4096, 'x');
    rewrite.write(noFont.data(), static_cast<std::streamsize>(noFont.size()));
    return conf;
}

} // namespace

// A control sheet that is no sheet printed 52 lines in the driver (each missing frame twice, then
// every line again as "the game logged an error"); a hero's animation file that is a folder 2 in
// the game; the only font unusable 62 in the driver (lines for every label); screenshots asked into
// a file 3 for each picture; 100,000 lines without '=' in online-params.txt 100,000; a resource
// folder without the game's resources a line for each file every battle missed, over battles played
// to their tick cap. Each is one line now, also when the driver meets four of them in one battle,
// and the driver still fails that run.
TEST_F(OneLinePerProblemTest, GameFileOrInputThatCannotBeUsedIsOneLine)
{
    const std::string animationFolder = linkedResources();
    const std::string folder = ownFile(animationFolder, "guanyu.dat");
    fs::create_directory(folder);

    const std::string damaged = linkedResources();
    writeFile(ownFile(damaged, "anjian.plist"), "no property list here\n");
    writeFile(ownFile(damaged, "guanyu.dat"), std::string(3000, 'x'));
    const std::string aFile = scratch + "/not-a-folder";
    writeFile(aFile, "x");
    std::vector<std::string> driverArgs = driver(damaged, {"--screenshots", aFile, "--every", "1"});
    std::vector<std::string> driverLines = {"cannot load sheet anjian.plist: not a sprite sheet",
                                            "PPAnimation: cannot load guanyu.dat: truncated",
                                            "cannot write " + aFile + "/battle-1-01-000001.png: Not a directory"};
    std::vector<std::string> env = driverEnv();
    const std::string fonts = onlyFontUnusable(scratch + "/fontconfig");
    EXPECT_FALSE(fonts.empty()) << "no installed font to make the only one unusable";
    if (!fonts.empty()) {
        env.push_back("FONTCONFIG_FILE=" + fonts);
        driverLines.push_back("and no other font is installed for \"Verdana-Bold\"; its texts are not drawn");
    }

    const std::string manyBadLines = dataDir();
    fs::create_directories(manyBadLines);
    std::string params;
    for (int i = 0; i < 100000; ++i)
        params += "bad\n";
    writeFile(manyBadLines + "/online-params.txt", params);

    // A machine without a font: fontconfig looks in an empty folder.
    const std::string noFonts = scratch + "/no-fonts";
    fs::create_directories(noFonts + "/fonts");
    std::ofstream(noFonts + "/fonts.conf")
        << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" << noFonts << "/fonts</dir>\n  <cachedir>" << noFonts
        << "/cache</cachedir>\n</fontconfig>\n";
    std::vector<std::string> noFontsEnv = driverEnv();
    noFontsEnv.push_back("FONTCONFIG_FILE=" + noFonts + "/fonts.conf");

    const std::string noResources = scratch + "/no-resources";
    fs::create_directories(noResources);
    std::vector<std::string> noResourcesEnv = driverEnv();
    noResourcesEnv.push_back("FIVETIGERS_RESOURCES=" + noResources);

    const std::string resources = FT_TEST_RESOURCES_DIR;
    expectOneLineEach({
        {"an animation file that is a folder, game",
         FT_GAME_EXECUTABLE,
         game(animationFolder),
         {},
         0,
         {"cannot read \"" + folder + "\": Is a directory"}},
        {"100,000 lines without '=' in online-params.txt, game",
         FT_GAME_EXECUTABLE,
         {"--headless", "--frames", "1", "--resources", resources, "--data-dir", manyBadLines},
         {},
         0,
         {"100000 lines are not \"key=value\" (the first is line 1); skipped"}},
        {"a control sheet, an animation file and the only font unusable, screenshots into a file, driver",
         FT_DRIVER_EXECUTABLE, driverArgs, env, 1, driverLines},
        {"no font installed at all, driver",
         FT_DRIVER_EXECUTABLE,
         driver(resources),
         noFontsEnv,
         1,
         {"TextRenderer: cannot find an installed font for \"Verdana-Bold\"; its texts are not drawn"}},
        {"a resource folder without the game's resources, driver",
         FT_DRIVER_EXECUTABLE,
         {"--size", "480x320", "--tick-cap", "3"},
         noResourcesEnv,
         1,
         {"battledriver: no game resources in " + noResources + " (startButton-hd.png is missing)"}},
    });
}

// What the libraries under the game printed on their own: without a sound card ALSA's 8 lines
// before the game's one, in the game and the windowed driver; libwayland's line about
// XDG_RUNTIME_DIR before the one that says there is no display; libpng's note on a picture it
// still decodes; libmpg123's notes on a damaged MP3, from the audio thread while it played. They
// are debug lines now, or never printed.
TEST_F(OneLinePerProblemTest, LibrariesPrintNothingOfTheirOwn)
{
    // An ALSA device that exists on no machine stands in for a missing sound card.
    const std::vector<std::string> noSoundCard = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=alsa",
                                                  "AUDIODEV=ft-no-such-sound-card", "TMPDIR=" + scratch};
    const std::string noAudio = "SimpleAudioEngine: cannot open the audio device (";

    const std::string tooMuchData = linkedResources();
    writeFile(ownFile(tooMuchData, "topBg-hd.png"), pngWithTooMuchImageData());

    // Junk just after the first frames of the title's and the battle's music: the decoder meets it
    // as the music starts.
    const std::string damagedMusic = linkedResources();
    for (const char* name : {"top.mp3", "bg1_1.mp3"}) {
        std::ifstream in(std::string(FT_TEST_RESOURCES_DIR) + "/" + name, std::ios::binary);
        const std::string sound((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GT(sound.size(), 4000u) << name;
        writeFile(ownFile(damagedMusic, name), sound.substr(0, 1000) + std::string(3000, 'J') + sound.substr(1000));
    }

    const std::string resources = FT_TEST_RESOURCES_DIR;
    expectOneLineEach({
        {"no sound card, game in a window",
         FT_GAME_EXECUTABLE,
         {"--resources", resources, "--data-dir", dataDir()},
         noSoundCard,
         0,
         {noAudio},
         true},
        {"no sound card, driver in a window",
         FT_DRIVER_EXECUTABLE,
         driver(resources, {"--windowed", "--auto"}),
         noSoundCard,
         0,
         {noAudio}},
        {"no display and no runtime directory, game",
         FT_GAME_EXECUTABLE,
         {"--resources", resources, "--data-dir", dataDir()},
         {"XDG_RUNTIME_DIR="},
         1,
         {"fivetigers: cannot open a window (no display; try --headless)"}},
        {"a picture with more data than it declares, game", FT_GAME_EXECUTABLE, game(tooMuchData), {}, 0, {}},
        {"damaged music, driver in a window",
         FT_DRIVER_EXECUTABLE,
         driver(damagedMusic, {"--windowed", "--auto"}),
         {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "TMPDIR=" + scratch},
         0,
         {}},
    });
}

// A battle image refused for its size let the driver exit 0, while the same file as a folder or
// as bytes that are no image failed the run. Refused for its size, the hero's atlas (64 MiB + 1
// bytes) and the hit effects (2 GiB) now fail it too, each with its one line.
TEST_F(OneLinePerProblemTest, BattleImageRefusedForItsSizeFailsTheDriverRun)
{
    const std::string resources = linkedResources();
    const struct {
        const char* name;
        long long size;
    } images[] = {{"guanyu-hd.png", 67'108'865}, {"attackEffect-hd.png", 2'147'483'648}};
    std::vector<std::string> lines;
    for (const auto& image : images) {
        const std::string path = ownFile(resources, image.name);
        writeFile(path, ""); // sparse: takes no room
        ASSERT_EQ(::truncate(path.c_str(), image.size), 0);
        lines.push_back("refusing \"" + path + "\": " + std::to_string(image.size) +
                        " bytes, more than any resource of the game (at most 64 MiB)");
    }
    expectOneLineEach({{"two battle images over the size cap, driver", FT_DRIVER_EXECUTABLE, driver(resources),
                        driverEnv(), 1, lines}});
}
