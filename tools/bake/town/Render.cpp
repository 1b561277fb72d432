/*
 * Turns a scene into an image by way of two depth maps, one for solid parts and one for clear
 * ones, each with its own outlines. The height is settled first, because the canvas and the lens
 * depend on it. A texel then averages a square of samples, and each sample is layered from the
 * back: ground shadow, solid surface, its ink, and whatever clear surface lies in front.
 */
#include "town/Render.h"

#include "town/Lighting.h"
#include "town/Outlines.h"

#include <algorithm>
#include <cmath>

namespace bake::town {
namespace {

// Being odd, it gives a texel a middle sample, which groundShadow uses.
constexpr int kSamplesPerTexel = 3;
constexpr double kSamplesPerPoint = kSamplesPerTexel * kDensity;
/// By layer. Paint colours are drawn at random: the pale wall showing through turns any of them into a pastel, while
/// the roof's own colour would only muddy them.
constexpr std::array kPaintOpacity{1.0, 0.5, 0.9};
constexpr double kHeadroom = 2;   // points
constexpr double kShadowFade = 9; // units inside the plot's edge

/// A colour multiplied by its alpha, in which laying over and averaging are plain sums.
struct Pixel {
    double r = 0, g = 0, b = 0, a = 0;

    // `c` is not yet multiplied by its alpha, so that happens here. An alpha of 0.25 over an
    // opaque pixel keeps 0.75 of what was there, and `a` stays 1.
    void cover(Color c)
    {
        const double rest = 1 - c.a;
        *this = {r * rest + c.r * c.a, g * rest + c.g * c.a, b * rest + c.b * c.a, a * rest + c.a};
    }
    void add(Pixel p) { *this = {r + p.r, g + p.g, b + p.b, a + p.a}; }
    // Takes a sum of samples and the scale that averages it: three opaque samples out of nine give
    // a = 3, and 3 / 9 * 255 = 85. No channel may exceed the alpha it is multiplied by, hence the
    // clamp to `a`.
    std::uint32_t packed(double scale) const
    {
        const auto byte = [&](double v) {
            return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, a) * scale * 255));
        };
        return byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b);
    }
};

double heightOf(const Scene& scene, const Shot& shot)
{
    if (shot.height > 0)
        return shot.height;
    // Smaller x and y lie higher on the screen, so only the far side can raise the top. Corners
    // beyond the cut are pulled in to it, or the canvas would leave room for what is cut off.
    const double farthest = shot.reach > 0 ? -shot.reach : DepthMap::kFar;
    double top = 0;
    for (const Triangle& triangle : scene.triangles) {
        for (const Vertex& corner : triangle.corners) {
            const auto [x, y, z] = corner.position;
            const Vec kept{std::max(x, farthest), std::max(y, farthest), z};
            // The camera's y runs down the screen, hence the minus. A corner 100 units above the
            // origin comes to 86.6 * 0.87 = 75.3 points.
            top = std::max(top, -kept.dot(kCamera.y) * kPointsPerUnit);
        }
    }
    return std::ceil(shot.origin.y + top + kHeadroom);
}

// The order of the members matters: the maps are built from the shot, image and lens, and the
// outlines and lighting from the maps. The outlines keep references to the maps, so a Renderer
// must stay where it was built.
class Renderer {
public:
    Renderer(const Scene& scene, const Shot& shot, Color ink, double height)
        : mShot(shot), mInk(ink), mImage(static_cast<int>(shot.width * kDensity), static_cast<int>(height * kDensity)),
          mLens{kCamera, kPointsPerUnit * kSamplesPerPoint,
                Point{shot.width / 2 + shot.origin.x, height - shot.origin.y} * kSamplesPerPoint},
          mSolid(mapOf(scene, false)), mClear(mapOf(scene, true)), mSolidLines(mSolid, kSamplesPerPoint),
          mClearLines(mClear, kSamplesPerPoint), mLighting(scene, mSolid)
    {}

    Image run()
    {
        for (int y = 0; y < mImage.height; ++y)
            for (int x = 0; x < mImage.width; ++x)
                mImage.at(x, y) = texel(x * kSamplesPerTexel, y * kSamplesPerTexel);
        // The image is moved out, so a Renderer runs once.
        return std::move(mImage);
    }

private:
    DepthMap mapOf(const Scene& scene, bool clear) const
    {
        return {scene,
                mLens,
                mImage.width * kSamplesPerTexel,
                mImage.height * kSamplesPerTexel,
                [clear](const Part& part) { return part.material.isClear() == clear; },
                mShot.reach};
    }

    std::uint32_t texel(int left, int top)
    {
        // A zero normal matches no surface, so the first one in a texel fetches its own light and
        // none carries over from the texel before.
        mLitNormal = {};
        const Color shadow = groundShadow(left + kSamplesPerTexel / 2, top + kSamplesPerTexel / 2);
        Pixel sum;
        for (int y = top; y < top + kSamplesPerTexel; ++y) {
            for (int x = left; x < left + kSamplesPerTexel; ++x) {
                Pixel sample;
                sample.cover(shadow);
                addSolid(sample, x, y);
                if (!mClear.isBlank())
                    addClear(sample, x, y);
                sum.add(sample);
            }
        }
        return sum.packed(1.0 / (kSamplesPerTexel * kSamplesPerTexel));
    }

