// The two save texts packed as one cloud snapshot: for each text, one byte counting the digits of its length and then
// those digits; after both lengths, the two texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct sCloudTexts {
    std::string user;
    std::string city;
};

std::string packCloudBlob(std::string_view user, std::string_view city);

/// Nothing when a length is not a number, or announces more than the blob holds.
std::optional<sCloudTexts> unpackCloudBlob(std::string_view blob);
