// The kinds of tile that the catalogues and the missions define.
#include "city/GQBuildManager.h"

#include "city/BuildingStaticData.h"
#include "core/Algorithms.h"
#include "core/Table.h"

namespace {

/// Every catalogue kind can be tapped and moved, and none is unique.
sTileFlags catalogueFlags(bool buildable, bool destroyable, bool mirrorable)
{
    // Only three of the six flags vary from row to row. The loaders pass them in this order, so
    // swapping two arguments would compile and silently change what a player may do with a tile.
    return {.tappable = true,
            .buildable = buildable,
            .movable = true,
            .destroyable = destroyable,
            .unique = false,
            .mirrorable = mirrorable};
}

bool isYes(const std::string& cell)
{
    // The match is exact: a lower-case "y", a stray space or an empty cell all count as no.
    return cell == "Y";
}

TerrainType groundOf(const std::vector<cTileData>& parts)
{
    // The first part speaks for the whole kind. An empty list gives Land, which also keeps front()
    // from being called on an empty vector.
    return parts.empty() ? TerrainType::Land : parts.front().terrainType;
}

std::unique_ptr<cTileStaticData> makeKind(const std::string& name, TerrainType ground, BuildType type, sTileFlags flags,
                                          sTileNumbers numbers = {})
{
    // The picture is named after the kind, so "RocketShip" looks for "RocketShip.png". A kind
    // whose name changes needs its picture renamed too.
    return std::make_unique<cGQTileStaticData>(name, name + ".png", ground, type, flags, numbers);
}

} // namespace

void cGQBuildManager::loadFromBuildingDataSystem(const TableRow& row, BuildType type)
{
    // Each table has its own column layout, so the type picks the loader. A type that is neither
    // listed nor a path kind leaves the row unread.
    switch (type) {
    case BuildType::Terrain: return loadTerrainCfg(row);
    case BuildType::Residence: return loadResidenceCfg(row);
    case BuildType::Decor: return loadDecorCfg(row);
    case BuildType::Tree: return loadTreeCfg(row);
    case BuildType::Work: return loadWorkPlacesCfg(row);
    default:
        if (isPathKind(type))
            loadPathCfg(row);
    }
}

void cGQBuildManager::loadWorkPlacesCfg(const TableRow& row)
{
    // A name without a number counts on from the one before it: WorkingTime is 3, Destroyable 17,
    // PartCount 18 and FirstPart 19. A name put in the middle would shift those after it up to the
    // next number.
    enum Column { Name = 2, WorkingTime, BuildTime = 12, Type = 14, Buildable = 16, Destroyable, PartCount, FirstPart };
    // An incomplete row is dropped before its words and numbers are converted, so it adds no kind.
    if (row[Destroyable].empty())
        return;
    const BuildType type = convertToBuildType(row[Type]);
    const sTileFlags flags = catalogueFlags(isYes(row[Buildable]), isYes(row[Destroyable]), type != BuildType::Path);
    const sTileNumbers numbers{.workingTime = row.integer(WorkingTime), .buildTime = row.integer(BuildTime)};
    // The parts are read before the kind is made, because the kind takes its ground from the first
    // of them.
    const auto parts = readParts(row, row[Name], row.integer(PartCount), FirstPart);
    addCatalogueKind(makeKind(row[Name], groundOf(parts), type, flags, numbers), parts);
}

void cGQBuildManager::loadResidenceCfg(const TableRow& row)
{
    // Type to Price run from 4 to 7; column 8 is passed over, and the parts begin at 10.
    enum Column { Name = 1, BuildTime = 3, Type, Buildable, Destroyable, Price, PartCount = 9, FirstPart };
    if (row[FirstPart].empty())
        return;
    const BuildType type = convertToBuildType(row[Type]);
    const sTileFlags flags = catalogueFlags(isYes(row[Buildable]), isYes(row[Destroyable]), type != BuildType::Path);
    const sTileNumbers numbers{.buildTime = row.integer(BuildTime), .buildCost = row.integer(Price)};
    const auto parts = readParts(row, row[Name], row.integer(PartCount), FirstPart);
    addCatalogueKind(makeKind(row[Name], groundOf(parts), type, flags, numbers), parts);
}

void cGQBuildManager::loadPathCfg(const TableRow& row)
{
    // Column 3 is passed over; Type to FirstPart then run from 4 to 8.
    enum Column { Name = 1, Price, Type = 4, Buildable, Destroyable, PartCount, FirstPart };
    if (row[FirstPart].empty())
        return;
    // No path kind is mirrorable here, whatever its type word says. The other loaders that read a
    // type compare it with Path instead.
    const sTileFlags flags = catalogueFlags(isYes(row[Buildable]), isYes(row[Destroyable]), false);
    const sTileNumbers numbers{.buildCost = row.integer(Price)};
    const auto parts = readParts(row, row[Name], row.integer(PartCount), FirstPart);
    addCatalogueKind(makeKind(row[Name], groundOf(parts), convertToBuildType(row[Type]), flags, numbers), parts);
}

