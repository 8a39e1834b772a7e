#include "ActorAnimation.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <tuple>

#include "Canvas.h"
#include "ImageFiles.h"
#include "OutputDir.h"

namespace assetgen {
namespace {

constexpr double kPixelsPerPoint = 2.0; // the atlas is an "-hd" image
constexpr int kScratchW = 560, kScratchH = 520;
constexpr int kAnchorX = 280, kAnchorY = 380; // even, so trimmed modules stay on whole points
constexpr int kAtlasWidth = 1024;
constexpr int kPadding = 2;
constexpr int kVisibleAlpha = 2;     // fainter pixels are left out of the atlas
constexpr int kMaxCutDepth = 2;      // at most 4 pieces to a picture
constexpr long kPieceOverhead = 400; // cells a cut must save to be worth a further part

// One drawn picture of an actor, trimmed to its visible pixels.
struct Picture {
    int dx = 0, dy = 0;          // points from the anchor to the top-left corner
    int w = 0, h = 0;            // pixels, even
    std::vector<uint8_t> pixels; // premultiplied ARGB rows of w × h
};

// A rectangle of a picture that becomes one part of a frame, in pixels of the picture (even).
struct Piece {
    int x = 0, y = 0, w = 0, h = 0;
    int coreW = 0, coreH = 0; // the piece's own pixels; beyond them lies the overlap
};

// One rectangle of the atlas.
struct Module {
    int w = 0, h = 0;            // pixels, even
    int atlasX = 0, atlasY = 0;  // pixels, even
    std::vector<uint8_t> pixels; // premultiplied ARGB rows of w × h
};

int floorEven(int v) { return v >= 0 ? v & ~1 : -((-v + 1) & ~1); }
int ceilEven(int v) { return v >= 0 ? (v + 1) & ~1 : -((-v) & ~1); }

Picture renderPicture(const VisualDraw& draw)
{
    Canvas scratch(kScratchW, kScratchH);
    cairo_t* cr = scratch.cr();
    cairo_save(cr);
    cairo_translate(cr, kAnchorX, kAnchorY);
    draw(cr, kPixelsPerPoint);
    cairo_restore(cr);
    cairo_surface_flush(scratch.surface());
    const uint8_t* data = cairo_image_surface_get_data(scratch.surface());
    int stride = cairo_image_surface_get_stride(scratch.surface());
    int minX = kScratchW, minY = kScratchH, maxX = -1, maxY = -1;
    for (int y = 0; y < kScratchH; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < kScratchW; ++x) {
            if ((row[x] >> 24) > kVisibleAlpha) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    Picture m;
    if (maxX < 0) { // nothing drawn: a 2 × 2 empty module keeps the record valid
        minX = kAnchorX;
        minY = kAnchorY;
        maxX = kAnchorX + 1;
        maxY = kAnchorY + 1;
    }
    if (minX <= 0 || minY <= 0 || maxX >= kScratchW - 1 || maxY >= kScratchH - 1)
        throw std::runtime_error("a picture does not fit the drawing area");
    int left = floorEven(minX), top = floorEven(minY);
    int right = ceilEven(maxX + 1), bottom = ceilEven(maxY + 1);
    m.w = right - left;
    m.h = bottom - top;
    m.dx = (left - kAnchorX) / 2;
    m.dy = (top - kAnchorY) / 2;
    m.pixels.resize(static_cast<size_t>(m.w) * m.h * 4);
    for (int y = 0; y < m.h; ++y)
        std::copy_n(data + (top + y) * stride + left * 4, m.w * 4, &m.pixels[static_cast<size_t>(y) * m.w * 4]);
    return m;
}

// Cuts a picture into a few rectangles that hug its visible pixels, so that a long weapon held
// on a slant does not cost the atlas the whole empty square around it. Works on cells of 2 × 2
// pixels (one point) so that every piece stays on whole points.
//
// Where a cut goes through the figure, the left or upper piece reaches one cell across it,
// carrying only the fully opaque pixels there: the texture filter blurs a sprite's edge with the
// empty padding of the atlas, and without that overlap a faint line would run through the figure
// wherever the actor stands between two screen pixels. Fully opaque pixels drawn twice look the
// same, and the half-transparent ones (outlines, glows) are drawn by one piece only.
class PictureCutter final {
public:
    explicit PictureCutter(const Picture& p)
        : m_cw(p.w / 2), m_ch(p.h / 2), m_occupied(static_cast<size_t>(m_cw) * m_ch, 0)
    {
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                if (p.pixels[(static_cast<size_t>(y) * p.w + x) * 4 + 3] > kVisibleAlpha)
                    m_occupied[(y / 2) * m_cw + x / 2] = 1;
    }

    std::vector<Piece> cut()
    {
        std::vector<Piece> pieces;
        Region whole{0, 0, m_cw, m_ch, false, false};
        split(whole, kMaxCutDepth, pieces);
        if (pieces.empty())
            pieces.push_back(Piece{0, 0, m_cw * 2, m_ch * 2, m_cw * 2, m_ch * 2});
        return pieces;
    }

private:
    // Cells [x0, x1) × [y0, y1); cutRight/cutBottom: that side is a cut, not the picture's edge.
    struct Region {
        int x0, y0, x1, y1;
        bool cutRight, cutBottom;
    };

    bool occupied(int x, int y) const { return m_occupied[static_cast<size_t>(y) * m_cw + x] != 0; }

    // The region shrunk to its occupied cells; false when it holds none.
    bool trim(const Region& r, Region& out) const
    {
        int minX = r.x1, maxX = -1, minY = r.y1, maxY = -1;
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x)
                if (occupied(x, y)) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        if (maxX < 0)
            return false;
        out = Region{minX, minY, maxX + 1, maxY + 1, r.cutRight && maxX + 1 == r.x1, r.cutBottom && maxY + 1 == r.y1};
        return true;
    }

    // What a piece costs the atlas, in cells: its area with the overlap and the padding, and a
    // fixed share for the module and the part record, so that tiny slivers are not worth a cut.
    static long cost(int x0, int y0, int x1, int y1, bool right, bool bottom)
    {
        if (x1 <= x0)
            return 0;
        return static_cast<long>(x1 - x0 + 1 + right) * (y1 - y0 + 1 + bottom) + kPieceOverhead;
    }

    // Bounding boxes along one axis of a trimmed region: for every line across it (column or
    // row), the first and last occupied cell on the other axis, or none.
    struct Extent {
        int lo, hi;
    };

    void split(const Region& r, int depth, std::vector<Piece>& out) const
    {
        Region b;
        if (!trim(r, b))
            return;
        const long whole = cost(b.x0, b.y0, b.x1, b.y1, b.cutRight, b.cutBottom);
        long best = whole;
        int bestCut = 0;
        bool bestVertical = false;
        if (depth > 0) {
            for (bool vertical : {true, false}) {
                // Lines run along the cut: columns for a vertical cut, rows for a horizontal one.
                const int from = vertical ? b.x0 : b.y0, to = vertical ? b.x1 : b.y1;
                const int acrossFrom = vertical ? b.y0 : b.x0, acrossTo = vertical ? b.y1 : b.x1;
                std::vector<Extent> line(to - from, Extent{acrossTo, acrossFrom - 1});
                for (int i = from; i < to; ++i)
                    for (int j = acrossFrom; j < acrossTo; ++j)
                        if (vertical ? occupied(i, j) : occupied(j, i)) {
                            line[i - from].lo = std::min(line[i - from].lo, j);
                            line[i - from].hi = std::max(line[i - from].hi, j);
                        }
                // Running extents from the start (before) and from the end (after).
                const int n = to - from;
                std::vector<Extent> before(n + 1, Extent{acrossTo, acrossFrom - 1}),
                    after(n + 1, Extent{acrossTo, acrossFrom - 1});
                std::vector<int> lastBefore(n + 1, -1), firstAfter(n + 1, -1);
                for (int i = 0; i < n; ++i) {
                    before[i + 1] = {std::min(before[i].lo, line[i].lo), std::max(before[i].hi, line[i].hi)};
                    lastBefore[i + 1] = line[i].hi >= line[i].lo ? i : lastBefore[i];
                }
                for (int i = n - 1; i >= 0; --i) {
                    after[i] = {std::min(after[i + 1].lo, line[i].lo), std::max(after[i + 1].hi, line[i].hi)};
                    firstAfter[i] = line[i].hi >= line[i].lo ? i : firstAfter[i + 1];
                }
                for (int k = 1; k < n; ++k) {
                    if (lastBefore[k] < 0 || firstAfter[k] < 0)
                        continue;
                    const int firstEnd = from + lastBefore[k] + 1, secondStart = from + firstAfter[k];
                    const bool touches = firstEnd == from + k; // the first piece meets the cut
                    long c;
                    if (vertical) {
                        c = cost(b.x0, before[k].lo, firstEnd, before[k].hi + 1, touches,
                                 b.cutBottom && before[k].hi + 1 == b.y1) +
                            cost(secondStart, after[k].lo, b.x1, after[k].hi + 1, b.cutRight,
                                 b.cutBottom && after[k].hi + 1 == b.y1);
                    } else {
                        c = cost(before[k].lo, b.y0, before[k].hi + 1, firstEnd, b.cutRight && before[k].hi + 1 == b.x1,
                                 touches) +
                            cost(after[k].lo, secondStart, after[k].hi + 1, b.y1, b.cutRight && after[k].hi + 1 == b.x1,
                                 b.cutBottom);
                    }
                    if (c < best) {
                        best = c;
                        bestCut = from + k;
                        bestVertical = vertical;
                    }
                }
            }
        }
        if (best >= whole) {
            Piece p;
            p.x = b.x0 * 2;
            p.y = b.y0 * 2;
            p.coreW = (b.x1 - b.x0) * 2;
            p.coreH = (b.y1 - b.y0) * 2;
            p.w = p.coreW + (b.cutRight ? 2 : 0);
            p.h = p.coreH + (b.cutBottom ? 2 : 0);
            out.push_back(p);
            return;
        }
        if (bestVertical) {
            split(Region{b.x0, b.y0, bestCut, b.y1, true, b.cutBottom}, depth - 1, out);
            split(Region{bestCut, b.y0, b.x1, b.y1, b.cutRight, b.cutBottom}, depth - 1, out);
        } else {
            split(Region{b.x0, b.y0, b.x1, bestCut, b.cutRight, true}, depth - 1, out);
            split(Region{b.x0, bestCut, b.x1, b.y1, b.cutRight, b.cutBottom}, depth - 1, out);
        }
    }

    int m_cw, m_ch;
    std::vector<uint8_t> m_occupied;
};

// The pixels of one piece: its own pixels as drawn, and in the overlap beyond them only the fully
// opaque ones.
std::vector<uint8_t> piecePixels(const Picture& p, const Piece& piece)
{
    std::vector<uint8_t> out(static_cast<size_t>(piece.w) * piece.h * 4, 0);
    for (int y = 0; y < piece.h; ++y)
        for (int x = 0; x < piece.w; ++x) {
            const uint8_t* src = &p.pixels[(static_cast<size_t>(piece.y + y) * p.w + piece.x + x) * 4];
            if (x < piece.coreW && y < piece.coreH)
                std::copy_n(src, 4, &out[(static_cast<size_t>(y) * piece.w + x) * 4]);
            else if (src[3] == 255)
                std::copy_n(src, 4, &out[(static_cast<size_t>(y) * piece.w + x) * 4]);
        }
    return out;
}

// Skyline packing into a fixed width: each module goes where its top would be lowest, leftmost on
// ties, taking the modules in the given order. Returns the atlas height.
int packInOrder(std::vector<Module>& modules, const std::vector<size_t>& order)
{
    // Height of the packed area at each even column.
    std::vector<int> sky(kAtlasWidth / 2, 0);
    int height = 0;
    for (size_t i : order) {
        Module& m = modules[i];
        const int cols = (m.w + kPadding) / 2;
        if (m.w > kAtlasWidth)
            throw std::runtime_error("module wider than the atlas");
        int bestX = -1, bestY = 0;
        for (int x = 0; x + (m.w + 1) / 2 <= static_cast<int>(sky.size()); ++x) {
            int y = 0;
            for (int k = x; k < std::min<int>(x + cols, static_cast<int>(sky.size())); ++k)
                y = std::max(y, sky[k]);
            if (bestX < 0 || y < bestY) {
                bestX = x;
                bestY = y;
            }
        }
        m.atlasX = bestX * 2;
        m.atlasY = bestY;
        for (int k = bestX; k < std::min<int>(bestX + cols, static_cast<int>(sky.size())); ++k)
            sky[k] = bestY + m.h + kPadding;
        height = std::max(height, bestY + m.h);
    }
    return (height + 3) & ~3;
}

// Tries a few orders (tallest, widest, largest first) and keeps the lowest atlas.
int pack(std::vector<Module>& modules)
{
    using Key = std::function<std::tuple<int, int>(const Module&)>;
    const Key keys[] = {
        [](const Module& m) { return std::make_tuple(m.h, m.w); },
        [](const Module& m) { return std::make_tuple(m.w, m.h); },
        [](const Module& m) { return std::make_tuple(m.w * m.h, m.h); },
        [](const Module& m) { return std::make_tuple(std::max(m.w, m.h), m.h); },
    };
    int bestHeight = -1;
    std::vector<size_t> bestOrder;
    for (const Key& key : keys) {
        std::vector<size_t> order(modules.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return key(modules[b]) < key(modules[a]); });
        int h = packInOrder(modules, order);
        if (bestHeight < 0 || h < bestHeight) {
            bestHeight = h;
            bestOrder = order;
        }
    }
    return packInOrder(modules, bestOrder);
}

void put16(std::vector<uint8_t>& out, int v)
{
    if (v < -32768 || v > 32767)
        throw std::runtime_error("value out of int16 range");
    uint16_t u = static_cast<uint16_t>(static_cast<int16_t>(v));
    out.push_back(static_cast<uint8_t>(u >> 8));
    out.push_back(static_cast<uint8_t>(u & 0xff));
}

// A module placed at an offset from the anchor, in points to its top-left corner.
struct PartRecord {
    int module = 0;
    int dx = 0, dy = 0;
    int flags = 0;
};

struct FrameRecord {
    std::vector<PartRecord> parts;
    std::vector<Box> body, attack;
};

// The big-endian file: modules, frames (parts, body boxes, attack boxes, 2 spare bytes), the
// action count, 1 spare byte, then the actions. unit is 1 for the phone file (points) and 2 for
// the tablet file (pixels of the atlas, and offsets and boxes at the tablet's doubled layout).
std::vector<uint8_t> encode(const std::vector<Module>& modules, const std::vector<FrameRecord>& frames,
                            const std::vector<std::vector<int>>& actions, int unit)
{
    std::vector<uint8_t> out;
    put16(out, static_cast<int>(modules.size()));
    for (size_t i = 0; i < modules.size(); ++i) {
        const Module& m = modules[i];
        put16(out, static_cast<int>(i));
        put16(out, m.atlasX * unit / 2);
        put16(out, m.atlasY * unit / 2);
        put16(out, m.w * unit / 2);
        put16(out, m.h * unit / 2);
    }
    put16(out, static_cast<int>(frames.size()));
    for (const FrameRecord& f : frames) {
        put16(out, static_cast<int>(f.parts.size()));
        for (const PartRecord& part : f.parts) {
            put16(out, part.module);
            put16(out, part.dx * unit);
            put16(out, part.dy * unit);
            put16(out, part.flags);
        }
        for (const std::vector<Box>* list : {&f.body, &f.attack}) {
            put16(out, static_cast<int>(list->size()));
            for (const Box& b : *list) {
                put16(out, b.x * unit);
                put16(out, b.y * unit);
                put16(out, b.w * unit);
                put16(out, b.h * unit);
            }
        }
        out.push_back(0);
        out.push_back(0);
    }
    put16(out, static_cast<int>(actions.size()));
    out.push_back(0);
    for (const std::vector<int>& a : actions) {
        put16(out, static_cast<int>(a.size()));
        for (int f : a)
            put16(out, f);
    }
    return out;
}

void drawBoxes(cairo_t* cr, const std::vector<Box>& boxes, double ax, double ay, double r, double g, double b)
{
    for (const Box& box : boxes) {
        cairo_rectangle(cr, ax + box.x + 0.5, ay - box.y - box.h + 0.5, box.w, box.h);
        cairo_set_source_rgba(cr, r, g, b, 0.18);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, r, g, b, 0.95);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
}

void contactSheet(const ActorSpec& spec, const std::vector<Module>& modules, cairo_surface_t* atlas,
                  const std::vector<FrameRecord>& frames, const std::vector<std::vector<int>>& actions,
                  const std::string& path)
{
    // Cell extents from every frame's picture and boxes, in points.
    int minX = -20, maxX = 20, minY = -60, maxY = 4; // y downward here
    for (const FrameRecord& f : frames) {
        for (const PartRecord& part : f.parts) {
            const Module& m = modules[part.module];
            minX = std::min(minX, part.dx);
            maxX = std::max(maxX, part.dx + m.w / 2);
            minY = std::min(minY, part.dy);
            maxY = std::max(maxY, part.dy + m.h / 2);
        }
        for (const auto* list : {&f.body, &f.attack})
            for (const Box& b : *list) {
                minX = std::min(minX, b.x);
                maxX = std::max(maxX, b.x + b.w);
                minY = std::min(minY, -(b.y + b.h));
                maxY = std::max(maxY, -b.y);
            }
    }
    const int cellW = maxX - minX + 8, cellH = maxY - minY + 16, label = 40;
    size_t columns = 1;
    for (const auto& a : actions)
        columns = std::max(columns, a.size());
    Canvas sheet(label + static_cast<int>(columns) * cellW, 24 + static_cast<int>(actions.size()) * cellH);
    sheet.clear(hex(0xF4F1EA));
    cairo_t* cr = sheet.cr();
    sheet.text(spec.name + "  (type " + std::to_string(spec.type) + ")", 6, 12, 13, hex(0x222222), TextAnchor::Left);
    for (size_t a = 0; a < actions.size(); ++a) {
        double top = 24 + a * cellH;
        if (a % 2 == 1) {
            cairo_rectangle(cr, 0, top, sheet.width(), cellH);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.05);
            cairo_fill(cr);
        }
        sheet.text(std::to_string(a), label / 2.0, top + cellH / 2.0 - 6, 14, hex(0x222222));
        sheet.text(std::to_string(actions[a].size()) + "步", label / 2.0, top + cellH / 2.0 + 10, 10, hex(0x666666));
        for (size_t s = 0; s < actions[a].size(); ++s) {
            const FrameRecord& f = frames[actions[a][s]];
            double ax = label + s * cellW + 4 - minX, ay = top + 8 - minY;
            cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
            cairo_rectangle(cr, ax - 6, ay, 12, 1);
            cairo_fill(cr);
            for (const PartRecord& part : f.parts) {
                const Module& m = modules[part.module];
                cairo_save(cr);
                double cx = ax + part.dx + m.w / 4.0, cy = ay + part.dy + m.h / 4.0;
                cairo_translate(cr, cx, cy);
                int rot = (part.flags & 4) ? 270 : (part.flags & 8) ? 180 : (part.flags & 16) ? 90 : 0;
                cairo_rotate(cr, rot * M_PI / 180);
                if (part.flags & 1)
                    cairo_scale(cr, -1, 1);
                if (part.flags & 2)
                    cairo_scale(cr, 1, -1);
                cairo_scale(cr, 0.5, 0.5);
                cairo_rectangle(cr, -m.w / 2.0, -m.h / 2.0, m.w, m.h);
                cairo_clip(cr);
                cairo_set_source_surface(cr, atlas, -m.w / 2.0 - m.atlasX, -m.h / 2.0 - m.atlasY);
                cairo_paint(cr);
                cairo_restore(cr);
            }
            drawBoxes(cr, f.body, ax, ay, 0.1, 0.65, 0.1);
            drawBoxes(cr, f.attack, ax, ay, 0.9, 0.1, 0.1);
            sheet.text(std::to_string(s), ax + minX + 6, top + cellH - 6, 8, hex(0x888888), TextAnchor::Left,
                       Rgba{0, 0, 0, 0}, 0, false);
        }
    }
    writePng(sheet.surface(), path);
}

} // namespace

