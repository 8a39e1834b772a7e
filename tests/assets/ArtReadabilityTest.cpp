#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "ContrastMeter.h"
#include "EngineFixture.h"
#include "Manifest.h"

// What the generated art must do for the game to read: band images that meet without a seam,
// digits that stand together as one number on plates of their own, backgrounds and panels that
// hide what lies under them, and a fallen hero drawn without the rectangle he is cut from.
namespace {

contrast::Image load(const std::string& name)
{
    contrast::Image image;
    EXPECT_TRUE(contrast::loadPng(testResource(name), image)) << name;
    return image;
}

const uint8_t* pixel(const contrast::Image& image, int x, int y)
{
    return &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
}

// A pixel as it shows over mid grey (transparent sky shows the far layer behind it).
contrast::Rgb overGrey(const uint8_t* p)
{
    const double a = p[3] / 255.0;
    auto mixed = [a](int v) { return static_cast<int>(std::lround(v * a + 128 * (1 - a))); };
    return {mixed(p[0]), mixed(p[1]), mixed(p[2])};
}

int difference(const contrast::Rgb& a, const contrast::Rgb& b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The light (glyph) pixels of a digit strip, as the contrast report takes them.
std::vector<bool> glyphMask(const contrast::Image& strip)
{
    double brightest = 0;
    for (int y = 0; y < strip.height; ++y)
        for (int x = 0; x < strip.width; ++x) {
            const uint8_t* p = pixel(strip, x, y);
            if (p[3] == 255)
                brightest = std::max(brightest, contrast::relativeLuminance({p[0], p[1], p[2]}));
        }
    std::vector<bool> mask(static_cast<size_t>(strip.width) * strip.height);
    for (int y = 0; y < strip.height; ++y)
        for (int x = 0; x < strip.width; ++x) {
            const uint8_t* p = pixel(strip, x, y);
            mask[static_cast<size_t>(y) * strip.width + x] =
                p[3] >= 128 && contrast::relativeLuminance({p[0], p[1], p[2]}) >= brightest / 2;
        }
    return mask;
}

} // namespace

// Where one band image ends the next begins: the last column of image n and the first of image
// n + 1 show the same scenery a pixel apart. Only a feature's own edge may fall there.
TEST(ArtReadabilityTest, BandImagesMeetWithoutASeam)
{
    for (int level = 1; level <= 7; ++level) {
        // Each image is decoded once: the right one of a pair is the left one of the next.
        contrast::Image b = load("bg" + std::to_string(level) + "_1-hd.png");
        for (int n = 1; n < assetgen::lastBandImage(level); ++n) {
            const std::string left = "bg" + std::to_string(level) + "_" + std::to_string(n) + "-hd.png";
            const std::string right = "bg" + std::to_string(level) + "_" + std::to_string(n + 1) + "-hd.png";
            const contrast::Image a = std::move(b);
            b = load(right);
            ASSERT_EQ(a.height, b.height) << left;
            ASSERT_FALSE(a.empty()) << left;
            double sum = 0;
            int jumps = 0;
            for (int y = 0; y < a.height; ++y) {
                const int d = difference(overGrey(pixel(a, a.width - 1, y)), overGrey(pixel(b, 0, y)));
                sum += d;
                jumps += d > 48 ? 1 : 0;
            }
            EXPECT_LE(sum / a.height, 3.0) << left << " | " << right;
            EXPECT_LE(jumps, a.height * 3 / 100) << left << " | " << right;
        }
    }
}

// A number's digits stand about as close as in ordinary text ("10" must not read "1 0"): the gap
// between the glyphs of any two neighbours, at the display's advance, is under half the glyph
// height, and at a damage number's advance (exactly a cell) they still do not touch.
TEST(ArtReadabilityTest, DigitsOfANumberStandTogether)
{
    struct Case {
        const char* strip;
        int cell;
        int advance;
    };
    const Case cases[] = {
        {"number-hd.png", 21, 24},  // large display: 10.5 points a cell, 12 an advance
        {"number1-hd.png", 17, 18}, // small display: 8.5 and 9
        {"number1-hd.png", 17, 17}, // damage numbers: cells side by side
        {"number2-hd.png", 17, 17}, // critical damage numbers
    };
    for (const Case& c : cases) {
        const contrast::Image strip = load(c.strip);
        ASSERT_EQ(strip.width, c.cell * 10) << c.strip;
        const std::vector<bool> mask = glyphMask(strip);
        int left[10], right[10], top = strip.height, bottom = -1;
        for (int d = 0; d < 10; ++d) {
            left[d] = c.cell;
            right[d] = -1;
            for (int y = 0; y < strip.height; ++y)
                for (int x = 0; x < c.cell; ++x)
                    if (mask[static_cast<size_t>(y) * strip.width + d * c.cell + x]) {
                        left[d] = std::min(left[d], x);
                        right[d] = std::max(right[d], x);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
            ASSERT_GE(right[d], left[d]) << c.strip << ": no glyph for " << d;
        }
        const int height = bottom - top + 1;
        for (int a = 0; a < 10; ++a)
            for (int b = 0; b < 10; ++b) {
                const int gap = c.advance + left[b] - right[a] - 1;
                EXPECT_LE(gap, 0.45 * height) << c.strip << " at " << c.advance << ": " << a << b;
                EXPECT_GE(gap, 1) << c.strip << " at " << c.advance << ": " << a << b;
            }
    }
}

// Every digit carries its own dark plate: the glyph lies inside it, and the plate round the
// strokes (past their anti-aliased edge) is opaque and sets the glyph off at 4.5:1 or better even
// over white, so a number reads over sky, panels and fighters alike.
TEST(ArtReadabilityTest, DigitsStandOnPlatesOfTheirOwn)
{
    struct Case {
        const char* strip;
        int cell;
    };
    for (const Case& c : {Case{"number-hd.png", 21}, Case{"number1-hd.png", 17}, Case{"number2-hd.png", 17}}) {
        const contrast::Image strip = load(c.strip);
        ASSERT_EQ(strip.width, c.cell * 10) << c.strip;
        const std::vector<bool> mask = glyphMask(strip);
        const contrast::Rgb ink = contrast::digitInk(strip);
        auto glyph = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < strip.width && y < strip.height &&
                   mask[static_cast<size_t>(y) * strip.width + x];
        };
        int outside = 0, plate = 0, weak = 0;
        for (int y = 0; y < strip.height; ++y)
            for (int x = 0; x < strip.width; ++x) {
                const int cx = x % c.cell;
                const bool border = cx == 0 || cx == c.cell - 1 || y == 0 || y == strip.height - 1;
                if (glyph(x, y)) {
                    outside += border ? 1 : 0;
                    continue;
                }
                bool touching = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        touching |= glyph(x + dx, y + dy);
                if (border || touching)
                    continue;
                const uint8_t* p = pixel(strip, x, y);
                const double a = p[3] / 255.0;
                auto overWhite = [a](int v) { return static_cast<int>(std::lround(v * a + 255 * (1 - a))); };
                ++plate;
                weak += contrast::contrastRatio(ink, {overWhite(p[0]), overWhite(p[1]), overWhite(p[2])}) < 4.5 ? 1 : 0;
            }
        EXPECT_EQ(outside, 0) << c.strip << ": glyph pixels on the cell's edge";
        ASSERT_GT(plate, 0) << c.strip;
        // The plate's rounded corners are the only place where it may leave the cell open.
        EXPECT_LE(weak, plate / 20) << c.strip << ": " << weak << " of " << plate << " plate pixels";
    }
}

// Full-screen backgrounds are opaque, and so is the inside of every panel that text is read on
// (inside its rounded frame): nothing under them shows through.
TEST(ArtReadabilityTest, BackgroundsAndPanelsHideWhatLiesUnderThem)
{
    struct Case {
        const char* image;
        int margin;
    };
    const Case cases[] = {{"deadBg-hd.png", 0},   {"topBg-hd.png", 0},        {"rankBg-hd.png", 0},
                          {"helpBg-hd.png", 0},   {"pauseBg-hd.png", 20},     {"rankRect-hd.png", 20},
                          {"scoreBg-hd.png", 16}, {"update_info_bg.png", 16}, {"homeStoreBg-hd.png", 18}};
    for (const Case& c : cases) {
        const contrast::Image image = load(c.image);
        ASSERT_FALSE(image.empty()) << c.image;
        int seeThrough = 0;
        for (int y = c.margin; y < image.height - c.margin; ++y)
            for (int x = c.margin; x < image.width - c.margin; ++x)
                seeThrough += pixel(image, x, y)[3] < 255 ? 1 : 0;
        EXPECT_EQ(seeThrough, 0) << c.image;
    }
}

// The game-over panel cuts the fallen hero from a sheet by a rectangle per hero; the rectangle's
// edge is clear, so the picture shows the hero and never the rectangle.
TEST(ArtReadabilityTest, FallenHeroPictureShowsNoRectangle)
{
    struct Rect {
        double x, y, w, h;
    };
    const Rect rects[5] = {{0, 0, 101.5, 120.5},
                           {102.5, 0.5, 118, 112},
                           {222, 0.5, 129.5, 118.5},
                           {2, 120.5, 128.5, 121},
                           {134, 128, 107.5, 105.5}};
    const contrast::Image sheet = load("deadRole-hd.png");
    ASSERT_FALSE(sheet.empty());
    for (int hero = 1; hero <= 5; ++hero) {
        const Rect& r = rects[hero - 1];
        const int x0 = static_cast<int>(std::ceil(r.x * 2)), y0 = static_cast<int>(std::ceil(r.y * 2));
        const int x1 = static_cast<int>(std::floor((r.x + r.w) * 2)) - 1,
                  y1 = static_cast<int>(std::floor((r.y + r.h) * 2)) - 1;
        int edge = 0, shown = 0, figure = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const int alpha = pixel(sheet, x, y)[3];
                if (x - x0 < 2 || x1 - x < 2 || y - y0 < 2 || y1 - y < 2) {
                    ++edge;
                    shown += alpha > 8 ? 1 : 0;
                } else {
                    figure += alpha == 255 ? 1 : 0;
                }
            }
        EXPECT_EQ(shown, 0) << "hero " << hero << ": " << shown << " of " << edge << " edge pixels show";
        EXPECT_GT(figure, 2000) << "hero " << hero;
    }
}

