#include "SceneryArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Canvas.h"
#include "JobRunner.h"
#include "Manifest.h"
#include "OutputDir.h"

namespace assetgen {
namespace {

// A tile is 960 pixels for 600 points of the level and 512 pixels for the 320-point screen
// height: 1.6 pixels per point both ways.
constexpr double kPx = 1.6;
constexpr int kTileW = 960, kTileH = 512;

struct Area {
    double x1, x2, y1, y2; // world x; y measured down from the screen's top edge
};

// The walkable areas of each level: the ground is painted where a hero can stand.
const std::vector<Area>& areas(int level)
{
    static const std::vector<Area> kAreas[7] = {
        {{0, 1768, 160, 310},
         {1760, 2074, 200, 310},
         {2071, 3230, 200, 267.5},
         {3225, 3580, 200, 310},
         {3573, 4050, 160, 310}},
        {{0, 405, 200, 267.5},
         {402.5, 738, 200, 310},
         {737.5, 1495, 160, 310},
         {1494.5, 3481.5, 200, 310},
         {3481, 4050, 160, 310}},
        {{0, 2142, 175, 300}, {2141.5, 2405, 92.5, 300}, {2404.5, 4050, 175, 310}},
        {{0, 568, 190, 280}},
        {{0, 495, 190, 300}, {494.5, 1375, 125, 305}, {1374.5, 2985.5, 170, 260}, {2985, 6077, 190, 305}},
        {{0, 568, 210, 310}},
        {{0, 915, 192.5, 262.5},
         {914.5, 1015, 192.5, 310},
         {1014.5, 1538, 98.5, 310},
         {1537.5, 5588.5, 185, 310},
         {1550, 2678.5, 165, 310},
         {3697, 5008, 110, 310}},
    };
    return kAreas[level - 1];
}

struct Theme {
    bool openSky; // the far layer shows through the sky
    unsigned skyTop, skyBottom;
    unsigned backdrop; // hills / walls colour
    unsigned ground, groundDark, edge;
    unsigned below; // what lies below the walkable band (water, cliff)
    int kind; // 0 fields, 1 hills and bridge, 2 mountains and pines, 3 arena, 4 river city, 5 drill ground, 6 night city
};

const Theme kThemes[7] = {
    {true, 0, 0, 0x5E7F3A, 0xB59A67, 0x8C7447, 0x6F9A3A, 0x3F7FBF, 0},
    {true, 0, 0, 0x6B7D45, 0xB8A070, 0x8E7A50, 0x7A8F3F, 0x4A86C0, 1},
    {false, 0x244C80, 0xCFE6F5, 0x3E6B4A, 0xA38D63, 0x7C6A46, 0x4E7A3A, 0x5A4A3A, 2},
    {false, 0x5A3520, 0xE8B27A, 0x7A2E1E, 0xC8A46E, 0x9A7A4E, 0x6B4226, 0x4A3020, 3},
    {false, 0x244C80, 0xE6F1F8, 0x5C6E7E, 0xA89A80, 0x7E7058, 0x6F7F5F, 0x3E7FB0, 4},
    {false, 0x5E3A1E, 0xF0C890, 0x6E4A2A, 0xC9B08A, 0x9C855E, 0x7A5A34, 0x5A4028, 5},
    {false, 0x0E1430, 0x3A4A78, 0x2A2E40, 0x8A8070, 0x625848, 0x4A4438, 0x2A4A6A, 6},
};

// The sky of every level: deep at the top, where the HUD's score stands over it, and paling toward
// the horizon; the far layer of levels 1 and 2 has the same one, so their closed sky matches it.
const Rgba kFarSkyTop = hex(0x244C80), kFarSkyBottom = hex(0xF3E5C8);
void fillSky(Canvas& c, Rgba top, Rgba bottom, double end)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, end);
    const Rgba mid = mix(top, bottom, 0.2);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.22, mid.r, mid.g, mid.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, 1);
    cairo_set_source(c.cr(), p);
    cairo_fill(c.cr());
    cairo_pattern_destroy(p);
}

