/*
 * Implements the colour helpers and the Canvas drawing methods on one cairo context and the ARGB32
 * image surface it draws on; both are created together in the constructor and destroyed in reverse
 * order. The shape methods start a fresh path, set the source colour and then fill or stroke, so
 * they leave no path behind. roundRectPath and polygonPath only add to the current path, so the
 * caller finishes it, for example with fillVertical. Every text method builds its layout through
 * makeLayout, which fixes the font and the rendering options, and each one releases the layout
 * with g_object_unref when it is done.
 */
#include "Canvas.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {
namespace {

// The engine renders its labels with the same face, so captions baked into images match them.
const char* const kFontFamily = "WenQuanYi Micro Hei";

// Returns a new layout that the caller must unref. The size is in absolute pixels, scaled by
// PANGO_SCALE into Pango units. The family defaults to kFontFamily.
PangoLayout* makeLayout(cairo_t* cr, const std::string& utf8, double size, bool bold, const char* family = kFontFamily)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, family);
    pango_font_description_set_weight(desc, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    // Fixed options keep the output the same whatever the desktop's font settings say.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    // Tells the layout that its context changed, so the new font options apply before the text is
    // laid out.
    pango_layout_context_changed(layout);
    pango_layout_set_text(layout, utf8.c_str(), -1);
    return layout;
}

} // namespace

