/*
 * Looks up a tile kind's record by name in the catalogue for its build type and reduces it to a
 * price, land and spirit. Paths and workplaces are picked out first, and a switch handles the
 * rest. A missing record gives an empty result rather than a zero cost, so test it before reading.
 */
#include "city/TileCost.h"

#include "city/BuildingDataSystem.h"
#include "city/TileStaticData.h"
#include "game/GameManager.h"

namespace {

// Serves records whose price is taken unchanged; spirit keeps its default of 0.
template <class Record>
std::optional<sTileCost> listedCost(const Record* record)
{
    if (!record)
        return {};
    return sTileCost{record->price, record->landCells};
}

} // namespace

std::optional<sTileCost> findTileCost(const cTileStaticData& kind)
{
    const cBuildingDataSystem* catalogues = cGameManager::getInstance()->getBuildingData();
    if (isPathKind(kind.buildType))
        return listedCost(catalogues->getPathStaticDataByName(kind.name));
    if (isWorkplace(kind.buildType)) {
        // An extraCopyPrice of 500 becomes 500 coins and 20 utopium.
        if (const auto* workplace = catalogues->getWorkplaceBuildingStaticDataByName(kind.name))
            return sTileCost{{workplace->extraCopyPrice, kExtraWorkplaceUtopium}, workplace->landCells};
        return {};
    }
    switch (kind.buildType) {
    case BuildType::Terrain: return listedCost(catalogues->getTerrainStaticDataByName(kind.name));
    case BuildType::Residence: return listedCost(catalogues->getResidentBuildingStaticDataByName(kind.name));
    case BuildType::Decor:
        if (const auto* decor = catalogues->getDecorStaticDataByName(kind.name))
            return sTileCost{decor->price, decor->landCells, decor->spirit};
        return {};
    case BuildType::Tree:
        // A tree's Chroma price is not taken when it is placed.
        if (const auto* tree = catalogues->getTreeStaticDataByName(kind.name))
            return sTileCost{{tree->price.coins, tree->price.utopium}, tree->landCells};
        return {};
    default: return {};
    }
}
