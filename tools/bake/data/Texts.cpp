/*
 * Merges each language's text tables, fills the gaps from English, and plans the text, style and
 * list files that belong to them. Rows are checked one by one, so a bad row is noted and skipped
 * while the rest still load. The merged tables are built in full before planTexts adds its first
 * file.
 */
#include "data/Texts.h"

#include "core/Plan.h"

#include <fmt/core.h>

namespace bake {
namespace {

constexpr int kDefaultFontSize = 12;

TextTable readLanguage(Plan& plan, const Language& language)
{
    TextTable table;
    std::map<std::string, Location> origins;
    const auto add = [&](const Row& row) {
        if (row.cells.size() != 2 || row.cells[0].empty())
            row.where.fail("expected a key, one tab and a text");
        const std::string& key = row.cells[0];
        // emplace leaves an existing entry alone, so this is where the key first appeared, for use
        // in the message below.
        const Location& first = origins.emplace(key, row.where).first->second;
        // The same key with the same text may be repeated; with another text it fails and the
        // first text stays.
        if (table.emplace(key, row.cells[1]).first->second != row.cells[1])
            row.where.fail("the key '" + key + "' has a different text at " + first.text());
    };
    for (const fs::path& path : listFiles(plan.assets() / "texts" / language.code, ".tsv"))
        for (const Row& row : readRows(path))
            plan.attempt([&] { add(row); });
    return table;
}

std::string styleFile(const Language& language)
{
    return fmt::format(
        "<styles>\n  <style name=\"Default\"><font>{}</font><fontsize>{}</fontsize></style>\n</styles>\n",
        language.font, kDefaultFontSize);
}

} // namespace

std::string Language::imagePath(std::string_view extension) const
{
    return fmt::format("localization/{}{}", images, extension);
}

std::map<std::string_view, TextTable> readTexts(Plan& plan)
{
    std::map<std::string_view, TextTable> texts;
    for (const Language& language : kLanguages) {
        TextTable table = readLanguage(plan, language);
        // Relies on English being first in kLanguages: its own pass finds an empty table here, and
        // later passes find the finished one.
        const TextTable& english = texts[kEnglish.code];
        // insert skips keys that exist, so a translation wins over English, even an empty one.
        table.insert(english.begin(), english.end());
        texts[language.code] = std::move(table);
    }
    return texts;
}

std::string pairFile(const TextTable& table)
{
    std::string file;
    // The line feed goes before each entry but the first: two entries give "a\t1\nb\t2".
    for (const auto& [key, value] : table)
        file += (file.empty() ? "" : "\n") + key + '\t' + value;
    return file;
}

void planTexts(Plan& plan)
{
    const Location where{plan.assets() / "texts"};
    const auto texts = readTexts(plan);
    std::string list;
    for (const Language& language : kLanguages) {
        const std::string textFile = fmt::format("{0}/text_{0}.tsv", language.code);
        const std::string styles = fmt::format("{0}/style_{0}.xml", language.code);
        // With English merged in, a table is empty only when English has no texts either.
        if (const TextTable& table = texts.at(language.code); !table.empty())
            plan.addFile("localization/" + textFile, where, pairFile(table));
        plan.addFile("localization/" + styles, where, styleFile(language));
        plan.addSheet(language.imagePath(".plist"));
        list += list.empty() ? "\n  " : ",\n  ";
        list +=
            fmt::format(R"({{"label": "{}", "text_location": "{}", "style_location": "{}", "image_location": "{}"}})",
                        language.code, textFile, styles, language.images);
    }
    plan.addFile("localization/localization_language_list.txt", where, "{\"languageList\": [" + list + "\n]}\n");
}

} // namespace bake
