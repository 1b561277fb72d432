// A scene seen along one direction: for each sample, the nearest triangle and its depth.
#pragma once

#include "town/Scene.h"

#include <functional>

namespace bake::town {

/// A parallel projection onto samples. The projected z grows towards the eye and is in units.
struct Lens {
    Frame axes;
    double samplesPerUnit = 1;
    Point origin; ///< The sample on which the scene's origin falls.

    Vec project(Vec v) const
    {
        return {v.dot(axes.x) * samplesPerUnit + origin.x, v.dot(axes.y) * samplesPerUnit + origin.y, v.dot(axes.z)};
    }
    Vec unproject(Vec s) const
    {
        return axes.along({(s.x - origin.x) / samplesPerUnit, (s.y - origin.y) / samplesPerUnit, s.z});
    }
};

class DepthMap {
public:
    static constexpr float kFar = -1e6;

    struct Sample {
        float depth = kFar;
        int triangle = -1;

        bool isEmpty() const { return triangle < 0; }
    };

    /// Draws the parts that are `wanted`. With a `reach`, nothing farther than that from the origin in x or y.
    DepthMap(const Scene& scene, const Lens& lens, int width, int height,
             const std::function<bool(const Part&)>& wanted, double reach = 0);

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    const Lens& lens() const { return mLens; }
    bool isBlank() const { return mSamples.empty(); }
    /// Empty outside the map.
    Sample at(int x, int y) const
    {
        const bool inside = x >= 0 && y >= 0 && x < mWidth && y < mHeight && !isBlank();
        return inside ? mSamples[static_cast<size_t>(y) * mWidth + x] : Sample{};
    }
    /// These two are for samples that are not empty.
    const Part& partOf(Sample sample) const { return mScene.parts[mScene.triangles[sample.triangle].part]; }
    Vertex surfaceAt(int x, int y) const;

private:
    /// A value that changes evenly across the samples.
    struct Slope {
        double perX = 0, perY = 0, start = 0;

        double at(int x, int y) const { return perX * (x + 0.5) + perY * (y + 0.5) + start; }
    };
    using Weights = std::array<Slope, 3>;

    void draw(int index, double reach);
    Vertex blend(int index, int x, int y) const;

    const Scene& mScene;
    Lens mLens;
    int mWidth, mHeight;
    std::vector<Sample> mSamples;
    std::vector<Weights> mWeights; ///< Of each triangle's corners.
};

/// The texel of a part's picture at a point of its surface.
Color texelAt(const Image& picture, Point uv);

} // namespace bake::town
