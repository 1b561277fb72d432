// The short way to a text in the player's language: `localized("Shop_Title")`, `localized("Shop_Price", price)`.
#pragma once

#include "core/Constants.h"
#include "core/Format.h"

/// The text as it stands; empty, and logged, when the key is missing.
std::string localized(std::string_view key);

/// The text with its printf-style placeholders filled, as by formatText().
template <class... Args>
std::string localized(std::string_view key, const Args&... args)
{
    return formatText(localized(key), args...);
}

/// The amount, followed by the currency's word: "50 Utopium".
std::string utopiumText(std::int64_t amount);
std::string chromaText(std::int64_t amount);

/// For keys that may rightly be missing; logs nothing.
bool hasText(std::string_view key);

Language currentLanguage();
