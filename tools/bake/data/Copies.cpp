/*
 * Plans the files that are passed on with their bytes unchanged. Each rule in the table names a
 * source folder, a target folder and an optional check, and copy applies it to one source at a
 * time. A check throws before the file is added, so a source that fails it never enters the plan.
 * Baked fonts follow, taken from memory.
 */
#include "data/Copies.h"

#include "core/Plan.h"
#include "engine/layout/Document.h"

#include <algorithm>

namespace bake {
namespace {

/// The game cuts tables at line feeds only, so a carriage return would end up inside a cell.
void checkTable(const fs::path&, const fs::path& path, const std::string& text)
{
    if (const size_t at = text.find('\r'); at != text.npos) {
        const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
        Location{path, line}.fail("carriage return: save the table with Unix line ends");
    }
}

void checkLayout(const fs::path& folder, const fs::path& path, const std::string&)
{
    // Lets the parser fetch layouts by name; an absent one is reported as nullopt, not as an
    // error.
    const auto read = [&](const std::string& name) {
        const fs::path file = folder / (name + ".layout");
        return fs::exists(file) ? std::optional(readFile(file)) : std::nullopt;
    };
    try {
        engine::parseLayout(path.lexically_relative(folder).replace_extension(), read);
    } catch (const engine::LayoutError& error) {
        throw SourceError(folder / error.what());
    }
}

struct CopyRule {
    std::string_view from, extension, to, newExtension;
    void (*check)(const fs::path& folder, const fs::path& path, const std::string& text);
};

// An empty source extension takes every file, an empty target folder means the output root, and an
// empty new extension keeps the old one.
constexpr CopyRule kRules[] = {
    {"tables", ".tsv", "staticdata", "", checkTable},
    {"layouts", ".layout", "", ".csb", checkLayout},
    {"shaders", "", "shaders", "", nullptr},
};

void copy(Plan& plan, const CopyRule& rule, const fs::path& source)
{
    // Subfolders are kept: layouts/menu/shop.layout becomes menu/shop.csb.
    fs::path target = rule.to / source.lexically_relative(plan.assets() / rule.from);
    if (!rule.newExtension.empty())
        target.replace_extension(rule.newExtension);
    std::string text = readFile(source);
    if (rule.check)
        rule.check(plan.assets() / rule.from, source, text);
    plan.addFile(target, {source}, std::move(text));
}

} // namespace

void planCopies(Plan& plan)
{
    for (const CopyRule& rule : kRules)
        for (const fs::path& source : listFiles(plan.assets() / rule.from, rule.extension))
            plan.attempt([&] { copy(plan, rule, source); });
    for (const auto& [role, font] : plan.fonts().faces())
        plan.addFile(font.bakedName, {plan.assets() / "fonts.tsv"}, font.bytes);
}

} // namespace bake
