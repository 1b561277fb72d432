// A rendered picture, in Cairo's pixel format: premultiplied ARGB, top row first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bake {

/// Texels to a point, unless a picture of a sheet asks for more.
constexpr int kDensity = 2;

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
};

struct Image {
    int width = 0, height = 0;
    int density = kDensity;
    std::vector<std::uint32_t> pixels;

    Image() = default;
    Image(int width, int height) : width(width), height(height), pixels(static_cast<size_t>(width) * height) {}

    std::uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    /// The smallest box around everything visible; one texel for an empty picture.
    Box visibleBox() const;
    Image cropped(Box box) const;
    /// A PNG file, with straight alpha.
    std::string toPng() const;
};

} // namespace bake