void cGQBuildManager::loadDecorCfg(const TableRow& row)
{
    // Spirit is 3 and Price 4, column 5 is passed over, and Category to FirstPart run from 6 to 9.
    enum Column { Name = 2, Spirit, Price, Category = 6, Type, PartCount, FirstPart };
    if (row[Category].empty())
        return;
    mDecorCategories.insert(row[Category]);
    const BuildType type = convertToBuildType(row[Type]);
    const sTileFlags flags = catalogueFlags(true, true, type != BuildType::Path);
    // A single cell holds the price, and the parser splits it into coins and utopium, which become
    // two separate costs of the kind.
    const sPrice price = parseDecorPrice(row[Price]);
    const sTileNumbers numbers{.buildCost = price.coins, .utopiumCost = price.utopium, .spirit = row.integer(Spirit)};
    const auto parts = readParts(row, row[Name], row.integer(PartCount), FirstPart);
    addCatalogueKind(makeKind(row[Name], groundOf(parts), type, flags, numbers), parts);
}

void cGQBuildManager::loadTerrainCfg(const TableRow& row)
{
    enum Column { Name = 2, PartCount = 4, Category, FirstPart = 7 };
    if (row[FirstPart].empty())
        return;
    // The category is optional: a row without one still adds its kind, unlike a decor row, which
    // is skipped.
    if (!row[Category].empty())
        mTerrainCategories.insert(row[Category]);
    // Terrain is always given Astro ground here, whatever its parts say, so the parts need not be
    // read first.
    addCatalogueKind(makeKind(row[Name], TerrainType::Astro, BuildType::Terrain, catalogueFlags(true, true, true)),
                     readParts(row, row[Name], row.integer(PartCount), FirstPart));
}

void cGQBuildManager::loadTreeCfg(const TableRow& row)
{
    enum Column { Name = 2, PartCount = 6, FirstPart };
    if (row[FirstPart].empty())
        return;
    const auto parts = readParts(row, row[Name], row.integer(PartCount), FirstPart);
    addCatalogueKind(makeKind(row[Name], groundOf(parts), BuildType::Tree, catalogueFlags(true, true, true)), parts);
}

void cGQBuildManager::prepRocketshipStaticData()
{
    // The rocket has no table row and no parts. It is not buildable, but can still be moved,
    // destroyed and mirrored.
    addCatalogueKind(
        makeKind("RocketShip", TerrainType::Astro, BuildType::Rocketship, catalogueFlags(false, true, true)), {});
}

void cGQBuildManager::loadWonderStaticData(const std::string& name)
{
    // Wonders start from the common flags and differ only in being unique, which catalogueFlags
    // never sets.
    sTileFlags flags = catalogueFlags(false, true, true);
    flags.unique = true;
    addCatalogueKind(makeKind(name, TerrainType::Astro, BuildType::Wonder, flags), {});
}

BuildType cGQBuildManager::convertToBuildType(const std::string& word) const
{
    // Trees get their type from their table, never from a word.
    const BuildType type = buildTypeFromWord(word);
    return type == BuildType::Tree ? BuildType::Unknown : type;
}

TerrainType cGQBuildManager::convertToTerrainType(const std::string& word) const
{
    return terrainTypeFromWord(word);
}

std::string cGQBuildManager::getRelevantBuildingDir(const std::string& kindName) const
{
    // The folder depends on the kind's type, so a name that was never loaded gives an empty string
    // instead of a folder.
    const cTileStaticData* kind = getTileStaticData(kindName);
    if (!kind)
        return {};
    switch (kind->buildType) {
    case BuildType::Terrain:
    case BuildType::IceWall: {
        constexpr std::string_view kShapedTerrain[] = {"Shore", "waterwayConnector", "IceWall"};
        // The words are looked for anywhere in the name, so one that merely contains "Shore" uses
        // the terrain folder. Other terrain shares the common tile folder.
        const bool shaped = std::ranges::any_of(kShapedTerrain, [&](auto word) { return contains(kindName, word); });
        return shaped ? "buildings/terrain/" : kCommonTileFolder;
    }
    case BuildType::Residence: return "buildings/residence/";
    case BuildType::Decor: return "buildings/decor/";
    case BuildType::Tree: return "buildings/trees/";
    case BuildType::Wonder: return "buildings/wonders/";
    // Whatever is neither listed nor a path falls to the workplace folder, so a new type with
    // pictures elsewhere needs its own case.
    default: return isPathKind(kind->buildType) ? "buildings/paths/" : "buildings/workplace/";
    }
}
