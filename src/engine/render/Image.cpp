/*
 * Moves pixels between PNG files, the GL framebuffer and tightly packed rows in memory. Loading
 * and saving go through SDL surfaces, which are freed on every way out. Reading the view turns the
 * rows over, as GL starts at the bottom and an image at the top.
 */
#include "engine/render/Image.h"

#include "engine/io/Files.h"
#include "engine/render/View.h"

#include <GLES2/gl2.h>
#include <SDL_image.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Image blank(int width, int height)
{
    return {width, height, std::vector<Rgba>(static_cast<std::size_t>(width * height))};
}

int rowBytes(const Image& image)
{
    return image.width * static_cast<int>(sizeof(Rgba));
}

} // namespace

std::optional<Image> Image::load(std::string_view file)
{
    // Sheets are large: each copy of one costs the start screen time.
    [[maybe_unused]] static const int sFormats = IMG_Init(IMG_INIT_PNG); // Once, before threads decode side by side.
    Surface rgba(IMG_Load(files::fullPath(file).c_str()), SDL_FreeSurface);
    if (!rgba)
        return std::nullopt;
    // RGBA32 means the byte order R, G, B, A on any machine, which is how the rows are read below.
    // The conversion is finished before reset() frees the old surface.
    if (rgba->format->format != SDL_PIXELFORMAT_RGBA32)
        rgba.reset(SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba)
        return std::nullopt;
    Image image{rgba->w, rgba->h, {}};
    image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
    // Copied row by row, because a surface may pad its rows: the pitch can exceed four bytes times
    // the width.
    for (int y = 0; y < image.height; ++y) {
        const auto* row =
            reinterpret_cast<const Rgba*>(static_cast<const char*>(rgba->pixels) + std::ptrdiff_t{y} * rgba->pitch);
        image.pixels.insert(image.pixels.end(), row, row + image.width);
    }
    return image;
}

Image Image::ofView()
{
    const Rect& viewport = View::instance().viewport();
    Image image = blank(static_cast<int>(viewport.size.width), static_cast<int>(viewport.size.height));
    glReadPixels(static_cast<int>(viewport.left()), static_cast<int>(viewport.bottom()), image.width, image.height,
                 GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // The middle row of an odd height stays where it is.
    for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(&image.at(0, top), &image.at(0, top) + image.width, &image.at(0, bottom));
    return image;
}

bool Image::savePng(const std::string& path) const
{
    // The surface only borrows the pixels, and freeing it leaves them alone. SDL asks for a
    // mutable pointer, hence the cast.
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba*>(pixels.data()), width, height, 32,
                                                             rowBytes(*this), SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    return surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

} // namespace engine
