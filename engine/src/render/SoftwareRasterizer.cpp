#include "SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace cocos2d {

namespace {

inline uint32_t packArgb(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}

inline uint32_t premultiply(uint32_t straight)
{
    const uint32_t a = straight >> 24;
    if (a == 255)
        return straight;
    auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
    return packArgb(a, mul((straight >> 16) & 255), mul((straight >> 8) & 255), mul(straight & 255));
}

// Over: the source is premultiplied, so dst' = src + dst * (255 - srcA) / 255 in every channel.
inline uint32_t blendOver(uint32_t src, uint32_t dst)
{
    const uint32_t inv = 255 - (src >> 24);
    uint32_t rb = (dst & 0x00FF00FFu) * inv + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((dst >> 8) & 0x00FF00FFu) * inv + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return src + (rb | ag);
}

// Add: colours add up to white, the frame's alpha stays.
inline uint32_t blendAdd(uint32_t src, uint32_t dst)
{
    const uint32_t r = std::min(255u, ((src >> 16) & 255) + ((dst >> 16) & 255));
    const uint32_t g = std::min(255u, ((src >> 8) & 255) + ((dst >> 8) & 255));
    const uint32_t b = std::min(255u, (src & 255) + (dst & 255));
    return (dst & 0xFF000000u) | (r << 16) | (g << 8) | b;
}

// A vertex colour applied to a premultiplied texel: rgb by colour x alpha, alpha by alpha.
struct Modulation {
    uint32_t r = 65025, g = 65025, b = 65025, a = 65025;
    explicit Modulation(uint32_t straight)
    {
        const uint32_t ca = straight >> 24;
        r = ((straight >> 16) & 255) * ca;
        g = ((straight >> 8) & 255) * ca;
        b = (straight & 255) * ca;
        a = ca * 255;
    }
    uint32_t apply(uint32_t p) const
    {
        auto mul = [](uint32_t c, uint32_t m) { return (c * m + 32512) / 65025; };
        return packArgb(mul(p >> 24, a), mul((p >> 16) & 255, r), mul((p >> 8) & 255, g), mul(p & 255, b));
    }
};

template <bool kModulate, bool kAdditive>
void blendRun(uint32_t* dst, const uint32_t* src, ptrdiff_t stride, int count, const Modulation& mod)
{
    for (int i = 0; i < count; ++i) {
        uint32_t s = src[i * stride];
        if (kModulate)
            s = mod.apply(s);
        const uint32_t a = s >> 24;
        if (kAdditive) {
            if (s & 0x00FFFFFFu)
                dst[i] = blendAdd(s, dst[i]);
        } else if (a == 255) {
            dst[i] = s;
        } else if (a != 0) {
            dst[i] = blendOver(s, dst[i]);
        }
    }
}

// Bilinear sample of premultiplied pixels at (x, y) in texel units (texel centres at +0.5), edges clamped.
uint32_t sampleBilinear(const uint32_t* pixels, int w, int h, float x, float y)
{
    x -= 0.5f;
    y -= 0.5f;
    const float fx0 = std::floor(x), fy0 = std::floor(y);
    const int wx = static_cast<int>((x - fx0) * 256.0f + 0.5f), wy = static_cast<int>((y - fy0) * 256.0f + 0.5f);
    const int x0 = std::clamp(static_cast<int>(fx0), 0, w - 1), x1 = std::clamp(static_cast<int>(fx0) + 1, 0, w - 1);
    const int y0 = std::clamp(static_cast<int>(fy0), 0, h - 1), y1 = std::clamp(static_cast<int>(fy0) + 1, 0, h - 1);
    const uint32_t p00 = pixels[static_cast<size_t>(y0) * w + x0], p10 = pixels[static_cast<size_t>(y0) * w + x1];
    const uint32_t p01 = pixels[static_cast<size_t>(y1) * w + x0], p11 = pixels[static_cast<size_t>(y1) * w + x1];
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t top = ((p00 >> shift) & 255) * (256 - wx) + ((p10 >> shift) & 255) * wx;
        const uint32_t bottom = ((p01 >> shift) & 255) * (256 - wx) + ((p11 >> shift) & 255) * wx;
        const uint32_t c = (top * (256 - wy) + bottom * wy + 32768) >> 16;
        out |= std::min(c, 255u) << shift;
    }
    return out;
}

// Where output pixels i (from origin on) sample the source along one axis: the two texels either
// side of the pixel's centre and the weight of the second, in 1/256, exactly as sampleBilinear
// finds them.
void sampleTaps(int origin, int count, float scale, int sourceSize, std::vector<SoftwareRasterizer::SampleTap>& taps)
{
    taps.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        float x = (static_cast<float>(origin + i) + 0.5f) / scale;
        x -= 0.5f;
        const float f0 = std::floor(x);
        taps[static_cast<size_t>(i)] =
            SoftwareRasterizer::SampleTap{std::clamp(static_cast<int>(f0), 0, sourceSize - 1),
                                          std::clamp(static_cast<int>(f0) + 1, 0, sourceSize - 1),
                                          static_cast<uint32_t>(static_cast<int>((x - f0) * 256.0f + 0.5f))};
    }
}

