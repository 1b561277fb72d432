// Text in two steps: a layout in points, which needs no GL and is the same at every resolution, and its glyphs as
// quads for one resolution.
#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FontFace;
class Texture;

/// Supplies the characters that a style's own font lacks.
inline constexpr std::string_view kFallbackFont = "fonts/Fallback.ttf";

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    std::string font;
    float size = 12;
    float outline = 0;
    TextAlign align = TextAlign::Left;
    float wrapWidth = 0; ///< 0: lines end only at "\n".
    float lineSpacing = 1;
    /// The weight class that letters of a lighter face are thickened to; 0 is the font's own.
    int weight = 0;

    bool operator==(const TextStyle&) const = default;
};

struct TextLayout {
    struct Glyph {
        FontFace* face;
        std::uint32_t index;
        Vec2 pen; ///< On the baseline.
    };

    /// Includes the outline. The width is the wrap width when there is one; an empty text has no height.
    Size size;
    float widestLine = 0;
    float lineHeight = 0;
    int lineCount = 0;
    Vec2 caret; ///< The bottom of a cursor after the last character.

    float fontSize = 0;
    float outline = 0;
    int weight = 0;
    std::vector<Glyph> glyphs;
};

/// Null, with one warning for each font, when the font is missing or malformed.
std::optional<TextLayout> layoutText(std::string_view utf8, const TextStyle& style);
/// The font's weight class (400 regular, 700 bold); 0 when it cannot be read.
int fontWeight(std::string_view font);

struct GlyphQuad {
    Texture* texture; ///< White: the vertex colour gives the text or outline colour.
    Rect rect;        ///< In points, y up, from the layout's bottom left corner.
    Rect uv;          ///< Origin at the top left.
    bool isOutline;
};

/// Outline quads come first. The quads lie on a pixel grid that starts at the layout's corner: the text is crispest
/// with that corner on a pixel (`View::snapToPixel`).
std::vector<GlyphQuad> rasterize(const TextLayout& layout, float pixelsPerPoint);

/// Quads made under another generation are stale. It changes only in `Renderer::beginFrame`.
unsigned glyphGeneration();

} // namespace engine
