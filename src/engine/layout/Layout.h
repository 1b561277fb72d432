// Makes nodes and timelines from layout files (docs/layouts.md). A file is read once, so further copies are cheap.
#pragma once

#include "engine/layout/Timeline.h"
#include "engine/scene/Node.h"

namespace engine {

/// The root of a new copy of the layout. Null, and one log line, when the file is missing or malformed.
Node* loadLayout(std::string_view file);

/// The layout's clips, ready to run on a copy of it or on any node with children of the same names.
Timeline* loadTimeline(std::string_view file);

/// Loads the layout's timeline, runs it on `node` and plays one clip. Null when the file or the node is missing.
Timeline* playTimeline(Node* node, std::string_view file, std::string_view clip, Loop loop);

} // namespace engine
