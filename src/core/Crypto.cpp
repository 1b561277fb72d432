#include "core/Crypto.h"

#include "engine/io/Encoding.h"

void cCrypto::XORCipher(const char* source, char* destination, std::size_t length, std::string_view key)
{
    if (key.empty())
        return;
    for (std::size_t i = 0; i < length; ++i)
        destination[i] = static_cast<char>(source[i] ^ key[i % key.size()]);
}

void cCrypto::Base64Encrypt(std::string_view text, std::string& out)
{
    out = engine::base64Encode(text);
}

void cCrypto::Base64Encrypt(std::span<const std::uint8_t> bytes, std::string& out)
{
    out = engine::base64Encode({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

void cCrypto::Base64Decrypt(std::string_view text, std::string& out)
{
    const std::string bytes = engine::base64Decode(text).value_or("");
    out = bytes.substr(0, bytes.find('\0'));
}

void cCrypto::Base64Decrypt(std::string_view text, std::vector<std::uint8_t>& out)
{
    const std::string bytes = engine::base64Decode(text).value_or("");
    out.assign(bytes.begin(), bytes.end());
}
