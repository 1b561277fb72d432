// UTF-8 text as characters.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// A stray byte or a cut sequence becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);

} // namespace engine
