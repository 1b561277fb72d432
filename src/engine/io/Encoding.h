// Base64 and MD5 over bytes held in strings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The standard alphabet, with padding and without line breaks.
std::string base64Encode(std::string_view bytes);
/// Null for a text that is not valid Base64.
std::optional<std::string> base64Decode(std::string_view text);

/// The digest as 32 lowercase hexadecimal characters.
std::string md5Hex(std::string_view bytes);

} // namespace engine
