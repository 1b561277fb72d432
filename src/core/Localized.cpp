#include "core/Localized.h"

#include "core/TextDatabase.h"

std::string localized(std::string_view key)
{
    return cTextDatabase::getInstance()->GetText(key);
}

bool hasText(std::string_view key)
{
    return cTextDatabase::getInstance()->TextExists(key);
}

Language currentLanguage()
{
    return cTextDatabase::getInstance()->GetCurrLanguageEnum();
}