// One source row blended across for every output column: per column and channel (in the pixel's
// byte order) sampleBilinear's "top" or "bottom" value, which never exceeds 255 * 256.
void blendAcross(const uint32_t* row, const std::vector<SoftwareRasterizer::SampleTap>& taps, uint16_t* out)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(row);
    for (size_t i = 0; i < taps.size(); ++i) {
        const SoftwareRasterizer::SampleTap& t = taps[i];
        const uint8_t* a = bytes + 4 * static_cast<size_t>(t.first);
        const uint8_t* b = bytes + 4 * static_cast<size_t>(t.second);
        const uint32_t wa = 256 - t.weight, wb = t.weight;
        for (int c = 0; c < 4; ++c)
            out[4 * i + static_cast<size_t>(c)] = static_cast<uint16_t>(a[c] * wa + b[c] * wb);
    }
}

// Scales are matched in steps of 1/256: finer differences are below a pixel across any texture.
float quantiseScale(float s) { return std::round(s * 256.0f) / 256.0f; }

} // namespace

void SoftwareRasterizer::resampleRows(const SoftImage& source, float scaleU, float scaleV, int originS, int originT,
                                      int width, int rowFrom, int rowTo, uint32_t* out)
{
    if (width <= 0 || rowTo <= rowFrom)
        return;
    // Each pixel is the source sampled at its centre, as a filtering GPU would, with
    // sampleBilinear's arithmetic: a source row is blended across once for every output row that
    // reads it, then pairs of such rows are blended down, byte by byte. The working memory stays
    // with the rasterizer, so drawing allocates nothing once it has grown.
    sampleTaps(originS, width, scaleU, source.width, m_columnTaps);
    sampleTaps(originT + rowFrom, rowTo - rowFrom, scaleV, source.height, m_rowTaps);
    const size_t n = 4 * static_cast<size_t>(width); // channels in a row
    m_across.resize(2 * n);                          // two source rows blended across
    int cached[2] = {-1, -1};
    auto slotOf = [&cached](int sourceRow) { return cached[0] == sourceRow ? 0 : (cached[1] == sourceRow ? 1 : -1); };
    auto fill = [&](int sourceRow, int slot) {
        blendAcross(source.pixels.data() + static_cast<size_t>(sourceRow) * source.width, m_columnTaps,
                    m_across.data() + n * static_cast<size_t>(slot));
        cached[slot] = sourceRow;
    };
    for (size_t j = 0; j < m_rowTaps.size(); ++j) {
        const SampleTap& r = m_rowTaps[j];
        // A source row blended for the previous output row stays in its slot.
        int topSlot = slotOf(r.first);
        int bottomSlot = slotOf(r.second);
        if (topSlot < 0) {
            topSlot = bottomSlot == 0 ? 1 : 0;
            fill(r.first, topSlot);
        }
        if (r.second == r.first) {
            bottomSlot = topSlot;
        } else if (bottomSlot < 0) {
            bottomSlot = 1 - topSlot;
            fill(r.second, bottomSlot);
        }
        const uint16_t* top = m_across.data() + n * static_cast<size_t>(topSlot);
        const uint16_t* bottom = m_across.data() + n * static_cast<size_t>(bottomSlot);
        const uint32_t wt = 256 - r.weight, wb = r.weight;
        auto* outBytes = reinterpret_cast<uint8_t*>(out + j * static_cast<size_t>(width));
        // (top * (256 - wy) + bottom * wy + 32768) >> 16 is at most 255: no clamp needed.
        for (size_t k = 0; k < n; ++k)
            outBytes[k] = static_cast<uint8_t>((top[k] * wt + bottom[k] * wb + 32768u) >> 16);
    }
}

void SoftImage::analyse()
{
    rowStart.clear();
    rowEnd.clear();
    runs.clear();
    rowRuns.assign(1, 0);
    opaque = true;
    analyseRows(0, height);
}