// Stable pseudo-random values by integer key, so features line up across tile borders.
double hash01(int a, int b)
{
    uint32_t h = static_cast<uint32_t>(a) * 374761393u + static_cast<uint32_t>(b) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / double(0x1000000);
}

void walkBand(int level, double worldX, double& top, double& bottom)
{
    top = 1e9;
    bottom = -1e9;
    for (const Area& a : areas(level))
        if (worldX >= a.x1 - 4 && worldX <= a.x2 + 4) {
            top = std::min(top, a.y1);
            bottom = std::max(bottom, a.y2);
        }
    if (top > 1e8) {
        top = 200;
        bottom = 310;
    }
}

void drawTree(Canvas& c, double x, double baseY, double h, Rgba leaf, bool pine)
{
    c.line(x, baseY, x, baseY - h * 0.55, hex(0x4E342E), h * 0.07);
    if (pine) {
        for (int i = 0; i < 3; ++i) {
            cairo_t* cr = c.cr();
            double y = baseY - h * (0.3 + i * 0.22), w = h * (0.32 - i * 0.07);
            polygonPath(cr, {{x - w, y}, {x + w, y}, {x, y - h * 0.35}});
            c.setColor(darker(leaf, i * 0.08));
            cairo_fill(cr);
        }
    } else {
        for (int i = 0; i < 4; ++i)
            c.fillCircle(x + std::cos(i * 1.7) * h * 0.15, baseY - h * (0.62 + 0.1 * std::sin(i * 2.1)), h * 0.24,
                         darker(leaf, i * 0.06));
    }
}

void drawHouse(Canvas& c, double x, double baseY, double w, double h, Rgba wall, Rgba roof)
{
    c.fillRoundRect(x - w / 2, baseY - h, w, h, 2, wall);
    cairo_t* cr = c.cr();
    polygonPath(cr, {{x - w * 0.65, baseY - h},
                     {x + w * 0.65, baseY - h},
                     {x + w * 0.4, baseY - h - h * 0.45},
                     {x - w * 0.4, baseY - h - h * 0.45}});
    c.setColor(roof);
    cairo_fill(cr);
    c.fillRoundRect(x - w * 0.12, baseY - h * 0.55, w * 0.24, h * 0.55, 1, darker(wall, 0.5));
}

} // namespace

void SceneryArt::addJobs(JobRunner& jobs)
{
    for (int level = 1; level <= 7; ++level)
        for (int n = 0; n <= lastBandImage(level); ++n)
            jobs.add("bg" + std::to_string(level) + "_" + std::to_string(n), [this, level, n] { tile(level, n); });
    jobs.add("far layer", [this] { farLayer(); });
    for (int level = 1; level <= 7; ++level)
        for (int n = 1; n <= foregroundItemCount(level); ++n)
            jobs.add("item", [this, level, n] { item(level, n); });
}

