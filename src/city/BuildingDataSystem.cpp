/*
 * Reads building tables into catalogues that can be searched by name. Every loader passes its
 * table and format to one shared template, which skips unusable rows, stores a record for each
 * remaining row and hands the same row to the build manager if one is set. The manager must
 * therefore be set before loading, as earlier rows are not passed on later. Lookups return
 * pointers to records that this object owns.
 */
#include "city/BuildingDataSystem.h"

#include "city/GQBuildManager.h"
#include "core/Algorithms.h"
#include "core/Table.h"

#include <limits>

struct cBuildingDataSystem::sTableFormat {
    std::string_view place; ///< Named in the error for a missing file.
    std::size_t minCells;   ///< A shorter row is skipped.
    BuildType type;         ///< For `Path`, each row's name selects the type.
    std::size_t maxRows = std::numeric_limits<std::size_t>::max();
};

std::unique_ptr<cBuildingDataSystem> cBuildingDataSystem::create()
{
    return std::make_unique<cBuildingDataSystem>();
}

template <class Record>
void cBuildingDataSystem::load(sTable<Record>& table, const std::string& path, const sTableFormat& format)
{
    const Table rows = loadTable(path, format.place);
    // Row 0 is never read as a record. The limit applies to row positions, so with 169 the rows 1
    // to 169 are considered, and a skipped row among them still uses up its place.
    for (std::size_t index = 1; index < rows.size() && index <= format.maxRows; ++index) {
        const TableRow& row = rows[index];
        if (row.size() < format.minCells || row.isBlank())
            continue;

        // The table's vector owns the record and the map only points to it, so growth of the
        // vector leaves the pointers valid.
        const Record* record = table.records.emplace_back(Record::create(row)).get();
        // If a name occurs twice, the later row wins the lookup.
        table.byName[record->name] = record;
        // A path row named "DirtR" becomes a Dirtroad. A path name that is not listed passes
        // Unknown to the manager, yet its record is still stored.
        const BuildType type = format.type == BuildType::Path ? buildTypeOfPathName(record->name) : format.type;
        if (mBuildManager)
            mBuildManager->loadFromBuildingDataSystem(row, type);
    }
}

void cBuildingDataSystem::loadWorkplaceBuildingStaticData(const std::string& path)
{
    constexpr std::size_t kWorkplaceCount = 169;
    load(mWorkplaces, path, {"cBuildingManager::loadBuildingStaticData", 19, BuildType::Work, kWorkplaceCount});
}

void cBuildingDataSystem::loadResidentBuildingStaticData(const std::string& path)
{
    load(mResidences, path, {"cBuildingManager::loadBuildingStaticData", 10, BuildType::Residence});
}

void cBuildingDataSystem::loadDecorStaticData(const std::string& path)
{
    load(mDecor, path, {"cBuildingManager::loadDecorStaticData", 7, BuildType::Decor});
}

void cBuildingDataSystem::loadPathStaticData(const std::string& path)
{
    load(mPaths, path, {"cBuildingManager::loadPathStaticData", 5, BuildType::Path});
}

void cBuildingDataSystem::loadTreeStaticData(const std::string& path)
{
    load(mTrees, path, {"cBuildingManager::loadTreeStaticData", 5, BuildType::Tree});
}

void cBuildingDataSystem::loadTerrainStaticData(const std::string& path)
{
    load(mTerrain, path, {"cBuildingManager::loadTreeStaticData", 6, BuildType::Terrain});
}

const cBuildingStaticData* cBuildingDataSystem::getWorkplaceBuildingStaticDataByName(std::string_view name) const
{
    return valueOr(mWorkplaces.byName, name);
}

const cResidentBuildingStaticData* cBuildingDataSystem::getResidentBuildingStaticDataByName(std::string_view name) const
{
    return valueOr(mResidences.byName, name);
}

const cDecorStaticData* cBuildingDataSystem::getDecorStaticDataByName(std::string_view name) const
{
    return valueOr(mDecor.byName, name);
}

const cPathStaticData* cBuildingDataSystem::getPathStaticDataByName(std::string_view name) const
{
    return valueOr(mPaths.byName, name);
}

const cTreeStaticData* cBuildingDataSystem::getTreeStaticDataByName(std::string_view name) const
{
    return valueOr(mTrees.byName, name);
}

const cTerrainStaticData* cBuildingDataSystem::getTerrainStaticDataByName(std::string_view name) const
{
    return valueOr(mTerrain.byName, name);
}
