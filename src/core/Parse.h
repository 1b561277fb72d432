// Numbers from text that may be damaged. Each function reads the decimal number at the start of the text, after any
// white space and with an optional sign, and ignores what follows it. None throws; a number too large for its type
// becomes the nearest one that fits.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// Empty when the text does not start with a number.
std::optional<int> parseInt(std::string_view text);
std::optional<std::int64_t> parseInt64(std::string_view text);
/// The decimal mark is always ".", and the result is always finite.
std::optional<float> parseFloat(std::string_view text);

/// `fallback` when the text does not start with a number.
int toInt(std::string_view text, int fallback = 0);
std::int64_t toInt64(std::string_view text, std::int64_t fallback = 0);
float toFloat(std::string_view text, float fallback = 0);
