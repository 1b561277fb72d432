// Small pictures for tests to draw with, and a look at what was drawn.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"
#include "engine/render/View.h"
#include "support/TestEnvironment.h"

#include <gmock/gmock.h>

namespace test {

inline constexpr engine::Rgba kRed{255, 0, 0};
inline constexpr engine::Rgba kGreen{0, 255, 0};
inline constexpr engine::Rgba kBlue{0, 0, 255};
inline constexpr engine::Rgba kUnpainted{0, 0, 0};

/// Writes a square resource whose upper half has one colour and whose lower half has another.
inline void putPicture(std::string_view name, int texels, engine::Rgba upper, engine::Rgba lower)
{
    engine::Image image{texels, texels, std::vector(static_cast<std::size_t>(texels * texels), lower)};
    std::fill_n(image.pixels.begin(), texels * texels / 2, upper);
    ASSERT_TRUE(image.savePng(putResource(name, "")));
}

/// The colour of a picture of the view at a world point.
inline engine::Rgba colorAt(const engine::Image& shot, engine::Vec2 world)
{
    const engine::View& view = engine::View::instance();
    const engine::Vec2 pixel = (world - view.visibleRect().origin) * view.pixelsPerPoint();
    return shot.at(static_cast<int>(pixel.x), shot.height - 1 - static_cast<int>(pixel.y));
}

MATCHER_P(LooksLike, color, "")
{
    const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
    return near(arg.r, color.r) && near(arg.g, color.g) && near(arg.b, color.b);
}

} // namespace test
