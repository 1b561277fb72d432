// The ink of a picture: a bold line round its silhouette, a lighter one where a part hides another, and a faint one
// where two parts meet.
#pragma once

#include "town/DepthMap.h"

namespace bake::town {

class Outlines {
public:
    struct Mark {
        float strength = 0;
        DepthMap::Sample source; ///< On the part that the line goes round.
    };

    Outlines(const DepthMap& map, double samplesPerPoint);

    Mark at(int x, int y) const { return mMarks.empty() ? Mark{} : mMarks[static_cast<size_t>(y) * mMap.width() + x]; }

private:
    void markBetween(int x, int y, int otherX, int otherY);

    const DepthMap& mMap;
    double mSamplesPerPoint;
    std::vector<Mark> mMarks;
};

} // namespace bake::town
