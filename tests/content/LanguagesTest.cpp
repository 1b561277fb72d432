// Every language against English. These read the sources, because the bake fills any gap with English in silence.
#include "core/Constants.h"
#include "core/Table.h"
#include "engine/base/Utf8.h"
#include "engine/render/Font.h"
#include "engine/render/FontFace.h"
#include "support/TestEnvironment.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace {

namespace fs = std::filesystem;

using Texts = std::map<std::string, std::string>;
using Keys = std::set<std::string>;

Texts sourceTexts(std::string_view language)
{
    Texts texts;
    for (const fs::path& file : fs::directory_iterator(test::sourcePath("assets/texts/") + std::string(language))) {
        for (const TableRow& row : loadTable(file.string(), "sourceTexts")) {
            if (!row.isBlank() && !row[0].starts_with('#'))
                texts[row[0]] = row[1];
        }
    }
    return texts;
}

testing::AssertionResult areNone(const Keys& keys, std::string_view complaint)
{
    return testing::AssertionResult(keys.empty())
           << fmt::format("{} {}:\n  {}", keys.size(), complaint, fmt::join(keys, "\n  "));
}

/// What the game fills in: the format arguments in their order, then the marks of the news ticker.
std::string blanksOf(std::string_view text)
{
    std::string blanks;
    for (std::size_t at = text.find('%'); at != text.npos; at = text.find('%', at + 2)) {
        if (const std::string_view argument = text.substr(at, 2); argument != "%%")
            blanks += argument;
    }
    for (const std::string_view mark : {"XXXX", "YYYY", "ZZZZ"}) {
        for (std::size_t at = text.find(mark); at != text.npos; at = text.find(mark, at + mark.size()))
            blanks += mark;
    }
    return blanks;
}

/// The game compares these texts with the categories of its tables.
bool isIdentifier(std::string_view key)
{
    const std::string_view stem = key.substr(0, key.size() - 1);
    return stem == "BuildMenu_Category_" || stem == "Landscape_Category_";
}

// Keys that are formed from table rows are the business of TextsTest.cpp.
TEST(LanguageKeys, EveryKeyThatTheCodeSpellsOutHasAText)
{
    const std::regex call(R"re((?:localized\(|GetText\(|setText\("[^"]*", )"([^"]+)"[,)])re");
    const Texts english = sourceTexts(languageCode(Language::English));
    Keys asked;
    for (const fs::path& file : fs::recursive_directory_iterator(test::sourcePath("src"))) {
        if (file.extension() != ".cpp")
            continue;
        std::ifstream lines(file);
        for (std::string line; std::getline(lines, line);) {
            if (line.find('"') == line.npos)
                continue;
            for (std::sregex_iterator match(line.begin(), line.end(), call), end; match != end; ++match)
                asked.insert(match->str(1));
        }
    }
    ASSERT_FALSE(asked.empty());
    std::erase_if(asked, [&](const std::string& key) { return english.contains(key); });
    EXPECT_TRUE(areNone(asked, "keys have no English text"));
}

class LanguageSources : public testing::TestWithParam<std::string_view> {
protected:
    const Texts english = sourceTexts(languageCode(Language::English));
    const Texts own = sourceTexts(GetParam());
};

TEST_P(LanguageSources, HaveTheKeysOfEnglishAndNoOthers)
{
    Keys missing;
    for (const auto& [key, text] : english) {
        if (!own.contains(key) || own.at(key).empty())
            missing.insert(key);
    }
    Keys stale;
    for (const auto& [key, text] : own) {
        if (!english.contains(key))
            stale.insert(key);
    }
    EXPECT_TRUE(areNone(missing, "keys are not translated"));
    EXPECT_TRUE(areNone(stale, "keys are unknown in English"));
}

TEST_P(LanguageSources, KeepArgumentsMarksAndIdentifiers)
{
    for (const auto& [key, text] : own) {
        const auto model = english.find(key);
        if (model == english.end())
            continue;
        if (isIdentifier(key))
            EXPECT_EQ(text, model->second) << key;
        else
            EXPECT_EQ(blanksOf(text), blanksOf(model->second)) << key;
    }
}

// Every label can fall back on this font, and outside English most are set in it.
TEST_P(LanguageSources, HaveAGlyphForEveryCharacter)
{
    const engine::FontFace* font = engine::FontFace::open(engine::kFallbackFont);
    ASSERT_TRUE(font);
    Keys unprintable;
    for (const auto& [key, text] : own) {
        for (const char32_t character : engine::decodeUtf8(text)) {
            if (!font->has(character))
                unprintable.insert(fmt::format("U+{:04X} in {}", static_cast<std::uint32_t>(character), key));
        }
    }
    EXPECT_TRUE(areNone(unprintable, "characters have no glyph"));
}

// The hotel names a room by this text with the room's digit after it: "Room 10" and 1 make "Room 101".
TEST_P(LanguageSources, EndTheHotelFloorInItsNumber)
{
    const std::string& floor = own.at("HotelPopup_Room10");
    EXPECT_TRUE(floor.ends_with("10")) << floor;
}

INSTANTIATE_TEST_SUITE_P(, LanguageSources, testing::Values("english", "chinese", "tchinese", "korean", "japanese"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
