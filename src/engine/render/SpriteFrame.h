// Named parts of textures, and the cache that reads them from sheets.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/StringMap.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

struct SpriteFrame {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect uv;      ///< From 0 to 1, origin at the top left.
    Size size;    ///< Untrimmed, in points.
    Rect trimmed; ///< The drawn area inside `size`, in points, y up.
};

using FramePtr = std::shared_ptr<const SpriteFrame>;

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    /// False, with one warning, for a missing or malformed sheet. Adding a loaded sheet changes nothing. Where two
    /// loaded sheets hold one name, the later one counts.
    bool addSheet(std::string_view plist);
    /// Frames in use stay valid.
    void removeSheet(std::string_view plist);
    bool isSheetLoaded(std::string_view plist) const;

    /// A frame of a loaded sheet; null on a miss.
    FramePtr frame(std::string_view name) const;
    /// A whole image file; null on a miss.
    FramePtr imageFile(std::string_view file);
    /// A sheet's frame, else an image file, else null and a warning (once for each name).
    FramePtr picture(std::string_view name);

private:
    struct Sheet {
        std::string file;
        std::vector<FramePtr> frames;
    };

    std::vector<Sheet> mSheets;
    StringMap<FramePtr> mFrames;
    StringMap<FramePtr> mImages;
    StringSet mReported;
};

} // namespace engine
