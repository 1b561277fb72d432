// Small stand-ins for content, shared by the tests of the core services.
#pragma once

#include "core/TextDatabase.h"
#include "engine/io/Encoding.h"
#include "support/TestEnvironment.h"

#include <fmt/format.h>

namespace test {

inline constexpr std::string_view kLanguageList = "localization/localization_language_list.txt";

/// Lists the languages, each with the tables "<code>.tsv", "<code>.xml" and "<code>_images.tsv" in "localization/".
inline void putLanguageList(std::initializer_list<std::string_view> codes)
{
    std::vector<std::string> entries;
    for (const std::string_view code : codes)
        entries.push_back(fmt::format(R"({{"label": "{0}", "text_location": "{0}.tsv", "style_location": "{0}.xml",
                                           "image_location": "{0}_images"}})",
                                      code));
    putResource(kLanguageList, fmt::format(R"({{"languageList": [{}]}})", fmt::join(entries, ",")));
}

/// Makes `code` the current and only language, with that text table.
inline cTextDatabase& useLanguage(std::string_view code, std::string_view texts)
{
    putLanguageList({code});
    putResource(fmt::format("localization/{}.tsv", code), texts);
    cTextDatabase& database = *cTextDatabase::getInstance();
    database.Init();
    database.SelectLanguage(code);
    clearLog();
    return database;
}

/// An image file of one pixel.
inline void putPicture(std::string_view name)
{
    putResource(name, *engine::base64Decode("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAAC0lEQVR4nGP4"
                                            "DwQACfsD/fteaysAAAAASUVORK5CYII="));
}

} // namespace test
