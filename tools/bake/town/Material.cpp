/*
 * Reads a material from text and draws its pattern as a function of a point on the surface.
 * Material::parse looks the pattern up by name and stores a plain function pointer, which
 * Material::at later calls with u and v in units. Many patterns use Block to find the cell around
 * the point and a random number that belongs to that cell. They keep no state, so points can be
 * coloured in any order.
 */
#include "town/Material.h"

#include "town/Space.h"
#include "town/Variables.h"

namespace bake::town {
namespace {

double fraction(double value)
{
    // Rounding down instead of towards zero carries patterns across the origin unbroken: -0.25
    // gives 0.75.
    return value - std::floor(value);
}

/// A point among courses of blocks, every other course shifted by `stagger` blocks.
struct Block {
    // With bricks of 9 by 4.5 and a stagger of 0.5, the point (20, 6) lies in course 1 at position
    // 2.22 + 0.5 = 2.72, so in block 2, at x = 6.5 and y = 1.5. The shift adds up from course to
    // course: 0.5 lines up again after two, 0.3 only after ten.
    Block(double u, double v, double width, double height, double stagger = 0)
    {
        const double course = std::floor(v / height);
        const double position = u / width + course * stagger;
        x = fraction(position) * width;
        y = fraction(v / height) * height;
        luck = noise(static_cast<int>(std::floor(position)), static_cast<int>(course));
    }

