#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "AnimationFile.h"
#include "EngineFixture.h"
#include "Manifest.h"

namespace fs = std::filesystem;

namespace {

std::string readText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Size of a baseline or progressive JPEG from its SOF marker.
bool jpegSize(const std::string& path, int& w, int& h)
{
    std::vector<uint8_t> b = readFileBytes(path);
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8)
        return false;
    size_t i = 2;
    while (i + 9 < b.size()) {
        if (b[i] != 0xFF)
            return false;
        uint8_t marker = b[i + 1];
        size_t len = b[i + 2] << 8 | b[i + 3];
        if (marker == 0xC0 || marker == 0xC2) {
            h = b[i + 5] << 8 | b[i + 6];
            w = b[i + 7] << 8 | b[i + 8];
            return true;
        }
        i += 2 + len;
    }
    return false;
}

} // namespace

TEST(ManifestTest, EveryFileIsGeneratedInItsFormatAndSize)
{
    ASSERT_GT(assetgen::manifestEntries().size(), 300u);
    for (const assetgen::ManifestEntry& e : assetgen::manifestEntries()) {
        const std::string path = testResource(e.name);
        ASSERT_TRUE(fs::is_regular_file(path)) << "missing resource " << e.name;
        ASSERT_GT(fs::file_size(path), 0u) << e.name;
        const std::string ext = fs::path(e.name).extension().string();
        int w = 0, h = 0;
        if (ext == ".png") {
            ASSERT_TRUE(pngSize(path, w, h)) << e.name << " is not a PNG";
        } else if (ext == ".jpg") {
            ASSERT_TRUE(jpegSize(path, w, h)) << e.name << " is not a JPEG";
        } else if (ext == ".mp3") {
            std::vector<uint8_t> b = readFileBytes(path);
            ASSERT_GE(b.size(), 2u);
            EXPECT_TRUE(b[0] == 0xFF && (b[1] & 0xE0) == 0xE0) << e.name << " does not start with an MPEG frame";
        }
        if (e.width > 0) {
            EXPECT_EQ(w, e.width) << e.name;
            EXPECT_EQ(h, e.height) << e.name;
        }
    }
}

// Sizes the game's layout code depends on, stated independently of the generator's table.
TEST(ManifestTest, ImagesHaveTheCellsAndSizesTheLayoutUses)
{
    struct Expect {
        const char* name;
        int w, h;
    };
    const Expect expects[] = {
        {"number-hd.png", 210, 28},  // ten 10.5 × 14-point cells
        {"number1-hd.png", 170, 24}, // ten 8.5 × 12-point cells, also the 17 × 24 label strip
        {"number2-hd.png", 170, 24},      {"bloodYellow-hd.png", 137, 10},   // 68.5 × 5 points
        {"bloodRed-hd.png", 137, 10},     {"attackEffect-hd.png", 300, 100}, // 3 cells of 50 × 50 points
        {"bloodEffect-hd.png", 1350, 85},                                    // 5 cells of 135 × 42.5 points
        {"start_bg.jpg", 480, 320},       {"topBg-hd.png", 960, 640},        {"deadBg-hd.png", 960, 640},
    };
    for (const Expect& e : expects) {
        int w = 0, h = 0;
        bool ok = std::string(e.name).find(".jpg") != std::string::npos ? jpegSize(testResource(e.name), w, h)
                                                                        : pngSize(testResource(e.name), w, h);
        ASSERT_TRUE(ok) << e.name;
        EXPECT_EQ(w, e.w) << e.name;
        EXPECT_EQ(h, e.h) << e.name;
    }
    int w = 0, h = 0;
    // Portrait grid: 5 columns of 85 × 34.5 points, and cell 21 (row 4) must exist.
    ASSERT_TRUE(pngSize(testResource("headName-hd.png"), w, h));
    EXPECT_EQ(w, 5 * 170);
    EXPECT_GE(h, 5 * 69);
    // The game-over hero rectangles reach 351.5 × 241.5 points.
    ASSERT_TRUE(pngSize(testResource("deadRole-hd.png"), w, h));
    EXPECT_GE(w, 703);
    EXPECT_GE(h, 483);
    // Band tiles: 960 pixels wide, tall enough to cover 320 points at the band's scale of 0.625.
    for (const std::string& name :
         {std::string("bg1_0-hd.png"), std::string("bg5_11-hd.png"), std::string("bg7_10-hd.png")}) {
        ASSERT_TRUE(pngSize(testResource(name), w, h)) << name;
        EXPECT_EQ(w, 960) << name;
        EXPECT_GE(h * 0.625, 320.0) << name;
    }
}

