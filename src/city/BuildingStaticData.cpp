/*
 * Turns rows of the building tables into catalogue records, one `create` for each kind of record.
 * Each `create` names its columns in a local enum, so a change to a table's layout has to be
 * matched there. Cells read through `strictInteger` stop the row with an exception, and prices go
 * through a parser that suits the table's own notation. Display names are looked up from the
 * internal name, at load and again whenever `getDisplayName` is called.
 */
#include "city/BuildingStaticData.h"

#include "city/BuildType.h"
#include "core/Localized.h"
#include "core/Parse.h"
#include "core/StringHelper.h"
#include "core/Table.h"

#include <fmt/format.h>

#include <stdexcept>

namespace {

// The text key is the internal name plus a suffix, so "Bank" is looked up as "Bank_DisplayName".
std::string displayNameOf(const std::string& name)
{
    return localized(name + "_DisplayName");
}

/// For the cells in which anything but a number is a fault of the table.
int strictInteger(const TableRow& row, TableRow::Column column)
{
    if (const std::optional<int> number = parseInt(row[column]))
        return *number;
    // The exception leaves `create` before a record is returned, so callers never receive a
    // half-filled one.
    throw std::invalid_argument(
        fmt::format("Row \"{}\" needs a number in cell {}, not \"{}\"", row[0], column.index, row[column]));
}

// Returns a reference so that the parsers can assign through it. Any other character counts as
// coins, including the last digit of a bare number.
int& amountIn(sPrice& price, char currencyLetter)
{
    switch (currencyLetter) {
    case 'u': return price.utopium;
    case 'c': return price.chroma;
    default: return price.coins;
    }
}

/// Unlike a decor price, every item ends in a currency letter, so a bare number loses its last digit.
sPrice parseTreePrice(std::string_view cell)
{
    // "20c,5u" gives 20 chroma and 5 utopium. Amounts are assigned, not summed, so if a currency
    // appears twice the later item wins.
    sPrice price;
    for (const std::string& item : split(cell, ","))
        if (!item.empty())
            amountIn(price, item.back()) = toInt(item.substr(0, item.size() - 1));
    return price;
}

// The currency word decides what the numbers mean. "500,20" is 500 coins and 20 utopium, but with
// "UtopiumChroma" it is 500 utopium and 20 chroma. Numbers after the second are ignored.
sPrice parseResidencePrice(std::string_view cell, std::string_view currencyWord)
{
    const std::vector<std::string> numbers = split(cell, ",");
    const int first = toInt(numbers[0]);
    if (numbers.size() == 1)
        return currencyWord == "Chroma" ? sPrice{.chroma = first} : sPrice{.coins = first};
    const int second = toInt(numbers[1]);
    return currencyWord == "UtopiumChroma" ? sPrice{.utopium = first, .chroma = second}
                                           : sPrice{.coins = first, .utopium = second};
}

/// Footprint parts, each "x,y,ground", take land unless they float in space.
int countLandParts(const TableRow& row, int firstColumn, int partCount)
{
    int land = 0;
    // The row's end also stops the loop, so a part count larger than the cells present reads
    // nothing beyond them.
    for (int part = 0; part < partCount && firstColumn + part < std::ssize(row); ++part) {
        const std::vector<std::string> pieces = row.list(firstColumn + part, ",");
        // A part with fewer than three pieces names no ground and counts as land. Three parts of
        // which one is `Astro` take 2 cells.
        if (pieces.size() < 3 || terrainTypeFromWord(pieces[2]) != TerrainType::Astro)
            ++land;
    }
    return land;
}

} // namespace

sPrice parseDecorPrice(std::string_view cell)
{
    sPrice price;
    // The whole item goes to `toInt`, letter included, so "3u" relies on the leading digits being
    // read alone.
    for (const std::string& item : split(cell, ","))
        if (!item.empty())
            amountIn(price, item.back()) = toInt(item);
    return price;
}

