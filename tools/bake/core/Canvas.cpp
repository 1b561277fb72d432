/*
 * Wraps a Cairo context that draws straight into the pixels of the canvas's own image. Shape
 * methods add to the current path and return the canvas for chaining; the fill and stroke methods
 * then paint that path and clear it. Cairo remembers the first error and ignores later drawing, so
 * failures surface only when image() is called. The pixel buffer must not be reallocated while the
 * context exists.
 */
#include "core/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bake {
namespace {

constexpr double kQuarterTurn = std::numbers::pi / 2;

int toTexels(double points, int density)
{
    // At least one texel, so a tiny size still gives a surface: 10.3 points at density 2 make 21
    // texels, and 0.1 points make 1.
    return std::max(1, static_cast<int>(std::lround(points * density)));
}

/// A surface over the image's own pixels.
cairo_surface_t* surfaceOf(const Image& image)
{
    // Cairo takes only a mutable pointer, though draw() merely reads through it. The surface does
    // not own the pixels, so the image must outlive it.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.pixels.data()));
    return cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, image.width, image.height, image.width * 4);
}

} // namespace

Canvas::Canvas(double width, double height, int density) : mImage(toTexels(width, density), toTexels(height, density))
{
    mImage.density = density;
    start(density);
}

// The height follows the proportions of size, whose x must not be zero. A size of 20 by 10 at 48
// texels gives 48 by 24 and a scale of 2.4; the image records the rounded density 2, while drawing
// uses the exact scale.
Canvas::Canvas(Point size, int texelsWide)
    : mImage(std::max(1, texelsWide), std::max(1, static_cast<int>(std::lround(size.y * texelsWide / size.x))))
{
    const double scale = mImage.width / size.x;
    mImage.density = std::max(1, static_cast<int>(std::lround(scale)));
    start(scale);
}

void Canvas::start(double scale)
{
    cairo_surface_t* surface = surfaceOf(mImage);
    mCairo = cairo_create(surface);
    // The context holds its own reference, so the surface lives until the destructor drops the
    // context.
    cairo_surface_destroy(surface);
    cairo_scale(mCairo, scale, scale);
    cairo_set_line_join(mCairo, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(mCairo, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas()
{
    cairo_destroy(mCairo);
}

Canvas& Canvas::line(const std::vector<Point>& points)
{
    // Without a current point, the first cairo_line_to acts as a move, so this line is not joined
    // to an earlier shape.
    cairo_new_sub_path(mCairo);
    for (const Point point : points)
        cairo_line_to(mCairo, point.x, point.y);
    return *this;
}

Canvas& Canvas::polygon(const std::vector<Point>& points)
{
    line(points);
    cairo_close_path(mCairo);
    return *this;
}

Canvas& Canvas::roundRect(Point topLeft, double width, double height, double radius)
{
    // A radius too large for the box shrinks to half the shorter side: 10 in a 20 by 12 box
    // becomes 6.
    radius = std::min({radius, width / 2, height / 2});
    const double left = topLeft.x + radius, right = topLeft.x + width - radius;
    const double top = topLeft.y + radius, bottom = topLeft.y + height - radius;
    cairo_new_sub_path(mCairo);
    double angle = 0;
    // With y down, growing angles turn clockwise, so the corners must come in this order. Cairo
    // joins each arc to the next with a straight edge.
    for (const Point corner : {Point{right, bottom}, {left, bottom}, {left, top}, {right, top}}) {
        cairo_arc(mCairo, corner.x, corner.y, radius, angle, angle + kQuarterTurn);
        angle += kQuarterTurn;
    }
    cairo_close_path(mCairo);
    return *this;
}

Canvas& Canvas::ellipse(Point centre, double radiusX, double radiusY)
{
    if (radiusX <= 0 || radiusY <= 0)
        return *this; // Scaling by zero would put the context into an error state for good.
    cairo_save(mCairo);
    cairo_translate(mCairo, centre.x, centre.y);
    cairo_scale(mCairo, radiusX, radiusY);
    cairo_new_sub_path(mCairo);
    cairo_arc(mCairo, 0, 0, 1, 0, 4 * kQuarterTurn);
    cairo_close_path(mCairo);
    // The path keeps its shape after the restore, and a later stroke gets an even width instead of
    // a stretched one.
    cairo_restore(mCairo);
    return *this;
}

Canvas& Canvas::text(const Lettering& lettering, Point centre, double size)
{
    cairo_save(mCairo);
    // Lettering starts at x = 0, so it moves left by half its drawn width: width 4 at size 6
    // around x = 50 starts at 38.
    cairo_translate(mCairo, centre.x - lettering.width * size / 2, centre.y);
    cairo_scale(mCairo, size, size);
    for (const auto& contour : lettering.contours) {
        cairo_move_to(mCairo, contour.start.x, contour.start.y);
        for (const auto& [a, b, end] : contour.curves)
            cairo_curve_to(mCairo, a.x, a.y, b.x, b.y, end.x, end.y);
        cairo_close_path(mCairo);
    }
    cairo_restore(mCairo);
    return *this;
}

void Canvas::fill(Color color)
{
    use(color);
    cairo_fill(mCairo);
}

void Canvas::fillGradient(Point from, Color fromColor, Point to, Color toColor)
{
    cairo_pattern_t* gradient = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
    cairo_pattern_add_color_stop_rgba(gradient, 0, fromColor.r, fromColor.g, fromColor.b, fromColor.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1, toColor.r, toColor.g, toColor.b, toColor.a);
    cairo_set_source(mCairo, gradient);
    // The context keeps its own reference to the gradient.
    cairo_pattern_destroy(gradient);
    cairo_fill(mCairo);
}

void Canvas::stroke(Color color, double width)
{
    use(color);
    cairo_set_line_width(mCairo, width);
    cairo_stroke(mCairo);
}

void Canvas::fillAndOutline(Color color, Color outline, double width)
{
    use(color);
    // Keeps the path for the outline, which is painted last so that its inner half covers the edge
    // of the fill.
    cairo_fill_preserve(mCairo);
    stroke(outline, width);
}

void Canvas::draw(const Image& image, Point topLeft, double scale)
{
    cairo_surface_t* surface = surfaceOf(image);
    cairo_save(mCairo);
    cairo_translate(mCairo, topLeft.x, topLeft.y);
    // One texel covers 1 / density points, so 64 texels at density 2 span 32 points at scale 1.
    cairo_scale(mCairo, scale / image.density, scale / image.density);
    cairo_set_source_surface(mCairo, surface, 0, 0);
    cairo_paint(mCairo);
    // This also drops the image as the source, so its pixels are needed only during this call.
    cairo_restore(mCairo);
    cairo_surface_destroy(surface);
}

Image Canvas::image() const
{
    if (const cairo_status_t status = cairo_status(mCairo))
        throw std::runtime_error(std::string("drawing failed: ") + cairo_status_to_string(status));
    // Pending drawing must reach the pixels before they are copied.
    cairo_surface_flush(cairo_get_target(mCairo));
    return mImage;
}

void Canvas::use(Color color)
{
    cairo_set_source_rgba(mCairo, color.r, color.g, color.b, color.a);
}

} // namespace bake
