// The game's languages, and their texts merged from assets/texts/<language>/*.tsv.
#pragma once

#include <map>
#include <string>

namespace bake {

class Plan;

struct Language {
    std::string_view code;
    std::string_view tag;    ///< Ends the names of per-language folders: "sprites/splashCN/".
    std::string_view suffix; ///< Ends the names of per-language sheets: "_pack_opening_ss_cn.plist".
    std::string_view images; ///< The image table and sheet below "localization/", without extension.
    std::string_view font;   ///< Of the default style.

    std::string imagePath(std::string_view extension) const;
};

inline constexpr Language kLanguages[] = {
    {"english", "", "", "english/image_english", "04b03"},
    {"chinese", "CN", "_cn", "chinese/image_chinese", "Fallback"},
    {"tchinese", "TC", "_tc", "chinese/image_tchinese", "Fallback"},
    {"korean", "KO", "_ko", "korean/image_korean", "Fallback"},
    {"japanese", "JA", "_ja", "japanese/image_japanese", "Fallback"},
};
inline constexpr const Language& kEnglish = kLanguages[0];

using TextTable = std::map<std::string, std::string>;

/// The texts of every language by its code, with English standing in for whatever is not translated.
std::map<std::string_view, TextTable> readTexts(Plan& plan);
/// A key-and-value file as the game reads it: no line feed after the last value.
std::string pairFile(const TextTable& table);

void planTexts(Plan& plan);

} // namespace bake