// Band images each level asks for: 0 to the last image shown, 8 on tablets for levels 1 to 3,
// and the images created at load (1 to 3; 8 to 10 on level 7).
TEST(ManifestTest, BandImagesCoverEveryLevelsRequests)
{
    const int last[] = {8, 8, 8, 3, 11, 3, 10};
    for (int level = 1; level <= 7; ++level) {
        for (int n = 0; n <= last[level - 1]; ++n) {
            std::string name = "bg" + std::to_string(level) + "_" + std::to_string(n) + "-hd.png";
            EXPECT_TRUE(fs::is_regular_file(testResource(name))) << name;
        }
    }
    EXPECT_TRUE(fs::is_regular_file(testResource("item7_5-hd.png")));
    EXPECT_FALSE(fs::exists(testResource("item4_1-hd.png"))); // levels 4 to 6 have no foreground items
}

TEST(ManifestTest, CoverageMatchesPrintfPatternsAndRejectsUnknownNames)
{
    EXPECT_TRUE(assetgen::manifestCovers("bg%d_%d-hd.png"));
    EXPECT_TRUE(assetgen::manifestCovers("item%d_%u-hd.png"));
    EXPECT_TRUE(assetgen::manifestCovers("%s1.dat"));
    EXPECT_TRUE(assetgen::manifestCovers("level%dButtonDisable.png"));
    EXPECT_TRUE(assetgen::manifestCovers("click.mp3"));
    EXPECT_FALSE(assetgen::manifestCovers("clack.mp3"));
    EXPECT_FALSE(assetgen::manifestCovers("hero%d_%d-hd.png"));
    EXPECT_FALSE(assetgen::manifestCovers("bg%d_%d.png"));
}

// Fails when the game's code asks for a file the generator does not write. Literals that start
// with '-', '_' or '.' are suffixes appended to a computed name; some manifest file must end so.
TEST(ManifestTest, GameSourcesAskOnlyForGeneratedFiles)
{
    const std::regex literal(R"re("((?:[^"\\\n]|\\.)*\.(?:png|jpg|plist|dat|mp3))")re");
    std::vector<std::string> uncovered;
    int found = 0;
    for (const char* dir : {"Classes", "app"}) {
        const fs::path root = fs::path(FT_SOURCE_DIR) / dir;
        if (!fs::exists(root))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".mm" && ext != ".inl"))
                continue;
            const std::string text = readText(entry.path().string());
            for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
                const std::string name = (*it)[1].str();
                ++found;
                bool ok;
                if (name[0] == '-' || name[0] == '_' || name[0] == '.') {
                    ok = false;
                    for (const assetgen::ManifestEntry& e : assetgen::manifestEntries())
                        ok = ok || (e.name.size() >= name.size() &&
                                    e.name.compare(e.name.size() - name.size(), name.size(), name) == 0);
                } else {
                    ok = assetgen::manifestCovers(name);
                }
                if (!ok)
                    uncovered.push_back(name + " (" + entry.path().filename().string() + ")");
            }
        }
    }
    EXPECT_GT(found, 0) << "no resource names found under " << FT_SOURCE_DIR;
    EXPECT_TRUE(uncovered.empty()) << "not generated: " << ::testing::PrintToString(uncovered);
}