void SoftImage::analyseRows(int from, int to)
{
    // Sprites are mostly empty around the figure, band tiles mostly opaque: rows are drawn only
    // between their first and last visible pixel, and long opaque stretches are plain copies.
    constexpr int kMinRun = 8;
    const size_t rows = static_cast<size_t>(std::max(to, height));
    rowStart.reserve(rows);
    rowEnd.reserve(rows);
    rowRuns.reserve(rows + 1);
    for (int y = from; y < to; ++y) {
        const uint32_t* row = pixels.data() + static_cast<size_t>(y) * width;
        int first = 0, last = width;
        while (first < width && (row[first] >> 24) == 0)
            ++first;
        while (last > first && (row[last - 1] >> 24) == 0)
            --last;
        opaque = opaque && first == 0 && last == width &&
                 std::all_of(row, row + width, [](uint32_t p) { return (p >> 24) == 255; });
        rowStart.push_back(first);
        rowEnd.push_back(last);
        const size_t rowFirstRun = runs.size();
        int x = first;
        while (x < last) {
            // A stretch of one kind (transparent, opaque, partly); short ones join a "partly" run.
            const uint32_t a = row[x] >> 24;
            const int kind = a == 0 ? 0 : (a == 255 ? 1 : 2);
            int end = x + 1;
            while (end < last) {
                const uint32_t b = row[end] >> 24;
                if ((b == 0 ? 0 : (b == 255 ? 1 : 2)) != kind)
                    break;
                ++end;
            }
            const bool longRun = end - x >= kMinRun;
            if (kind == 0 && longRun) {
                x = end; // skipped
                continue;
            }
            const bool opaqueRun = kind == 1 && longRun;
            if (!opaqueRun && runs.size() > rowFirstRun && !runs.back().opaque && runs.back().end == x)
                runs.back().end = end;
            else
                runs.push_back(Run{x, end, opaqueRun});
            x = end;
        }
        rowRuns.push_back(static_cast<int>(runs.size()));
    }
}

void SoftTexture::load(const uint8_t* rgba, int w, int h)
{
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const uint8_t* p = rgba + i * 4;
        image.pixels[i] = premultiply(packArgb(p[3], p[0], p[1], p[2]));
    }
    image.analyse();
    scaled.clear();
    pending.clear();
}

void SoftTexture::dropScaledCopies()
{
    scaled.clear();
    pending.clear();
}

size_t SoftTexture::cachedBytes() const
{
    size_t bytes = 0;
    for (const Scaled& copy : scaled)
        bytes += copy.image.pixels.size() * sizeof(uint32_t);
    return bytes;
}

void SoftwareRasterizer::setTarget(uint32_t* pixels, int width, int height, int pitch)
{
    m_pixels = pixels;
    m_width = width;
    m_height = height;
    m_pitch = pitch;
}

void SoftwareRasterizer::setDesignSize(float width, float height)
{
    m_designW = width;
    m_designH = height;
}

void SoftwareRasterizer::beginFrame(uint32_t clearArgb)
{
    ++m_frame;
    m_copyBudget = kCopyPixelsPerFrame;
    m_clearPending = true;
    m_clearColor = clearArgb;
}

void SoftwareRasterizer::endFrame()
{
    flushClear();
    makeQueuedCopies();
}

bool SoftwareRasterizer::takeScaleChange()
{
    const float sx = m_designW > 0 ? static_cast<float>(m_width) / m_designW : 1.0f;
    const float sy = m_designH > 0 ? static_cast<float>(m_height) / m_designH : 1.0f;
    if (sx == m_copiesScaleX && sy == m_copiesScaleY)
        return false;
    m_copiesScaleX = sx;
    m_copiesScaleY = sy;
    m_queue.clear();
    return true;
}

void SoftwareRasterizer::forget(const SoftTexture* texture)
{
    m_queue.erase(std::remove_if(m_queue.begin(), m_queue.end(),
                                 [texture](const Queued& queued) { return queued.texture == texture; }),
                  m_queue.end());
}

void SoftwareRasterizer::flushClear()
{
    if (!m_clearPending || !m_pixels)
        return;
    m_clearPending = false;
    for (int y = 0; y < m_height; ++y)
        std::fill_n(m_pixels + static_cast<size_t>(y) * m_pitch, m_width, m_clearColor);
}

void SoftwareRasterizer::drawTriangles(SoftTexture* texture, const ccRenderVertex* vertices, int count,
                                       ccRenderBlend blend)
{
    if (!m_pixels || !vertices || count < 3)
        return;
    if (texture && (texture->image.width <= 0 || texture->image.height <= 0))
        return;
    const int used = toFramePoints(vertices, count);
    FramePoint corners[4];
    if (asQuad(used, corners) && drawAlignedQuad(texture, corners, blend))
        return;
    for (int i = 0; i < used; i += 3)
        drawTriangle(texture, m_points[static_cast<size_t>(i)], m_points[static_cast<size_t>(i) + 1],
                     m_points[static_cast<size_t>(i) + 2], blend);
}

int SoftwareRasterizer::toFramePoints(const ccRenderVertex* vertices, int count)
{
    // Design points (y up) to frame pixels (y down), stretched separately in x and y.
    const float sx = m_designW > 0 ? static_cast<float>(m_width) / m_designW : 1.0f;
    const float sy = m_designH > 0 ? static_cast<float>(m_height) / m_designH : 1.0f;
    const float designH = m_designH > 0 ? m_designH : static_cast<float>(m_height);
    const int used = count - count % 3;
    m_points.resize(static_cast<size_t>(used));
    for (int i = 0; i < used; ++i) {
        const ccRenderVertex& v = vertices[i];
        m_points[static_cast<size_t>(i)] =
            FramePoint{v.x * sx, (designH - v.y) * sy, v.u, v.v, packArgb(v.a, v.r, v.g, v.b)};
    }
    return used;
}

