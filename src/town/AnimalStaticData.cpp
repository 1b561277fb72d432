/*
 * Turns a table row into an animal record and answers queries on it. The categories stay one text,
 * as in the table, and are split afresh for each test, set or display. Texts for the player are
 * looked up under keys built from the stored names.
 */
#include "town/AnimalStaticData.h"

#include "core/Algorithms.h"
#include "core/Localized.h"
#include "core/Parse.h"
#include "core/StringHelper.h"
#include "core/Table.h"

namespace {

/// In table order.
std::vector<std::string> splitCategories(const std::string& categories)
{
    std::vector<std::string> list;
    // No text gives an empty list, not one empty name. Trimming turns "a, b" into "a" and "b".
    if (!categories.empty())
        for (const std::string& category : split(categories, ","))
            list.push_back(trimmed(category));
    return list;
}

} // namespace

std::unique_ptr<cAnimalStaticData> cAnimalStaticData::create(const TableRow& row)
{
    // The order is that of the table's columns; column 9 is not read, hence the explicit 10.
    enum { Id, Name, Label, Tier, Categories, Seasons, FirstParent, SecondParent, Cost, RandomDraw = 10 };

    return std::make_unique<cAnimalStaticData>(cAnimalStaticData{
        .id = row[Id],
        .name = row[Name],
        .label = row[Label],
        .tier = row[Tier],
        .categories = row[Categories],
        .seasons = row[Seasons],
        .firstParent = row[FirstParent],
        .secondParent = row[SecondParent],
        .splicingCost = row.integer(Cost),
        .randomDraw = row[RandomDraw] == "Y",
    });
}

int cAnimalStaticData::getNumber() const
{
    return toInt(id);
}

std::set<std::string> cAnimalStaticData::getCategoriesList() const
{
    // The set sorts the names and drops duplicates.
    const std::vector<std::string> list = splitCategories(categories);
    return {list.begin(), list.end()};
}

bool cAnimalStaticData::isInCategory(const std::string& category) const
{
    // Compares whole names, so "Sea" does not match "Seal".
    return contains(splitCategories(categories), category);
}

std::string cAnimalStaticData::getDisplayName() const
{
    return localized("Animal_DisplayName " + name);
}

std::string cAnimalStaticData::getDisplayCategories() const
{
    std::vector<std::string> list = splitCategories(categories);
    for (std::string& category : list)
        category = localized("Animal_Category " + category);
    return join(list, ", ");
}
