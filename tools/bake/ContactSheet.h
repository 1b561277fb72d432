// Many pictures on one labelled page, for an author to look at.
#pragma once

#include "pipeline/Studio.h"

namespace bake {

struct ContactSheetOptions {
    std::string sheet;  ///< Part of a sheet's path or of a picture's name.
    std::string filter; ///< Alternatives separated by commas; a picture's name must contain one.
    double zoom;        ///< 1 shows one texel to a pixel.
    int width;          ///< Of the page, in pixels.
    std::string background;
};

Image drawContactSheet(Plan& plan, Studio& studio, const ContactSheetOptions& options);

} // namespace bake
