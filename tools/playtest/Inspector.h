// Looks at the running scene.
//
// A path is node names joined by "/" and matches the tail of a node's own path; "*" stands for any run of names. Of
// several shown matches the one drawn last counts, unless the path ends in "@N", which picks the N-th, from 1.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}

namespace playtest {

/// The shown matches, in drawing order.
std::vector<engine::Node*> findAll(std::string_view path);
/// Throws a Failure when no match is shown.
engine::Node& find(std::string_view path);

/// What a label or a field says; for any other node, what the shown ones below it say, joined by spaces.
std::string textOf(const engine::Node& node);

/// The name of its class.
std::string kindOf(const engine::Node& node);

/// One line a node: name, kind, world box, picture or text, state. What lies below a hidden node is left out.
void printTree(const engine::Node& root, std::ostream& out);

} // namespace playtest
