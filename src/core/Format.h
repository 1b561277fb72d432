// Fills printf-style texts. Translations are data, so a wrong one must not be able to crash the game.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

/// One value for a placeholder. Any whole number suits "%i", "%d" and "%li" alike.
struct FormatArg {
    FormatArg(std::integral auto number) : value(static_cast<std::int64_t>(number)) {}
    FormatArg(std::floating_point auto number) : value(static_cast<double>(number)) {}
    FormatArg(std::string_view text) : value(text) {}

    std::variant<std::int64_t, double, std::string_view> value;
};

std::string formatTextWith(std::string_view pattern, std::initializer_list<FormatArg> args);

/// A pattern that does not match its arguments is logged and comes back unformatted.
template <class... Args>
std::string formatText(std::string_view pattern, const Args&... args)
{
    return formatTextWith(pattern, {FormatArg(args)...});
}
