/*
 * Measures how much sun reaches a point and how closed in it is, then turns both into a tone. The
 * constructor draws a second depth map, seen from the sun, which sunAt searches for blockers;
 * nooksAt searches the camera's map instead. The camera's map is held by reference and must
 * outlive the lighting. The resulting Light goes to shade, which needs unit normals.
 */
#include "town/Lighting.h"

#include <algorithm>

namespace bake::town {
namespace {

const Vec kToSun = Vec{-0.24, 0.6, 0.78}.unit();
// Halfway between the sun and the viewer: a surface with this normal mirrors the one to the other.
const Vec kGlint = (kToSun + kCamera.z).unit();

constexpr double kShadowSamplesPerUnit = 2.5;
constexpr double kShadowBlur = 1.5, kNookReach = 9; // units

/// Points spread evenly over the unit disc.
const auto kTaps = [] {
    constexpr double kGoldenAngle = 2.39996;
    std::array<Point, 14> taps;
    // The square root gives each point an equal share of the area. The radii run from sqrt(0.5 /
    // 14) = 0.19 to sqrt(13.5 / 14) = 0.98.
    for (int i = 0; i < std::ssize(taps); ++i)
        taps[i] = Point{std::cos(i * kGoldenAngle), std::sin(i * kGoldenAngle)} * std::sqrt((i + 0.5) / taps.size());
    return taps;
}();

DepthMap mapFromSun(const Scene& scene)
{
    const Vec across = kToSun.cross({0, 0, 1}).unit();
    Lens lens{{{}, across, kToSun.cross(across), kToSun}, kShadowSamplesPerUnit};
    Point low, high;
    for (const Triangle& triangle : scene.triangles) {
        for (const Vertex& corner : triangle.corners) {
            const Vec seen = lens.project(corner.position);
            low = {std::min(low.x, seen.x), std::min(low.y, seen.y)};
            high = {std::max(high.x, seen.x), std::max(high.y, seen.y)};
        }
    }
    // The corners were projected with the origin still unset; this shift puts the lowest of them
    // on sample 0.
    lens.origin = low * -1;
    return {scene, lens, static_cast<int>(high.x - low.x) + 1, static_cast<int>(high.y - low.y) + 1,
            [](const Part& part) { return !part.material.isClear() && !part.material.glows; }};
}

} // namespace

Lighting::Lighting(const Scene& scene, const DepthMap& view) : mView(view), mFromSun(mapFromSun(scene)) {}

Light Lighting::at(Vec position, Vec normal) const
{
    return {sunAt(position, normal), nooksAt(position, normal)};
}

double Lighting::sunAt(Vec position, Vec normal) const
{
    const double facing = normal.dot(kToSun);
    if (facing <= 0)
        return 0;
    // Each tap is compared with the surface's own plane, so that it does not shadow itself.
    const Lens& lens = mFromSun.lens();
    // How fast the surface's plane rises towards the sun per unit step across the lens. The floor
    // of 0.2 bounds it at grazing angles.
    const Point slope = Point{normal.dot(lens.axes.x), normal.dot(lens.axes.y)} * (-1 / std::max(facing, 0.2));
    const Vec seen = lens.project(position + normal * 0.6);
    int lit = 0;
    for (const Point tap : kTaps) {
        const Point step = tap * kShadowBlur;
        const float blocker = mFromSun
                                  .at(static_cast<int>(seen.x + step.x * lens.samplesPerUnit),
                                      static_cast<int>(seen.y + step.y * lens.samplesPerUnit))
                                  .depth;
        // Depth grows towards the sun, so a blocker must stand more than 0.5 units above the plane
        // to shade the tap. Outside the map the depth is kFar, which counts as lit.
        lit += blocker < seen.z + step.x * slope.x + step.y * slope.y + 0.5;
    }
    return 1.0 * lit / kTaps.size();
}

double Lighting::nooksAt(Vec position, Vec normal) const
{
    const Lens& lens = mView.lens();
    const Vec seen = lens.project(position);
    double closed = 0;
    for (const Point tap : kTaps) {
        const Point there = Point{seen.x, seen.y} + tap * (kNookReach * lens.samplesPerUnit);
        const DepthMap::Sample sample = mView.at(static_cast<int>(there.x), static_cast<int>(there.y));
        if (sample.isEmpty())
            continue;
        const Vec towards = lens.unproject({there.x, there.y, sample.depth}) - position;
        const double distance = towards.length();
        // A neighbour counts by how far it rises above the surface's plane, less one unit, and
        // fades out at 22.5 units. One 9 units straight out along the normal adds 8 / 9.01 * 0.6 =
        // 0.53.
        closed += std::max(0.0, (towards.dot(normal) - 1) / (distance + 0.01)) *
                  std::max(0.0, 1 - distance / (2.5 * kNookReach));
    }
    // Empty taps still count in the average. A mean of one third is already fully closed in.
    return std::min(1.0, 3 * closed / kTaps.size());
}

Color shade(Color color, const Material& material, Vec normal, Light light)
{
    if (material.glows)
        return color;
    const double facing = normal.dot(kToSun);
    const double sun = std::max(0.0, facing) * light.sun;
    // The first term ends at a sun of 0.5 and the lightening below starts at 0.62, so between them
    // an open surface keeps its plain colour.
    const double dusk = 0.2 * std::max(0.0, 1 - sun / 0.5) + 0.26 * std::max(0.0, -facing) + 0.15 * light.nooks;
    color = color.shaded(material.isClear() ? 0 : dusk).lit(0.55 * std::max(0.0, sun - 0.62));
    if (material.isClear()) {
        // Glass is clearest where it faces the viewer, which keeps what stands behind it bright.
        color.a = std::min(1.0, color.a * std::lerp(1.7, 0.3, normal.dot(kCamera.z)));
    }
    if (material.shines || material.isClear()) {
        // Starts at a cosine of 0.955 and reaches its cap of 0.75 near 0.974. The share of sun
        // removes it in cast shadow.
        const double glint = std::clamp((normal.dot(kGlint) - 0.955) * 40, 0.0, 0.75) * light.sun;
        color = color.mixed({1, 1, 1, 1}, glint);
    }
    return color;
}

} // namespace bake::town
