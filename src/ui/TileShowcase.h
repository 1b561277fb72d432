// A picture of a kind of tile that makes the most of the room it is given, be it a footpath or a tower.
#pragma once

#include <string>

namespace engine {
class Node;
}

/// Replaces the children of `box`, a node with a size, by the picture. Null is ignored.
/// After showing a `skin`, call the game manager's `clearFakeStaticData` once the picture has gone.
void showcaseTile(engine::Node* box, const std::string& kind, const std::string& skin = {});
