#include "data/Copies.h"

#include "core/Plan.h"

#include <algorithm>

namespace bake {
namespace {

/// The game cuts tables at line feeds only, so a carriage return would end up inside a cell.
void checkTable(const fs::path& path, const std::string& text)
{
    if (const size_t at = text.find('\r'); at != text.npos) {
        const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
        Location{path, line}.fail("carriage return: save the table with Unix line ends");
    }
}

struct CopyRule {
    std::string_view from, extension, to, newExtension;
    void (*check)(const fs::path&, const std::string&);
};

constexpr CopyRule kRules[] = {
    {"tables", ".tsv", "staticdata", "", checkTable},
    {"layouts", ".layout", "", ".csb", nullptr},
    {"shaders", "", "shaders", "", nullptr},
};

void copy(Plan& plan, const CopyRule& rule, const fs::path& source)
{
    fs::path target = rule.to / source.lexically_relative(plan.assets() / rule.from);
    if (!rule.newExtension.empty())
        target.replace_extension(rule.newExtension);
    std::string text = readFile(source);
    if (rule.check)
        rule.check(source, text);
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
