// A running digest of everything that a piece of work depends on: the key under which its result is cached.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bake {

class Hash {
public:
    Hash& add(std::string_view bytes) { return mix(std::hash<std::string_view>{}(bytes)); }
    Hash& add(double number) { return mix(std::hash<double>{}(number)); }
    Hash& add(const Hash& other) { return mix(other.mValue); }

    std::uint64_t value() const { return mValue; }
    std::string text() const { return std::to_string(mValue); }

private:
    Hash& mix(std::uint64_t word)
    {
        mValue = (mValue ^ word) * 0x9e3779b97f4a7c15u + 1;
        mValue ^= mValue >> 29;
        return *this;
    }

    std::uint64_t mValue = 0;
};

/// A digest of the tool's own code in one of its folders, made by the build.
std::string_view codeStamp(std::string_view folder);

} // namespace bake