void SceneryArt::tile(int level, int image)
{
    // Every feature is placed by world position and every gradient by a level-wide height, so the
    // last column of one image continues into the first column of the next.
    const Theme& t = kThemes[level - 1];
    // Level 2 closes its sky from image 5 on, where the far layer no longer covers the screen;
    // image 5 fades its sky in over its first 400 pixels, where the far layer still lies behind.
    const int firstClosed = level == 2 ? 5 : 1000;
    bool openSky = t.openSky && image < firstClosed;
    Canvas c(kTileW, kTileH);
    cairo_t* cr = c.cr();
    const double worldLeft = 600.0 * (image - 1);
    auto wx = [&](double px) { return worldLeft + px / kPx; };

    // Ground profile per column, worked out with a margin on both sides so that smoothing gives
    // the same values at the shared edge of two images.
    const int margin = 400;
    const int n = kTileW + 1 + 2 * margin;
    std::vector<double> topM(n), bottomM(n);
    for (int i = 0; i < n; ++i) {
        double a, b;
        walkBand(level, wx(i - margin), a, b);
        topM[i] = (a - 14) * kPx; // a bank a little above the walkable edge
        bottomM[i] = std::min(512.0, (b + 6) * kPx);
    }
    auto smooth = [](std::vector<double>& v, int passes, int radius) {
        std::vector<double> out(n);
        for (int pass = 0; pass < passes; ++pass) {
            double sum = 0;
            for (int i = 0; i < n; ++i) {
                sum += v[i];
                if (i - 2 * radius - 1 >= 0)
                    sum -= v[i - 2 * radius - 1];
                const int centre = i - radius;
                if (centre >= radius && centre < n - radius)
                    out[centre] = sum / (2 * radius + 1);
            }
            for (int i = radius; i < n - radius; ++i)
                v[i] = out[i];
        }
    };
    // The back wall follows the ground only loosely: where the ground steps, it climbs a slope.
    std::vector<double> wallM = topM;
    smooth(topM, 3, 2);
    smooth(bottomM, 3, 2);
    smooth(wallM, 3, 60);
    std::vector<double> top(topM.begin() + margin, topM.begin() + margin + kTileW + 1);
    std::vector<double> bottom(bottomM.begin() + margin, bottomM.begin() + margin + kTileW + 1);
    std::vector<double> wallBase(wallM.begin() + margin, wallM.begin() + margin + kTileW + 1);
    // Heights under any pixel column, including those of a feature that overhangs the image's edge.
    auto topAt = [&](double px) { return topM[std::clamp(static_cast<int>(px) + margin, 0, n - 1)]; };
    auto wallAt = [&](double px) { return wallM[std::clamp(static_cast<int>(px) + margin, 0, n - 1)]; };
    // Level-wide heights: the sky's gradient ends, the ground's gradient starts.
    const double skyEnd = 330, groundStart = 120;

    // Sky.
    if (!openSky) {
        Rgba skyTop = t.kind == 1 ? kFarSkyTop : hex(t.skyTop),
             skyBottom = t.kind == 1 ? kFarSkyBottom : hex(t.skyBottom);
        if (image == firstClosed) {
            // The sky grows opaque from the left edge, where the far layer shows through.
            cairo_push_group(cr);
            cairo_rectangle(cr, 0, 0, kTileW, kTileH);
            fillSky(c, skyTop, skyBottom, skyEnd);
            cairo_pop_group_to_source(cr);
            cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 400, 0);
            cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0);
            cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 1);
            cairo_mask(cr, fade);
            cairo_pattern_destroy(fade);
        } else {
            cairo_rectangle(cr, 0, 0, kTileW, kTileH);
            fillSky(c, skyTop, skyBottom, skyEnd);
        }
        if (t.kind == 6) {
            // Stars and one moon every 1500 points, fixed to the world like everything else.
            for (int slot = static_cast<int>(worldLeft / 15) - 2; slot <= static_cast<int>((worldLeft + 600) / 15) + 2;
                 ++slot) {
                if (hash01(slot, 1) > 0.25)
                    continue;
                double sx = (slot * 15 - worldLeft) * kPx + hash01(slot, 3) * 20;
                c.fillCircle(sx, 8 + hash01(slot, 2) * 120, 1.2, Rgba{1, 1, 0.9, 0.8});
            }
            for (int m = static_cast<int>(worldLeft / 1500) - 1; m <= static_cast<int>((worldLeft + 600) / 1500) + 1;
                 ++m) {
                double mx = (m * 1500 + 700 - worldLeft) * kPx;
                c.fillCircle(mx, 70, 34, hex(0xFFF3C4));
            }
        }
    }
    // Backdrop: hills, walls or buildings, continuous along world x.
    Rgba back = hex(t.backdrop);
    if (t.kind == 0 || t.kind == 1 || t.kind == 2 || t.kind == 4) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, kTileH);
        for (int x = 0; x <= kTileW; x += 4) {
            double w = wx(x);
            double h = 60 + 40 * std::sin(w * 0.006 + level) + 25 * std::sin(w * 0.017 + 2 * level);
            if (t.kind == 2)
                h += 70 + 50 * std::fabs(std::sin(w * 0.004));
            cairo_line_to(cr, x, top[x] - h * kPx * 0.6);
        }
        cairo_line_to(cr, kTileW, kTileH);
        cairo_close_path(cr);
        c.setColor(back);
        cairo_fill(cr);
    }
    const bool walled = t.kind == 3 || t.kind == 5 || t.kind == 6 || image >= firstClosed;
    if (walled) {
        // A wall with a tiled roof along the back of the ground; level 2's begins 40 pixels into
        // its first closed image, at a gate tower.
        Rgba wall = t.kind == 6 ? hex(0x3A3F55) : t.kind == 3 ? hex(0x8E3B2A) : hex(0x9C8A70);
        double wallH = 120;
        const int wallStart = image == firstClosed ? 40 : 0;
        cairo_new_path(cr);
        cairo_move_to(cr, wallStart, kTileH);
        for (int x = wallStart; x <= kTileW; x += 4)
            cairo_line_to(cr, x, wallBase[x] - wallH);
        cairo_line_to(cr, kTileW, kTileH);
        cairo_close_path(cr);
        c.setColor(wall);
        cairo_fill(cr);
        for (int x = wallStart; x <= kTileW; x += 4) {
            c.line(x, wallBase[x] - wallH - 10, x + 4, wallBase[std::min(kTileW, x + 4)] - wallH - 10, hex(0x2E2A26),
                   22);
        }
        if (image == firstClosed) {
            const double towerTop = wallBase[100] - wallH - 60;
            c.fillRoundRect(40, towerTop, 110, 60 + wallH + 40, 2, darker(wall, 0.15));
            polygonPath(cr, {{30, towerTop}, {160, towerTop}, {130, towerTop - 40}, {60, towerTop - 40}});
            c.setColor(hex(0x2E2A26));
            cairo_fill(cr);
            c.fillRoundRect(75, towerTop + 30, 40, 50, 4, hex(0x3E2723));
        }
        // Windows / banners at fixed world positions.
        for (int slot = static_cast<int>(worldLeft / 90) - 1; slot <= static_cast<int>((worldLeft + 600) / 90) + 1;
             ++slot) {
            double px = (slot * 90 + 45 - worldLeft) * kPx;
            if (px < -60 || px > kTileW + 60)
                continue;
            if (image == firstClosed && px < 190)
                continue; // the tower stands there
            if (level == 2 && slot * 90 + 45 < 600.0 * (firstClosed - 1) + 100)
                continue;
            double wallTop = wallAt(px) - wallH;
            if (t.kind == 6)
                c.fillRoundRect(px - 10, wallTop + 30, 20, 28, 3, hex(0xFFCC66, 0.85));
            else if (t.kind == 3 || t.kind == 5) {
                c.fillRoundRect(px - 14, wallTop + 16, 28, 70, 2,
                                hash01(slot, 7) > 0.5 ? hex(0xC62828) : hex(0x1565C0));
                c.text(hash01(slot, 8) > 0.5 ? "武" : "战", px, wallTop + 48, 20, hex(0xFFE082));
            } else {
                c.fillRoundRect(px - 12, wallTop + 40, 24, 30, 2, hex(0x3E2723));
            }
        }
    }
    // Trees and houses on the bank.
    for (int slot = static_cast<int>(worldLeft / 70) - 2; slot <= static_cast<int>((worldLeft + 600) / 70) + 2;
         ++slot) {
        double r = hash01(slot, level);
        double px = (slot * 70 + hash01(slot, level + 9) * 40 - worldLeft) * kPx;
        if (px < -120 || px > kTileW + 120)
            continue;
        double base = topAt(px) + 12;
        if (t.kind == 0 || t.kind == 1) {
            if (r < 0.55)
                drawTree(c, px, base, 90 + r * 90, hex(0x3F7F3A), false);
            else if (r < 0.7 && !(level == 2 && wx(px) > 600.0 * (firstClosed - 1) - 40))
                drawHouse(c, px, base, 70, 50, hex(0xD7C4A0), hex(0x5D4037));
        } else if (t.kind == 2) {
            if (r < 0.7)
                drawTree(c, px, base, 110 + r * 90, hex(0x2E5E3A), true);
        } else if (t.kind == 4) {
            if (r < 0.5)
                drawHouse(c, px, base, 80, 60, hex(0xE0D6C0), hex(0x37474F));
            else if (r < 0.7)
                drawTree(c, px, base, 100, hex(0x4F7F4A), false);
        }
    }
    // Ground band with a road texture.
    Rgba ground = hex(t.ground), groundDark = hex(t.groundDark), edge = hex(t.edge);
    const auto traceGround = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, top[0]);
        for (int x = 4; x <= kTileW; x += 4)
            cairo_line_to(cr, x, top[x]);
        for (int x = kTileW; x >= 0; x -= 4)
            cairo_line_to(cr, x, bottom[x]);
        cairo_close_path(cr);
    };
    traceGround();
    c.fillVertical(groundStart, lighter(ground, 0.05), kTileH, groundDark);
    // The bank's edge.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, top[0]);
    for (int x = 4; x <= kTileW; x += 4)
        cairo_line_to(cr, x, top[x]);
    cairo_set_line_width(cr, 10);
    c.setColor(edge);
    cairo_stroke(cr);
    // Stones and tufts, fixed to the world.
    for (int slot = static_cast<int>(worldLeft / 12) - 1; slot <= static_cast<int>((worldLeft + 600) / 12) + 1;
         ++slot) {
        double px = (slot * 12 - worldLeft) * kPx + hash01(slot, 3) * 10;
        if (px < -20 || px > kTileW + 20)
            continue;
        const int col = std::clamp(static_cast<int>(px) + margin, 0, n - 1);
        double span = bottomM[col] - topM[col];
        if (span < 20)
            continue;
        double py = topM[col] + 16 + hash01(slot, 4) * (span - 24);
        double k = hash01(slot, 5);
        if (k < 0.35)
            c.fillEllipse(px, py, 4 + k * 6, 2 + k * 3, darker(ground, 0.18));
        else if (k < 0.5 && t.kind != 3 && t.kind != 6)
            c.line(px, py, px + 2, py - 6, edge, 2);
    }
    if (t.kind == 3 || t.kind == 5) {
        // Flagstones in the arenas, at level-wide heights, clipped to the ground.
        cairo_save(cr);
        traceGround();
        cairo_clip(cr);
        for (int row = 0; row < 20; ++row)
            c.line(0, 100 + row * 24, kTileW, 100 + row * 24, Rgba{0, 0, 0, 0.12}, 2);
        cairo_restore(cr);
    }
    // Below the walkable band: water or a cliff.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, kTileH);
    for (int x = 0; x <= kTileW; x += 4)
        cairo_line_to(cr, x, bottom[x]);
    cairo_line_to(cr, kTileW, kTileH);
    cairo_close_path(cr);
    Rgba below = hex(t.below);
    c.fillVertical(400, lighter(below, 0.1), kTileH, darker(below, 0.3));
    // A wooden bridge railing where level 1 crosses the river.
    if (level == 1) {
        // Posts every 16 pixels of the world (an image is 60 of them wide), also just past either
        // edge, so that a post on the border shows in both images.
        auto bottomAt = [&](double px) { return bottomM[std::clamp(static_cast<int>(px) + margin, 0, n - 1)]; };
        for (int x = -16; x <= kTileW + 16; x += 16) {
            double w = wx(x);
            if (w > 2071 && w < 3230) {
                c.line(x, topAt(x) - 4, x, topAt(x) - 30, hex(0x6D4C41), 5);
                c.line(x, bottomAt(x) - 6, x, bottomAt(x) + 14, hex(0x6D4C41), 5);
            }
        }
        for (int x = -4; x < kTileW + 4; x += 4) {
            double w = wx(x);
            if (w > 2071 && w < 3230)
                c.line(x, topAt(x) - 26, x + 4, topAt(x + 4) - 26, hex(0x8D6E63), 4);
        }
    }
    m_out.savePng("bg" + std::to_string(level) + "_" + std::to_string(image) + "-hd.png", c.surface());
}