namespace {

struct SheetFrame {
    int x = 0, y = 0, w = 0, h = 0;
};

std::map<std::string, SheetFrame> readSheet(const std::string& plist, std::string& texture)
{
    std::map<std::string, SheetFrame> frames;
    const std::string text = readText(testResource(plist));
    const std::regex frame(
        R"(<key>(\w+)</key>\s*<dict>\s*<key>frame</key>\s*<string>\{\{(\d+),(\d+)\},\{(\d+),(\d+)\}\}</string>)");
    for (std::sregex_iterator it(text.begin(), text.end(), frame), end; it != end; ++it)
        frames[(*it)[1]] = {std::stoi((*it)[2]), std::stoi((*it)[3]), std::stoi((*it)[4]), std::stoi((*it)[5])};
    std::smatch m;
    const std::regex tex(R"(<key>textureFileName</key>\s*<string>([^<]+)</string>)");
    if (std::regex_search(text, m, tex))
        texture = m[1];
    return frames;
}

} // namespace

// The controls' touch circles come from these frames: radius = half the pressed frame's width
// times the idle scale (node scales are halved on phones). They must be thumb-sized and must not
// overlap at the buttons' positions.
TEST(ManifestTest, ControlSheetsGiveSeparateThumbSizedTouchCircles)
{
    struct Device {
        const char* plist;
        double scaleFactor; // what the node scale setter keeps: 0.5 on phones, 1 on tablets
        double offset;      // the tablet positions are the phone offsets times 1.5
        double pad;
        double minRadius;
    };
    const Device devices[] = {{"anjian.plist", 0.5, 1.0, 1.0, 20.0}, {"anjian2.plist", 1.0, 1.5, 2.0, 30.0}};
    for (const Device& d : devices) {
        std::string texture;
        auto frames = readSheet(d.plist, texture);
        int tw = 0, th = 0;
        ASSERT_TRUE(pngSize(testResource(texture), tw, th)) << d.plist << " names texture " << texture;
        for (const char* name : {"buttonBg", "buttonPressed", "button1Bg", "button1Pressed", "stickBg", "stickBlock"}) {
            ASSERT_TRUE(frames.count(name)) << d.plist << " lacks " << name;
            const SheetFrame& f = frames[name];
            EXPECT_LE(f.x + f.w, tw) << name;
            EXPECT_LE(f.y + f.h, th) << name;
        }
        const double s = 78 * d.pad;
        const double big = frames["buttonPressed"].w * 1.8 * d.scaleFactor / 2;
        const double small = frames["button1Pressed"].w * 1.6 * d.scaleFactor / 2;
        struct Circle {
            double x, y, r;
        };
        // Offsets from the corner point (W − s/2, s/2): attack, jump, skill 3, skill 1, skill 2.
        const Circle circles[] = {{-45 * d.offset, 0, big},
                                  {0, 45 * d.offset, big},
                                  {-10 * d.offset, 110 * d.offset, small},
                                  {-110 * d.offset, 10 * d.offset, small},
                                  {-65 * d.offset, 65 * d.offset, small}};
        for (const Circle& c : circles)
            EXPECT_GE(c.r, d.minRadius) << d.plist;
        for (size_t i = 0; i < 5; ++i)
            for (size_t j = i + 1; j < 5; ++j)
                EXPECT_GT(std::hypot(circles[i].x - circles[j].x, circles[i].y - circles[j].y),
                          circles[i].r + circles[j].r)
                    << d.plist << " buttons " << i << " and " << j << " overlap";
        // The buttons stay on screen: the corner point sits s/2 in from the edges.
        EXPECT_LE(big, s / 2 + 45 * d.offset);
        // The joystick's circle (1.8 × the drawn radius) stays clear of the nearest button.
        const double stickScale = (d.pad > 1 ? 1.3 : 1.5) * d.scaleFactor;
        const double stickR = 1.8 * frames["stickBg"].w * stickScale / 2;
        EXPECT_GE(stickR, 2 * d.minRadius);
    }
}
