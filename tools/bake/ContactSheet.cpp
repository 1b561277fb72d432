/*
 * Draws the chosen pictures in rows on one page, each with its name below it. The names are picked
 * first, then the images are drawn in parallel, and a second loop on one thread measures each
 * image with its label. The arrange function places the cells and returns the page height, which
 * has to be known before the canvas can be made. Cells hold pointers to the studio's images, so
 * those must stay put until the page is painted.
 */
#include "ContactSheet.h"

#include "core/Canvas.h"
#include "pipeline/Parallel.h"

#include <cmath>

namespace bake {
namespace {

constexpr double kGap = 5;
constexpr double kLabelSize = 6;
constexpr double kLabelHeight = 10;

struct Cell {
    const Image* image;
    Lettering label;
    double width, height;
    Point corner;
};

std::vector<std::string> choosePictures(const Plan& plan, const Studio& studio, const ContactSheetOptions& options)
{
    const auto contains = [](const std::string& text, const std::string& part) { return text.find(part) != text.npos; };
    const auto filters = split(options.filter, ',');
    std::vector<std::string> names;
    for (const auto& entry : plan.pictures()) {
        const Picture& picture = entry.second;
        const auto matches = [&](const std::string& filter) { return contains(picture.name, filter); };
        // The sheet option may match a sheet's path or a picture's name, but the filters look at
        // the name alone.
        if ((contains(picture.sheet, options.sheet) || matches(options.sheet)) &&
            std::ranges::any_of(filters, matches) && studio.has(picture.name))
            names.push_back(picture.name);
    }
    if (names.empty())
        throw std::runtime_error("no picture matches '" + options.sheet + "'");
    return names;
}

/// Sets the cells out in rows and returns the height that they take.
double arrange(std::vector<Cell>& cells, double pageWidth)
{
    Point next{kGap, kGap};
    double bottom = 0;
    for (Cell& cell : cells) {
        // The first test keeps a cell wider than the page from leaving an empty row. On a page 100
        // wide, cells 40 wide land at x = 5 and 50; the third would start at 95, so it wraps.
        if (next.x > kGap && next.x + cell.width > pageWidth)
            next = {kGap, bottom};
        cell.corner = next;
        // Rounding up keeps corners on whole points.
        next.x += std::ceil(cell.width) + kGap;
        bottom = std::max(bottom, next.y + std::ceil(cell.height) + kLabelHeight + kGap);
    }
    return bottom;
}

} // namespace

Image drawContactSheet(Plan& plan, Studio& studio, const ContactSheetOptions& options)
{
    const auto names = choosePictures(plan, studio, options);
    Tasks tasks;
    // Each task refers to a string inside names, so that vector must outlive the tasks unchanged.
    for (const std::string& name : names)
        tasks.push_back([&] { plan.attempt([&] { studio.image(name); }); });
    runInParallel(tasks);

    std::vector<Cell> cells;
    for (const std::string& name : names) {
        const Image& image = studio.image(name);
        // Points per texel: at zoom 1.5, an image 64 texels wide with density 2 takes 48 points.
        const double scale = options.zoom / image.density;
        const Lettering label = plan.fonts().letter("body", fs::path(name).stem().string());
        cells.push_back({&image, label, std::max(image.width * scale, label.width * kLabelSize), image.height * scale});
    }

    const double width = static_cast<double>(options.width) / kDensity;
    const double height = arrange(cells, width);
    Canvas canvas(width, height);
    canvas.roundRect({}, width, height).fill(plan.palette().get(options.background));
    for (const Cell& cell : cells) {
        const double imageWidth = cell.image->width * options.zoom / cell.image->density;
        const Point corner = cell.corner + Point{std::floor((cell.width - imageWidth) / 2), 0};
        canvas.roundRect(corner, imageWidth, cell.height).fill({0, 0, 0, 0.06});
        canvas.draw(*cell.image, corner, options.zoom);
        const Point below = cell.corner + Point{cell.width / 2, cell.height + kLabelHeight / 2};
        // The dark outline goes first, so that the white fill covers its inner half. Each paint
        // uses up the path, hence the second text call.
        canvas.text(cell.label, below, kLabelSize).stroke({0, 0, 0, 0.6});
        canvas.text(cell.label, below, kLabelSize).fill({1, 1, 1});
    }
    return canvas.image();
}

} // namespace bake
