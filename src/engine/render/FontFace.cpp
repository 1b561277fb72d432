/*
 * Opens font files, shapes text with HarfBuzz and draws single glyphs with FreeType. Each file is
 * loaded once into a shared library object that owns the faces. Metrics and shaping give sizes in
 * ems, so they serve every font size, while rendering works in pixels and sets the size on the
 * shared face at each call. A glyph is loaded as an outline, thickened, grown and only then turned
 * into a bitmap.
 */
#include "engine/render/FontFace.h"

#include "engine/base/Log.h"
#include "engine/base/StringMap.h"
#include "engine/io/Files.h"
#include "engine/render/Thickening.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H
#include FT_TRUETYPE_TABLES_H
#include <hb.h>

#include <array>
#include <cmath>

namespace engine {
namespace {

// At this resolution a point is a pixel, so the size given to FreeType is in pixels.
constexpr int kPointsPerInch = 72;

// Switches off standard and contextual ligatures over the whole text, so that "fi" keeps a glyph
// for each letter.
constexpr std::array<hb_feature_t, 2> kNoLigatures{{
    {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
}};

struct Library {
    FT_Library freeType = nullptr;
    StringMap<std::unique_ptr<FontFace>> faces;

    Library() { FT_Init_FreeType(&freeType); }
    ~Library()
    {
        // Faces must go before FreeType itself: members are destroyed only after this body, when
        // `FT_Done_Face` would reach into a closed library.
        faces.clear();
        FT_Done_FreeType(freeType);
    }
};

Library& library()
{
    static Library sLibrary;
    return sLibrary;
}

// FreeType counts in 64ths of a pixel: 1.5 becomes 96.
FT_Pos toFixed(float pixels)
{
    return std::lround(pixels * 64);
}

std::unique_ptr<FontFace> load(std::string_view file)
{
    const std::string path = files::fullPath(file);
    FT_Face face = nullptr;
    // A font with bitmaps only is refused too, as glyphs are drawn from outlines. `face` starts as
    // null, which `FT_Done_Face` merely rejects, so one branch serves both cases.
    if (FT_New_Face(library().freeType, path.c_str(), 0, &face) != 0 || !FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        warn("{} font {}", files::exists(file) ? "malformed" : "missing", file);
        return nullptr;
    }
    hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
    hb_face_t* tables = hb_face_create(blob, 0);
    hb_font_t* shaper = hb_font_create(tables);
    // This gives up only our own references: the font keeps the face, and the face keeps the blob.
    // The new object takes over `face` and `shaper`.
    hb_face_destroy(tables);
    hb_blob_destroy(blob);
    return std::make_unique<FontFace>(face, shaper);
}

/// About the glyph's middle, so that the spacing stays.
void thicken(FT_Glyph glyph, float pixels)
{
    // The cast holds only for an outline glyph, which the caller checks.
    FT_Outline& contours = reinterpret_cast<FT_OutlineGlyph>(glyph)->outline;
    const FT_Pos extra = toFixed(pixels);
    FT_Outline_Embolden(&contours, extra);
    // Emboldening extends the shape up and to the right. For 1 pixel, 64 units, it is moved back
    // by 32 both ways.
    FT_Outline_Translate(&contours, -extra / 2, -extra / 2);
}

// Replaces the glyph by its outer border, which when filled covers the letter and a rim of
// `pixels` around it. The old glyph is freed, hence the reference. Without a stroker the glyph
// stays as it was.
void grow(FT_Glyph& glyph, float pixels)
{
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(library().freeType, &stroker) != 0)
        return;
    FT_Stroker_Set(stroker, toFixed(pixels), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Glyph_StrokeBorder(&glyph, stroker, false, true);
    FT_Stroker_Done(stroker);
}

GlyphBitmap copyOf(const FT_BitmapGlyphRec& glyph)
{
    GlyphBitmap copy{glyph.left, glyph.top, static_cast<int>(glyph.bitmap.width), static_cast<int>(glyph.bitmap.rows)};
    for (int y = 0; y < copy.height; ++y) {
        // Rows in FreeType's buffer may be padded, so they are stepped by pitch and copied by
        // width; the copy has no gaps.
        const std::uint8_t* row = glyph.bitmap.buffer + std::ptrdiff_t{y} * glyph.bitmap.pitch;
        copy.coverage.insert(copy.coverage.end(), row, row + copy.width);
    }
    return copy;
}

} // namespace

FontFace* FontFace::open(std::string_view file)
{
    auto& faces = library().faces;
    auto found = faces.find(file);
    // A failed load is stored as null, so later calls return null without reading the file or
    // warning again.
    if (found == faces.end())
        found = faces.emplace(file, load(file)).first;
    return found->second.get();
}

FontFace::~FontFace()
{
    hb_font_destroy(mShaper);
    FT_Done_Face(mFace);
}

float FontFace::ascent() const
{
    return static_cast<float>(mFace->ascender) / mFace->units_per_EM;
}

float FontFace::descent() const
{
    // FreeType gives the descender as negative below the baseline: -200 of 1000 units becomes 0.2.
    return static_cast<float>(-mFace->descender) / mFace->units_per_EM;
}

int FontFace::weight() const
{
    // The table is null in a font without one, which then counts as regular.
    const auto* metrics = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(mFace, FT_SFNT_OS2));
    return metrics && metrics->usWeightClass > 0 ? metrics->usWeightClass : kRegularWeight;
}

bool FontFace::has(char32_t character) const
{
    // Index 0 is the glyph for missing characters.
    return FT_Get_Char_Index(mFace, character) != 0;
}

std::vector<FontFace::ShapedGlyph> FontFace::shape(std::u32string_view text) const
{
    const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(), hb_buffer_destroy);
    hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const std::uint32_t*>(text.data()),
                        static_cast<int>(text.size()), 0, -1);
    // Set before the guess, which fills in only what is still unset: script and language are
    // guessed, the direction stays.
    hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(mShaper, buffer.get(), kNoLigatures.data(), kNoLigatures.size());

    unsigned count = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer.get(), &count);
    const float toEm = 1.0f / mFace->units_per_EM;
    std::vector<ShapedGlyph> shaped;
    shaped.reserve(count);
    for (unsigned i = 0; i < count; ++i)
        shaped.push_back(
            {glyphs[i].codepoint, glyphs[i].cluster, places[i].x_advance * toEm, places[i].x_offset * toEm});
    return shaped;
}

