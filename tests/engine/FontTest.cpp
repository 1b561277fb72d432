/*
 * Checks text layout, the choice and weight of font faces, and the glyph atlas. Text first becomes
 * a layout of positioned glyphs, and rasterizing that at a given scale yields quads that refer to
 * the atlas. Expectations are relative, comparing widths, glyph counts or amounts of ink, so they
 * hardly depend on exact font metrics.
 */
#include "engine/render/Font.h"
#include "engine/render/FontFace.h"
#include "engine/render/Renderer.h"
#include "support/TestEnvironment.h"

#include <gmock/gmock.h>

#include <numeric>
#include <ranges>

using namespace engine;
using namespace testing;

namespace {

const TextStyle kBody{"fonts/04b03.ttf", 12};
constexpr std::string_view kTitleFont = "fonts/Sins.ttf";

float widthOf(std::string_view text)
{
    return layoutText(text, kBody).value().size.width;
}

/// How many visible glyphs each line holds, when lines are as wide as `ruler`.
std::vector<int> lineLengths(std::string_view text, std::string_view ruler)
{
    TextStyle style = kBody;
    // Measuring a sample text ties the wrap width to the font, so the cases need no pixel numbers.
    style.wrapWidth = widthOf(ruler);
    const TextLayout layout = layoutText(text, style).value();
    std::map<float, int, std::greater<>> lines;
    for (const TextLayout::Glyph& glyph : layout.glyphs)
        ++lines[glyph.pen.y];
    const auto counts = std::views::values(lines);
    return {counts.begin(), counts.end()};
}

} // namespace

TEST(FontTest, LinesBreakWhereTheirScriptAllows)
{
    // Spaces are not counted, and a word wider than the line is split with at least one glyph per
    // line. Chinese may break between characters, but a full stop may not start a line nor an
    // opening bracket end one, so a neighbour moves along. Korean breaks at spaces. In the last
    // two cases the break falls back to the comma when just two glyphs would be left over, but not
    // when four would.
    const struct {
        const char* text;
        const char* ruler;
        std::vector<int> lengths;
    } cases[] = {
        {"one two", "one two", {6}},
        {"one two three", "one two thr", {6, 5}},
        {"one\ntwo", "one two", {3, 3}},
        {"well-known", "well-kno", {5, 5}},
        {"nnnnnnn", "nnn", {3, 3, 1}},
        {"ww", "i", {1, 1}},
        {"一二三四五", "一二三", {3, 2}},
        {"一二三。四", "一二三", {2, 3}},
        {"一二「三」", "一二三", {2, 3}},
        {"가나 다라마", "가나 다라", {2, 3}},
        {"一二三，四五六。", "一二三四五六", {4, 4}},
        {"一二三，四五六七八九", "一二三四五六", {6, 4}},
    };
    for (const auto& [text, ruler, lengths] : cases)
        EXPECT_EQ(lineLengths(text, ruler), lengths) << text;
}

TEST(FontTest, KernsFallsBackAndSurvivesBrokenText)
{
    EXPECT_LT(widthOf("AV"), widthOf("A") + widthOf("V") - 0.1f);

    const TextLayout mixed = layoutText("a镇の한", kBody).value();
    EXPECT_THAT(mixed.glyphs, AllOf(SizeIs(4), Each(Field(&TextLayout::Glyph::index, Ne(0u)))));
    EXPECT_NE(mixed.glyphs[0].face, mixed.glyphs[1].face);

    // Broken UTF-8 still takes up glyphs: a, the cut-off sequence, z, the stray byte and the lone
    // lead byte make five.
    EXPECT_THAT(layoutText("a\xe9\x95z\x80\xf0", kBody).value().glyphs, SizeIs(5));
    EXPECT_EQ(layoutText("", kBody).value().size, Size());
    EXPECT_EQ(layoutText("a\n\nb\n", kBody).value().lineCount, 4);
}

TEST(FontTest, ALighterFaceIsThickenedToTheWeightAskedFor)
{
    const auto ink = [](std::string_view font, char32_t character, int weight) {
        FontFace& face = *FontFace::open(font);
        const std::uint32_t index = face.shape(std::u32string(1, character)).at(0).index;
        const GlyphBitmap bitmap = face.render(index, 48, 0, 0, weight);
        return std::accumulate(bitmap.coverage.begin(), bitmap.coverage.end(), 0);
    };
    const int title = fontWeight(kTitleFont);
    // The comparison needs a title font heavier than the fallback, otherwise there would be
    // nothing to thicken.
    ASSERT_GT(title, fontWeight(kFallbackFont));
    EXPECT_GT(ink(kFallbackFont, U'镇', title), ink(kFallbackFont, U'镇', 0) * 1.2);
    EXPECT_EQ(ink(kTitleFont, U'A', title), ink(kTitleFont, U'A', 0));
    EXPECT_EQ(layoutText("a镇", {std::string(kTitleFont)}).value().weight, title);
}

TEST(FontTest, AMissingOrMalformedFontWarnsOnce)
{
    test::putResource("broken.ttf", "no font");
    for (const char* font : {"gone.ttf", "broken.ttf", "gone.ttf"})
        EXPECT_FALSE(layoutText("a", {font}));
    EXPECT_THAT(test::warnings(),
                ElementsAre(HasSubstr("missing font gone.ttf"), HasSubstr("malformed font broken.ttf")));
}

TEST(FontTest, AFullAtlasIsFlushedOnlyBetweenFrames)
{
    const TextLayout layout = layoutText("ABCDEFGHIJKLMNOPQRSTUVWXYZ", {kBody.font, 100, 5}).value();
    const unsigned generation = glyphGeneration();
    // New scales need new bitmaps, so the thirteen rounds fill the atlas.
    for (float scale = 1; scale < 1.5f; scale += 0.04f) {
        const std::vector<GlyphQuad> quads = rasterize(layout, scale);
        // Each of the 26 letters gives an outline quad and a fill quad. Outlines come first, so
        // that none is drawn over a neighbour's fill.
        ASSERT_THAT(quads, SizeIs(52));
        EXPECT_TRUE(std::ranges::is_partitioned(quads, &GlyphQuad::isOutline));
    }
    // Quads made earlier in the frame still point into the atlas, so it may not be flushed before
    // the next frame begins.
    EXPECT_EQ(glyphGeneration(), generation);
    Renderer().beginFrame({});
    EXPECT_NE(glyphGeneration(), generation);
}
