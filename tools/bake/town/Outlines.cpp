/*
 * Draws lines where neighbouring samples show different triangles. The constructor compares each
 * sample with those to its right and below, and markBetween decides which surface owns the line,
 * picks a pen and stamps a disc of marks. A mark keeps its strength and the owner's sample.
 */
#include "town/Outlines.h"

#include <algorithm>

namespace bake::town {
namespace {

struct Pen {
    double width; ///< In points.
    float strength;
};

constexpr Pen kSilhouette{0.9, 1}, kOverlap{0.6, 0.85f}, kSeam{0.36, 0.5f};
/// A step in depth, in units, beyond which one surface hides another instead of meeting it.
constexpr float kGap = 5;

} // namespace

Outlines::Outlines(const DepthMap& map, double samplesPerPoint) : mMap(map), mSamplesPerPoint(samplesPerPoint)
{
    if (map.isBlank())
        return;
    mMarks.resize(static_cast<size_t>(map.width()) * map.height());
    for (int y = 0; y + 1 < map.height(); ++y) {
        for (int x = 0; x + 1 < map.width(); ++x) {
            // Only a cheap first test: the inner edges of a curved surface pass it, and
            // markBetween drops them by their group.
            const int triangle = map.at(x, y).triangle;
            if (triangle != map.at(x + 1, y).triangle)
                markBetween(x, y, x + 1, y);
            if (triangle != map.at(x, y + 1).triangle)
                markBetween(x, y, x, y + 1);
        }
    }
}

void Outlines::markBetween(int x, int y, int otherX, int otherY)
{
    DepthMap::Sample near = mMap.at(x, y), far = mMap.at(otherX, otherY);
    // An empty sample lies at kFar, so it counts as apart and ends up as far. The near one is
    // therefore never empty.
    const bool apart = std::abs(near.depth - far.depth) > kGap;
    // Where parts meet, the line goes round the one that was added later.
    if (apart ? near.depth < far.depth : near.triangle < far.triangle) {
        std::swap(near, far);
        x = otherX;
        y = otherY;
    }
    const Part& part = mMap.partOf(near);
    if (part.line <= 0 || (!apart && part.group == mMap.partOf(far).group))
        return;

    const bool sameGroup = !far.isEmpty() && part.group == mMap.partOf(far).group;
    const Pen pen = far.isEmpty() ? kSilhouette : apart && !sameGroup ? kOverlap : kSeam;
    const double radius = pen.width * part.line * mSamplesPerPoint;
    const int span = static_cast<int>(radius);
    for (int row = std::max(0, y - span); row <= std::min(mMap.height() - 1, y + span); ++row) {
        for (int column = std::max(0, x - span); column <= std::min(mMap.width() - 1, x + span); ++column) {
            Mark& mark = mMarks[static_cast<size_t>(row) * mMap.width() + column];
            // The stronger line stays where two cross, and the earlier of equals.
            if (mark.strength >= pen.strength || (row - y) * (row - y) + (column - x) * (column - x) > radius * radius)
                continue;
            const DepthMap::Sample under = mMap.at(column, row);
            // Ink falls on what lies more than kGap behind, or at a meeting on the other group, so
            // the line runs outside its owner. Empty samples pass the first test and never reach
            // partOf.
            if (under.depth < near.depth - kGap ||
                (!apart && under.depth < near.depth + kGap && mMap.partOf(under).group != part.group))
                mark = {pen.strength, near};
        }
    }
}

} // namespace bake::town
