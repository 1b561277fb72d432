// How far the strokes of a lighter face are thickened to look as heavy as the weight asked of it. The labels of the
// game and the lettering that the bake draws into pictures share it, so that a baked word weighs what a live one does.
#pragma once

#include <algorithm>

namespace engine {

/// The weight class of a face that does not tell its own.
inline constexpr int kRegularWeight = 400;

/// In em, for a face of weight class `own` (400 regular, 700 bold) asked to look as heavy as `wanted`.
constexpr float thickeningOf(int own, int wanted)
{
    // A face lighter than this is always thickened a little, or its strokes would drown in their outline.
    constexpr int kSturdyWeightClass = 600;
    constexpr float kLightThickening = 0.025f;
    // And by this much for each step of weight that it lacks.
    constexpr float kThickeningPerWeight = 0.00015f;
    const float light = own < kSturdyWeightClass ? kLightThickening : 0;
    return std::max(light, static_cast<float>(wanted - own) * kThickeningPerWeight);
}

} // namespace engine
