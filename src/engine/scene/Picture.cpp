/*
 * Turns boxes and sprite frames into quads for the renderer. `drawPicture` applies the mirroring,
 * then draws either one quad over the trimmed part or, when the picture is resized or cut by a
 * window, up to nine stretched pieces. Pictures and plain colours alike end in `drawQuad`, which
 * places the corners in world space and drops what cannot be seen. Boxes have y up, while v grows
 * downwards in the texture.
 */
#include "engine/scene/Picture.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

/// A stretch of one axis: where it lies in the box, and where in the untrimmed picture. Both in points.
struct Span {
    float from;
    float to;
    float sourceFrom;
    float sourceTo;

    // Must be false before `sourceAt` or `placeOf` is called, since they divide by these lengths.
    bool isEmpty() const { return to <= from || sourceTo <= sourceFrom; }
    // With 10 to 110 in the box showing 20 to 30 of the picture, place 60 gives 25.
    float sourceAt(float place) const { return sourceFrom + (place - from) / (to - from) * (sourceTo - sourceFrom); }
    float placeOf(float source) const { return from + (source - sourceFrom) / (sourceTo - sourceFrom) * (to - from); }

    Span within(float low, float high) const
    {
        if (isEmpty())
            return *this;
        // A range that misses the span comes out reversed, which `isEmpty` reports: 0 to 10 within
        // 20 to 30 gives 20 to 10.
        low = std::max(low, from);
        high = std::min(high, to);
        return {low, high, sourceAt(low), sourceAt(high)};
    }
    Span withinSource(float low, float high) const { return isEmpty() ? *this : within(placeOf(low), placeOf(high)); }
};

/// The two borders and the middle. Borders that do not fit shrink together.
std::array<Span, 3> slice(float length, float sourceLength, float start, float end)
{
    // Borders of 20 and 40 in a length of 30 are halved to 10 and 20, and the middle is left
    // empty. The source stretches stay whole, so the borders are squashed and not cut.
    const float squeeze = start + end > length ? length / (start + end) : 1;
    const float middleFrom = start * squeeze;
    const float middleTo = length - end * squeeze;
    return {{{0, middleFrom, 0, start},
             {middleFrom, middleTo, start, sourceLength - end},
             {middleTo, length, sourceLength - end, sourceLength}}};
}

void drawSliced(DrawContext& context, const DrawState& state, const Material& material, const SpriteFrame& frame,
                Size size, const Slices& slices, const Rect& window)
{
    const Rect& inked = frame.trimmed;
    // The uv rectangle covers just the trimmed part, so the scale comes from that and not from the
    // whole picture. `drawPicture` has ruled out a zero size.
    const float uPerPoint = frame.uv.size.width / inked.size.width;
    const float vPerPoint = frame.uv.size.height / inked.size.height;
    for (const Span& row : slice(size.height, frame.size.height, slices.bottom, slices.top)) {
        // The first cut is in picture space and leaves out the trimmed margins, which have no
        // texels; the second is in the box's space.
        const Span y = row.withinSource(inked.bottom(), inked.top()).within(window.bottom(), window.top());
        for (const Span& column : slice(size.width, frame.size.width, slices.left, slices.right)) {
            const Span x = column.withinSource(inked.left(), inked.right()).within(window.left(), window.right());
            if (x.isEmpty() || y.isEmpty())
                continue;
            // Measured down from the top of the trimmed part, as v grows downwards: with that top
            // at 50, a piece reaching up to 40 starts 10 points down.
            const Vec2 topLeft{(x.sourceFrom - inked.left()) * uPerPoint, (inked.top() - y.sourceTo) * vPerPoint};
            const Size extent{(x.sourceTo - x.sourceFrom) * uPerPoint, (y.sourceTo - y.sourceFrom) * vPerPoint};
            drawQuad(context, state, material, {{x.from, y.from}, {x.to - x.from, y.to - y.from}},
                     {frame.uv.origin + topLeft, extent});
        }
    }
}

} // namespace

FramePtr findPicture(std::string_view name)
{
    return name.empty() ? nullptr : SpriteFrameCache::instance().picture(name);
}

DrawState tinted(DrawState state, Rgba color)
{
    const auto multiply = [](std::uint8_t& channel, std::uint8_t by) {
        channel = static_cast<std::uint8_t>(channel * by / 255);
    };
    multiply(state.tint.r, color.r);
    multiply(state.tint.g, color.g);
    multiply(state.tint.b, color.b);
    multiply(state.tint.a, color.a);
    return state;
}

void drawQuad(DrawContext& context, const DrawState& state, const Material& material, const Rect& box, const Rect& uv)
{
    const Transform& toWorld = state.toWorld;
    const Vec2 corner = toWorld.apply(box.origin);
    // Under the transform the box becomes a parallelogram, so one corner and two edges give all
    // four corners.
    const Vec2 across{toWorld.a * box.size.width, toWorld.b * box.size.width};
    const Vec2 up{toWorld.c * box.size.height, toWorld.d * box.size.height};

    // The absolute values keep the size positive under turns and mirroring: edges (0, 10) and (-5,
    // 0) span 5 by 10.
    const Size extent{std::abs(across.x) + std::abs(up.x), std::abs(across.y) + std::abs(up.y)};
    const Rect bounds{corner + (across + up) / 2 - extent.center(), extent};
    if (state.tint.a == 0 || !bounds.intersects(context.renderer.cullRect()))
        return;

    const Rgba color = premultiplied({state.tint.r, state.tint.g, state.tint.b}, state.tint.a);
    const float uvBottom = uv.origin.y + uv.size.height;
    context.renderer.addQuad(material,
                             {{{corner, color, {uv.left(), uvBottom}},
                               {corner + across, color, {uv.right(), uvBottom}},
                               {corner + up, color, {uv.left(), uv.origin.y}},
                               {corner + across + up, color, {uv.right(), uv.origin.y}}}},
                             state.globalZ);
}

void drawColor(DrawContext& context, const DrawState& state, const Rect& box, Rgba color)
{
    // The tint is multiplied in, alpha included, so the box fades with its node.
    drawQuad(context, tinted(state, color), {}, box, {});
}

void drawPicture(DrawContext& context, const DrawState& state, const SpriteFrame& frame, Size size,
                 const PictureStyle& style, const Rect* window)
{
    if (frame.trimmed.size.width <= 0 || frame.trimmed.size.height <= 0)
        return;
    DrawState placed = state;
    // Maps x to width - x, so the picture stays in its box. The window is cut in the space before
    // mirroring and is therefore mirrored as well.
    if (style.flippedX)
        placed.toWorld = placed.toWorld * Transform{-1, 0, 0, 1, size.width, 0};
    if (style.flippedY)
        placed.toWorld = placed.toWorld * Transform{1, 0, 0, -1, 0, size.height};

    const Material material{frame.texture.get(), style.program, style.additive ? Blend::Additive : Blend::Normal};
    // At the picture's own size slicing would stretch nothing, so the trimmed part serves directly
    // as the box, in a single quad.
    if (size == frame.size && !window)
        drawQuad(context, placed, material, frame.trimmed, frame.uv);
    else
        drawSliced(context, placed, material, frame, size, style.slices, window ? *window : Rect{{}, size});
}

} // namespace engine