    // Asked while drawing and not while filling the maps, so a part that is left out still hides
    // what lies behind it. A paint layer takes precedence over the overlay flags.
    bool keeps(const Part& part) const
    {
        return mShot.paintLayer ? part.material.paintLayer == mShot.paintLayer : part.overlay || !mShot.overlayOnly;
    }

    void addSolid(Pixel& pixel, int x, int y)
    {
        const Outlines::Mark mark = mSolidLines.at(x, y);
        if (const DepthMap::Sample sample = mSolid.at(x, y); !sample.isEmpty() && keeps(mSolid.partOf(sample))) {
            const Vertex surface = mSolid.surfaceAt(x, y);
            const Color color = colorOf(mSolid.partOf(sample), surface, lightOn(surface));
            // Paint gives way to ink: on layer 1 a line of strength 0.4 leaves 0.5 * 0.6 = 0.3.
            pixel.cover(color.withAlpha(mShot.paintLayer ? kPaintOpacity[mShot.paintLayer] * (1 - mark.strength) : 1));
        }
        // The line takes its colour from the part it goes round, which need not be the part under
        // this sample. Strength sets both the mixing with ink and the opacity, so weak lines stay
        // near the part's own colour.
        if (mark.strength > 0 && !mShot.paintLayer && keeps(mSolid.partOf(mark.source))) {
            const Color own = mSolid.partOf(mark.source).material.color.shaded(0.9);
            pixel.cover(own.mixed(mInk, mark.strength).withAlpha(mark.strength));
        }
    }

    // A greater depth is nearer to the viewer, so clear parts and their lines show only in front
    // of the solid ones. Lines count half where something solid is behind them.
    void addClear(Pixel& pixel, int x, int y) const
    {
        const float solid = mSolid.at(x, y).depth;
        if (const DepthMap::Sample sample = mClear.at(x, y); sample.depth > solid && keeps(mClear.partOf(sample)))
            pixel.cover(colorOf(mClear.partOf(sample), mClear.surfaceAt(x, y), {}));
        const Outlines::Mark mark = mClearLines.at(x, y);
        if (mark.source.depth > solid && keeps(mClear.partOf(mark.source)))
            pixel.cover(mInk.withAlpha(mark.strength * (solid == DepthMap::kFar ? 1 : 0.5)));
    }

    Color colorOf(const Part& part, const Vertex& surface, Light light) const
    {
        if (part.picture)
            return texelAt(*part.picture, surface.uv);
        Material material = part.material;
        if (mShot.paintLayer)
            material.color = {1, 1, 1};
        // Dividing by the grain enlarges the pattern: at grain 2, a u of 10 reads the pattern at
        // 5.
        const Color color = material.at(surface.uv.x / part.grain, surface.uv.y / part.grain);
        return shade(color, material, surface.normal, light);
    }

    /// Light is the dearest step and changes slowly, so the samples of a texel that face the same way share it.
    Light lightOn(const Vertex& surface)
    {
        // For unit normals, 0.9 is an angle of about 26 degrees. Positions are not compared, so
        // two parts that face the same way within a texel share one light.
        if (surface.normal.dot(mLitNormal) < 0.9) {
            mLitNormal = surface.normal;
            mLight = mLighting.at(surface.position, surface.normal);
        }
        return mLight;
    }

    Color groundShadow(int x, int y) const
    {
        if (mShot.overlayOnly || mShot.paintLayer || !mSolid.at(x, y).isEmpty())
            return mInk.withAlpha(0);
        const Vec onRay = mLens.unproject({x + 0.5, y + 0.5, 0});
        // Slides along the view ray to z = 0. The camera's z axis rises 0.5 per unit, so a point
        // 10 up moves back by 20.
        const Vec ground = onRay - kCamera.z * (onRay.z / kCamera.z.z);
        // The distance to the nearest edge of the plot. A plot of zero size leaves nothing inside,
        // which is how a picture goes without a shadow. With edges at 50, a point at x = 45.5, y =
        // 0 is 4.5 inside and gets half the shadow.
        const double inside = std::min(mShot.plot.x - std::abs(ground.x), mShot.plot.y - std::abs(ground.y));
        if (inside <= 0)
            return mInk.withAlpha(0);
        const Light light = mLighting.at(ground, {0, 0, 1});
        return mInk.withAlpha((0.24 * (1 - light.sun) + 0.22 * light.nooks) * std::min(1.0, inside / kShadowFade));
    }

    const Shot& mShot;
    Color mInk;
    Image mImage;
    Lens mLens;
    DepthMap mSolid, mClear;
    Outlines mSolidLines, mClearLines;
    Lighting mLighting;
    Vec mLitNormal;
    Light mLight;
};

} // namespace

Image render(const Scene& scene, const Shot& shot, Color ink)
{
    return Renderer(scene, shot, ink, heightOf(scene, shot)).run();
}

} // namespace bake::town