bool SoftwareRasterizer::asQuad(int used, FramePoint corners[4]) const
{
    // A quad as CCRenderBackend::drawQuad sends it: bottom-left, bottom-right, top-left twice
    // around the shared diagonal, then top-right.
    if (used != 6)
        return false;
    const FramePoint* p = m_points.data();
    auto same = [](const FramePoint& a, const FramePoint& b) {
        return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v && a.color == b.color;
    };
    if (!same(p[2], p[3]) || !same(p[1], p[4]))
        return false;
    corners[0] = p[0];
    corners[1] = p[1];
    corners[2] = p[2];
    corners[3] = p[5];
    return true;
}

void SoftwareRasterizer::prepareTriangles(SoftTexture* texture, const ccRenderVertex* vertices, int count,
                                          ccPrepareTime when)
{
    if (!texture || !vertices || texture->image.width <= 0 || texture->image.height <= 0)
        return;
    const int used = toFramePoints(vertices, count);
    FramePoint corners[4];
    bool bottomAlongX = false;
    TexelMapping mapping;
    if (!asQuad(used, corners) || !alignedQuad(corners, bottomAlongX) ||
        !texelMapping(*texture, corners, bottomAlongX, mapping))
        return; // drawn by sampling: nothing to make ahead
    if (mapping.scaleU == 1.0f && mapping.scaleV == 1.0f)
        return;
    if (when == ccPrepareTime::Now) {
        scaledCopy(texture, mapping.scaleU, mapping.scaleV, true, 0);
        return;
    }
    SoftTexture::Scaled* copy = copyAt(texture, mapping.scaleU, mapping.scaleV, true);
    if (!copy || copy->image.height >= copy->rows)
        return;
    copy->wholeAtFirstDraw = copy->wholeAtFirstDraw || when == ccPrepareTime::ByFirstDraw;
    const bool queued = std::any_of(m_queue.begin(), m_queue.end(), [&](const Queued& q) {
        return q.texture == texture && q.scaleU == copy->scaleU && q.scaleV == copy->scaleV;
    });
    if (!queued)
        m_queue.push_back(Queued{texture, copy->scaleU, copy->scaleV});
}

void SoftwareRasterizer::makeQueuedCopies()
{
    // With what the frame's draws left of its share: together they stay within it.
    size_t done = 0;
    for (; done < m_queue.size() && m_copyBudget > 0; ++done) {
        const Queued& next = m_queue[done];
        auto copy =
            std::find_if(next.texture->scaled.begin(), next.texture->scaled.end(), [&](const SoftTexture::Scaled& c) {
                return c.scaleU == next.scaleU && c.scaleV == next.scaleV;
            });
        // Gone (dropped for another scale, or the texture's pixels changed) or made by draws: done.
        if (copy == next.texture->scaled.end() || copy->image.height >= copy->rows)
            continue;
        const int rows = std::min(copy->rows - copy->image.height, m_copyBudget / copy->image.width);
        if (rows <= 0)
            break; // not a row's worth left: the next frame goes on with it
        m_copyBudget -= rows * copy->image.width;
        if (!growCopy(*next.texture, *copy, rows))
            break;
    }
    m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(done));
}

const SoftImage* SoftwareRasterizer::scaledCopy(SoftTexture* texture, float scaleU, float scaleV, bool wanted,
                                                int drawnPixels)
{
    SoftTexture::Scaled* copy = copyAt(texture, scaleU, scaleV, wanted);
    if (!copy)
        return nullptr;
    // A copy asked for ahead, drawn by a quad larger than a frame's share (which makes as many of
    // its pixels as it resamples for itself), is made whole: the rest of it is wanted anyway, and
    // resampling the quad's part twice, for the draw and for the copy, would cost the frame more.
    const bool all = wanted || copy->wholeAtFirstDraw || (copy->wanted && drawnPixels > kCopyPixelsPerFrame);
    return buildCopy(*texture, *copy, all, drawnPixels) ? &copy->image : nullptr;
}