    double x, y; ///< From the block's corner.
    double luck; ///< From 0 to 1, the same all over a block.
};

// A luck of 0.5 leaves the colour alone. Lightening goes up to the full amount, darkening only to
// half of it.
Color varied(Color color, double luck, double amount)
{
    return luck > 0.5 ? color.lit((luck - 0.5) * amount * 2) : color.shaded((0.5 - luck) * amount);
}

Color masonry(const Material& m, const Block& block, double joint)
{
    // Joints are drawn on two sides of a block only; its neighbours supply the other two.
    return block.x < joint || block.y < joint ? m.color.shaded(0.17) : varied(m.color, block.luck, 0.15);
}

Color alternate(const Material& m, double position)
{
    // Each colour takes 6 of the 12 units. Checks come from shifting the position by 6 in every
    // other row.
    return fraction(position / kPatternRepeat) < 0.5 ? m.color : m.second;
}

Color glass(const Material& m, double u, double v)
{
    const double band = fraction((u - v * 0.7) / 19);
    // Two slanted streaks, 3.8 and 1.33 units wide along u, in every 19 units.
    return band < 0.2 || (band > 0.28 && band < 0.35) ? m.color.lit(0.5) : m.color;
}

Color tiles(const Material& m, double u, double v)
{
    const Block tile(u, v, 8, 7, 0.5);
    // The dark edge is 0.9 high in the middle of a tile and 3.5 at its sides, which makes the tile
    // look rounded at the bottom.
    const double rim = 2.6 * std::pow(std::abs(tile.x - 4) / 4, 3);
    return tile.y < rim + 0.9 ? m.color.shaded(0.22) : varied(m.color, tile.luck, 0.12);
}

Color dots(const Material& m, double u, double v)
{
    const Block cell(u, v, 12, 10, 0.5);
    return std::hypot(cell.x - 6, cell.y - 5) < 2 + cell.luck ? m.second : m.color;
}

Color speckle(const Material& m, double u, double v)
{
    const Block cell(u, v, 7, 6, 0.37);
    // Draws a second number out of the same luck, so that size does not simply follow position.
    // With a radius under 1.5 and a centre between 2 and 5, a speck stays inside its cell of 7 by
    // 6.
    const double size = fraction(cell.luck * 7) * 1.5;
    return std::hypot(cell.x - 2 - cell.luck * 3, cell.y - 3) < size ? varied(m.color, cell.luck > 0.5, 0.22) : m.color;
}

Color leaves(const Material& m, double u, double v)
{
    const Block leaf(u, v, 8, 6.5, 0.5);
    const double reach = std::hypot(leaf.x - 4, leaf.y - 4.5);
    // The lower arc of a ring, left out where luck is 0.4 or less.
    return leaf.luck > 0.4 && leaf.y < 4 && reach > 2.2 && reach < 3.3 ? m.color.shaded(0.16) : m.color;
}

Color ripples(const Material& m, double u, double v)
{
    // Turned to lie level on the screen, with a period that fits a cell.
    const Block wave(u - v, u + v, 50, 25, 0.5);
    const double crest = 12 + 2 * std::sin(wave.x * 0.6);
    // The stroke is thickest at x = 25 and tapers to nothing about 11 units to either side, so it
    // ends well within its cell.
    return std::abs(wave.y - crest) < 1.7 - std::pow((wave.x - 25) / 8.5, 2) ? m.color.lit(0.42) : m.color;
}

Color windows(const Material& m, double u, double v)
{
    const Block bay(u, v, 12, 15);
    if (bay.x < 2.5 || bay.x > 9.5 || bay.y < 4 || bay.y > 13)
        return m.color;
    // The top 1.2 units of the opening are darkened like the shadow of a lintel.
    return bay.y > 11.8 ? m.second.shaded(0.4) : varied(m.second, bay.luck, 0.4);
}

Color panes(const Material& m, double u, double v)
{
    // Moving the cell by half a bar centres the bars on multiples of 12.
    const Block pane(u + 0.6, v + 0.6, 12, 12);
    return pane.x < 1.2 || pane.y < 1.2 ? m.second : glass(m, u / 2, v / 2);
}

const std::map<std::string_view, Material::Pattern> kPatterns{
    {"bricks",
     [](const Material& m, double u, double v) {
         return masonry(m, {u, v, 9, 4.5, 0.5}, 0.7);
     }},
    {"stones",
     [](const Material& m, double u, double v) {
         return masonry(m, {u, v, 12, 8, 0.5}, 0.8);
     }},
    {"slabs",
     [](const Material& m, double u, double v) {
         return masonry(m, {u, v, 12, 12}, 0.8);
     }},
    {"planks",
     [](const Material& m, double, double v) {
         // The fixed u of 1 lies beyond the joint of 0.8 and always in block 0, so a plank has no
         // upright joints and one tone along its whole length. Boards do the same with v.
         return masonry(m, {1, v, 2, 5}, 0.8);
     }},
    {"boards",
     [](const Material& m, double u, double) {
         return masonry(m, {u, 1, 6, 2}, 0.8);
     }},
    {"thatch",
     [](const Material& m, double u, double v) {
         return masonry(m, {u, v, 2, 11, 0.3}, 0.5);
     }},
    {"stripes", [](const Material& m, double u, double) { return alternate(m, u + 3); }},
    {"bands", [](const Material& m, double, double v) { return alternate(m, v); }},
    {"spiral", [](const Material& m, double u, double v) { return alternate(m, u + v); }},
    {"checks", [](const Material& m, double u, double v) { return alternate(m, u + 6 * std::floor(v / 6)); }},
    {"glass", glass},
    {"tiles", tiles},
    {"dots", dots},
    {"speckle", speckle},
    {"leaves", leaves},
    {"ripples", ripples},
    {"windows", windows},
    {"panes", panes},
};

} // namespace

Material Material::parse(std::string_view text, const Palette& palette, const Location& where)
{
    const std::vector<std::string> halves = split(text, '@');
    std::vector<std::string> pieces = split(halves[0], ':');
    // The colour must stay the first member of Material for this initialisation.
    Material material{palette.get(pieces[0], where)};
    // Both flags are taken out before the pieces are read by position; otherwise "glow" in
    // "red:glow" would be looked up as a pattern.
    material.glows = std::erase(pieces, "glow") > 0;
    material.shines = std::erase(pieces, "shine") > 0;
    if (pieces.size() > 1) {
        const auto pattern = kPatterns.find(pieces[1]);
        if (pattern == kPatterns.end())
            where.fail("unknown pattern '" + pieces[1] + "'");
        material.pattern = pattern->second;
    }
    if (pieces.size() > 2)
        material.second = palette.get(pieces[2], where);
    if (halves.size() > 1)
        material.paintLayer = static_cast<int>(toNumber(halves[1], where));
    return material;
}

} // namespace bake::town
