// Pixels in memory: RGBA, top row first.
#pragma once

#include "engine/base/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;

    /// Decodes a file of the search paths, with straight alpha.
    static std::optional<Image> load(std::string_view file);
    /// What was last submitted to the view. Needs a GL context.
    static Image ofView();
    bool savePng(const std::string& path) const;

    Rgba& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Rgba at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

} // namespace engine
