/*
 * Rasterises the wanted triangles in scene order, keeping for each sample the index and depth of
 * the one nearest the eye. The weights that draw works out for a triangle are kept, and blend
 * reads them both during drawing and later for surfaceAt. Samples hold only indices, so the scene
 * must outlive the map and its triangles must keep their places.
 */
#include "town/DepthMap.h"

#include <algorithm>

namespace bake::town {
namespace {

// A part with a picture goes by its alpha. Otherwise a point is inside where the contours wind
// round it a nonzero number of times, so a contour running against the one around it gives 1 - 1 =
// 0 and cuts a hole.
bool isInStencil(const Part& part, Point p)
{
    if (part.picture)
        return texelAt(*part.picture, p).a > 0.5;
    int winding = 0;
    for (const Contour& contour : part.stencil) {
        Point a = contour.back();
        for (const Point b : contour) {
            // An edge counts when just one of its ends lies above the point, so a level edge never
            // reaches the division.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x))
                winding += b.y > a.y ? 1 : -1;
            a = b;
        }
    }
    return winding != 0;
}

} // namespace

DepthMap::DepthMap(const Scene& scene, const Lens& lens, int width, int height,
                   const std::function<bool(const Part&)>& wanted, double reach)
    : mScene(scene), mLens(lens), mWidth(width), mHeight(height)
{
    // Leaving the samples unallocated is what makes isBlank true.
    if (std::ranges::none_of(scene.parts, wanted))
        return;
    mSamples.resize(static_cast<size_t>(width) * height);
    mWeights.resize(scene.triangles.size());
    for (int index = 0; index < std::ssize(scene.triangles); ++index)
        if (wanted(scene.parts[scene.triangles[index].part]))
            draw(index, reach);
}

Vertex DepthMap::surfaceAt(int x, int y) const
{
    Vertex surface = blend(at(x, y).triangle, x, y);
    surface.normal = surface.normal.unit() * (surface.normal.dot(mLens.axes.z) < 0 ? -1 : 1);
    return surface;
}

void DepthMap::draw(int index, double reach)
{
    // Keeps rounding from opening gaps along an edge that two triangles share.
    constexpr double kSlack = 1e-7;
    // Of two faces in one plane, the later shows.
    constexpr float kTie = 0.01f;
    const Triangle& triangle = mScene.triangles[index];
    std::array<Vec, 3> p;
    for (int i = 0; i < 3; ++i)
        p[i] = mLens.project(triangle.corners[i].position);
    // Twice the signed area. Dividing by it makes the weights positive inside, whichever way the
    // corners run.
    const double area = (p[1] - p[0]).cross(p[2] - p[0]).z;
    if (std::abs(area) < 1e-6)
        return;
    Weights& weights = mWeights[index];
    for (int i = 0; i < 3; ++i) {
        const Vec a = p[(i + 1) % 3], b = p[(i + 2) % 3];
        // Zero along the line through the other two corners and 1 at corner i.
        weights[i] = {(a.y - b.y) / area, (b.x - a.x) / area, (a.x * b.y - b.x * a.y) / area};
    }

    const auto [left, right] = std::minmax({p[0].x, p[1].x, p[2].x});
    const auto [top, bottom] = std::minmax({p[0].y, p[1].y, p[2].y});
    const int lastX = std::min(mWidth - 1, static_cast<int>(right));
    const int lastY = std::min(mHeight - 1, static_cast<int>(bottom));
    for (int y = std::max(0, static_cast<int>(top)); y <= lastY; ++y) {
        for (int x = std::max(0, static_cast<int>(left)); x <= lastX; ++x) {
            const double a = weights[0].at(x, y), b = weights[1].at(x, y), c = 1 - a - b;
            if (a < -kSlack || b < -kSlack || c < -kSlack)
                continue;
            const auto depth = static_cast<float>(a * p[0].z + b * p[1].z + c * p[2].z);
            Sample& sample = mSamples[static_cast<size_t>(y) * mWidth + x];
            if (depth < sample.depth - kTie)
                continue;
            // A sample skipped here keeps what it had, so surfaces behind a hole show through it.
            if (triangle.stencilled || reach > 0) {
                const Vertex hit = blend(index, x, y);
                if ((reach > 0 && std::max(std::abs(hit.position.x), std::abs(hit.position.y)) > reach) ||
                    (triangle.stencilled && !isInStencil(mScene.parts[triangle.part], hit.uv)))
                    continue;
            }
            sample = {depth, index};
        }
    }
}

// The projection is parallel, so weights that are linear across samples need no correction for
// depth. The summed normal is not of unit length; surfaceAt sees to that.
Vertex DepthMap::blend(int index, int x, int y) const
{
    Vertex sum;
    for (int i = 0; i < 3; ++i) {
        const Vertex& corner = mScene.triangles[index].corners[i];
        const double weight = mWeights[index][i].at(x, y);
        sum = {sum.position + corner.position * weight, sum.normal + corner.normal * weight,
               sum.uv + corner.uv * weight};
    }
    return sum;
}

Color texelAt(const Image& picture, Point uv)
{
    const std::uint32_t texel = picture.at(std::clamp(static_cast<int>(uv.x), 0, picture.width - 1),
                                           std::clamp(static_cast<int>(uv.y), 0, picture.height - 1));
    // Colours are stored multiplied by alpha: 0x80400000 has alpha 128 and red 64, which gives 64
    // / 128 = 0.5. The floor of 1 avoids dividing by zero.
    const double alpha = std::max(1u, texel >> 24);
    return {(texel >> 16 & 0xff) / alpha, (texel >> 8 & 0xff) / alpha, (texel & 0xff) / alpha, alpha / 255};
}

} // namespace bake::town
