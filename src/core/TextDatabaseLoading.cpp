// cTextDatabase: reading the language list and each language's tables.
#include "core/FileIO.h"
#include "core/Json.h"
#include "core/LanguageFile.h"
#include "core/Parse.h"
#include "core/StringHelper.h"
#include "core/TextDatabase.h"
#include "engine/base/Log.h"

#include <tinyxml2.h>

#include <algorithm>
#include <stdexcept>

namespace {

std::string inFolder(std::string_view name)
{
    return "localization/" + std::string(name);
}

// An empty optional means that the file did not open, which each caller takes as a table or list
// that is not there and skips.
std::optional<std::string> readFile(std::string_view path)
{
    cEngFileIO file;
    file.OpenFileRead(path);
    return file.IsOpen() ? std::optional(file.GetData()) : std::nullopt;
}

/// Tabs and line feeds both end a token, and the tokens pair up, so a table must not end in a single line feed.
void loadPairs(LanguageNode::Pairs& pairs, std::string_view path)
{
    std::optional<std::string> content = readFile(path);
    if (!content)
        return;
    // With line feeds turned into tabs, the rows "a, tab, x" and "b, tab, y" become the flat list
    // a, x, b, y, where each even index is a key.
    std::ranges::replace(*content, '\n', '\t');
    std::vector<std::string> tokens = split(*content, "\t");
    if (tokens.size() % 2 != 0) {
        engine::log("{} has a key without a text, or ends in a line feed", path);
        throw std::runtime_error("TextDatabase LoadTSVFile : Invalid number of entries!");
    }
    // try_emplace keeps the first text of a key that occurs twice, here and when a second table is
    // loaded into the same node.
    for (std::size_t i = 0; i < tokens.size(); i += 2)
        pairs.try_emplace(std::move(tokens[i]), std::move(tokens[i + 1]));
}

std::string orEmpty(const char* text)
{
    // tinyxml2 gives null for a missing attribute or an element without text, and a std::string
    // must not be built from null.
    return text ? text : "";
}

StyleNode readStyle(const tinyxml2::XMLElement& element)
{
    // A style starts with both markers, so a missing font or fontsize element leaves a gap that
    // resolveStyle later fills from the default style.
    StyleNode style{orEmpty(element.Attribute("name")), std::string(StyleNode::kDefaultFont), StyleNode::kDefaultSize};
    if (const auto* font = element.FirstChildElement("font"))
        style.font = orEmpty(font->GetText());
    if (const auto* size = element.FirstChildElement("fontsize")) {
        // Unlike a missing size, one that is present but not a number throws, and that ends Init
        // before a language is selected.
        const std::optional<int> points = parseInt(orEmpty(size->GetText()));
        if (!points)
            throw std::runtime_error("cTextDatabase::LoadStyleContent > Invalid font size in style " + style.name);
        style.fontSize = *points;
    }
    return style;
}

LanguageNode readLanguage(const rapidjson::Value& entry)
{
    // The image location is a base name that gets ".plist" and ".tsv" here, while the text and
    // style locations must bring their own extensions.
    const std::string images = inFolder(stringMember(entry, "image_location"));
    LanguageNode language{.label = stringMember(entry, "label"), .spriteSheet = images + ".plist"};
    cTextDatabase::LoadTextContent(language, inFolder(stringMember(entry, "text_location")));
    cTextDatabase::LoadStyleContent(language, inFolder(stringMember(entry, "style_location")));
    cTextDatabase::LoadImageContent(language, images + ".tsv");
    return language;
}

} // namespace

void cTextDatabase::Init()
{
    // Without the list nothing is selected either, so mCurrent stays null, the state that hasImage
    // and needsDefaultFont test for.
    const std::optional<std::string> json = readFile(inFolder("localization_language_list.txt"));
    if (!json)
        return;

    rapidjson::Document document;
    document.Parse(json->c_str());
    if (const rapidjson::Value* list = findMember(document, "languageList"); list && list->IsArray()) {
        for (const rapidjson::Value& entry : list->GetArray()) {
            // The label is looked up before readLanguage runs, so a repeated label keeps its first
            // entry and the files of the second are not read.
            if (const std::string label = stringMember(entry, "label"); !mLanguages.contains(label))
                mLanguages.emplace(label, readLanguage(entry));
        }
    }
    // This comes after the loop because a code that is not in the table yet would select nothing.
    SelectLanguage(cLanguageFile::GetCurrLanguage());
}

void cTextDatabase::LoadTextContent(LanguageNode& node, std::string_view path)
{
    loadPairs(node.texts, path);
}

void cTextDatabase::LoadImageContent(LanguageNode& node, std::string_view path)
{
    loadPairs(node.images, path);
}

void cTextDatabase::LoadStyleContent(LanguageNode& node, std::string_view path)
{
    const std::optional<std::string> xml = readFile(path);
    tinyxml2::XMLDocument document;
    // A missing, malformed or rootless file leaves the node's styles alone without an exception.
    // The test of `xml` must stay first, since the next one dereferences it.
    if (!xml || document.Parse(xml->data(), xml->size()) != tinyxml2::XML_SUCCESS || !document.RootElement())
        return;

    // Only direct children of the root count, whatever the root itself is called.
    const auto* element = document.RootElement()->FirstChildElement("style");
    for (; element; element = element->NextSiblingElement("style")) {
        const StyleNode style = readStyle(*element);
        node.styles.try_emplace(style.name, style);
    }
}
