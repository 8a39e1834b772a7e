#include "ContrastMeter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>

#include "CCFileUtils.h"
#include "CCImage.h"

namespace contrast {
namespace {

double channel(int v)
{
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int maxChannelDifference(const uint8_t* p, const Rgb& c)
{
    return std::max({std::abs(p[0] - c.r), std::abs(p[1] - c.g), std::abs(p[2] - c.b)});
}

int maxChannelDifference(const uint8_t* p, const uint8_t* q)
{
    return std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])});
}

// A pixel that differs from the backdrop by less than this is the backdrop (the renderer is
// deterministic; this only absorbs rounding of blended edges).
constexpr int kChanged = 24;
// A text pixel lies this close to the ink colour (anti-aliased edges fall outside it).
constexpr int kInkNear = 60;

} // namespace

double relativeLuminance(const Rgb& c) { return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b); }

double contrastRatio(const Rgb& a, const Rgb& b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double requiredRatio(double textPixels) { return textPixels >= 24.0 ? 3.0 : 4.5; }

Reading measure(const Image& shot, const Image& backdrop, const Box& box, const Rgb& ink, double textPixels,
                double pixelsPerPoint)
{
    Reading reading;
    const int x0 = std::max(0, box.x), y0 = std::max(0, box.y);
    const int x1 = std::min(shot.width, box.x + box.w), y1 = std::min(shot.height, box.y + box.h);
    if (x1 <= x0 || y1 <= y0)
        return reading;
    const bool haveBackdrop = backdrop.width == shot.width && backdrop.height == shot.height;
    const int w = x1 - x0, h = y1 - y0;
    auto at = [&](const Image& img, int x, int y) { return &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4]; };

    // 0 untouched, 1 changed by the text, 2 the text in its own colour.
    std::vector<uint8_t> kind(static_cast<size_t>(w) * h, 0);
    bool changed = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = at(shot, x0 + x, y0 + y);
            const bool differs = !haveBackdrop || maxChannelDifference(p, at(backdrop, x0 + x, y0 + y)) > kChanged;
            if (!differs)
                continue;
            changed = true;
            kind[static_cast<size_t>(y) * w + x] = maxChannelDifference(p, ink) <= kInkNear ? 2 : 1;
        }
    if (!changed)
        return reading;
    // Distance (in pixels, king's moves) to the nearest ink pixel. The surround starts past the
    // anti-aliased edge (one design point wide, so two frame pixels where a point is two) and
    // reaches an eighth of the text's size: what the eye sets the strokes against, the scenery
    // or an outline or plate wide enough to count as the text's background.
    const int edge = std::max(1, static_cast<int>(std::ceil(pixelsPerPoint - 0.01)));
    const int reach = std::max(edge + 1, static_cast<int>(std::lround(textPixels * 0.12)));
    std::vector<int> dist(static_cast<size_t>(w) * h, reach + 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (kind[static_cast<size_t>(y) * w + x] != 2)
                continue;
            ++reading.inkPixels;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int xx = x + dx, yy = y + dy;
                    if (xx < 0 || yy < 0 || xx >= w || yy >= h)
                        continue;
                    int& d = dist[static_cast<size_t>(yy) * w + xx];
                    d = std::min(d, std::max(std::abs(dx), std::abs(dy)));
                }
        }
    if (reading.inkPixels == 0) {
        reading.state = Reading::State::Dimmed;
        return reading;
    }
    std::vector<double> ratios;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int d = dist[static_cast<size_t>(y) * w + x];
            if (d <= edge || d > reach)
                continue;
            const uint8_t* p = at(shot, x0 + x, y0 + y);
            ratios.push_back(contrastRatio(ink, Rgb{p[0], p[1], p[2]}));
        }
    reading.state = Reading::State::Measured;
    reading.surroundPixels = static_cast<int>(ratios.size());
    if (ratios.empty())
        return reading;
    std::sort(ratios.begin(), ratios.end());
    reading.low = ratios[ratios.size() / 10];
    reading.median = ratios[ratios.size() / 2];
    return reading;
}

Rgb digitInk(const Image& strip)
{
    double brightest = 0;
    for (size_t i = 0; i + 3 < strip.rgba.size(); i += 4)
        if (strip.rgba[i + 3] == 255)
            brightest = std::max(brightest, relativeLuminance({strip.rgba[i], strip.rgba[i + 1], strip.rgba[i + 2]}));
    std::map<uint32_t, int> counts;
    for (size_t i = 0; i + 3 < strip.rgba.size(); i += 4) {
        const Rgb c{strip.rgba[i], strip.rgba[i + 1], strip.rgba[i + 2]};
        if (strip.rgba[i + 3] == 255 && relativeLuminance(c) >= brightest / 2)
            ++counts[(uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | uint32_t(c.b)];
    }
    uint32_t best = 0xFFFFFF;
    int bestCount = 0;
    for (const auto& [colour, n] : counts)
        if (n > bestCount) {
            best = colour;
            bestCount = n;
        }
    return Rgb{int(best >> 16), int((best >> 8) & 0xFF), int(best & 0xFF)};
}

bool loadPng(const std::string& path, Image& out)
{
    // The engine's file reader refuses a directory or a named pipe in a picture's place instead
    // of waiting on it.
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(
        cocos2d::CCFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb", &size));
    cocos2d::CCImage image;
    if (!bytes || !image.initWithImageData(bytes.get(), static_cast<long>(size)))
        return false;
    out.width = image.getWidth();
    out.height = image.getHeight();
    out.rgba = image.getData();
    return true;
}

} // namespace contrast
