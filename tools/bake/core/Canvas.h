// A Cairo surface to draw one picture on, in points with y down. Shapes add to the path; paints use it up:
//     canvas.roundRect({2, 2}, 20, 12, 3).fillAndOutline(wall, ink);
#pragma once

#include "core/Fonts.h"
#include "core/Image.h"
#include "core/Palette.h"

#include <cairo.h>

namespace bake {

/// The one outline weight of the art, in points.
constexpr double kOutlineWidth = 1.0;

class Canvas {
public:
    Canvas(double width, double height, int density = kDensity);
    /// Scaled to `texelsWide` across, for a picture that is also shown at sizes of its own, such as a desktop icon.
    Canvas(Point size, int texelsWide);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    /// For whatever the helpers below do not cover: transforms, clips, curves, groups.
    cairo_t* cairo() const { return mCairo; }

    Canvas& line(const std::vector<Point>& points);
    Canvas& polygon(const std::vector<Point>& points);
    Canvas& roundRect(Point topLeft, double width, double height, double radius = 0);
    Canvas& ellipse(Point centre, double radiusX, double radiusY);
    Canvas& text(const Lettering& lettering, Point centre, double size);

    void fill(Color color);
    void fillGradient(Point from, Color fromColor, Point to, Color toColor);
    void stroke(Color color, double width = kOutlineWidth);
    void fillAndOutline(Color color, Color outline, double width = kOutlineWidth);
    void draw(const Image& image, Point topLeft, double scale = 1);

    Image image() const;

private:
    void start(double scale);
    void use(Color color);

    Image mImage;
    cairo_t* mCairo;
};

} // namespace bake
