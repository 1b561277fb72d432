/*
 * Lays out a string when something that affects its shape changes, and makes its glyph quads only
 * on drawing, at the resolution it has on screen. Setters store into mLook and call relayout,
 * which drops the old glyphs, shrinks the letters until they fit and sets the content size. Point
 * size, fit box, outline and shadow offset are divided by growth() when they are set, and the last
 * three are visibly multiplied by it again on use, so they follow its later changes.
 */
#include "engine/ui/Text.h"

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/View.h"
#include "engine/scene/Picture.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kLeastShrinkage = 0.35f;
constexpr float kShrinkStep = 0.94f;
/// A label that is being scaled is rasterised again only at these steps, and exactly once it has come to rest.
constexpr float kResolutionStep = 1.3f;
constexpr float kMostPixelsPerLetter = 256;

bool exceeds(Size size, Size box)
{
    constexpr float kSlack = 0.01f;
    // A side of 0 sets no limit. The slack absorbs rounding.
    return (box.width > 0 && size.width > box.width + kSlack) || (box.height > 0 && size.height > box.height + kSlack);
}

} // namespace

// One layout and the quads made from it. relayout replaces the whole object, so quads do not
// outlive their layout.
struct Text::Glyphs {
    TextLayout layout;
    std::vector<GlyphQuad> quads;
    float resolution = 0; ///< Pixels a point of the quads; 0 before they are made.
    float lastWanted = 0;
    unsigned generation = 0;

    void rasterizeFor(float wanted)
    {
        // The same wish in two draws running means that scaling has stopped.
        const bool atRest = std::exchange(lastWanted, wanted) == wanted;
        // Quads made at 2 pixels a point are stretched until more than 2.6 is wanted, or less than
        // about 0.77. At first the resolution is 0, so any positive wish counts as far off.
        const bool farOff = wanted > resolution * kResolutionStep || wanted * kResolutionStep * 2 < resolution;
        if (generation == glyphGeneration() && !farOff && (!atRest || wanted == resolution))
            return;
        quads = rasterize(layout, wanted);
        resolution = wanted;
        generation = glyphGeneration();
    }
};

Text::Text()
{
    setAnchor(kAnchorCenter);
}

Text::Text(std::string text, std::string font, float fontSize) : Text()
{
    mString = std::move(text);
    mLook.font = std::move(font);
    mLook.fontSize = mLook.baseFontSize = mLook.pointSize = fontSize;
    relayout();
}

Text::~Text() = default;

void Text::setString(std::string text)
{
    if (text == mString)
        return;
    mString = std::move(text);
    relayout();
}

void Text::setFont(std::string file)
{
    mLook.font = std::move(file);
    relayout();
}

void Text::setFontSize(float size)
{
    mLook.fontSize = std::max(size, 1.0f);
    relayout();
}

void Text::setPointSize(float points)
{
    mLook.pointSize = points / growth();
    relayout();
}

void Text::setTextArea(Size area)
{
    mLook.area = area;
    relayout();
}

void Text::setFitBox(Size box)
{
    mLook.fitBox = box * (1 / growth());
    relayout();
}

void Text::setAlignment(TextAlign align)
{
    mLook.align = align;
    relayout();
}

void Text::setLineSpacing(float factor)
{
    mLook.lineSpacing = factor;
    relayout();
}

void Text::setOutline(float width, Rgba color)
{
    mLook.outline = width / growth();
    mLook.outlineColor = color;
    relayout();
}

void Text::setWeight(int weightClass)
{
    mLook.weight = weightClass;
    relayout();
}

void Text::setShadow(Vec2 offset, Rgba color)
{
    // Needs no relayout: draw reads the shadow each time, and it has no part in the size.
    mLook.shadowOffset = offset / growth();
    mLook.shadowColor = color;
}

void Text::copyStyle(const Text& other)
{
    mLook = other.mLook;
    setColor(other.color());
    relayout();
}