SoftTexture::Scaled* SoftwareRasterizer::copyAt(SoftTexture* texture, float scaleU, float scaleV, bool wanted)
{
    for (SoftTexture::Scaled& copy : texture->scaled) {
        if (copy.scaleU == scaleU && copy.scaleV == scaleV) {
            copy.lastUsedFrame = m_frame;
            copy.wanted = copy.wanted || wanted;
            return &copy;
        }
    }
    // A scale asked for ahead of drawing is known to be wanted; one seen in a frame must be seen
    // again in a later frame first.
    std::vector<SoftTexture::Pending>& pending = texture->pending;
    auto seen = std::find_if(pending.begin(), pending.end(),
                             [&](const SoftTexture::Pending& p) { return p.scaleU == scaleU && p.scaleV == scaleV; });
    if (!wanted) {
        if (seen == pending.end()) {
            if (pending.size() >= SoftTexture::kMaxPending)
                pending.erase(pending.begin());
            pending.push_back(SoftTexture::Pending{scaleU, scaleV, m_frame});
            return nullptr;
        }
        if (seen->frame == m_frame)
            return nullptr;
    }
    if (seen != pending.end())
        pending.erase(seen);
    // Copies past this size (64 MB) are not worth their memory: such quads are sampled instead.
    const SoftImage& source = texture->image;
    const double w = std::round(source.width * static_cast<double>(scaleU));
    const double h = std::round(source.height * static_cast<double>(scaleV));
    constexpr double kMaxCopyPixels = 16.0 * 1024 * 1024;
    if (w < 1 || h < 1 || w * h > kMaxCopyPixels)
        return nullptr;
    if (texture->scaled.size() >= SoftTexture::kMaxScaledCopies) {
        auto oldest = std::min_element(texture->scaled.begin(), texture->scaled.end(),
                                       [](const SoftTexture::Scaled& a, const SoftTexture::Scaled& b) {
                                           return a.lastUsedFrame < b.lastUsedFrame;
                                       });
        if (oldest->lastUsedFrame + SoftTexture::kEvictAfterFrames > m_frame)
            return nullptr;
        texture->scaled.erase(oldest);
    }
    SoftTexture::Scaled copy;
    copy.scaleU = scaleU;
    copy.scaleV = scaleV;
    copy.lastUsedFrame = m_frame;
    copy.wanted = wanted;
    copy.image.width = static_cast<int>(w);
    copy.image.height = 0; // grows as rows are made
    copy.rows = static_cast<int>(h);
    // Reserved, not touched: the memory is taken row by row as the copy is made.
    copy.image.pixels.reserve(static_cast<size_t>(w * h));
    copy.image.analyse();
    copy.image.rowStart.reserve(static_cast<size_t>(h));
    copy.image.rowEnd.reserve(static_cast<size_t>(h));
    copy.image.rowRuns.reserve(static_cast<size_t>(h) + 1);
    ++m_copiesMade;
    texture->scaled.push_back(std::move(copy));
    return &texture->scaled.back();
}

bool SoftwareRasterizer::buildCopy(const SoftTexture& texture, SoftTexture::Scaled& copy, bool all, int drawnPixels)
{
    SoftImage& image = copy.image;
    if (image.height >= copy.rows)
        return true;
    // In a frame only so many pixels are made, so a frame that first needs a large copy does not
    // stall; the quad is drawn from a part resampled for it until the copy is whole. A quad that
    // covers much of the frame makes as much of its copy as it resamples for itself, so it is not
    // resampled for long.
    int rows = copy.rows - image.height;
    if (!all) {
        const int budget = std::max(m_copyBudget, drawnPixels);
        rows = std::min(rows, budget / std::max(1, image.width));
        if (rows <= 0)
            return false;
        m_copyBudget = std::max(0, m_copyBudget - rows * image.width);
    }
    return growCopy(texture, copy, rows);
}

bool SoftwareRasterizer::growCopy(const SoftTexture& texture, SoftTexture::Scaled& copy, int rows)
{
    SoftImage& image = copy.image;
    rows = std::min(rows, copy.rows - image.height);
    const int from = image.height;
    image.pixels.resize(static_cast<size_t>(from + rows) * image.width);
    resampleRows(texture.image, copy.scaleU, copy.scaleV, 0, 0, image.width, from, from + rows,
                 image.pixels.data() + static_cast<size_t>(from) * image.width);
    image.height = from + rows;
    image.analyseRows(from, from + rows);
    return image.height >= copy.rows;
}

bool SoftwareRasterizer::alignedQuad(const FramePoint p[4], bool& bottomAlongX)
{
    const FramePoint &bl = p[0], &br = p[1], &tl = p[2], &tr = p[3];
    if (bl.color != br.color || bl.color != tl.color || bl.color != tr.color)
        return false;
    const float ax = br.x - bl.x, ay = br.y - bl.y; // along the bottom edge
    const float bx = tl.x - bl.x, by = tl.y - bl.y; // up the left edge
    constexpr float kEps = 1e-3f;
    if (std::fabs(tr.x - (br.x + bx)) > kEps || std::fabs(tr.y - (br.y + by)) > kEps)
        return false;
    bottomAlongX = std::fabs(ay) < kEps && std::fabs(bx) < kEps && std::fabs(ax) > kEps && std::fabs(by) > kEps;
    const bool bottomAlongY =
        std::fabs(ax) < kEps && std::fabs(by) < kEps && std::fabs(ay) > kEps && std::fabs(bx) > kEps;
    return bottomAlongX || bottomAlongY;
}