GlyphBitmap FontFace::render(std::uint32_t index, float size, float shift, float outline, int weight)
{
    // Light hinting sharpens the horizontal edges and leaves the widths, and so the spacing, as designed.
    FT_Glyph glyph = nullptr;
    if (FT_Set_Char_Size(mFace, 0, toFixed(size), kPointsPerInch, kPointsPerInch) != 0 ||
        FT_Load_Glyph(mFace, index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0 ||
        FT_Get_Glyph(mFace->glyph, &glyph) != 0)
        return {};
    // Thickening comes before growing, so that the outline surrounds the thickened letter. It is a
    // share of the em, hence the product with the size.
    if (const float thickening = thickeningOf(this->weight(), weight);
        thickening > 0 && glyph->format == FT_GLYPH_FORMAT_OUTLINE)
        thicken(glyph, thickening * size);
    if (outline > 0)
        grow(glyph, outline);
    // Moves the shape within the pixel grid before it is drawn: a third of a pixel is 21 units.
    FT_Vector origin{toFixed(shift), 0};
    GlyphBitmap bitmap;
    // On success the outline is freed and `glyph` becomes the bitmap; on failure it is still the
    // outline. Either way the call below frees what is left.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, &origin, true) == 0)
        bitmap = copyOf(*reinterpret_cast<FT_BitmapGlyph>(glyph));
    FT_Done_Glyph(glyph);
    return bitmap;
}

} // namespace engine
