#pragma once
// How well a piece of text on a rendered frame stands out from what is drawn around it, as the
// WCAG contrast ratio of the text's colour against the pixels next to its strokes.
#include <cstdint>
#include <string>
#include <vector>

namespace contrast {

// Straight RGBA8 pixels, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    bool empty() const { return width <= 0 || height <= 0; }
};

struct Rgb {
    int r = 255, g = 255, b = 255;
};

// A rectangle of frame pixels, origin at the top left.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

// WCAG 2 relative luminance of an sRGB colour.
double relativeLuminance(const Rgb& c);
// (lighter + 0.05) / (darker + 0.05), 1 to 21.
double contrastRatio(const Rgb& a, const Rgb& b);
// WCAG AA: 4.5 for body text, 3 for text 24 pixels and taller.
double requiredRatio(double textPixels);

struct Reading {
    enum class State { Measured, Covered, Dimmed };
    State state = State::Covered;
    int inkPixels = 0;      // pixels of the text in its own colour
    int surroundPixels = 0; // pixels next to them that the ratio is taken against
    double low = 1.0;       // the 10th percentile: nine tenths of the surround contrast at least this
    double median = 1.0;
};

// Measures the text drawn in `ink` inside `box` of `shot`. `backdrop` is the same frame drawn
// without the text (it tells the text's own pixels from look-alike pixels of the scenery); the
// text's pixels are those that changed and lie near the ink colour, its surround the pixels from
// just past the anti-aliased edge (a design point wide: pixelsPerPoint frame pixels) to an eighth
// of the text's size away from them, whatever is drawn there: scenery, a panel, an outline or a
// plate of the digit art. Covered: the text changed nothing on the
// frame (it lies under something opaque). Dimmed: it changed the frame but nowhere shows its colour
// (it lies under something translucent).
Reading measure(const Image& shot, const Image& backdrop, const Box& box, const Rgb& ink, double textPixels,
                double pixelsPerPoint);

// The colour a digit strip draws its digits in: the game's digits are light on dark (an outline,
// a plate), so it is the most frequent fully opaque colour among the light half of the strip's
// opaque colours (at least half the luminance of the brightest).
Rgb digitInk(const Image& strip);

bool loadPng(const std::string& path, Image& out);

} // namespace contrast
