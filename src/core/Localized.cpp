/*
 * Forwards text queries to the one text database, so that callers need not reach for it
 * themselves.
 */
#include "core/Localized.h"

#include "core/TextDatabase.h"

std::string localized(std::string_view key)
{
    return cTextDatabase::getInstance()->GetText(key);
}

std::string utopiumText(std::int64_t amount)
{
    // No space is put between the two, so the translated word must bring its own.
    return std::to_string(amount) + localized("Generic_utopium");
}

std::string chromaText(std::int64_t amount)
{
    return std::to_string(amount) + localized("Generic_chroma");
}

bool hasText(std::string_view key)
{
    return cTextDatabase::getInstance()->TextExists(key);
}

Language currentLanguage()
{
    return cTextDatabase::getInstance()->GetCurrLanguageEnum();
}