bool SoftwareRasterizer::texelMapping(const SoftTexture& texture, const FramePoint p[4], bool bottomAlongX,
                                      TexelMapping& m)
{
    const FramePoint &bl = p[0], &br = p[1], &tl = p[2];
    const float ax = br.x - bl.x, ay = br.y - bl.y;
    const float bx = tl.x - bl.x, by = tl.y - bl.y;
    // Texel coordinates as affine functions of the frame position.
    const float W = static_cast<float>(texture.image.width), H = static_cast<float>(texture.image.height);
    const float du1 = (br.u - bl.u) * W, dv1 = (br.v - bl.v) * H; // per bottom edge
    const float du2 = (tl.u - bl.u) * W, dv2 = (tl.v - bl.v) * H; // per left edge
    if (bottomAlongX) {
        m.dsdx = du1 / ax;
        m.dtdx = dv1 / ax;
        m.dsdy = du2 / by;
        m.dtdy = dv2 / by;
    } else {
        m.dsdy = du1 / ay;
        m.dtdy = dv1 / ay;
        m.dsdx = du2 / bx;
        m.dtdx = dv2 / bx;
    }
    constexpr float kFlat = 1e-5f;
    m.sAlongX = std::fabs(m.dsdy) < kFlat && std::fabs(m.dtdx) < kFlat && std::fabs(m.dsdx) > kFlat &&
                std::fabs(m.dtdy) > kFlat;
    const bool sAlongY = std::fabs(m.dsdx) < kFlat && std::fabs(m.dtdy) < kFlat && std::fabs(m.dsdy) > kFlat &&
                         std::fabs(m.dtdx) > kFlat;
    if (!m.sAlongX && !sAlongY)
        return false;
    // Frame pixels per texel along the texture's own axes.
    m.scaleU = quantiseScale(1.0f / std::fabs(m.sAlongX ? m.dsdx : m.dsdy));
    m.scaleV = quantiseScale(1.0f / std::fabs(m.sAlongX ? m.dtdy : m.dtdx));
    return m.scaleU > 0 && m.scaleV > 0;
}

