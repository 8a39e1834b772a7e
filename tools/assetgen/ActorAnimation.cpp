#include "ActorAnimation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <tuple>

#include "Canvas.h"
#include "ImageFiles.h"
#include "OutputDir.h"

namespace assetgen {
namespace {

constexpr double kPixelsPerPoint = 2.0;   // the atlas is an "-hd" image
constexpr int kScratchW = 560, kScratchH = 520;
constexpr int kAnchorX = 280, kAnchorY = 380;  // even, so trimmed modules stay on whole points
constexpr int kAtlasWidth = 1024;
constexpr int kPadding = 2;

struct Module {
    int srcLeft = 0, srcTop = 0;   // in the scratch picture
    int w = 0, h = 0;              // pixels, even
    int atlasX = 0, atlasY = 0;    // pixels, even
    int dx = 0, dy = 0;            // points from the anchor to the top-left corner
    std::vector<uint8_t> pixels;   // premultiplied ARGB rows of w × h
};

int floorEven(int v) { return v >= 0 ? v & ~1 : -((-v + 1) & ~1); }
int ceilEven(int v) { return v >= 0 ? (v + 1) & ~1 : -((-v) & ~1); }

Module renderModule(const VisualDraw& draw) {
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
            if ((row[x] >> 24) > 2) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    Module m;
    if (maxX < 0) {  // nothing drawn: a 2 × 2 empty module keeps the record valid
        minX = kAnchorX;
        minY = kAnchorY;
        maxX = kAnchorX + 1;
        maxY = kAnchorY + 1;
    }
    if (minX <= 0 || minY <= 0 || maxX >= kScratchW - 1 || maxY >= kScratchH - 1)
        throw std::runtime_error("a picture does not fit the drawing area");
    int left = floorEven(minX), top = floorEven(minY);
    int right = ceilEven(maxX + 1), bottom = ceilEven(maxY + 1);
    m.srcLeft = left;
    m.srcTop = top;
    m.w = right - left;
    m.h = bottom - top;
    m.dx = (left - kAnchorX) / 2;
    m.dy = (top - kAnchorY) / 2;
    m.pixels.resize(static_cast<size_t>(m.w) * m.h * 4);
    for (int y = 0; y < m.h; ++y)
        std::copy_n(data + (top + y) * stride + left * 4, m.w * 4, &m.pixels[static_cast<size_t>(y) * m.w * 4]);
    return m;
}

// Skyline packing, tallest first, into a fixed width: each module goes where its top would be
// lowest, leftmost on ties. Returns the atlas height.
int pack(std::vector<Module>& modules) {
    std::vector<size_t> order(modules.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return std::tie(modules[b].h, modules[b].w) < std::tie(modules[a].h, modules[a].w);
    });
    // Height of the packed area at each even column.
    std::vector<int> sky(kAtlasWidth / 2, 0);
    int height = 0;
    for (size_t i : order) {
        Module& m = modules[i];
        const int cols = (m.w + kPadding) / 2;
        if (m.w > kAtlasWidth) throw std::runtime_error("module wider than the atlas");
        int bestX = -1, bestY = 0;
        for (int x = 0; x + (m.w + 1) / 2 <= static_cast<int>(sky.size()); ++x) {
            int y = 0;
            for (int k = x; k < std::min<int>(x + cols, static_cast<int>(sky.size())); ++k) y = std::max(y, sky[k]);
            if (bestX < 0 || y < bestY) {
                bestX = x;
                bestY = y;
            }
        }
        m.atlasX = bestX * 2;
        m.atlasY = bestY;
        for (int k = bestX; k < std::min<int>(bestX + cols, static_cast<int>(sky.size())); ++k) sky[k] = bestY + m.h + kPadding;
        height = std::max(height, bestY + m.h);
    }
    return (height + 3) & ~3;
}

void put16(std::vector<uint8_t>& out, int v) {
    if (v < -32768 || v > 32767) throw std::runtime_error("value out of int16 range");
    uint16_t u = static_cast<uint16_t>(static_cast<int16_t>(v));
    out.push_back(static_cast<uint8_t>(u >> 8));
    out.push_back(static_cast<uint8_t>(u & 0xff));
}

struct FrameRecord {
    int module = -1;
    int dx = 0, dy = 0;  // points from the anchor to the part's top-left corner
    int flags = 0;
    std::vector<Box> body, attack;
};

// The big-endian file: modules, frames (parts, body boxes, attack boxes, 2 spare bytes), the
// action count, 1 spare byte, then the actions. unit is 1 for the phone file (points) and 2 for
// the tablet file (pixels of the atlas, and offsets and boxes at the tablet's doubled layout).
std::vector<uint8_t> encode(const std::vector<Module>& modules, const std::vector<FrameRecord>& frames,
                            const std::vector<std::vector<int>>& actions, int unit) {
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
        if (f.module < 0) {
            put16(out, 0);
        } else {
            put16(out, 1);
            const Module& m = modules[f.module];
            (void)m;
            put16(out, f.module);
            put16(out, f.dx * unit);
            put16(out, f.dy * unit);
            put16(out, f.flags);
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
        for (int f : a) put16(out, f);
    }
    return out;
}

void drawBoxes(cairo_t* cr, const std::vector<Box>& boxes, double ax, double ay, double r, double g, double b) {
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
                  const std::string& path) {
    // Cell extents from every frame's picture and boxes, in points.
    int minX = -20, maxX = 20, minY = -60, maxY = 4;  // y downward here
    for (const FrameRecord& f : frames) {
        if (f.module >= 0) {
            const Module& m = modules[f.module];
            minX = std::min(minX, f.dx);
            maxX = std::max(maxX, f.dx + m.w / 2);
            minY = std::min(minY, f.dy);
            maxY = std::max(maxY, f.dy + m.h / 2);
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
    for (const auto& a : actions) columns = std::max(columns, a.size());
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
            if (f.module >= 0) {
                const Module& m = modules[f.module];
                cairo_save(cr);
                double cx = ax + f.dx + m.w / 4.0, cy = ay + f.dy + m.h / 4.0;
                cairo_translate(cr, cx, cy);
                if (f.flags & 1) cairo_scale(cr, -1, 1);
                if (f.flags & 2) cairo_scale(cr, 1, -1);
                int rot = (f.flags & 4) ? 270 : (f.flags & 8) ? 180 : (f.flags & 16) ? 90 : 0;
                cairo_rotate(cr, rot * M_PI / 180);
                cairo_scale(cr, 0.5, 0.5);
                cairo_rectangle(cr, -m.w / 2.0, -m.h / 2.0, m.w, m.h);
                cairo_clip(cr);
                cairo_set_source_surface(cr, atlas, -m.w / 2.0 - m.atlasX, -m.h / 2.0 - m.atlasY);
                cairo_paint(cr);
                cairo_restore(cr);
            }
            drawBoxes(cr, f.body, ax, ay, 0.1, 0.65, 0.1);
            drawBoxes(cr, f.attack, ax, ay, 0.9, 0.1, 0.1);
            sheet.text(std::to_string(s), ax + minX + 6, top + cellH - 6, 8, hex(0x888888), TextAnchor::Left, Rgba{0, 0, 0, 0}, 0, false);
        }
    }
    writePng(sheet.surface(), path);
}

} // namespace

