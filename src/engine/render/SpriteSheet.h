// Reads a sheet: an XML property list that names the frames of one or more texture pages.
#pragma once

#include "engine/render/SpriteFrame.h"

#include <optional>

namespace engine {

/// Null, with one warning, when the sheet or one of its pages is missing or malformed.
std::optional<std::vector<FramePtr>> readSpriteSheet(std::string_view plist);

} // namespace engine