bool SoftwareRasterizer::drawAlignedQuad(SoftTexture* texture, const FramePoint p[4], ccRenderBlend blend)
{
    const FramePoint &bl = p[0], &br = p[1], &tl = p[2], &tr = p[3];
    bool bottomAlongX = false;
    if (!alignedQuad(p, bottomAlongX))
        return false;

    const float left = std::min({bl.x, br.x, tl.x, tr.x}), right = std::max({bl.x, br.x, tl.x, tr.x});
    const float top = std::min({bl.y, br.y, tl.y, tr.y}), bottom = std::max({bl.y, br.y, tl.y, tr.y});
    // Pixels whose centres lie inside the quad.
    int x0 = std::max(0, static_cast<int>(std::ceil(left - 0.5f)));
    int x1 = std::min(m_width, static_cast<int>(std::ceil(right - 0.5f)));
    int y0 = std::max(0, static_cast<int>(std::ceil(top - 0.5f)));
    int y1 = std::min(m_height, static_cast<int>(std::ceil(bottom - 0.5f)));
    if (x0 >= x1 || y0 >= y1)
        return true; // off the frame: nothing to draw

    const bool tinted = bl.color != 0xFFFFFFFFu;
    const Modulation mod(bl.color);
    if (!texture) {
        flushClear();
        const uint32_t src = premultiply(bl.color);
        for (int y = y0; y < y1; ++y) {
            uint32_t* row = m_pixels + static_cast<size_t>(y) * m_pitch;
            for (int x = x0; x < x1; ++x)
                row[x] = blend == ccRenderBlend::Additive ? blendAdd(src, row[x]) : blendOver(src, row[x]);
        }
        return true;
    }

    TexelMapping mapping;
    if (!texelMapping(*texture, p, bottomAlongX, mapping))
        return false;
    const float dsdx = mapping.dsdx, dsdy = mapping.dsdy, dtdx = mapping.dtdx, dtdy = mapping.dtdy;
    const bool sAlongX = mapping.sAlongX, sAlongY = !sAlongX;
    const float scaleU = mapping.scaleU, scaleV = mapping.scaleV;
    const float W = static_cast<float>(texture->image.width), H = static_cast<float>(texture->image.height);

    // Indices below are pixels of the texture or, when scaled, of its whole copy at that scale,
    // whether that copy is made yet or not.
    const bool scaled = scaleU != 1.0f || scaleV != 1.0f;
    const SoftImage* image = &texture->image;
    int srcW = image->width, srcH = image->height;
    if (scaled) {
        const double copyW = std::round(W * static_cast<double>(scaleU)),
                     copyH = std::round(H * static_cast<double>(scaleV));
        if (copyW < 1 || copyH < 1 || copyW > kMaxCopySide || copyH > kMaxCopySide)
            return false;
        srcW = static_cast<int>(copyW);
        srcH = static_cast<int>(copyH);
        image = scaledCopy(texture, scaleU, scaleV, false, (x1 - x0) * (y1 - y0));
    }
    // In source pixels: s = su0 + x * ds/dx + y * ds/dy at pixel centres, one source pixel per frame pixel.
    const float ku = static_cast<float>(srcW) / W, kv = static_cast<float>(srcH) / H;
    auto sAt = [&](float x, float y) { return (bl.u * W + (x - bl.x) * dsdx + (y - bl.y) * dsdy) * ku; };
    auto tAt = [&](float x, float y) { return (bl.v * H + (x - bl.x) * dtdx + (y - bl.y) * dtdy) * kv; };
    const int stepSX = sAlongX ? (dsdx > 0 ? 1 : -1) : 0, stepSY = sAlongY ? (dsdy > 0 ? 1 : -1) : 0;
    const int stepTX = sAlongY ? (dtdx > 0 ? 1 : -1) : 0, stepTY = sAlongX ? (dtdy > 0 ? 1 : -1) : 0;

    // Keep to the quad's own texels: its region of the sheet, inside the source.
    const float uMin = std::min({bl.u, br.u, tl.u}) * W * ku, uMax = std::max({bl.u, br.u, tl.u}) * W * ku;
    const float vMin = std::min({bl.v, br.v, tl.v}) * H * kv, vMax = std::max({bl.v, br.v, tl.v}) * H * kv;
    const int sLo = std::max(0, static_cast<int>(std::floor(uMin + 0.01f)));
    const int sHi = std::min(srcW - 1, static_cast<int>(std::ceil(uMax - 0.01f)) - 1);
    const int tLo = std::max(0, static_cast<int>(std::floor(vMin + 0.01f)));
    const int tHi = std::min(srcH - 1, static_cast<int>(std::ceil(vMax - 0.01f)) - 1);
    if (sLo > sHi || tLo > tHi)
        return true;

    int s0 = static_cast<int>(std::floor(sAt(x0 + 0.5f, y0 + 0.5f)));
    int t0 = static_cast<int>(std::floor(tAt(x0 + 0.5f, y0 + 0.5f)));
    // Narrow the pixel range so the index driven by x (and the one driven by y) stays in range.
    auto narrow = [](int& first, int& last, int& index, int step, int lo, int hi) {
        // index at `first`, moving by step per pixel; last is exclusive.
        if (step > 0) {
            if (index < lo) {
                first += lo - index;
                index = lo;
            }
            last = std::min(last, first + (hi - index) + 1);
        } else {
            if (index > hi) {
                first += index - hi;
                index = hi;
            }
            last = std::min(last, first + (index - lo) + 1);
        }
    };
    if (sAlongX) {
        narrow(x0, x1, s0, stepSX, sLo, sHi);
        narrow(y0, y1, t0, stepTY, tLo, tHi);
    } else {
        narrow(x0, x1, t0, stepTX, tLo, tHi);
        narrow(y0, y1, s0, stepSY, sLo, sHi);
    }
    if (x0 >= x1 || y0 >= y1)
        return true;

    if (!image) {
        // No whole copy yet: just the copy's pixels this draw reads are made, into a scratch image
        // that stays for the next such draw. They are the very pixels the copy will hold.
        const int across = x1 - x0 - 1, down = y1 - y0 - 1;
        const int sEnd = s0 + (sAlongX ? stepSX * across : stepSY * down);
        const int tEnd = t0 + (sAlongX ? stepTY * down : stepTX * across);
        const int sMin = std::min(s0, sEnd), tMin = std::min(t0, tEnd);
        const int regionW = std::abs(sEnd - s0) + 1, regionH = std::abs(tEnd - t0) + 1;
        m_region.width = regionW;
        m_region.height = regionH;
        m_region.pixels.resize(static_cast<size_t>(regionW) * regionH);
        resampleRows(texture->image, scaleU, scaleV, sMin, tMin, regionW, 0, regionH, m_region.pixels.data());
        m_region.analyse();
        image = &m_region;
        s0 -= sMin;
        t0 -= tMin;
    }
    const uint32_t* pixels = image->pixels.data();
    srcW = image->width;

    const ptrdiff_t strideX = stepSX + static_cast<ptrdiff_t>(stepTX) * srcW;
    const ptrdiff_t strideY = stepSY + static_cast<ptrdiff_t>(stepTY) * srcW;
    const ptrdiff_t firstIndex = static_cast<ptrdiff_t>(t0) * srcW + s0;
    const int fullCount = x1 - x0;
    const bool additive = blend == ccRenderBlend::Additive;
    const bool coversFrame = x0 == 0 && y0 == 0 && x1 == m_width && y1 == m_height;
    if (coversFrame && !additive && !tinted && image->opaque)
        m_clearPending = false; // every pixel is about to be replaced
    flushClear();
    for (int y = y0; y < y1; ++y) {
        uint32_t* dst = m_pixels + static_cast<size_t>(y) * m_pitch + x0;
        const uint32_t* src = pixels + firstIndex + (y - y0) * strideY;
        int count = fullCount;
        int first = 0;
        const int t = t0 + (y - y0) * stepTY; // the source row, when rows run along x
        if (sAlongX) {
            // This row's texels run along x: skip its transparent ends.
            const int lo = image->rowStart[static_cast<size_t>(t)], hi = image->rowEnd[static_cast<size_t>(t)];
            int last;
            if (stepSX > 0) {
                first = std::max(0, lo - s0);
                last = std::min(fullCount, hi - s0);
            } else {
                first = std::max(0, s0 - hi + 1);
                last = std::min(fullCount, s0 - lo + 1);
            }
            if (first >= last)
                continue;
            dst += first;
            src += first * strideX;
            count = last - first;
        }
        if (additive) {
            if (tinted)
                blendRun<true, true>(dst, src, strideX, count, mod);
            else
                blendRun<false, true>(dst, src, strideX, count, mod);
        } else if (tinted) {
            blendRun<true, false>(dst, src, strideX, count, mod);
        } else if (image->opaque && strideX == 1) {
            std::memcpy(dst, src, static_cast<size_t>(count) * sizeof(uint32_t));
        } else if (strideX == 1) {
            // Unmirrored rows go run by run: opaque runs are copied, the rest blended.
            const int sFirst = s0 + first;
            const int sLast = sFirst + count;
            const uint32_t* rowPixels = pixels + static_cast<ptrdiff_t>(t) * srcW;
            uint32_t* rowDst = dst - sFirst;
            for (int r = image->rowRuns[static_cast<size_t>(t)]; r < image->rowRuns[static_cast<size_t>(t) + 1]; ++r) {
                const SoftImage::Run& run = image->runs[static_cast<size_t>(r)];
                const int a = std::max(run.start, sFirst), b = std::min(run.end, sLast);
                if (a >= b)
                    continue;
                if (run.opaque)
                    std::memcpy(rowDst + a, rowPixels + a, static_cast<size_t>(b - a) * sizeof(uint32_t));
                else
                    blendRun<false, false>(rowDst + a, rowPixels + a, 1, b - a, mod);
            }
        } else {
            blendRun<false, false>(dst, src, strideX, count, mod);
        }
    }
    return true;
}

