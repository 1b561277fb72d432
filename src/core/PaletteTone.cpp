/*
 * Moves a glaring colour towards the palette bright of its hue, by a weight that grows with
 * saturation and brightness. paletteTone() derives both from the largest channel and the spread of
 * the channels, and multiplies two smooth ramps into the weight. Only a weight above zero leads on
 * to the hue, the search for its band and the blend of each channel.
 */
#include "core/PaletteTone.h"

#include <algorithm>
#include <array>
#include <cmath>

using engine::Color;

namespace {

// Bands must stay in rising order of hueBelow, since the first one above a hue wins. The last
// limit must exceed 360, because the search result is used unchecked.
struct sBand {
    float hueBelow; // degrees
    Color bright;
};

// The brights of assets/palette.tsv, by hue.
constexpr std::array kBands{
    sBand{12, {242, 84, 91}},    // red
    sBand{32, {255, 155, 61}},   // orange
    sBand{68, {255, 194, 51}},   // gold
    sBand{100, {166, 221, 69}},  // lime
    sBand{150, {85, 197, 83}},   // green
    sBand{200, {34, 191, 176}},  // teal
    sBand{255, {61, 150, 242}},  // blue
    sBand{290, {149, 102, 232}}, // purple
    sBand{340, {226, 79, 192}},  // magenta
    sBand{361, {242, 84, 91}},   // red
};

// The palette's most saturated bright is at 0.8; a colour is toned fully from these on.
constexpr float kSaturationFrom = 0.85f;
constexpr float kSaturationFull = 0.97f;
constexpr float kValueFrom = 0.7f;
constexpr float kValueFull = 0.85f;

// An S-curve from 0 at `from` to 1 at `full`, flat at both ends, so that similar colours show no
// visible step between them.
float rise(float from, float full, float x)
{
    const float t = std::clamp((x - from) / (full - from), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Needs a `span` above zero. Red as the highest channel can give a negative angle: (255, 0, 128)
// comes to about -30, which is returned as 330 and falls in the magenta band.
float hueOf(float r, float g, float b, float high, float span)
{
    float hue = 0;
    if (high == r)
        hue = std::fmod((g - b) / span, 6.0f);
    else if (high == g)
        hue = (b - r) / span + 2;
    else
        hue = (r - g) / span + 4;
    hue *= 60;
    return hue < 0 ? hue + 360 : hue;
}

std::uint8_t mix(std::uint8_t from, std::uint8_t to, float weight)
{
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * weight));
}

} // namespace

Color paletteTone(Color color)
{
    const float r = color.r / 255.0f;
    const float g = color.g / 255.0f;
    const float b = color.b / 255.0f;
    const float high = std::max({r, g, b});
    const float span = high - std::min({r, g, b});
    // Black would divide by zero in the saturation, and greys have no hue.
    if (high <= 0 || span <= 0)
        return color;
    // Both ramps must be above zero, so a dark or a pale colour stays as it is. Pure red (255, 0,
    // 0) has weight 1 and becomes (242, 84, 91).
    const float weight = rise(kSaturationFrom, kSaturationFull, span / high) * rise(kValueFrom, kValueFull, high);
    if (weight <= 0)
        return color;
    const float hue = hueOf(r, g, b, high, span);
    const Color bright = std::ranges::find_if(kBands, [hue](const sBand& band) { return hue < band.hueBelow; })->bright;
    return {mix(color.r, bright.r, weight), mix(color.g, bright.g, weight), mix(color.b, bright.b, weight)};
}
