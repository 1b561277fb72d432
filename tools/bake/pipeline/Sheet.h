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

/// The usual longest side of a page. Pages are loaded only when drawn, so small ones keep the unused art out of memory.
inline constexpr int kPageSide = 2048;

/// `pageSide` is the longest side of a page.
std::vector<OutputFile> packSheet(const std::string& plistPath, const std::vector<SheetPicture>& pictures,
                                  int pageSide = kPageSide);

} // namespace bake