std::unique_ptr<cBuildingStaticData> cBuildingStaticData::create(const TableRow& row)
{
    // Unnumbered entries continue from the one before: `Minutes` is 3, `Coins` 4 and `FirstJob` 5,
    // which leaves six job columns up to 10.
    enum { Label, Name = 2, Minutes, Coins, FirstJob, LastJob = 10, BuildTime = 12, Type = 14, Category, Land = 18 };

    auto record = std::make_unique<cBuildingStaticData>();
    record->rowLabel = row[Label];
    record->name = row[Name];
    // `getDisplayName` reads `name`, so the name has to be set first.
    record->displayName = record->getDisplayName();
    record->workingTime = strictInteger(row, Minutes) * kMinute;
    record->baseCPS = strictInteger(row, Coins);
    // Blank cells are skipped, which closes the gaps: jobs in columns 5 and 7 become slots 0 and
    // 1, and the capacity is 2.
    for (int column = FirstJob; column <= LastJob; ++column)
        if (!row[column].empty())
            record->jobs.push_back(row[column]);
    record->capacity = static_cast<int>(record->jobs.size());
    record->typeWord = row[Type];
    record->landCells = row.integer(Land);
    record->buildTime = strictInteger(row, BuildTime);
    record->category = row[Category];
    return record;
}

std::string cBuildingStaticData::getDisplayName() const
{
    return displayNameOf(name);
}

// The capacity stays as `create` set it, so `jobs` can outgrow it; `addPeepByJob` stops at the end
// of the shorter list.
void cBuildingStaticData::addPeepToBuilding(const std::string& job)
{
    jobs.push_back(job);
    ++peepsAdded;
}

std::unique_ptr<cResidentBuildingStaticData> cResidentBuildingStaticData::create(const TableRow& row)
{
    enum { Label, Name, Beds, BuildTime, Type, Price = 7, Currency, PartCount, FirstPart };

    auto record = std::make_unique<cResidentBuildingStaticData>();
    record->rowLabel = row[Label];
    record->name = row[Name];
    record->displayName = record->getDisplayName();
    record->capacity = strictInteger(row, Beds);
    // Land is counted from the footprint cells, which start at column 10, right after the part
    // count.
    record->landCells = countLandParts(row, FirstPart, strictInteger(row, PartCount));
    record->buildTime = row.int64(BuildTime);
    record->price = parseResidencePrice(row[Price], row[Currency]);
    record->typeWord = row[Type];
    return record;
}

std::string cResidentBuildingStaticData::getDisplayName() const
{
    return displayNameOf(name);
}

void cResidentBuildingStaticData::addPeepToBuilding(const std::string& peepId)
{
    peeps.push_back(peepId);
    ++peepsAdded;
}

std::unique_ptr<cDecorStaticData> cDecorStaticData::create(const TableRow& row)
{
    enum { Label, SecondLabel, Name, Spirit, Price, Land, Category };

    // Designated initializers must follow the order in which the class declares its members. A
    // category that starts with '/' is stored as empty.
    return std::make_unique<cDecorStaticData>(cDecorStaticData{
        .rowLabel = row[Label],
        .name = row[Name],
        .secondLabel = row[SecondLabel],
        .landCells = row.integer(Land),
        .price = parseDecorPrice(row[Price]),
        .spirit = row.integer(Spirit),
        .category = row[Category].starts_with('/') ? "" : row[Category],
    });
}

std::unique_ptr<cPathStaticData> cPathStaticData::create(const TableRow& row)
{
    enum { Label, Name, Price, Land, Type };

    // The price cell is a plain number of coins. The display name is fixed here, as this record
    // has no getter to look it up again.
    return std::make_unique<cPathStaticData>(cPathStaticData{
        .rowLabel = row[Label],
        .name = row[Name],
        .displayName = displayNameOf(row[Name]),
        .landCells = row.integer(Land),
        .price = {.coins = row.integer(Price)},
        .typeWord = row[Type],
    });
}

std::unique_ptr<cTreeStaticData> cTreeStaticData::create(const TableRow& row)
{
    enum { Label, SecondLabel, Name, Price, Land };

    return std::make_unique<cTreeStaticData>(cTreeStaticData{
        .rowLabel = row[Label],
        .name = row[Name],
        .secondLabel = row[SecondLabel],
        .landCells = row.integer(Land),
        .price = parseTreePrice(row[Price]),
    });
}

std::unique_ptr<cTerrainStaticData> cTerrainStaticData::create(const TableRow& row)
{
    // There is no spirit column as in the decor table, so the price sits in column 3 instead of 4.
    enum { Label, SecondLabel, Name, Price, Land, Category };

    return std::make_unique<cTerrainStaticData>(cTerrainStaticData{
        .rowLabel = row[Label],
        .name = row[Name],
        .secondLabel = row[SecondLabel],
        .landCells = row.integer(Land),
        .price = {.coins = row.integer(Price)},
        .category = row[Category],
    });
}
