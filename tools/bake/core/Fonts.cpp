/*
 * Loads typefaces by role and turns UTF-8 text into cubic outlines at size 1. For each letter, a
 * face is picked, the glyph is loaded in font units, thickened if needed, and passed to the Pen
 * callbacks, which append it at the lettering's current width. Loading takes no lock, so it must
 * finish before other threads ask for lettering. It also builds the hash from the font data and
 * thickening amounts that shape the result.
 */
#include "core/Fonts.h"

#include "engine/render/Thickening.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <ft2build.h>
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

namespace bake {
namespace {

constexpr double kCapHeight = 0.72;

std::u32string decode(std::string_view utf8)
{
    std::u32string letters;
    for (const unsigned char byte : utf8) {
        // The count of leading one bits tells the kind of byte: none for ASCII, one for a
        // continuation, more for the start of a longer sequence. For C3 A9, the first byte gives
        // 3, and 3 << 6 | 0x29 is E9, the letter é.
        const int ones = std::countl_one(byte);
        if (ones == 1 && !letters.empty())
            letters.back() = letters.back() << 6 | (byte & 0x3f);
        else
            letters += static_cast<char32_t>(byte & (0x7f >> ones));
    }
    return letters;
}

/// Receives a glyph's outline from FreeType and appends it to the lettering.
struct Pen {
    Lettering& lettering;
    double scale;
    // FreeType passes only the points that follow, so the start of each segment is kept here.
    Point last;

    // Font units have y up, so y is flipped. At 1000 units per em, the baseline lands at 0.36 and
    // a height of 720 at -0.36, which centres capitals on 0.
    Point place(const FT_Vector* v) const { return {lettering.width + v->x * scale, kCapHeight / 2 - v->y * scale}; }
    int curve(Point control1, Point control2, Point end)
    {
        lettering.contours.back().curves.push_back({control1, control2, end});
        last = end;
        // Any other value would make FreeType stop the outline.
        return 0;
    }

    static int move(const FT_Vector* to, void* self)
    {
        Pen& pen = *static_cast<Pen*>(self);
        pen.last = pen.place(to);
        pen.lettering.contours.push_back({pen.last});
        return 0;
    }
    static int line(const FT_Vector* to, void* self)
    {
        Pen& pen = *static_cast<Pen*>(self);
        // Control points on the two ends make the cubic a straight line.
        return pen.curve(pen.last, pen.place(to), pen.place(to));
    }
    static int conic(const FT_Vector* control, const FT_Vector* to, void* self)
    {
        Pen& pen = *static_cast<Pen*>(self);
        // The exact cubic form of a quadratic curve: each control point lies two thirds of the way
        // from an end to the quadratic's control. In one dimension, start 0, control 3 and end 3
        // give 2 and 3.
        const Point pull = pen.place(control) * (2.0 / 3);
        return pen.curve(pen.last * (1.0 / 3) + pull, pen.place(to) * (1.0 / 3) + pull, pen.place(to));
    }
    static int cubic(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* self)
    {
        Pen& pen = *static_cast<Pen*>(self);
        return pen.curve(pen.place(control1), pen.place(control2), pen.place(to));
    }
};

int weightOf(FT_Face face)
{
    const auto* metrics = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // A font without this table, or with weight 0 in it, counts as regular.
    return metrics && metrics->usWeightClass > 0 ? metrics->usWeightClass : engine::kRegularWeight;
}

/// About the glyph's middle, so that the spacing stays, as the game does.
void thicken(FT_Outline& outline, FT_Pos units)
{
    FT_Outline_Embolden(&outline, units);
    // Emboldening grows the outline right and up, so half of that is taken back.
    FT_Outline_Translate(&outline, -units / 2, -units / 2);
}

} // namespace

Fonts::~Fonts()
{
    // This closes the faces too, while the bytes they read from still exist, since members are
    // destroyed after this body.
    FT_Done_FreeType(mLibrary);
}

void Fonts::load(const fs::path& path)
{
    FT_Init_FreeType(&mLibrary);
    for (const Line& line : readLines(path)) {
        if (!fs::exists(line.word(2)))
            line.where.fail(line.word(2) + " is missing: install the package " + line.word(3));
        // FreeType reads from these bytes without copying them, so they are stored in the map,
        // whose entries do not move, before the face is opened.
        Face& font = mFaces[line.word(0)] = {line.word(1), readFile(line.word(2))};
        const auto* bytes = reinterpret_cast<const FT_Byte*>(font.bytes.data());
        if (FT_New_Memory_Face(mLibrary, bytes, std::ssize(font.bytes), 0, &font.face))
            line.where.fail(line.word(2) + " is not a font");
        font.weight = weightOf(font.face);
        mHash.add(line.word(0)).add(font.bytes);
    }
    for (const auto& [role, font] : mFaces)
        for (const auto& [otherRole, other] : mFaces)
            mHash.add(engine::thickeningOf(other.weight, font.weight));
}

Lettering Fonts::letter(const std::string& role, std::string_view utf8) const
{
    static constexpr FT_Outline_Funcs kPen{Pen::move, Pen::line, Pen::conic, Pen::cubic};
    if (!mFaces.contains(role))
        throw std::runtime_error("unknown font '" + role + "'");
    // Each face has a single glyph slot, which every load overwrites.
    const std::scoped_lock lock(mMutex);
    Lettering lettering;
    const Face& own = mFaces.at(role);
    for (const char32_t letter : decode(utf8)) {
        const Face& font =
            !FT_Get_Char_Index(own.face, letter) && mFaces.contains("fallback") ? mFaces.at("fallback") : own;
        FT_Face face = font.face;
        if (FT_Load_Char(face, letter, FT_LOAD_NO_SCALE))
            continue;
        if (const float thickening = engine::thickeningOf(font.weight, own.weight);
            thickening > 0 && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            // A thickening of 0.02 at 1000 units per em adds 20 units, 10 on either side, so the
            // overhang is 0.01.
            thicken(face->glyph->outline, std::lround(thickening * face->units_per_EM));
            lettering.overhang = std::max<double>(lettering.overhang, thickening / 2);
        }
        Pen pen{lettering, 1.0 / face->units_per_EM};
        FT_Outline_Decompose(&face->glyph->outline, &kPen, &pen);
        lettering.width += face->glyph->advance.x * pen.scale;
    }
    return lettering;
}

} // namespace bake