void SceneryArt::farLayer()
{
    // Sky and distant ridges for levels 1 and 2; the tiles' open sky shows it.
    Canvas c(4096, 512);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, 4096, 512);
    fillSky(c, kFarSkyTop, kFarSkyBottom, 330);
    // Clouds below the HUD's row.
    for (int i = 0; i < 18; ++i) {
        double x = hash01(i, 11) * 4096, y = 115 + hash01(i, 12) * 100, s = 30 + hash01(i, 13) * 40;
        for (int k = 0; k < 4; ++k)
            c.fillCircle(x + k * s * 0.7, y + std::sin(k * 1.3) * s * 0.2, s * 0.55, Rgba{1, 1, 1, 0.75});
    }
    for (int layer = 0; layer < 3; ++layer) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 512);
        for (int x = 0; x <= 4096; x += 8) {
            double h = 120 + 70 * std::sin(x * 0.0021 + layer * 2) + 40 * std::sin(x * 0.0063 + layer);
            cairo_line_to(cr, x, 330 + layer * 30 - h * (1 - layer * 0.25));
        }
        cairo_line_to(cr, 4096, 512);
        cairo_close_path(cr);
        c.setColor(mix(hex(0x4A6A8A), hex(0xBFD3E0), 0.6 - layer * 0.25));
        cairo_fill(cr);
    }
    m_out.savePng("bottomBg1-hd.png", c.surface());
}

