/*
 * Checks the colour mapping paletteTone by comparing fixed inputs with expected results and by
 * following a gradual fade. It is a pure calculation, so the tests need no fixture.
 */
#include "core/PaletteTone.h"

#include <gtest/gtest.h>

using engine::Color;

TEST(PaletteTone, FullPrimariesTakeThePalettesBrightAndEverythingElsePasses)
{
    constexpr Color kGold{255, 194, 51};
    constexpr Color kTeal{34, 191, 176};
    // The first six inputs are strong colours that get replaced, including near misses such as
    // {226, 212, 2}. The others must come back unchanged. Gold mapping to itself also means that
    // toning a colour twice does no harm there.
    const std::pair<Color, Color> cases[] = {
        {{255, 255, 0}, kGold},
        {{226, 212, 2}, kGold},
        {{0, 246, 255}, kTeal},
        {{0, 255, 255}, kTeal},
        {{0, 0, 255}, {61, 150, 242}},
        {{255, 0, 0}, {242, 84, 91}},
        // Palette colours, greys, dark and pale tints.
        {kGold, kGold},
        {{79, 220, 245}, {79, 220, 245}},
        {{149, 102, 232}, {149, 102, 232}},
        {{255, 255, 255}, {255, 255, 255}},
        {{0, 0, 0}, {0, 0, 0}},
        {{128, 128, 128}, {128, 128, 128}},
        {{0, 155, 155}, {0, 155, 155}},
        {{255, 192, 202}, {255, 192, 202}},
    };
    for (const auto& [given, drawn] : cases) {
        const Color toned = paletteTone(given);
        // The channels are converted to int because bytes would be printed as characters.
        EXPECT_EQ(toned, drawn) << int(given.r) << "," << int(given.g) << "," << int(given.b) << " gives "
                                << int(toned.r) << "," << int(toned.g) << "," << int(toned.b);
    }
}

TEST(PaletteTone, ABlendTowardsAPrimaryMovesWithoutAJump)
{
    // A tint fading from white to yellow must not leap at the point where toning begins.
    Color previous = paletteTone({255, 255, 255});
    for (int blue = 254; blue >= 0; --blue) {
        const Color toned = paletteTone({255, 255, static_cast<std::uint8_t>(blue)});
        // From white to gold, green falls by 61 and blue by 204, together 265 over 255 steps, or
        // about one per step. The limit of 6 leaves room for a steeper stretch but catches a
        // sudden switch. Red is 255 at both ends and is left out.
        EXPECT_LE(std::abs(toned.g - previous.g) + std::abs(toned.b - previous.b), 6) << blue;
        previous = toned;
    }
}
