// The splicer's animal catalogue.
#include "town/SplicerSystem.h"

#include "core/Algorithms.h"
#include "core/Parse.h"
#include "core/StringHelper.h"
#include "core/Table.h"
#include "progress/CalendarSystem.h"

#include <fmt/format.h>

namespace {

// Counted from zero, so this is the tenth cell; a "Y" there keeps the animal out of the catalogue.
constexpr std::size_t kDisabledColumn = 9;
constexpr engine::Color kUnknownCategoryColor{255, 0, 0};

// Adds the name under each key and ignores blank keys and names. A key comes into being only
// together with its first name, so no category, season or tier in an index is without animals.
void fileUnder(std::map<std::string, cSplicerSystem::Names>& index, const std::vector<std::string>& keys,
               const std::string& name)
{
    for (const std::string& key : keys)
        if (!key.empty() && !name.empty())
            index[key].insert(name);
}

} // namespace

void cSplicerSystem::loadAnimalStaticData(const std::string& path)
{
    // A table that cannot be read counts as empty and adds no animals. Nothing is cleared first,
    // so loading a second time adds to what is there.
    const Table rows = readTable(path).value_or(Table{});
    // Row 0 is passed over, and the length is checked before a row's cells are read.
    for (std::size_t index = 1; index < rows.size(); ++index)
        if (rows[index].size() >= cAnimalStaticData::kColumns && rows[index][kDisabledColumn] != "Y")
            addAnimal(cAnimalStaticData::create(rows[index]));
    loadAnimalCategoryColorData("staticdata/animals_category_colors.tsv");
}

void cSplicerSystem::addAnimal(std::unique_ptr<cAnimalStaticData> record)
{
    // `mAnimalRecords` owns the animals, and `mAnimals` only points to them. Each record has its
    // own allocation, so the pointers hold while more are added.
    const cAnimalStaticData* animal = mAnimalRecords.emplace_back(std::move(record)).get();
    // An animal without an id is still filed by category, season and tier, but lookups that go
    // through `mAnimals` miss it. For a repeated id the later record wins.
    if (!animal->id.empty())
        mAnimals[animal->id] = animal;
    // "Bird, Farm" files the animal under both "Bird" and "Farm".
    fileUnder(mAnimalsByCategory, split(animal->categories, ", "), animal->name);
    fileUnder(mAnimalsBySeason, split(animal->seasons, ", "), animal->name);
    fileUnder(mAnimalsByTier, {animal->tier}, animal->name);
}

void cSplicerSystem::loadAnimalCategoryColorData(const std::string& path)
{
    enum { Category, Red, Green, Blue };
    const Table rows = readTable(path).value_or(Table{});
    for (std::size_t index = 1; index < rows.size(); ++index) {
        const TableRow& row = rows[index];
        // The cast keeps only the low eight bits, so the table's values have to lie between 0 and
        // 255.
        const auto channel = [&](int column) { return static_cast<std::uint8_t>(row.integer(column)); };
        // A row counts only if it names a category and all three channels are numbers; otherwise
        // the category keeps the fallback colour.
        if (!row[Category].empty() && parseInt(row[Red]) && parseInt(row[Green]) && parseInt(row[Blue]))
            mCategoryColors[row[Category]] = {channel(Red), channel(Green), channel(Blue)};
    }
}

const cAnimalStaticData* cSplicerSystem::getAnimalStaticDataByID(const std::string& id) const
{
    return valueOr(mAnimals, id);
}

const cAnimalStaticData* cSplicerSystem::getAnimalStaticDataByName(const std::string& name) const
{
    // Animals are keyed by id, so a name takes a search through them, and the first match is
    // returned.
    for (const auto& [id, animal] : mAnimals)
        if (animal->name == name)
            return animal;
    return nullptr;
}

std::string cSplicerSystem::getAnimalIDs(int number) const
{
    // Gives a display name, not an id. The number is written without padding, so 7 finds the id
    // "7" but not "007".
    const cAnimalStaticData* animal = getAnimalStaticDataByID(std::to_string(number));
    return animal ? animal->getDisplayName() : "";
}

std::vector<std::string> cSplicerSystem::getAnimalsOfTier(int tier) const
{
    std::vector<std::string> ids;
    for (const auto& [id, animal] : mAnimals)
        if (!animal->tier.empty() && toInt(animal->tier) == tier)
            ids.push_back(id);
    return ids;
}

std::set<std::string> cSplicerSystem::getAnimalsOfTierPrefixZero(int tier) const
{
    std::set<std::string> padded;
    for (const std::string& id : getAnimalsOfTier(tier))
        padded.insert(fmt::format("{:0>3}", id));
    return padded;
}

cSplicerSystem::Names cSplicerSystem::getAnimalsOfTier(const std::string& tier) const
{
    // Unlike the overload that takes a number, this one matches the tier's exact text and gives
    // names instead of ids.
    return valueOr(mAnimalsByTier, tier);
}

cSplicerSystem::Names cSplicerSystem::getAnimalsOfAny() const
{
    Names names;
    for (const auto& [id, animal] : mAnimals)
        names.insert(animal->name);
    return names;
}

cSplicerSystem::Names cSplicerSystem::getAnimalsOfCategory(const std::string& category) const
{
    return valueOr(mAnimalsByCategory, category);
}

cSplicerSystem::Names cSplicerSystem::getAnimalSeason(SeasonType season) const
{
    // The index keeps the seasons as the table spells them, so they have to be in capitals there
    // to be found.
    return valueOr(mAnimalsBySeason, upperCased(cCalendarSystem::getSeasonStr(season)));
}

cSplicerSystem::Names cSplicerSystem::getAllAvailableAnimalCategoryList() const
{
    Names categories;
    for (const auto& [category, animals] : mAnimalsByCategory)
        categories.insert(category);
    return categories;
}

engine::Color cSplicerSystem::getAnimalCategoryColor(const std::string& category) const
{
    return valueOr(mCategoryColors, category, kUnknownCategoryColor);
}
