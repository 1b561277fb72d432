// Remembers the player's language between runs, in the enciphered "LanguageFile".
#pragma once

#include "core/Singleton.h"

#include <string>
#include <string_view>

class cLanguageFile : public cSingletonTemplate<cLanguageFile> {
public:
    /// "none" until a language has been chosen.
    static std::string GetCurrLanguage();
    static void SetCurrLanguage(std::string_view code);
};
