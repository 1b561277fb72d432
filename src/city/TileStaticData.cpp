/*
 * Fills in tile kinds and works out the box of cells that their footprints cover. A kind is itself
 * a footprint part, so one without `parts` carries its own cell and ground. init() settles that
 * cell first and then the bounds.
 */
#include "city/TileStaticData.h"

#include <algorithm>

cTileData::cTileData(std::string partName, TileCell offset, TerrainType ground)
    : terrainType(ground), cell(offset), name(std::move(partName))
{}

void cTileData::setTileData(const cTileData& other, bool copyName)
{
    cell = other.cell;
    terrainType = other.terrainType;
    if (copyName)
        name = other.name;
}

cTileStaticData::cTileStaticData(std::string kindName, std::string sprite, TerrainType ground, BuildType type,
                                 sTileFlags kindFlags, int kindValue)
    : cTileData(std::move(kindName), {}, ground), buildType(type), flags(kindFlags), value(kindValue),
      spritePath(std::move(sprite))
{}

void cTileStaticData::init(const cTileData& anchor)
{
    // The kind's own cell follows its first part, and the anchor then goes unused.
    if (isSet())
        cell = parts.front().cell;
    else
        setTileData(anchor, false);
    cacheMinMax();
}

void cTileStaticData::cacheMinMax()
{
    // Bounds only grow from the values already held: from (0,0), parts at (1,0) and (0,-1) give
    // `minCell` (0,-1) and `maxCell` (1,0).
    for (const cTileData& part : parts) {
        minCell = {std::min(minCell.x, part.cell.x), std::min(minCell.y, part.cell.y)};
        maxCell = {std::max(maxCell.x, part.cell.x), std::max(maxCell.y, part.cell.y)};
    }
}

std::map<std::string, std::string> cTileStaticData::getDataStrMap() const
{
    return {};
}

// The build time goes to two places, the base's `value` and `mNumbers`; setBuildTime() changes
// `mNumbers` alone.
cGQTileStaticData::cGQTileStaticData(std::string kindName, std::string sprite, TerrainType ground, BuildType type,
                                     sTileFlags kindFlags, sTileNumbers numbers)
    : cTileStaticData(std::move(kindName), std::move(sprite), ground, type, kindFlags, numbers.buildTime),
      mNumbers(numbers)
{}

std::map<std::string, std::string> cGQTileStaticData::getDataStrMap() const
{
    return {
        {"worktime", std::to_string(mNumbers.workingTime)}, {"buildtime", std::to_string(mNumbers.buildTime)},
        {"buildcost", std::to_string(mNumbers.buildCost)},  {"utopiumcost", std::to_string(mNumbers.utopiumCost)},
        {"spirit", std::to_string(mNumbers.spirit)},
    };
}
