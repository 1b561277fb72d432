/*
 * Bounds a transformed rectangle and inverts transforms.
 */
#include "engine/base/Geometry.h"

namespace engine {

Rect Transform::apply(const Rect& rect) const
{
    // Absolute values make the extents add up: a quarter turn (a = d = 0, b = -1, c = 1) makes 4
    // by 2 into 2 by 4.
    const Size size{std::abs(a * rect.size.width) + std::abs(c * rect.size.height),
                    std::abs(b * rect.size.width) + std::abs(d * rect.size.height)};
    return {apply(rect.center()) - size.center(), size};
}

Transform Transform::inverse() const
{
    constexpr float kFarAway = 1e9f;
    const float det = a * d - b * c;
    if (det == 0)
        return {0, 0, 0, 0, kFarAway, kFarAway};
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

} // namespace engine
