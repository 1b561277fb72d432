// cTextDatabase: the current language and its texts.
#include "core/TextDatabase.h"

#include "core/Algorithms.h"
#include "core/LanguageFile.h"
#include "core/Utilities.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrame.h"

void cTextDatabase::SelectLanguage(std::string_view code)
{
    // Passed on even when the code is unknown here; the texts and the sheet in use then stay as
    // they were.
    cLanguageFile::SetCurrLanguage(code);
    LanguageNode* language = findValue(mLanguages, code);
    if (!language)
        return;

    auto& frames = engine::SpriteFrameCache::instance();
    // The old sheet must go before the new one comes: selecting the current language again would
    // otherwise end with its sheet removed.
    if (mCurrent)
        frames.removeSheet(mCurrent->spriteSheet);
    mCurrent = language;
    mCurrentCode = language->label;
    mDefaultStyle = language->styles["Default"];
    frames.addSheet(language->spriteSheet);
}

// "auto" stands for the current language. The position in kLanguageCodes becomes the enumerator,
// so both must keep the same order; an unknown code gives None.
Language cTextDatabase::GetCurrLanguageEnum(std::string_view code) const
{
    const auto found = std::ranges::find(kLanguageCodes, code == "auto" ? std::string_view(mCurrentCode) : code);
    return found == kLanguageCodes.end() ? Language::None : static_cast<Language>(found - kLanguageCodes.begin());
}

bool cTextDatabase::CanChangeLetterCase() const
{
    return GetCurrLanguageEnum() == Language::English;
}

std::string cTextDatabase::GetText(std::string_view key)
{
    if (!mCurrent)
        return {};
    if (const std::string* text = findValue(mCurrent->texts, key))
        return cUtilities::HandleEscapeCharacter(*text);

    // The empty text stored below makes later lookups of this key succeed, so each missing key is
    // warned about once per language and not on every call.
    engine::warn("cTextDatabase::GetText > no {} text for \"{}\"", mCurrentCode, key);
    mCurrent->texts.emplace(key, "");
    return {};
}

bool cTextDatabase::TextExists(std::string_view key) const
{
    return mCurrent && mCurrent->texts.contains(key);
}
