/*
 * Builds the solids that recipe statements name. findShape looks a word up in a table, and the
 * function found there reads sizes, options and points through the ShapeCall, shapes them into
 * outlines or profiles, and has a Mesher add them to the call's scene. What it returns is the
 * extent that the statement's body builds on, all zeros where the body stays at the shape's own
 * place. Unusable words fail at the statement's location.
 */
#include "town/Shapes.h"

#include <algorithm>

namespace bake::town {
namespace {

// The shape itself is word 0 and the place word 1; the material, word 3, is not read here.
constexpr size_t kSizeWord = 2, kFirstPoint = 4;

Contour flat(const std::vector<Vec>& points)
{
    Contour contour;
    for (const Vec point : points)
        contour.push_back({point.x, point.y});
    return contour;
}

/// Clockwise from the top, in degrees.
Contour arcOf(Point centre, Point radii, double from, double to, int steps)
{
    Contour points;
    // Both ends are included, so there are steps + 1 points. From 0 to 90 the arc runs from the
    // top to the right; with `from` above `to` it runs anticlockwise.
    for (int step = 0; step <= steps; ++step) {
        const double angle = std::lerp(from, to, 1.0 * step / steps) * kDegree;
        points.push_back(centre + Point{radii.x * std::sin(angle), radii.y * std::cos(angle)});
    }
    return points;
}

/// Lays a prism flat, so that its outline is in x and y and it stands on z = 0.
void addSlab(const ShapeCall& call, const Contour& outline, double height)
{
    // The lift must come before the tilt, while the frame's z still points up; afterwards its z is
    // the old y.
    Mesher(call.scene, call.frame.moved({0, 0, height / 2}).tilted(90)).prism({outline}, height);
}

Vec box(const ShapeCall& call)
{
    const auto size = call.size(3, 3);
    if (const double radius = call.option("round", 0); radius > 0) {
        Contour outline;
        // The corners go clockwise from the upper right, and each adds a quarter arc of nine
        // points. A 10 by 6 box with a radius of 1 has its centres at 4 and 2 either side of the
        // middle. `top` is not looked at in this branch.
        for (int corner = 0; corner < 4; ++corner) {
            const Point centre{(corner < 2 ? 1 : -1) * (size[0] / 2 - radius),
                               (corner % 3 == 0 ? 1 : -1) * (size[1] / 2 - radius)};
            for (const Point point : arcOf(centre, {radius, radius}, corner * 90, corner * 90 + 90, 8))
                outline.push_back(point);
        }
        addSlab(call, outline, size[2]);
    } else {
        const auto top = call.statement.option("top");
        // Without `top` the head is as large as the foot. A single number leaves the other side at
        // 0.
        const Vec head = top ? readPlace(*top, call.variables, call.statement.where) : Vec{size[0], size[1]};
        call.mesher().box({size[0], size[1], size[2]}, {head.x, head.y});
    }
    return {size[0], size[1], size[2]};
}

// A cylinder passes a share of 1 and a cone 0, which `top` overrides with a radius of its own. The
// profile starts and ends on the axis, so both ends are closed.
Vec frustum(const ShapeCall& call, double topShare)
{
    const auto size = call.size(2, 2);
    const double radius = size[0], height = size[1], top = call.option("top", radius * topShare);
    call.mesher().lathe({{0, 0}, {radius, 0}, {top, height}, {0, height}}, false,
                        static_cast<int>(call.option("sides", 0)));
    return {2 * radius, 2 * radius, height};
}

Vec disc(const ShapeCall& call)
{
    const auto size = call.size(2, 2);
    // The tilt turns the axis of the lathe from z to y, so the disc faces the front instead of
    // lying flat.
    Mesher(call.scene, call.frame.tilted(90))
        .lathe({{0, 0}, {size[0], 0}, {size[0], size[1]}, {0, size[1]}}, false,
               static_cast<int>(call.option("sides", 0)));
    return {};
}

Vec dome(const ShapeCall& call)
{
    const auto size = call.size(1, 2);
    // The profile climbs from the rim to the axis. With one number, the height equals the radius.
    call.mesher().lathe(arcOf({}, {size[0], size.back()}, 90, 0, 12), true, static_cast<int>(call.option("sides", 0)));
    return {2 * size[0], 2 * size[0], size.back()};
}

Vec ball(const ShapeCall& call)
{
    const auto size = call.size(1, 3);
    // The comparison serves as an index, 1 for three numbers and 0 otherwise: 5 gives 5,5,5, while
    // 5,3 gives 5,5,3 and 5,4,3 stays as it is.
    call.mesher().ball({size[0], size[size.size() == 3], size.back()}, call.option("square", 0));
    return {};
}

Vec torus(const ShapeCall& call)
{
    const auto size = call.size(2, 2);
    // A full circle, run anticlockwise like the other profiles here. For 5,1 it starts at the
    // inner side, x = 4, passes below to x = 6 and returns over the top.
    call.mesher().lathe(arcOf({size[0], 0}, {size[1], size[1]}, 270, -90, 12), true, 0, call.option("arc", 360));
    return {};
}

Vec lathe(const ShapeCall& call)
{
    const bool smooth = call.option("smooth", 0) > 0;
    const double scale = call.size(1, 1)[0];
    // The size word is a scale for the whole profile, whose points give the distance from the axis
    // and the height.
    Mesher(call.scene, call.frame.scaled({scale, scale, scale}))
        .lathe(flat(call.points(smooth)), smooth, static_cast<int>(call.option("sides", 0)), call.option("arc", 360));
    return {};
}

Vec tube(const ShapeCall& call)
{
    const auto size = call.size(1, 2);
    // One number gives both ends the same radius.
    call.mesher().tube(call.points(true), size[0], size.back());
    return {};
}

Vec rod(const ShapeCall& call)
{
    const double radius = call.size(1, 1)[0];
    const std::vector<Vec> points = call.points(false);
    // Each pair of neighbouring points gets a tube of its own, so the bends stay sharp where
    // `tube` would curve through them.
    for (size_t i = 1; i < points.size(); ++i)
        call.mesher().tube({points[i - 1], points[i]}, radius, radius);
    return {};
}

Vec prism(const ShapeCall& call)
{
    call.mesher().prism({flat(call.points(call.option("smooth", 0) > 0, true))}, call.size(1, 1)[0]);
    return {};
}

Vec slab(const ShapeCall& call)
{
    const double height = call.size(1, 1)[0];
    addSlab(call, flat(call.points(call.option("smooth", 0) > 0, true)), height);
    // With no width or depth reported, the body gets just the height to stand on.
    return {0, 0, height};
}

Vec arch(const ShapeCall& call)
{
    const auto size = call.size(3, 3);
    // The curve is a half circle if the height allows it and a flatter one if not. A width of 6
    // and a height of 10 give a rise of 3 that starts at 7; a height of 2 gives a rise of 2 from
    // the ground.
    const double half = size[0] / 2, rise = std::min(half, size[2]);
    Contour outline = arcOf({0, size[2] - rise}, {half, rise}, -90, 90, 24);
    outline.insert(outline.end(), {{half, 0}, {-half, 0}});
    call.mesher().prism({outline}, size[1]);
    return {size[0], size[1], size[2]};
}

Vec text(const ShapeCall& call)
{
    const auto size = call.size(1, 2);
    const Statement& statement = call.statement;
    const Lettering lettering =
        call.fonts.letter("title", call.variables.text(statement.word(kFirstPoint), statement.where));
    // `fit` narrows the words without lowering them: at size 2, letters 10 wide with fit=12 are
    // scaled by 1.2 across and still by 2 in height. The default is too large to matter.
    const double squeeze = std::min(size[0], call.option("fit", 1e9) / lettering.width);
    const double across = call.variables.find(kMirroredLetters) ? -squeeze : squeeze;
    std::vector<Contour> outlines;
    for (const Lettering::Contour& contour : lettering.contours) {
        Contour& outline = outlines.emplace_back();
        Point start = contour.start;
        for (const auto& [a, b, end] : contour.curves) {
            // Samples each cubic curve at its thirds and its end. Its start is left out, being the
            // end of the curve before, or for the first curve the point where a closed contour
            // ends.
            for (const double t : {1 / 3.0, 2 / 3.0, 1.0}) {
                const double s = 1 - t;
                const Point point = start * (s * s * s) + a * (3 * s * s * t) + b * (3 * s * t * t) + end * (t * t * t);
                // Centres the words on x = 0 and turns y over, so that up is positive.
                outline.push_back({(point.x - lettering.width / 2) * across, -point.y * size[0]});
            }
            start = end;
        }
        // Written backwards, the outline would turn the other way.
        if (across < 0)
            std::ranges::reverse(outline);
    }
    call.mesher().prism(outlines, size.size() > 1 ? size[1] : 0.6);
    return {};
}

Vec icon(const ShapeCall& call)
{
    const auto picture = call.pictures.find(call.statement.word(kFirstPoint));
    if (picture == call.pictures.end())
        call.statement.where.fail("an icon needs the name of a picture, with its .png");
    // Cookbook::gather collects only words that end in .png, hence the advice in the message
    // above.
    call.mesher().picture(*picture->second, call.size(1, 1)[0]);
    return {};
}

// The options listed with a shape are those its function reads, so the two must change together.
const std::map<std::string_view, Shape> kShapes{
    {"box", {box, {"top", "round"}}},
    {"cyl", {[](const ShapeCall& call) { return frustum(call, 1); }, {"top", "sides"}}},
    {"cone", {[](const ShapeCall& call) { return frustum(call, 0); }, {"top", "sides"}}},
    {"disc", {disc, {"sides"}}},
    {"dome", {dome, {"sides"}}},
    {"ball", {ball, {"square"}}},
    {"torus", {torus, {"arc"}}},
    {"lathe", {lathe, {"smooth", "sides", "arc"}}},
    {"tube", {tube, {}}},
    {"rod", {rod, {}}},
    {"prism", {prism, {"smooth"}}},
    {"slab", {slab, {"smooth"}}},
    {"arch", {arch, {}}},
    {"text", {text, {"fit"}}},
    {"icon", {icon, {}}},
};

} // namespace

// The builders index the result without checking, so `least` has to cover the highest index they
// use.
std::vector<double> ShapeCall::size(size_t least, size_t most) const
{
    std::vector<double> numbers = variables.numbers(statement.word(kSizeWord), statement.where);
    if (numbers.size() < least || numbers.size() > most)
        statement.where.fail("'" + statement.word(kSizeWord) + "' is not the size of a " + statement.verb());
    return numbers;
}

double ShapeCall::option(std::string_view key, double otherwise) const
{
    const auto value = statement.option(key);
    return value ? variables.number(*value, statement.where) : otherwise;
}

std::vector<Vec> ShapeCall::points(bool smooth, bool closed) const
{
    std::vector<Vec> points;
    for (size_t index = kFirstPoint; index < statement.words.size(); ++index)
        points.push_back(readPlace(statement.words[index], variables, statement.where));
    if (points.size() < 2)
        statement.where.fail("a " + statement.verb() + " needs at least two points");
    // `closed` matters only to the smoothing; without it the points come back as written.
    return smooth ? smoothed(points, closed) : points;
}

const Shape* findShape(std::string_view name)
{
    const auto found = kShapes.find(name);
    return found != kShapes.end() ? &found->second : nullptr;
}

Vec readPlace(std::string_view word, const Variables& variables, const Location& where)
{
    std::vector<double> numbers = variables.numbers(word, where);
    if (numbers.size() > 3)
        where.fail("'" + std::string(word) + "' is not a place");
    numbers.resize(3);
    return {numbers[0], numbers[1], numbers[2]};
}

} // namespace bake::town