ActorAnimation::Result ActorAnimation::build(const ActorSpec& spec, OutputDir& out, const std::string& sheetDir)
{
    // A picture turned or flipped by its step stays whole: its pieces would turn about their own
    // centres and fall apart.
    std::vector<bool> keepWhole(spec.visuals.size(), false);
    for (const auto& action : spec.actions)
        for (const StepSpec& step : action)
            if (step.visual >= 0 && step.flags != 0)
                keepWhole.at(step.visual) = true;

    // Only the pictures that some step shows become modules, and pieces with the same pixels
    // (a pose lifted higher in a jump, or a spear head held at the same slant) share one module
    // at different offsets.
    std::vector<std::vector<PartRecord>> placement(spec.visuals.size());
    std::vector<bool> rendered(spec.visuals.size(), false);
    std::vector<Module> modules;
    std::map<std::string, int> byPixels;
    for (const auto& action : spec.actions)
        for (const StepSpec& step : action) {
            if (step.visual < 0 || rendered.at(step.visual))
                continue;
            rendered[step.visual] = true;
            const Picture picture = renderPicture(spec.visuals[step.visual]);
            std::vector<Piece> pieces;
            if (keepWhole[step.visual])
                pieces.push_back(Piece{0, 0, picture.w, picture.h, picture.w, picture.h});
            else
                pieces = PictureCutter(picture).cut();
            for (const Piece& piece : pieces) {
                Module m;
                m.w = piece.w;
                m.h = piece.h;
                m.pixels = piecePixels(picture, piece);
                std::string key = std::to_string(m.w) + "x" + std::to_string(m.h) + ":" +
                                  std::string(m.pixels.begin(), m.pixels.end());
                auto it = byPixels.find(key);
                if (it == byPixels.end()) {
                    it = byPixels.emplace(std::move(key), static_cast<int>(modules.size())).first;
                    modules.push_back(std::move(m));
                }
                placement[step.visual].push_back(
                    PartRecord{it->second, picture.dx + piece.x / 2, picture.dy + piece.y / 2, 0});
            }
        }
    int atlasHeight = pack(modules);
    Canvas atlas(kAtlasWidth, std::max(atlasHeight, 4));
    for (const Module& m : modules) {
        cairo_surface_t* piece = cairo_image_surface_create_for_data(const_cast<uint8_t*>(m.pixels.data()),
                                                                     CAIRO_FORMAT_ARGB32, m.w, m.h, m.w * 4);
        cairo_set_source_surface(atlas.cr(), piece, m.atlasX, m.atlasY);
        cairo_paint(atlas.cr());
        cairo_surface_destroy(piece);
    }
    out.savePng(spec.name + "-hd.png", atlas.surface());

    // Identical steps share one frame record.
    std::vector<FrameRecord> frames;
    std::map<std::string, int> frameIndex;
    std::vector<std::vector<int>> actions;
    for (const auto& action : spec.actions) {
        std::vector<int> list;
        for (const StepSpec& step : action) {
            FrameRecord f;
            if (step.visual >= 0) {
                f.parts = placement[step.visual];
                for (PartRecord& part : f.parts)
                    part.flags = step.flags;
            }
            f.body = step.body;
            f.attack = step.attack;
            std::string key;
            for (const PartRecord& part : f.parts)
                key += std::to_string(part.module) + "/" + std::to_string(part.dx) + "/" + std::to_string(part.dy) +
                       "/" + std::to_string(part.flags) + ";";
            for (const auto* l : {&f.body, &f.attack}) {
                key += "|";
                for (const Box& b : *l)
                    key += std::to_string(b.x) + "," + std::to_string(b.y) + "," + std::to_string(b.w) + "," +
                           std::to_string(b.h) + ";";
            }
            auto it = frameIndex.find(key);
            if (it == frameIndex.end()) {
                it = frameIndex.emplace(key, static_cast<int>(frames.size())).first;
                frames.push_back(f);
            }
            list.push_back(it->second);
        }
        actions.push_back(list);
    }
    out.saveBytes(spec.name + ".dat", encode(modules, frames, actions, 1));
    out.saveBytes(spec.name + "1.dat", encode(modules, frames, actions, 2));
    if (!sheetDir.empty())
        contactSheet(spec, modules, atlas.surface(), frames, actions, sheetDir + "/" + spec.name + ".png");

    Result r;
    r.atlasWidth = kAtlasWidth;
    r.atlasHeight = atlas.height();
    r.modules = static_cast<int>(modules.size());
    r.frames = static_cast<int>(frames.size());
    return r;
}

} // namespace assetgen