// The HUD cuts each portrait from the sheet by its cell and draws it at other than the sheet's size
// on most screens, so the sprite samples a pixel or two past its cell: every cell keeps a clear
// margin, or a neighbour's plate shows as specks at its edge. And each name plate is closed at the
// right: across the name's rows the rightmost thing drawn is the plate's rim, not its dark fill
// running out at the cell's edge.
TEST(ArtReadabilityTest, PortraitCellsKeepAClearMarginAndCloseTheirPlate)
{
    const contrast::Image sheet = load("headName-hd.png");
    ASSERT_FALSE(sheet.empty());
    const int cellW = 170, cellH = 69, margin = 2;
    for (int cell = 0; cell < 22; ++cell) {
        const int x0 = (cell % 5) * cellW, y0 = (cell / 5) * cellH;
        int marked = 0;
        for (int y = 0; y < cellH; ++y)
            for (int x = 0; x < cellW; ++x)
                if (x < margin || y < margin || x >= cellW - margin || y >= cellH - margin)
                    marked += pixel(sheet, x0 + x, y0 + y)[3] > 0 ? 1 : 0;
        EXPECT_EQ(marked, 0) << "cell " << cell << ": pixels drawn in the margin";
        for (int y = 10; y <= 30; y += 5) {
            int x = cellW - 1;
            while (x > cellW / 2 && pixel(sheet, x0 + x, y0 + y)[3] < 128)
                --x;
            const uint8_t* p = pixel(sheet, x0 + x, y0 + y);
            EXPECT_GT(contrast::relativeLuminance({p[0], p[1], p[2]}), 0.2)
                << "cell " << cell << " row " << y << ": the plate ends at column " << x << " without its rim";
        }
    }
}