void SceneryArt::item(int level, int n)
{
    // Foreground pieces stand in front of the fighters: keep them to the screen's edges (trunks,
    // hanging lanterns) and the very bottom (bushes, rocks).
    Canvas c(320, 512);
    cairo_t* cr = c.cr();
    int kind = level == 7 ? (n % 2 ? 2 : 3) : (n % 2 ? 0 : 1);
    double r = hash01(level, n);
    if (kind == 0) {
        // A tree trunk rising through the frame with leaves at the top.
        double x = 120 + r * 80;
        cairo_move_to(cr, x - 22, 512);
        cairo_curve_to(cr, x - 12, 300, x - 16, 150, x - 8, 0);
        cairo_line_to(cr, x + 8, 0);
        cairo_curve_to(cr, x + 16, 150, x + 14, 300, x + 26, 512);
        cairo_close_path(cr);
        c.setColor(hex(0x3E2723));
        cairo_fill(cr);
        for (int i = 0; i < 7; ++i)
            c.fillCircle(x - 90 + i * 30, 10 + std::sin(i * 1.9) * 30, 55, hex(level == 3 ? 0x1E4D2B : 0x2E6B2E, 0.95));
        c.fillEllipse(x, 508, 60, 10, hex(0x1B3A1B));
    } else if (kind == 1) {
        // Bushes and a rock at the bottom edge.
        c.fillEllipse(160, 500, 150, 26, hex(0x4A4A40));
        for (int i = 0; i < 6; ++i)
            c.fillCircle(40 + i * 48, 490 - std::sin(i * 1.4) * 10, 34, hex(0x2F6B2F, 0.95));
        c.fillEllipse(230, 492, 50, 26, hex(0x7A7A70));
    } else if (kind == 2) {
        // A hanging lantern on a cord from the top.
        double x = 160;
        c.line(x, 0, x, 120, hex(0x212121), 3);
        c.fillEllipse(x, 160, 36, 46, hex(0xD32F2F, 0.95));
        c.fillRoundRect(x - 20, 110, 40, 10, 3, hex(0x212121));
        c.fillRoundRect(x - 20, 200, 40, 10, 3, hex(0x212121));
        c.text("樊", x, 160, 34, hex(0xFFE082));
        c.line(x, 210, x, 250, hex(0xFFC107), 3);
    } else {
        // A broken pillar at the bottom.
        c.fillRoundRect(110, 340, 100, 172, 6, hex(0x8E2A22));
        polygonPath(cr, {{110, 340}, {140, 320}, {170, 345}, {210, 325}, {210, 360}, {110, 360}});
        c.setColor(hex(0x8E2A22));
        cairo_fill(cr);
        c.fillEllipse(160, 505, 110, 14, hex(0x3A3A3A));
    }
    m_out.savePng("item" + std::to_string(level) + "_" + std::to_string(n) + "-hd.png", c.surface());
}

} // namespace assetgen
