/*
 * Approximates solids by triangles, placed through the frame and added to the scene's last part,
 * so that part must exist before a solid is built. Flat sides go through face, bent ones through
 * curved and cut-out ones through stencilledFace, and all of them end in fan. Prisms and pictures
 * also set the part's stencil or picture, which DepthMap consults for each sample of a stencilled
 * triangle. Patterns are laid out in the solid's own units, before the frame is applied.
 */
#include "town/Mesher.h"

#include <algorithm>

namespace bake::town {
namespace {

/// The point at `position`, from 0 to 1, of a line through evenly weighted points.
template <class T>
T pointAlong(const std::vector<T>& points, double position)
{
    const double exact = position * static_cast<double>(points.size() - 1);
    // Needs two points or more. Position 1 uses the last segment at its full length instead of
    // reading past the end; with 4 points, 0.5 gives 1.5, halfway between points 1 and 2.
    const size_t index = std::min(static_cast<size_t>(std::max(exact, 0.0)), points.size() - 2);
    return points[index] + (points[index + 1] - points[index]) * (exact - static_cast<double>(index));
}

double distance(Point a, Point b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

/// The circumference, rounded so that patterns close.
double girth(double radius)
{
    // A radius of 10 has a circumference of 62.8, or 5.2 repeats, which becomes 5 repeats and 60
    // units. Thin solids get at least one repeat.
    return std::max(1.0, std::round(radius * kFullTurn / kPatternRepeat)) * kPatternRepeat;
}

/// Angle 0 is the front.
Vec spun(Point point, double angle)
{
    return {point.x * std::sin(angle), point.x * std::cos(angle), point.y};
}

} // namespace

void Mesher::box(Vec size, Point top)
{
    constexpr std::array<Point, 4> kCorners{{{-0.5, 0.5}, {0.5, 0.5}, {0.5, -0.5}, {-0.5, -0.5}}};
    std::vector<Vec> foot, head;
    for (const Point corner : kCorners) {
        foot.push_back({corner.x * size.x, corner.y * size.y, 0});
        head.push_back({corner.x * top.x, corner.y * top.y, size.z});
    }
    // The corners need not run outwards, since DepthMap::surfaceAt turns normals towards the eye.
    for (size_t i = 0; i < 4; ++i)
        face({foot[i], foot[(i + 1) % 4], head[(i + 1) % 4], head[i]});
    face(foot);
    face(head);
}

// Sweeps the profile's segments and adds no caps, so an end is closed only where the profile
// reaches radius 0. The height that is summed up is the length along the profile, which keeps
// patterns unstretched on slopes and continuous from piece to piece.
void Mesher::lathe(const Contour& profile, bool smooth, int sides, double arc)
{
    const double radius = std::ranges::max(profile, {}, &Point::x).x;
    const double sweep = arc * kDegree, around = girth(radius) * arc / 360;
    // A smooth profile is one piece, whose normals blend across its points. Otherwise each segment
    // is a piece with normals of its own, which keeps the edges between them sharp.
    const size_t stride = smooth && sides == 0 ? profile.size() - 1 : 1;
    double height = 0;
    for (size_t first = 0; first + 1 < profile.size(); first += stride) {
        const Contour piece(profile.data() + first, profile.data() + first + stride + 1);
        const double start = height;
        for (size_t i = 0; i < stride; ++i)
            height += distance(piece[i], piece[i + 1]);
        if (sides == 0)
            curved([&](double a, double b) { return spun(pointAlong(piece, b), (a - 0.5) * sweep); },
                   segmentsFor(radius), static_cast<int>(stride), {0, start}, {around, height});
        for (int side = 0; side < sides; ++side) {
            // Half a side back, so that the first face is centred on the front: with 4 sides and a
            // full turn it runs from -45 to 45 degrees.
            const double from = (side - 0.5) * sweep / sides, to = from + sweep / sides;
            face({spun(piece[0], from), spun(piece[0], to), spun(piece[1], to), spun(piece[1], from)});
        }
    }
}

void Mesher::ball(Vec radii, double squareness)
{
    // The exponent is 2 for an ellipsoid, 4 at a squareness of 0.5 and 20 at the cap of 0.9,
    // without which 1 would divide by zero.
    const double power = 2 / (1 - std::min(squareness, 0.9));
    const auto surface = [&](double around, double along) {
        const double latitude = (along - 0.5) * kFullTurn / 2;
        Vec v = spun({std::cos(latitude), std::sin(latitude)}, (around - 0.5) * kFullTurn);
        if (squareness > 0) {
            const auto raised = [&](double value) { return std::pow(std::abs(value), power); };
            // Scales the point until its raised coordinates add up to 1. With exponent 4, (0.71,
            // 0.71, 0) moves out to (0.84, 0.84, 0), towards the box's edge.
            v = v * std::pow(raised(v.x) + raised(v.y) + raised(v.z), -1 / power);
        }
        return Vec{v.x * radii.x, v.y * radii.y, v.z * radii.z};
    };
    const double radius = std::max({radii.x, radii.y, radii.z});
    // The bends of a squarish ball are tight and need a finer grid.
    const int columns = segmentsFor(radius) * (squareness > 0 ? 2 : 1);
    curved(surface, columns, columns / 2, {}, {girth(radius), (radius + radii.z) * kFullTurn / 4});
}

void Mesher::tube(const std::vector<Vec>& path, double from, double to)
{
    // One cross-section's axes are carried along the path, so that the tube does not twist.
    std::vector<Vec> across, up;
    double length = 0;
    // Askew to all three axes, so that a path along any of them leaves something once the part
    // along the heading is taken away.
    Vec side{0.31, 0.57, 0.76};
    for (size_t i = 0; i < path.size(); ++i) {
        // The heading runs from the previous point to the next; at either end the point itself
        // stands in for the missing one.
        const Vec before = path[i - (i > 0)];
        const Vec heading = (path[std::min(i + 1, path.size() - 1)] - before).unit();
        side = (side - heading * side.dot(heading)).unit();
        across.push_back(side);
        up.push_back(heading.cross(side));
        length += (path[i] - before).length();
    }
    const auto surface = [&](double around, double along) {
        const Vec outward = pointAlong(across, along) * std::cos(around * kFullTurn) +
                            pointAlong(up, along) * std::sin(around * kFullTurn);
        return pointAlong(path, along) + outward * std::lerp(from, to, along);
    };
    const double radius = std::max(from, to);
    // One row for each segment puts the rings exactly on the path's points.
    curved(surface, segmentsFor(radius), static_cast<int>(path.size()) - 1, {}, {girth(radius), length});
    Mesher(mScene, mFrame.moved(path.front())).ball({from, from, from}, 0);
    Mesher(mScene, mFrame.moved(path.back())).ball({to, to, to}, 0);
}

void Mesher::prism(const std::vector<Contour>& outlines, double depth)
{
    Point low{1e9, 1e9}, high{-1e9, -1e9};
    for (const Contour& outline : outlines) {
        for (size_t i = 0; i < outline.size(); ++i) {
            const Point a = outline[i], b = outline[(i + 1) % outline.size()];
            face({{a.x, -depth / 2, a.y}, {b.x, -depth / 2, b.y}, {b.x, depth / 2, b.y}, {a.x, depth / 2, a.y}});
            low = {std::min(low.x, a.x), std::min(low.y, a.y)};
            high = {std::max(high.x, a.x), std::max(high.y, a.y)};
        }
    }
    // The front and back are plain rectangles around all outlines, and this stencil cuts them to
    // shape. It belongs to the whole part, so a second prism in the same part would replace it.
    mScene.parts.back().stencil = outlines;
    // Without any outline points low stays above high, and no faces are added.
    if (low.x < high.x)
        for (const double y : {-depth / 2, depth / 2})
            stencilledFace(low, high, y, low, high);
}

void Mesher::picture(const Image& image, double height)
{
    const Point half{height * image.width / image.height / 2, height / 2};
    mScene.parts.back().picture = &image;
    // Image rows run downwards while z runs up, so v goes from the image's height to 0. The part
    // keeps a pointer, so the image must outlive the scene.
    stencilledFace(half * -1, half, 0, {0, 1.0 * image.height}, {1.0 * image.width, 0});
}

void Mesher::face(const std::vector<Vec>& corners)
{
    // Takes four corners. The diagonals still give a normal when two neighbouring corners
    // coincide, as on the sides of a box that ends in a ridge.
    const Vec first = corners[2] - corners[0], second = corners[3] - corners[1];
    const Vec normal = first.cross(second).unit();
    if (normal.length() < 0.5)
        return;
    // Patterns run level and up the slope, however the corners are ordered.
    const bool level = std::abs(normal.z) > 0.999;
    // A level face has no slope to run up, and its cross product with z would vanish, so it uses x
    // and y directly.
    const Vec u = level ? Vec{1, 0, 0} : normal.cross({0, 0, 1}).unit();
    const Vec v = level ? Vec{0, 1, 0} : u.cross(normal);
    // Taken from the placed diagonals, as a normal carried through an uneven scale would no longer
    // stand square to the face.
    const Vec facing = mFrame.along(first).cross(mFrame.along(second)).unit();
    std::vector<Vertex> vertices;
    for (const Vec corner : corners)
        vertices.push_back({mFrame.place(corner), facing, {corner.dot(u), corner.dot(v)}});
    fan(vertices);
}

void Mesher::stencilledFace(Point low, Point high, double y, Point uvLow, Point uvHigh)
{
    const Vec normal = mFrame.x.cross(mFrame.z).unit();
    fan({{mFrame.place({low.x, y, low.y}), normal, uvLow},
         {mFrame.place({high.x, y, low.y}), normal, {uvHigh.x, uvLow.y}},
         {mFrame.place({high.x, y, high.y}), normal, uvHigh},
         {mFrame.place({low.x, y, high.y}), normal, {uvLow.x, uvHigh.y}}},
        true);
}

void Mesher::curved(const Surface& surface, int columns, int rows, Point uvLow, Point uvHigh)
{
    constexpr double kStep = 0.002;
    std::vector<Vertex> grid;
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const double a = 1.0 * column / columns, b = 1.0 * row / rows;
            // At the pole of a ball a whole row falls on one point, and the difference around it
            // would be zero. The normal is therefore measured slightly off the pole, while the
            // position stays exact.
            const double offPole = std::clamp(b, kStep, 1 - kStep);
            const Vec around = mFrame.along(surface(a + kStep, offPole) - surface(a - kStep, offPole));
            const Vec along = mFrame.along(surface(a, offPole + kStep) - surface(a, offPole - kStep));
            grid.push_back({mFrame.place(surface(a, b)),
                            around.cross(along).unit(),
                            {std::lerp(uvLow.x, uvHigh.x, a), std::lerp(uvLow.y, uvHigh.y, b)}});
        }
    }
    // Rows are columns + 1 long, because a closed surface repeats its first column with the u of a
    // full turn. With 6 columns the first cell joins 0, 1, 8 and 7.
    for (int row = 0; row < rows; ++row)
        for (int at = row * (columns + 1), end = at + columns; at < end; ++at)
            fan({grid[at], grid[at + 1], grid[at + columns + 2], grid[at + columns + 1]});
}

