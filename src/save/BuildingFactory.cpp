/*
 * Looks a tile's kind up in one catalogue after another and builds the record from the first entry
 * found, handing over that entry and what the tile's history holds. Capacity, type, slots and
 * occupants go through one helper for every kind, so the branches differ only in the type and the
 * extra data. Pods use the same helper but skip the catalogues, as the caller gives their type.
 */
#include "save/BuildingFactory.h"

#include "city/BuildingDataSystem.h"
#include "city/GQBuildManager.h"
#include "game/GameManager.h"
#include "save/CityLayoutData.h"

namespace {

// Capacity stays 0 except for residences and workplaces, whose catalogue entries supply one.
cBuildingSaveData::sBasics basics(BuildType type, const sBuildingHistory& history, int capacity = 0)
{
    return {capacity, type, history.slotList, history.occupants};
}

} // namespace

std::unique_ptr<cBuildingSaveData> makeCatalogueBuilding(const cGameManager& game, const cTileSaveData& tile,
                                                         const sBuildingHistory& history)
{
    const cBuildingDataSystem& catalogues = *game.getBuildingData();
    const std::string_view kind = tile.getKindName();

    if (const auto* residence = catalogues.getResidentBuildingStaticDataByName(kind)) {
        const BuildType type = cCityLayoutData::convertTypeToShort(residence->typeWord);
        return cBuildingSaveData::create(tile, basics(type, history, residence->capacity),
                                         {.residence = residence, .level = history.level});
    }
    if (const auto* workplace = catalogues.getWorkplaceBuildingStaticDataByName(kind)) {
        const BuildType type = game.getBuildManager()->convertToBuildType(workplace->typeWord);
        return cBuildingSaveData::create(tile, basics(type, history, workplace->capacity),
                                         {.coinCycleStart = history.coinCycleStart,
                                          .workplace = workplace,
                                          .level = history.level,
                                          .revealedJobs = history.revealedJobs,
                                          .upgradeBoost = history.upgradeBoost});
    }
    // From here on the history's level and workplace fields are left out; only slots and occupants
    // carry over.
    if (const auto* decor = catalogues.getDecorStaticDataByName(kind))
        return cBuildingSaveData::create(tile, basics(BuildType::Decor, history), decor);
    if (const auto* tree = catalogues.getTreeStaticDataByName(kind))
        return cBuildingSaveData::create(tile, basics(BuildType::Tree, history), tree);
    if (const auto* terrain = catalogues.getTerrainStaticDataByName(kind))
        return cBuildingSaveData::create(tile, basics(BuildType::Terrain, history), terrain);
    // Paths have no single type: it is derived from the kind's name.
    if (const auto* path = catalogues.getPathStaticDataByName(kind))
        return cBuildingSaveData::create(tile, basics(buildTypeOfPathName(kind), history), path);
    return nullptr;
}

std::unique_ptr<cBuildingSaveData> makePodBuilding(const cTileSaveData& tile, BuildType type,
                                                   const sBuildingHistory& history)
{
    // A bare nullptr would not tell which pointer overload of create is meant; the cast picks the
    // one for decor, without an entry.
    return cBuildingSaveData::create(tile, basics(type, history), static_cast<const cDecorStaticData*>(nullptr));
}