void Text::relayout()
{
    // Dropped first, so that a return below leaves a label that draw skips.
    mGlyphs.reset();
    mShrinkage = 1;
    const Size area = mLook.area;
    const auto layOut = [&] {
        // The outline shrinks with the letters and keeps its proportion to them.
        return layoutText(mString, {mLook.font, pointSize() * mShrinkage, mLook.outline * growth() * mShrinkage,
                                    mLook.align, area.width, mLook.lineSpacing, mLook.weight});
    };
    std::optional<TextLayout> layout = mString.empty() ? std::nullopt : layOut();
    if (!layout)
        return setContentSize(area);

    const auto overflows = [&] {
        const Size inked{layout->widestLine, layout->size.height};
        return exceeds(inked, area) || exceeds(inked, mLook.fitBox * growth());
    };
    // Each step takes off 6 percent. It ends after 17 steps at most, at about 0.349, even if the
    // text still does not fit.
    while (overflows() && mShrinkage > kLeastShrinkage) {
        mShrinkage *= kShrinkStep;
        std::optional<TextLayout> smaller = layOut();
        if (!smaller)
            break;
        layout = std::move(smaller);
    }
    setContentSize({layout->size.width, area.height > 0 ? area.height : layout->size.height});
    mGlyphs = std::make_unique<Glyphs>(Glyphs{std::move(*layout)});
}

Vec2 Text::blockOrigin() const
{
    // Needs glyphs, which callers check. In an area 100 high, a block of 60 leaves 40: Top moves
    // it up by 40, Center by 20. It is negative for a block that is still too tall.
    const float spare = contentSize().height - mGlyphs->layout.size.height;
    switch (mLook.verticalAlign) {
    case VerticalAlign::Top: return {0, spare};
    case VerticalAlign::Center: return {0, spare / 2};
    default: return {};
    }
}

Vec2 Text::endOfText() const
{
    if (!mGlyphs)
        return {0, contentSize().height - pointSize() / 2};
    return blockOrigin() + mGlyphs->layout.caret + Vec2{0, mGlyphs->layout.lineHeight / 2};
}

void Text::draw(DrawContext& context, const DrawState& state)
{
    if (!mGlyphs || state.tint.a == 0)
        return;
    DrawState letters = state;
    Transform& toWorld = letters.toWorld;
    const Vec2 origin = blockOrigin();
    toWorld = toWorld * Transform{1, 0, 0, 1, origin.x, origin.y};
    // The length of the transformed y axis, which rotation does not change. A scale of 2 at 2
    // pixels a point gives 4.
    const float resolution = std::hypot(toWorld.c, toWorld.d) * context.pixelsPerPoint;
    if (resolution * pointSize() < 1 ||
        !toWorld.apply(Rect{{}, mGlyphs->layout.size}).intersects(context.renderer.cullRect()))
        return;

    // Letters rasterised for the screen would blur if they began between two pixels.
    const Vec2 corner = View::instance().snapToPixel({toWorld.tx, toWorld.ty});
    toWorld.tx = corner.x;
    toWorld.ty = corner.y;
    // Caps the glyph size: at 64 points, no more than 4 pixels a point are made, and the quads are
    // stretched beyond that.
    mGlyphs->rasterizeFor(std::min(resolution, kMostPixelsPerLetter / pointSize()));

    // White with the label's alpha: outline and shadow keep their own colours but fade with the
    // label.
    const DrawState untinted{toWorld, withAlpha(kWhite, state.tint.a), state.globalZ};
    if (mLook.shadowColor.a > 0) {
        DrawState shadow = tinted(untinted, mLook.shadowColor);
        const Vec2 offset = mLook.shadowOffset * growth();
        shadow.toWorld = toWorld * Transform{1, 0, 0, 1, offset.x, offset.y};
        // Casts the shadow from one layer, the outline if there is one and the letters otherwise.
        // Both would overlap and darken a translucent shadow.
        for (const GlyphQuad& quad : mGlyphs->quads)
            if (quad.isOutline == (mLook.outline > 0))
                drawQuad(context, shadow, {quad.texture}, quad.rect, quad.uv);
    }
    const DrawState outline = tinted(untinted, mLook.outlineColor);
    for (const GlyphQuad& quad : mGlyphs->quads)
        drawQuad(context, quad.isOutline ? outline : letters, {quad.texture}, quad.rect, quad.uv);
}

} // namespace engine
