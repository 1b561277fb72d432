// Curves that map a tween's progress, 0 to 1, to the share of the way it has come.
#pragma once

#include <cmath>
#include <functional>
#include <numbers>

namespace engine {

using Easing = std::function<float(float)>;

namespace ease {

inline float linear(float t)
{
    return t;
}
inline float quadIn(float t)
{
    return t * t;
}
inline float quadOut(float t)
{
    return t * (2 - t);
}
inline float sineInOut(float t)
{
    return (1 - std::cos(t * std::numbers::pi_v<float>)) / 2;
}
inline float expoIn(float t)
{
    return t <= 0 ? 0 : std::exp2(10 * (t - 1));
}
inline float expoOut(float t)
{
    return 1 - expoIn(1 - t);
}
/// Backs off before it sets out.
inline float backIn(float t)
{
    constexpr float kOvershoot = 1.70158f; // ten per cent
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}
/// Overshoots and settles.
inline float backOut(float t)
{
    return 1 - backIn(1 - t);
}
/// Starts slowly: progress to the power of `rate`.
inline Easing in(float rate)
{
    return [rate](float t) { return std::pow(t, rate); };
}

} // namespace ease
} // namespace engine
