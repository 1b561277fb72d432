/*
 * Measures, cuts and encodes a rendered picture without changing it: the box that visibleBox finds
 * can go straight to cropped, and toPng divides the alpha back out of the pixels before encoding
 * them.
 */
#include "core/Image.h"

#include <algorithm>
#include <png.h>
#include <stdexcept>

namespace bake {

Box Image::visibleBox() const
{
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (at(x, y) >> 24) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
    // The edges are inclusive, hence the + 1: columns 3 to 5 are 3 wide.
    return right < 0 ? Box{0, 0, 1, 1} : Box{left, top, right - left + 1, bottom - top + 1};
}

Image Image::cropped(Box box) const
{
    Image part(box.width, box.height);
    for (int y = 0; y < box.height; ++y)
        for (int x = 0; x < box.width; ++x)
            part.at(x, y) = at(box.x + x, box.y + y);
    return part;
}

std::string Image::toPng() const
{
    std::vector<std::uint8_t> rgba(pixels.size() * 4);
    auto out = rgba.begin();
    for (const std::uint32_t pixel : pixels) {
        const std::uint32_t alpha = pixel >> 24;
        // Rounds to nearest: 64 stored under alpha 128 gives (16320 + 64) / 128 = 128. A channel
        // above its alpha is capped at 255, and zero alpha must skip the division.
        for (const int shift : {16, 8, 0})
            *out++ = alpha ? std::min(255u, ((pixel >> shift & 0xff) * 255 + alpha / 2) / alpha) : 0;
        *out++ = alpha;
    }

    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = width;
    png.height = height;
    png.format = PNG_FORMAT_RGBA;
    png.flags = PNG_IMAGE_FLAG_FAST;
    // An upper bound to allocate by; the write sets size to the bytes really used, and the rest is
    // cut off below.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::string file(size, '\0');
    if (!png_image_write_to_memory(&png, file.data(), &size, 0, rgba.data(), 0, nullptr))
        throw std::runtime_error(std::string("cannot encode a PNG: ") + png.message);
    return file.substr(0, size);
}

} // namespace bake
