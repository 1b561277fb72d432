// A layout file once it has been read: templates are expanded, sums worked out and every attribute checked.
// It depends on nothing that draws, so that the bake can check layouts with it.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Points plus a share of the parent's size.
struct Length {
    float points = 0;
    float share = 0;

    float of(float whole) const { return points + share * whole; }
};

struct LayoutValue {
    std::string text;
    std::array<Length, 4> lengths{}; ///< A single number fills all four.
    Rgba color;

    float number(std::size_t index = 0) const { return lengths[index].points; }
    bool flag() const { return number() != 0; }
    Vec2 point(Size parent = {}) const { return {lengths[0].of(parent.width), lengths[1].of(parent.height)}; }
    Size size(Size parent = {}) const { return {point(parent).x, point(parent).y}; }
    Color rgb() const { return {color.r, color.g, color.b}; }
};

enum class NodeKind { Node, Sprite, Bar, Text, Button, Panel, Scroll, Pages, Field };

struct NodeDescription {
    NodeKind kind = NodeKind::Node;
    std::string name;
    std::map<std::string, LayoutValue, std::less<>> attributes;
    std::vector<NodeDescription> children;

    const LayoutValue* operator[](std::string_view attribute) const
    {
        const auto found = attributes.find(attribute);
        return found == attributes.end() ? nullptr : &found->second;
    }
};

enum class Property { At, X, Y, Scale, Rotation, Opacity, Color, Percent, Visible, Picture };

struct Keyframe {
    float time = 0;
    LayoutValue value;
    float (*easing)(float) = nullptr;
};

struct Track {
    std::string path;
    Property property = Property::At;
    std::vector<Keyframe> keys; ///< At least one, in the order of time.
};

struct Clip {
    std::string name;
    float seconds = 0;
    std::vector<Track> tracks;
};

struct LayoutDocument {
    std::string file;
    NodeDescription root;
    std::vector<Clip> clips;
    std::vector<std::string> sheets;
};

/// Its text reads "file:line: reason".
struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Gives the text of a layout by its name, which has no extension.
using LayoutReader = std::function<std::optional<std::string>(const std::string& name)>;

/// Throws LayoutError. A `font` attribute comes out as the font's file, with the nominal size (or 0) as its number.
LayoutDocument parseLayout(const std::string& name, const LayoutReader& read);

} // namespace engine
