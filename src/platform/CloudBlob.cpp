/*
 * Packs two texts into one string and takes them apart again, with each length checked before it
 * is used.
 */
#include "platform/CloudBlob.h"

#include <charconv>

namespace {

// The first byte is the number itself, not a digit character: 1234 characters give a byte of value
// 4 and then "1234", and an empty text gives 1 and "0".
std::string lengthField(std::string_view text)
{
    const std::string digits = std::to_string(text.size());
    return static_cast<char>(digits.size()) + digits;
}

/// Takes one length field off the front of `blob`.
std::optional<std::size_t> takeLength(std::string_view& blob)
{
    if (blob.empty())
        return std::nullopt;
    const std::size_t digitCount = static_cast<unsigned char>(blob.front());
    blob.remove_prefix(1);
    if (digitCount > blob.size())
        return std::nullopt;

    const char* digitsEnd = blob.data() + digitCount;
    std::size_t length = 0;
    const auto [end, error] = std::from_chars(blob.data(), digitsEnd, length);
    // Every announced character must be a digit: "12x" stops early, and a count of zero or a
    // number too large for size_t is an error.
    if (error != std::errc() || end != digitsEnd)
        return std::nullopt;
    blob.remove_prefix(digitCount);
    return length;
}

} // namespace

std::string packCloudBlob(std::string_view user, std::string_view city)
{
    std::string blob = lengthField(user) + lengthField(city);
    blob.append(user).append(city);
    return blob;
}

std::optional<sCloudTexts> unpackCloudBlob(std::string_view blob)
{
    const std::optional<std::size_t> userLength = takeLength(blob);
    const std::optional<std::size_t> cityLength = takeLength(blob);
    // Subtracting avoids a sum of two huge lengths that wraps round. With 10 bytes left and a user
    // length of 4, the city may have up to 6. Bytes beyond both texts are ignored.
    if (!userLength || !cityLength || *userLength > blob.size() || *cityLength > blob.size() - *userLength)
        return std::nullopt;
    return sCloudTexts{std::string(blob.substr(0, *userLength)), std::string(blob.substr(*userLength, *cityLength))};
}
