/*
 * Turns the start of a text into a number. numberIn() cuts the text down to what std::from_chars
 * accepts, the parse functions convert it and replace a range error with a value that fits, and
 * the functions with a fallback put it in place of an empty result.
 */
#include "core/Parse.h"

#include "core/StringHelper.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>

namespace {

/// The text from its number on, in the form that from_chars takes; empty when no digit comes where one must.
std::string_view numberIn(std::string_view text)
{
    // Blank text has no first character to find; the minimum then removes the whole text, where a
    // longer prefix would be undefined behaviour.
    text.remove_prefix(std::min(text.find_first_not_of(StringHelper::kWhiteSpace), text.size()));
    const std::size_t signLength = text.starts_with('+') || text.starts_with('-') ? 1 : 0;
    // A digit or the mark must follow the sign directly. This refuses "+-5", which would read as
    // -5 once the plus is dropped, and the "inf" and "nan" that from_chars takes for a float.
    if (text.find_first_of("0123456789.", signLength) != signLength)
        return {};
    return text.starts_with('+') ? text.substr(1) : text;
}

template <class Integer>
std::optional<Integer> parseInteger(std::string_view text)
{
    using Limits = std::numeric_limits<Integer>;
    text = numberIn(text);
    Integer value = 0;
    const std::errc error = std::from_chars(text.data(), text.data() + text.size(), value).ec;
    if (error == std::errc::invalid_argument)
        return std::nullopt;
    // For an int, "99999999999" gives 2147483647 and "-99999999999" gives -2147483648.
    if (error == std::errc::result_out_of_range)
        return text.starts_with('-') ? Limits::min() : Limits::max();
    return value;
}

} // namespace

std::optional<int> parseInt(std::string_view text)
{
    return parseInteger<int>(text);
}

std::optional<std::int64_t> parseInt64(std::string_view text)
{
    return parseInteger<std::int64_t>(text);
}

std::optional<float> parseFloat(std::string_view text)
{
    constexpr float kLargest = std::numeric_limits<float>::max();
    text = numberIn(text);
    float value = 0;
    // Even on a range error `end` marks where the number stops, so strtof gets a terminated copy
    // of just those characters. "1e99" then becomes infinity and is clamped to the largest float,
    // while "1e-99" becomes 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::invalid_argument)
        return std::nullopt;
    // from_chars does not tell too large from too small.
    if (error == std::errc::result_out_of_range)
        return std::clamp(std::strtof(std::string(text.data(), end).c_str(), nullptr), -kLargest, kLargest);
    return value;
}

int toInt(std::string_view text, int fallback)
{
    return parseInt(text).value_or(fallback);
}

std::int64_t toInt64(std::string_view text, std::int64_t fallback)
{
    return parseInt64(text).value_or(fallback);
}

float toFloat(std::string_view text, float fallback)
{
    return parseFloat(text).value_or(fallback);
}
