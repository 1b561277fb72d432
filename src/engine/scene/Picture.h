// Drawing a sprite frame into a box, plain or nine-sliced. Shared by sprites and widgets.
#pragma once

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class Program;
struct Material;

/// The borders of a picture, in points, that keep their size when it is stretched.
struct Slices {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    bool operator==(const Slices&) const = default;
};

struct PictureStyle {
    Slices slices;
    Program* program = nullptr;
    bool additive = false;
    bool flippedX = false;
    bool flippedY = false;
};

/// A sheet frame or an image file. Null, silently, for an empty name; null and a log line for a missing one.
FramePtr findPicture(std::string_view name);

/// Draws one rectangle of the node's space, unless it is off screen. `uv` has its origin at the top left.
void drawQuad(DrawContext& context, const DrawState& state, const Material& material, const Rect& box, const Rect& uv);
void drawColor(DrawContext& context, const DrawState& state, const Rect& box, Rgba color);
/// Stretches `frame` over the box from the origin to `size`. With `window`, only what lies inside that is drawn.
void drawPicture(DrawContext& context, const DrawState& state, const SpriteFrame& frame, Size size,
                 const PictureStyle& style, const Rect* window = nullptr);

/// `state` with its tint multiplied by `color`.
DrawState tinted(DrawState state, Rgba color);

} // namespace engine