ActorAnimation::Result ActorAnimation::build(const ActorSpec& spec, OutputDir& out, const std::string& sheetDir) {
    // Only the pictures that some step shows become modules, and pictures with the same pixels
    // (a pose lifted higher in a jump, say) share one module at different offsets.
    struct Placement {
        int module = -1, dx = 0, dy = 0;
    };
    std::vector<Placement> placement(spec.visuals.size());
    std::vector<Module> modules;
    std::map<std::string, int> byPixels;
    for (const auto& action : spec.actions)
        for (const StepSpec& step : action)
            if (step.visual >= 0 && placement.at(step.visual).module < 0) {
                Module m = renderModule(spec.visuals[step.visual]);
                std::string key = std::to_string(m.w) + "x" + std::to_string(m.h) + ":" +
                                  std::string(m.pixels.begin(), m.pixels.end());
                auto it = byPixels.find(key);
                if (it == byPixels.end()) {
                    it = byPixels.emplace(std::move(key), static_cast<int>(modules.size())).first;
                    modules.push_back(m);
                }
                placement[step.visual] = {it->second, m.dx, m.dy};
            }
    int atlasHeight = pack(modules);
    Canvas atlas(kAtlasWidth, std::max(atlasHeight, 4));
    for (const Module& m : modules) {
        cairo_surface_t* piece = cairo_image_surface_create_for_data(
            const_cast<uint8_t*>(m.pixels.data()), CAIRO_FORMAT_ARGB32, m.w, m.h, m.w * 4);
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
                f.module = placement[step.visual].module;
                f.dx = placement[step.visual].dx;
                f.dy = placement[step.visual].dy;
            }
            f.flags = step.flags;
            f.body = step.body;
            f.attack = step.attack;
            std::string key = std::to_string(f.module) + "/" + std::to_string(f.dx) + "/" + std::to_string(f.dy) + "/" + std::to_string(f.flags);
            for (const auto* l : {&f.body, &f.attack}) {
                key += "|";
                for (const Box& b : *l)
                    key += std::to_string(b.x) + "," + std::to_string(b.y) + "," + std::to_string(b.w) + "," + std::to_string(b.h) + ";";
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
