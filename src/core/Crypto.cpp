/*
 * Enciphers bytes by XOR with a repeating key, and converts texts and raw bytes to and from
 * Base64.
 */
#include "core/Crypto.h"

#include "engine/io/Encoding.h"

#include <algorithm>
#include <functional>

// With 5 bytes and a 3-byte key, the runs are bytes 0 to 2 and 3 to 4. An empty key has to end the
// loop, as `start` would never advance.
void cCrypto::XORCipher(const char* source, char* destination, std::size_t length, std::string_view key)
{
    // A key's length at a time, which spares each byte a division.
    for (std::size_t start = 0; start < length && !key.empty(); start += key.size())
        std::transform(source + start, source + std::min(start + key.size(), length), key.begin(), destination + start,
                       std::bit_xor<char>());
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
    // Without a zero byte `find` gives npos, and `substr` then keeps everything.
    out = bytes.substr(0, bytes.find('\0'));
}

void cCrypto::Base64Decrypt(std::string_view text, std::vector<std::uint8_t>& out)
{
    const std::string bytes = engine::base64Decode(text).value_or("");
    out.assign(bytes.begin(), bytes.end());
}