void SoftwareRasterizer::drawTriangle(SoftTexture* texture, const FramePoint& a, const FramePoint& b0,
                                      const FramePoint& c0, ccRenderBlend blend)
{
    auto edge = [](const FramePoint& p, const FramePoint& q, float x, float y) {
        return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
    };
    float area = edge(a, b0, c0.x, c0.y);
    if (std::fabs(area) < 1e-6f)
        return;
    // One winding for every triangle, so an edge two triangles share is owned by exactly one.
    const FramePoint& b = area > 0 ? b0 : c0;
    const FramePoint& c = area > 0 ? c0 : b0;
    area = std::fabs(area);
    flushClear();
    const FramePoint* v[3] = {&a, &b, &c};
    auto ownsTies = [](const FramePoint& p, const FramePoint& q) {
        const float dy = q.y - p.y, dx = q.x - p.x;
        return dy > 0 || (dy == 0 && dx < 0);
    };
    const bool ties[3] = {ownsTies(b, c), ownsTies(c, a), ownsTies(a, b)};

    const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    const int x0 = std::max(0, static_cast<int>(std::floor(minX))),
              x1 = std::min(m_width - 1, static_cast<int>(std::ceil(maxX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY))),
              y1 = std::min(m_height - 1, static_cast<int>(std::ceil(maxY)));
    const bool uniform = a.color == b.color && a.color == c.color;
    const bool additive = blend == ccRenderBlend::Additive;
    for (int y = y0; y <= y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        uint32_t* row = m_pixels + static_cast<size_t>(y) * m_pitch;
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float w[3] = {edge(b, c, px, py), edge(c, a, px, py), edge(a, b, px, py)};
            bool inside = true;
            for (int k = 0; k < 3 && inside; ++k)
                inside = w[k] > 0 || (w[k] == 0 && ties[k]);
            if (!inside)
                continue;
            const float l0 = w[0] / area, l1 = w[1] / area, l2 = w[2] / area;
            uint32_t color = a.color;
            if (!uniform) {
                color = 0;
                for (int shift = 0; shift < 32; shift += 8) {
                    const float ch = l0 * ((v[0]->color >> shift) & 255) + l1 * ((v[1]->color >> shift) & 255) +
                                     l2 * ((v[2]->color >> shift) & 255);
                    color |= static_cast<uint32_t>(std::clamp(ch + 0.5f, 0.0f, 255.0f)) << shift;
                }
            }
            uint32_t src;
            if (texture) {
                const float u = l0 * a.u + l1 * b.u + l2 * c.u, tv = l0 * a.v + l1 * b.v + l2 * c.v;
                const SoftImage& image = texture->image;
                src =
                    sampleBilinear(image.pixels.data(), image.width, image.height, u * image.width, tv * image.height);
                if (color != 0xFFFFFFFFu)
                    src = Modulation(color).apply(src);
            } else {
                src = premultiply(color);
            }
            row[x] = additive ? blendAdd(src, row[x]) : blendOver(src, row[x]);
        }
    }
}

} // namespace cocos2d
