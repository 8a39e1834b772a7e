#pragma once
#include <cairo.h>
#include <initializer_list>
#include <string>

namespace assetgen {

// A colour with straight alpha, components 0..1.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an optional alpha.
Rgba hex(unsigned rgb, double alpha = 1.0);
// The colour mixed toward another by t (0 keeps it, 1 gives the other).
Rgba mix(const Rgba& a, const Rgba& b, double t);
Rgba lighter(const Rgba& c, double t);
Rgba darker(const Rgba& c, double t);

// A closed polygon added to the current path, as a new sub-path through the points in turn.
struct PathPoint {
    PathPoint(double x, double y) : x(x), y(y) {}
    double x, y;
};
void polygonPath(cairo_t* cr, std::initializer_list<PathPoint> points);

// Placement of a text block relative to the point given to Canvas::text.
enum class TextAnchor { Center, Left, Right };

// A cairo image surface with the drawing helpers every art module uses (shapes, gradients and
// Chinese text in the game's CJK font).
class Canvas final {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return m_cr; }
    cairo_surface_t* surface() const { return m_surface; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    void setColor(const Rgba& c);
    void clear(const Rgba& c);
    void roundRectPath(double x, double y, double w, double h, double r);
    void fillRoundRect(double x, double y, double w, double h, double r, const Rgba& c);
    void strokeRoundRect(double x, double y, double w, double h, double r, const Rgba& c, double lw);
    void fillCircle(double cx, double cy, double r, const Rgba& c);
    void strokeCircle(double cx, double cy, double r, const Rgba& c, double lw);
    void fillEllipse(double cx, double cy, double rx, double ry, const Rgba& c);
    // A vertical gradient over the current path (filled, path consumed).
    void fillVertical(double y0, const Rgba& top, double y1, const Rgba& bottom);
    void line(double x0, double y0, double x1, double y1, const Rgba& c, double lw);

    // Draws text centred vertically on y; size in pixels. An outline width of 0 draws none.
    // Returns the drawn width in pixels.
    double text(const std::string& utf8, double x, double y, double size, const Rgba& fill,
                TextAnchor anchor = TextAnchor::Center, const Rgba& outline = Rgba{0, 0, 0, 0}, double outlineWidth = 0,
                bool bold = true);
    // Vertical text, one character under the other, centred on (x, y).
    void verticalText(const std::string& utf8, double x, double y, double size, const Rgba& fill, const Rgba& outline,
                      double outlineWidth);
    double textWidth(const std::string& utf8, double size, bool bold = true) const;
    // The ink (drawn) width and height of bold text of a font family, in pixels.
    void inkSize(const std::string& utf8, double size, const char* family, double& w, double& h) const;
    // Bold text of a font family stretched by (sx, sy) with its ink centred on (x, y).
    void scaledText(const std::string& utf8, double x, double y, double size, double sx, double sy, const char* family,
                    const Rgba& fill);

private:
    int m_width;
    int m_height;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

} // namespace assetgen
