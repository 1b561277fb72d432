/*
 * Decodes UTF-8 one character at a time, consuming at least one byte each time so that bad input
 * cannot stall it.
 */
#include "engine/base/Utf8.h"

#include <bit>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

int leadingOnes(char byte)
{
    return std::countl_one(static_cast<unsigned char>(byte));
}

char32_t takeCharacter(std::string_view& text)
{
    // The leading ones give the sequence length: 0 for ASCII, 1 for a continuation byte. C3 A9 has
    // length 2 and gives 3 << 6 | 0x29 = 0xE9.
    const int length = leadingOnes(text.front());
    char32_t character = static_cast<unsigned char>(text.front()) & (0x7F >> length);
    text.remove_prefix(1);
    if (length == 1 || length > 4)
        return kReplacement;
    for (int taken = 1; taken < length; ++taken) {
        // The offending byte is left to start the next character.
        if (text.empty() || leadingOnes(text.front()) != 1)
            return kReplacement;
        character = character << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    return character;
}

} // namespace

std::u32string decodeUtf8(std::string_view text)
{
    std::u32string characters;
    while (!text.empty())
        characters += takeCharacter(text);
    return characters;
}

} // namespace engine
