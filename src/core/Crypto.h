// The save cipher and the encodings around it. The cipher keeps saves from casual editing; it keeps no secrets.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class cCrypto {
public:
    cCrypto() = delete;

    /// Repeating-key XOR, its own inverse. `destination` may be `source`. Does nothing when the key is empty.
    static void XORCipher(const char* source, char* destination, std::size_t length, std::string_view key);

    static void Base64Encrypt(std::string_view text, std::string& out);
    static void Base64Encrypt(std::span<const std::uint8_t> bytes, std::string& out);

    /// The decoded bytes up to the first zero; empty when the text is not Base64.
    static void Base64Decrypt(std::string_view text, std::string& out);
    /// All the decoded bytes; none when the text is not Base64.
    static void Base64Decrypt(std::string_view text, std::vector<std::uint8_t>& out);
};