// The upgrade screen writes the hero's power on the picture's bottom strip, beside the strip's
// caption: the caption stands clear above the panel's bottom rim, not cut by it.
TEST(ArtReadabilityTest, PowerCaptionSitsInsideTheUpgradePicture)
{
    for (int hero = 1; hero <= 5; ++hero) {
        const std::string name = "update_role_item" + std::to_string(hero) + ".png";
        const contrast::Image picture = load(name);
        ASSERT_FALSE(picture.empty()) << name;
        int rim = picture.height - 1;
        while (rim > 0 && pixel(picture, picture.width / 2, rim)[3] < 255)
            --rim;
        // The caption's light strokes, their soft edges too, left of the middle in the bottom
        // quarter (the rim's dark gold is darker than they are).
        int caption = 0, lowest = 0;
        for (int y = picture.height * 3 / 4; y < picture.height; ++y)
            for (int x = 0; x < picture.width * 2 / 5; ++x) {
                const uint8_t* p = pixel(picture, x, y);
                if (p[3] == 255 && contrast::relativeLuminance({p[0], p[1], p[2]}) > 0.25) {
                    ++caption;
                    lowest = y;
                }
            }
        EXPECT_GT(caption, 20) << name;
        // The rim is three pixels deep; the caption keeps as much again clear of it.
        EXPECT_LE(lowest, rim - 6) << name << ": the caption reaches row " << lowest << ", the rim ends at " << rim;
    }
}
