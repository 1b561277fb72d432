/*
 * Resolves colour expressions, a base followed by dotted tones, into channel values. Loading a
 * palette file sends each value through the same lookup, so a definition may build on names from
 * earlier lines but not later ones. The lookup reports a miss as an empty result, and get turns
 * that into a failure at the caller's location.
 */
#include "core/Palette.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/core.h>

namespace bake {
namespace {

std::optional<unsigned> parseWhole(std::string_view text, int base)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The whole text must be digits: an empty text, a sign, trailing characters or an overflow all
    // give nothing.
    return error == std::errc{} && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

std::optional<Color> parseHex(std::string_view text)
{
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9))
        return std::nullopt;
    const auto digits = parseWhole(text.substr(1), 16);
    if (!digits)
        return std::nullopt;
    // Six digits are moved up to make room for an opaque alpha, so #ff8000 becomes 0xff8000ff and
    // both forms share the shifts below.
    const unsigned rgba = text.size() == 7 ? *digits << 8 | 0xff : *digits;
    const auto channel = [&](int shift) { return (rgba >> shift & 0xff) / 255.0; };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

std::optional<Color> toned(Color color, std::string_view tone)
{
    if (tone == "pale")
        return color.lit(0.72);
    if (tone == "light")
        return color.lit(0.32);
    if (tone == "dark")
        return color.shaded(0.3);
    if (tone == "deep")
        return color.shaded(0.62);
    if (const auto percent = parseWhole(tone, 10))
        return color.withAlpha(*percent / 100.0);
    return std::nullopt;
}

} // namespace

Color Color::mixed(Color other, double amount) const
{
    return {std::lerp(r, other.r, amount), std::lerp(g, other.g, amount), std::lerp(b, other.b, amount),
            std::lerp(a, other.a, amount)};
}

Color Color::lit(double amount) const
{
    // The target carries the colour's own alpha, so mixing leaves the opacity alone. A red of 0.5
    // lit by 0.32 becomes 0.5 + 0.5 * 0.32 = 0.66.
    return mixed({1, 1, 0.96, a}, amount);
}

Color Color::shaded(double amount) const
{
    // Squaring pulls weak channels down more than strong ones, and the added constants give even
    // black a bluish tint. A red of 1 has the target 0.39, so shading by 0.3 gives 0.817.
    return mixed({r * r * 0.36 + 0.03, g * g * 0.2 + 0.02, b * b * 0.34 + 0.12, a}, amount);
}

std::string Color::hex() const
{
    const auto byte = [](double channel) { return std::lround(std::clamp(channel, 0.0, 1.0) * 255); };
    return fmt::format("#{:02x}{:02x}{:02x}", byte(r), byte(g), byte(b)) +
           (a < 1 ? fmt::format("{:02x}", byte(a)) : "");
}

void Palette::load(const fs::path& path)
{
    for (const Line& line : readLines(path)) {
        if (!mColors.emplace(line.word(0), get(line.word(1), line.where)).second)
            line.where.fail("the colour '" + line.word(0) + "' is already defined");
        mHash.add(line.word(0)).add(line.word(1));
    }
}

std::optional<Color> Palette::find(std::string_view name) const
{
    // Cutting at the last dot and recursing on the rest applies tones from left to right:
    // "#ff0000.dark.50" is darkened first, then given an alpha of 0.5.
    if (const size_t dot = name.rfind('.'); dot != name.npos) {
        const auto base = find(name.substr(0, dot));
        return base ? toned(*base, name.substr(dot + 1)) : std::nullopt;
    }
    const auto named = mColors.find(name);
    return named != mColors.end() ? named->second : parseHex(name);
}

Color Palette::get(std::string_view name, const Location& where) const
{
    const auto color = find(name);
    if (!color)
        where.fail("unknown colour '" + std::string(name) + "'");
    return *color;
}

} // namespace bake
