// Whether the words of a popup read on its paper. The kit writes there in ink; outlined white is for colour.
#pragma once

#include "core/PaletteTone.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GenericPopup.h"
#include "support/Overlaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace test {

/// The cream of the kit's paper.
constexpr engine::Color kPaper{255, 246, 224};
/// The kit's faintest ink on paper, $muted, gives 4.1.
constexpr double kLeastContrastOnPaper = 4;

/// The colour that the letters are drawn in: the text's own and that of each ancestor that passes its colour on.
inline engine::Color letterColorOf(const engine::Text& text)
{
    engine::Color drawn = paletteTone(text.color());
    for (const engine::Node* above = text.parent(); above && above->cascadesColor(); above = above->parent()) {
        const engine::Color tint = paletteTone(above->color());
        drawn = {static_cast<std::uint8_t>(drawn.r * tint.r / 255), static_cast<std::uint8_t>(drawn.g * tint.g / 255),
                 static_cast<std::uint8_t>(drawn.b * tint.b / 255)};
    }
    return drawn;
}

/// The contrast of two colours by their relative luminance, from 1 for none to 21 for black on white.
inline double contrastRatio(engine::Color a, engine::Color b)
{
    const auto linear = [](std::uint8_t channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const auto luminance = [&](engine::Color c) {
        return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    };
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

/// The words that the popup shows over its paper, leaving out those on its buttons. Words on a coloured picture that
/// is not a button, such as a ribbon or a dark pill, count as on paper: a popup that has such words needs more than
/// this.
inline std::vector<const engine::Text*> wordsOnPaper(const cGenericPopup& popup)
{
    std::vector<const engine::Text*> words;
    const engine::Node* paper = popup.findPart("paper");
    if (!paper || !paper->isShown())
        return words;
    const engine::Rect sheet = paper->worldBox();
    // The touch blockers behind a popup are buttons too, larger than the screen.
    std::vector<const engine::Button*> buttons = shown<engine::Button>(popup);
    std::erase_if(buttons,
                  [&](const engine::Button* button) { return button->worldBox().size.width > sheet.size.width; });
    for (const engine::Text* text : shown<engine::Text>(popup)) {
        const engine::Vec2 middle = text->worldBox().center();
        const auto onButton = [&](const engine::Button* button) { return button->worldBox().contains(middle); };
        if (!text->string().empty() && sheet.contains(middle) && std::ranges::none_of(buttons, onButton))
            words.push_back(text);
    }
    return words;
}

/// Every word over the popup's paper stands out from it as well as the kit's inks do.
inline void expectLegibleOnPaper(const cGenericPopup& popup, const std::string& where)
{
    const std::vector<const engine::Text*> words = wordsOnPaper(popup);
    EXPECT_FALSE(words.empty()) << where;
    for (const engine::Text* text : words) {
        const engine::Color letters = letterColorOf(*text);
        EXPECT_GE(contrastRatio(letters, kPaper), kLeastContrastOnPaper)
            << '"' << text->string() << "\" at " << text->path() << " is drawn in (" << +letters.r << ", " << +letters.g
            << ", " << +letters.b << ") " << where;
    }
}

} // namespace test
