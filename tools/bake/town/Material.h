// What a surface is made of: a colour, a pattern drawn in it, and how it takes the light.
#pragma once

#include "core/Palette.h"

namespace bake::town {

struct Material {
    /// At a point of the surface: u runs along it and v up it, in units.
    using Pattern = Color (*)(const Material&, double u, double v);

    Color color;
    Color second{1, 1, 1};
    Pattern pattern = nullptr;
    bool glows = false;
    bool shines = false;
    int paintLayer = 0; ///< The layer of a residence that the player paints; 0 for none.

    /// Reads colour[:pattern[:second colour]][:glow][:shine][@paint layer].
    static Material parse(std::string_view text, const Palette& palette, const Location& where);

    Color at(double u, double v) const { return pattern ? pattern(*this, u, v) : color; }
    bool isClear() const { return color.a < 1; }
};

/// Two-coloured patterns repeat after this many units, so a whole number of them closes round a cylinder.
constexpr double kPatternRepeat = 12;

} // namespace bake::town
