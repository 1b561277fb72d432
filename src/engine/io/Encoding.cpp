/*
 * Wraps OpenSSL's block Base64 and one-shot digest calls for strings, sizing each buffer
 * beforehand because the library writes through bare pointers.
 */
#include "engine/io/Encoding.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <array>

namespace engine {
namespace {

const unsigned char* bytesOf(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* bufferOf(std::string& text)
{
    return reinterpret_cast<unsigned char*>(text.data());
}

} // namespace

std::string base64Encode(std::string_view bytes)
{
    // Each started group of three bytes takes four characters, so 4 bytes give (4 + 2) / 3 * 4 =
    // 8; the library's closing zero falls on the string's own terminator.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(bufferOf(text), bytesOf(bytes), static_cast<int>(bytes.size()));
    return text;
}

std::optional<std::string> base64Decode(std::string_view text)
{
    if (text.empty())
        return std::string();
    // The library takes "=" for a zero anywhere, and counts the padding as data.
    const std::string_view padding = text.substr(std::min(text.find('='), text.size()));
    if (text.size() % 4 != 0 || !std::string_view("==").starts_with(padding))
        return std::nullopt;
    std::string bytes(text.size() / 4 * 3, '\0');
    // A bad character gives -1, which matches no size.
    if (EVP_DecodeBlock(bufferOf(bytes), bytesOf(text), static_cast<int>(text.size())) != std::ssize(bytes))
        return std::nullopt;
    // "TQ==" decodes to three bytes, and taking off two for the padding leaves "M".
    bytes.resize(bytes.size() - padding.size());
    return bytes;
}

std::string md5Hex(std::string_view bytes)
{
    std::array<unsigned char, 16> digest{};
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, EVP_md5(), nullptr);
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

} // namespace engine
