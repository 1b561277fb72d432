// Packs pictures into a sprite sheet: a property list of frames, and the pages that hold them.
#pragma once

#include "core/Image.h"
#include "core/Source.h"

namespace bake {

struct SheetPicture {
    std::string name;
    const Image* image;
    Location where;
};

struct OutputFile {
    std::string path;
    std::string bytes;
};

std::vector<OutputFile> packSheet(const std::string& plistPath, const std::vector<SheetPicture>& pictures);

} // namespace bake
