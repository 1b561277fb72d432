/*
 * Turns text into positioned glyphs, then into textured quads. Layout splits the text into
 * paragraphs, shapes each into letters with advances in points, wraps them into lines and walks a
 * pen over the lines from the top down. Rasterizing scales those pens to pixels, asks the shared
 * glyph atlas for each picture and converts its rectangle back to points. The layout holds plain
 * pointers to font faces, which `FontFace::open` owns.
 */
#include "engine/render/Font.h"

#include "engine/base/Utf8.h"
#include "engine/render/FontFace.h"
#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <ranges>
#include <span>

namespace engine {
namespace {

/// Lets a text wrap to exactly its own measured width.
constexpr float kWrapTolerance = 0.01f;
/// Larger letters are magnified from this size.
constexpr float kLargestPixelSize = 160;
/// Smaller letters are placed in thirds of a pixel, or their gaps would look uneven.
constexpr float kFinePlacementBelow = 40;

constexpr std::u32string_view kNeverFirst =
    U"、。，．：；！？）］｝〉》」』】〕・ー々…～ぁぃぅぇぉっゃゅょァィゥェォッャュョ”’.,:;!?)]}%";
constexpr std::u32string_view kNeverLast = U"（［｛〈《「『【〔“‘([{";
constexpr std::u32string_view kClauseEnds = U"、。，：；！？";
/// So few ideographs look stranded on a last line of their own.
constexpr std::size_t kMostStranded = 3;

// One shaped glyph with the character it came from. `advance` and `offset` are in points, already
// multiplied by the font size.
struct Letter {
    char32_t character;
    FontFace* face;
    std::uint32_t index;
    float advance;
    float offset;
};

using Line = std::span<const Letter>;

bool isSpace(char32_t c)
{
    return c == U' ' || c == U'\u3000';
}

/// Chinese and Japanese break between any two characters. Korean, like English, breaks between words.
bool isIdeographic(char32_t c)
{
    // These Korean letters lie inside the wide range below and are taken out, so that they break
    // like other Korean text.
    const bool isHangulLetter = c >= 0x3130 && c <= 0x318F;
    return (c >= 0x2E80 && c <= 0x9FFF && !isHangulLetter) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// No break is allowed before a space, so a run of spaces stays with the word it follows and the
// break comes after the last of them.
bool mayBreakBetween(char32_t before, char32_t after)
{
    if (isSpace(after) || kNeverFirst.find(after) != kNeverFirst.npos || kNeverLast.find(before) != kNeverLast.npos)
        return false;
    // "well-known" may break after its hyphen, but "-5" stays whole.
    const bool isHyphen = before == U'-' && !(after >= U'0' && after <= U'9');
    return isSpace(before) || isHyphen || isIdeographic(before) || isIdeographic(after);
}

// The fallback is used even for a character that it lacks too. Results can be compared as
// pointers, since a font name keeps giving the same face; `shape` relies on this to find its runs.
FontFace* faceFor(char32_t character, FontFace* own)
{
    if (own->has(character))
        return own;
    FontFace* fallback = FontFace::open(kFallbackFont);
    return fallback ? fallback : own;
}

/// The text without the control characters that have no picture.
std::u32string printable(std::string_view utf8)
{
    std::u32string text = decodeUtf8(utf8);
    // Tabs must become spaces before the next step, which would erase them. That step also drops
    // "\r", so "\r\n" ends a line once.
    std::ranges::replace(text, U'\t', U' ');
    std::erase_if(text, [](char32_t c) { return c < U' ' && c != U'\n'; });
    return text;
}

// Cuts the text into runs that share a face, since a face can shape only its own glyphs. If `own`
// lacks just the third of four characters, there are three runs. A run holds at least its first
// character, so the loop ends.
std::vector<Letter> shape(std::u32string_view text, FontFace* own, float size)
{
    std::vector<Letter> letters;
    while (!text.empty()) {
        FontFace* face = faceFor(text.front(), own);
        const auto end = std::ranges::find_if(text, [&](char32_t c) { return faceFor(c, own) != face; });
        const std::u32string_view run(text.begin(), end);
        // `glyph.character` counts from the start of the run, not of the text.
        for (const FontFace::ShapedGlyph& glyph : face->shape(run))
            letters.push_back({run[glyph.character], face, glyph.index, glyph.advance * size, glyph.offset * size});
        text.remove_prefix(run.size());
    }
    return letters;
}

/// How many letters go on the next line. A word wider than a line is cut; spaces may hang over the edge.
/// A Chinese or Japanese clause goes down whole rather than leave its end stranded.
std::size_t lettersThatFit(Line letters, float room)
{
    std::size_t lastBreak = 0;
    std::size_t lastClause = 0;
    float width = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        // The break is noted before the width is tested, so a break right in front of the letter
        // that overflows still counts.
        if (i > 0 && mayBreakBetween(letters[i - 1].character, letters[i].character)) {
            lastBreak = i;
            if (kClauseEnds.find(letters[i - 1].character) != kClauseEnds.npos)
                lastClause = i;
        }
        width += letters[i].advance;
        // The first letter is accepted however narrow the room, so a line takes at least one and
        // `wrap` moves forward.
        if (i > 0 && width > room + kWrapTolerance && !isSpace(letters[i].character)) {
            // With 12 letters left, the last break at 10 and the last clause end at 6, only 2
            // would remain for the next line, so this line takes 6. A clause end within the first
            // 3 letters is ignored, as it would leave this line almost empty.
            if (letters.size() - lastBreak <= kMostStranded && lastClause > kMostStranded)
                return lastClause;
            return lastBreak > 0 ? lastBreak : i;
        }
    }
    return letters.size();
}

float widthOf(Line line)
{
    float width = 0;
    for (const Letter& letter : line)
        width += letter.advance;
    return width;
}

// Cuts one paragraph into lines and appends copies, because the letters it is given are gone after
// the call. The loop runs once even for an empty paragraph, so a blank line keeps its height.
void wrap(Line paragraph, const TextStyle& style, std::vector<std::vector<Letter>>& lines)
{
    const bool wraps = style.wrapWidth > 0;
    const float room = style.wrapWidth - 2 * style.outline;
    do {
        Line line = paragraph.first(wraps ? lettersThatFit(paragraph, room) : paragraph.size());
        paragraph = paragraph.subspan(line.size());
        // Spaces at a wrapped end would push centred and right-aligned lines off their place. On
        // the paragraph's last line they go only while the line is too wide, so the caret still
        // follows spaces that fit.
        while (wraps && !line.empty() && isSpace(line.back().character) && (!paragraph.empty() || widthOf(line) > room))
            line = line.first(line.size() - 1);
        lines.emplace_back(line.begin(), line.end());
    } while (!paragraph.empty());
}

float shareOfSlack(TextAlign align)
{
    return align == TextAlign::Left ? 0 : align == TextAlign::Center ? 0.5f : 1;
}

// With 4 steps 10.3 becomes 10.25; with 3 steps 0.4 becomes 0.333.
float roundedTo(float value, float stepsPerUnit)
{
    return std::round(value * stepsPerUnit) / stepsPerUnit;
}

} // namespace

std::optional<TextLayout> layoutText(std::string_view utf8, const TextStyle& style)
{
    FontFace* face = FontFace::open(style.font);
    if (!face)
        return std::nullopt;

    const std::u32string text = printable(utf8);
    std::vector<std::vector<Letter>> lines;
    // An empty text has no paragraphs and so no lines, while "a\n" has two.
    for (const auto paragraph : std::views::split(text, U'\n'))
        wrap(shape({paragraph.begin(), paragraph.end()}, face, style.size), style, lines);

    TextLayout layout{.lineHeight = (face->ascent() + face->descent()) * style.size,
                      .lineCount = static_cast<int>(lines.size()),
                      .fontSize = style.size,
                      .outline = style.outline,
                      .weight = style.weight > 0 ? style.weight : face->weight()};
    const float step = layout.lineHeight * style.lineSpacing;
    const float border = 2 * style.outline;
    for (const auto& line : lines)
        layout.widestLine = std::max(layout.widestLine, widthOf(line) + border);
    // For a line height of 20, spacing 1.5, three lines and an outline of 1, the height is 20 + 30
    // * 2 + 2 = 82.
    layout.size = {style.wrapWidth > 0 ? style.wrapWidth : layout.widestLine,
                   lines.empty() ? 0 : layout.lineHeight + step * (layout.lineCount - 1) + border};

    // Starts one step above the first baseline, as the loop moves down before each line. Without
    // lines, the x is where the caret stays.
    Vec2 pen{layout.size.width * shareOfSlack(style.align),
             layout.size.height - style.outline - face->ascent() * style.size + step};
    for (const auto& line : lines) {
        // In a width of 100 with an outline of 2, a centred line of 56 starts at 2 + (100 - 4 -
        // 56) * 0.5 = 22.
        pen = {style.outline + (layout.size.width - border - widthOf(line)) * shareOfSlack(style.align), pen.y - step};
        for (const Letter& letter : line) {
            if (!isSpace(letter.character))
                layout.glyphs.push_back({letter.face, letter.index, {pen.x + letter.offset, pen.y}});
            pen.x += letter.advance;
        }
    }
    // The last baseline lies one descent above the outline, so this is the bottom of the last
    // line.
    layout.caret = {pen.x, style.outline};
    return layout;
}

std::vector<GlyphQuad> rasterize(const TextLayout& layout, float pixelsPerPoint)
{
    std::vector<GlyphQuad> quads;
    // Written as a negation so that a NaN size also gives no quads.
    if (!(layout.fontSize * pixelsPerPoint >= 1))
        return quads;
    // At 4 pixels per point, a size of 100 would need 400 pixels; the scale becomes 1.6 and the
    // glyphs are made at 160. Dividing by the same scale below brings the quads back to full size
    // in points.
    const float scale = std::min(pixelsPerPoint, kLargestPixelSize / layout.fontSize);
    // Size, shift and outline are part of the atlas key, so rounding them lets nearly equal
    // requests share a picture.
    const float size = roundedTo(layout.fontSize * scale, 4);
    const float placesPerPixel = size < kFinePlacementBelow ? 3 : 1;

    const auto addGlyphs = [&](float outline) {
        for (const TextLayout::Glyph& glyph : layout.glyphs) {
            // The baseline goes to a whole pixel. Across, the fraction goes into `shift`: 10.4
            // becomes pixel 10 with a shift of 0.333 for small letters, and 10.6 becomes pixel 10
            // with a shift of 1 for large ones.
            const Vec2 pixel{std::floor(glyph.pen.x * scale), std::round(glyph.pen.y * scale)};
            const float shift = roundedTo(glyph.pen.x * scale - pixel.x, placesPerPixel);
            const auto& entry =
                GlyphAtlas::instance().glyph({glyph.face, glyph.index, size, shift, outline, layout.weight});
            if (entry.texture)
                quads.push_back({entry.texture,
                                 {(pixel + entry.pixels.origin) / scale, entry.pixels.size * (1 / scale)},
                                 entry.uv,
                                 outline > 0});
        }
    };
    // An outline under an eighth of a pixel rounds to 0 and is left out.
    if (const float outline = roundedTo(layout.outline * scale, 4); outline > 0)
        addGlyphs(outline);
    addGlyphs(0);
    return quads;
}

int fontWeight(std::string_view font)
{
    const FontFace* face = FontFace::open(font);
    return face ? face->weight() : 0;
}

unsigned glyphGeneration()
{
    return GlyphAtlas::instance().generation();
}

} // namespace engine