// Joins the first corner to each later pair, which fits convex outlines; four corners give two
// triangles.
void Mesher::fan(const std::vector<Vertex>& corners, bool stencilled)
{
    const int part = static_cast<int>(mScene.parts.size()) - 1;
    for (size_t i = 2; i < corners.size(); ++i)
        mScene.triangles.push_back({{corners[0], corners[i - 1], corners[i]}, part, stencilled});
}

int Mesher::segmentsFor(double radius) const
{
    // Always even, so that a ball can halve it for its rows. At scale 1 a radius of 25 gives 2 *
    // 18 = 36.
    return std::clamp(2 * static_cast<int>(3.6 * std::sqrt(std::abs(radius) * mFrame.x.length())), 6, 56);
}

std::vector<Vec> smoothed(const std::vector<Vec>& points, bool closed)
{
    constexpr int kSteps = 6;
    const int count = static_cast<int>(points.size());
    // A closed curve wraps round for its neighbours, while an open one repeats its end points.
    const auto at = [&](int i) { return points[closed ? (i + count) % count : std::clamp(i, 0, count - 1)]; };
    std::vector<Vec> curve;
    for (int i = 0; i < count - !closed; ++i) {
        const Vec a = at(i - 1), b = at(i), c = at(i + 1), d = at(i + 2);
        for (int step = 0; step < kSteps; ++step) {
            const double t = 1.0 * step / kSteps; // Catmull-Rom
            curve.push_back(b + ((c - a) + ((a * 2 - b * 5 + c * 4 - d) + ((b - c) * 3 + d - a) * t) * t) * (t / 2));
        }
    }
    // Each segment leaves out its own end, so an open curve adds the last point: 3 points become
    // 13. A closed one becomes 18 and does not repeat its start.
    if (!closed)
        curve.push_back(points.back());
    return curve;
}

} // namespace bake::town
