// Plays a score into samples, at the loudness that all the game's sounds share and safely below clipping.
#pragma once

#include "sound/Score.h"

namespace bake {

constexpr int kSampleRate = 44100;

struct StereoSample {
    float left = 0, right = 0;
};
using Samples = std::vector<StereoSample>;

Samples synthesise(const Score& score);

} // namespace bake