Rgba hex(unsigned rgb, double alpha)
{
    // Each byte is shifted down and scaled to 0..1, for example 0xFF8000 gives r = 1, g = 128/255
    // ≈ 0.502 and b = 0.
    return Rgba{((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

Rgba mix(const Rgba& a, const Rgba& b, double t)
{
    // Plain linear interpolation on all four channels, alpha included. Nothing is clamped, so a t
    // outside 0..1 extrapolates.
    return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba lighter(const Rgba& c, double t) { return mix(c, Rgba{1, 1, 1, c.a}, t); }
Rgba darker(const Rgba& c, double t) { return mix(c, Rgba{0, 0, 0, c.a}, t); }

Canvas::Canvas(int width, int height)
    : m_width(width), m_height(height), m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      m_cr(cairo_create(m_surface))
{
    // Round caps and joins are set once here and apply to every later stroke on this context.
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
}

Canvas::~Canvas()
{
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

void Canvas::setColor(const Rgba& c) { cairo_set_source_rgba(m_cr, c.r, c.g, c.b, c.a); }

void Canvas::clear(const Rgba& c)
{
    // SOURCE replaces the pixels, alpha included, instead of blending, so a transparent colour
    // really empties the image. The save and restore put back the previous operator and source.
    cairo_save(m_cr);
    cairo_set_operator(m_cr, CAIRO_OPERATOR_SOURCE);
    setColor(c);
    cairo_paint(m_cr);
    cairo_restore(m_cr);
}

void Canvas::roundRectPath(double x, double y, double w, double h, double r)
{
    // The radius is capped at half the shorter side so the corner arcs meet instead of crossing.
    // For example, w = 40, h = 10 and r = 8 gives r = 5.
    r = std::min(r, std::min(w, h) / 2);
    // A new sub-path keeps the first arc from being joined to any current point. The four arcs
    // then run from the top-right corner round the rectangle.
    cairo_new_sub_path(m_cr);
    cairo_arc(m_cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(m_cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(m_cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(m_cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(m_cr);
}

void Canvas::fillRoundRect(double x, double y, double w, double h, double r, const Rgba& c)
{
    roundRectPath(x, y, w, h, r);
    setColor(c);
    cairo_fill(m_cr);
}

void Canvas::strokeRoundRect(double x, double y, double w, double h, double r, const Rgba& c, double lw)
{
    roundRectPath(x, y, w, h, r);
    setColor(c);
    cairo_set_line_width(m_cr, lw);
    cairo_stroke(m_cr);
}

void Canvas::fillCircle(double cx, double cy, double r, const Rgba& c)
{
    cairo_new_path(m_cr);
    cairo_arc(m_cr, cx, cy, r, 0, 2 * M_PI);
    setColor(c);
    cairo_fill(m_cr);
}

void Canvas::strokeCircle(double cx, double cy, double r, const Rgba& c, double lw)
{
    cairo_new_path(m_cr);
    cairo_arc(m_cr, cx, cy, r, 0, 2 * M_PI);
    setColor(c);
    cairo_set_line_width(m_cr, lw);
    cairo_stroke(m_cr);
}

void Canvas::fillEllipse(double cx, double cy, double rx, double ry, const Rgba& c)
{
    // The unit circle is traced under a temporary translate and scale. Restoring the matrix before
    // the fill keeps the ellipse's shape in the path.
    cairo_save(m_cr);
    cairo_new_path(m_cr);
    cairo_translate(m_cr, cx, cy);
    cairo_scale(m_cr, rx, ry);
    cairo_arc(m_cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(m_cr);
    setColor(c);
    cairo_fill(m_cr);
}

void Canvas::fillVertical(double y0, const Rgba& top, double y1, const Rgba& bottom)
{
    // The gradient runs from y0 to y1 in user space. Outside that band the end colours extend
    // under cairo's default pad mode.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(m_cr, p);
    cairo_fill(m_cr);
    cairo_pattern_destroy(p);
}

// The first point moves and the rest draw lines, so the polygon is its own sub-path. close_path
// then joins the last point back to the first.
void polygonPath(cairo_t* cr, std::initializer_list<PathPoint> points)
{
    bool first = true;
    for (const PathPoint& p : points) {
        if (first)
            cairo_move_to(cr, p.x, p.y);
        else
            cairo_line_to(cr, p.x, p.y);
        first = false;
    }
    cairo_close_path(cr);
}

void Canvas::line(double x0, double y0, double x1, double y1, const Rgba& c, double lw)
{
    cairo_new_path(m_cr);
    cairo_move_to(m_cr, x0, y0);
    cairo_line_to(m_cr, x1, y1);
    setColor(c);
    cairo_set_line_width(m_cr, lw);
    cairo_stroke(m_cr);
}

double Canvas::text(const std::string& utf8, double x, double y, double size, const Rgba& fill, TextAnchor anchor,
                    const Rgba& outline, double outlineWidth, bool bold)
{
    PangoLayout* layout = makeLayout(m_cr, utf8, size, bold);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    double w = logical.width;
    // Left puts the block's left edge at x, Right its right edge and Center its middle. For
    // example, width 60 at x = 100 starts at 100, 40 or 70 respectively.
    double left = anchor == TextAnchor::Center ? x - w / 2 : anchor == TextAnchor::Left ? x : x - w;
    // Centre on the ink so that captions sit visually in the middle of their buttons.
    double top = y - (ink.y + ink.height / 2.0);
    cairo_save(m_cr);
    cairo_new_path(m_cr);
    cairo_move_to(m_cr, left, top);
    pango_cairo_layout_path(m_cr, layout);
    // The outline is stroked at twice the width before the fill, so the fill covers the inner half
    // and outlineWidth pixels show outside the glyphs.
    if (outlineWidth > 0) {
        setColor(outline);
        cairo_set_line_width(m_cr, outlineWidth * 2);
        cairo_stroke_preserve(m_cr);
    }
    setColor(fill);
    cairo_fill(m_cr);
    cairo_restore(m_cr);
    g_object_unref(layout);
    return w;
}

void Canvas::verticalText(const std::string& utf8, double x, double y, double size, const Rgba& fill,
                          const Rgba& outline, double outlineWidth)
{
    // Split into UTF-8 characters.
    std::vector<std::string> chars;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The byte length of each character comes from its lead byte: below 0x80 gives 1, below
        // 0xE0 gives 2, below 0xF0 gives 3, and anything else gives 4.
        size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        chars.push_back(utf8.substr(i, len));
        i += len;
    }
    // Characters are spaced 1.1 sizes apart and the column is centred on y. For example, three
    // characters at size 20 give a step of 22, so the first sits 22 above y.
    double step = size * 1.1;
    double y0 = y - step * (chars.size() - 1) / 2.0;
    for (size_t i = 0; i < chars.size(); ++i)
        text(chars[i], x, y0 + i * step, size, fill, TextAnchor::Center, outline, outlineWidth);
}

void Canvas::inkSize(const std::string& utf8, double size, const char* family, double& w, double& h) const
{
    PangoLayout* layout = makeLayout(m_cr, utf8, size, true, family);
    PangoRectangle ink;
    // Dividing the Pango units by PANGO_SCALE keeps fractional pixels, unlike the whole-pixel
    // extents that text and textWidth use.
    pango_layout_get_extents(layout, &ink, nullptr);
    w = ink.width / double(PANGO_SCALE);
    h = ink.height / double(PANGO_SCALE);
    g_object_unref(layout);
}

void Canvas::scaledText(const std::string& utf8, double x, double y, double size, double sx, double sy,
                        const char* family, const Rgba& fill)
{
    PangoLayout* layout = makeLayout(m_cr, utf8, size, true, family);
    PangoRectangle ink;
    pango_layout_get_extents(layout, &ink, nullptr);
    const double cx = (ink.x + ink.width / 2.0) / PANGO_SCALE, cy = (ink.y + ink.height / 2.0) / PANGO_SCALE;
    cairo_save(m_cr);
    cairo_new_path(m_cr);
    // The steps are translate to the target, then scale, then shift back by the ink centre. This
    // lands the ink centre on (x, y) whatever the stretch.
    cairo_translate(m_cr, x, y);
    cairo_scale(m_cr, sx, sy);
    cairo_translate(m_cr, -cx, -cy);
    cairo_move_to(m_cr, 0, 0);
    pango_cairo_layout_path(m_cr, layout);
    // Restoring before the fill keeps the stretched path while the fill runs under the original
    // matrix.
    cairo_restore(m_cr);
    setColor(fill);
    cairo_fill(m_cr);
    g_object_unref(layout);
}

double Canvas::textWidth(const std::string& utf8, double size, bool bold) const
{
    PangoLayout* layout = makeLayout(m_cr, utf8, size, bold);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    return logical.width;
}

} // namespace assetgen
