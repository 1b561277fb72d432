// The static description of a kind of tile: its footprint, its picture and the game's numbers for it.
#pragma once

#include "city/BuildType.h"
#include "city/TileCell.h"

#include <map>
#include <string>
#include <vector>

/// One part of a footprint.
class cTileData {
public:
    cTileData() = default;
    cTileData(std::string partName, TileCell offset, TerrainType ground);
    cTileData(const cTileData&) = default;
    cTileData& operator=(const cTileData&) = default;
    virtual ~cTileData() = default;

    void setTileData(const cTileData& other, bool copyName);

    TerrainType terrainType = TerrainType::Land;
    TileCell cell; ///< Offset from the tile's anchor cell.
    std::string name;
};

struct sTileFlags {
    bool tappable = false;
    bool buildable = false;
    bool movable = false;
    bool destroyable = false;
    bool unique = false;
    bool mirrorable = false; ///< A flipped tile is drawn mirrored.
};

/// A kind of tile. Its `name` begins the id of every placed tile of the kind.
class cTileStaticData : public cTileData {
public:
    cTileStaticData() = default;
    cTileStaticData(std::string kindName, std::string sprite, TerrainType ground, BuildType type, sTileFlags kindFlags,
                    int kindValue);

    /// Call once `parts` is filled; a kind without parts takes its cell and ground from `anchor`.
    void init(const cTileData& anchor);
    /// Whether the footprint is given by `parts`. If not, the kind itself is its one part.
    bool isSet() const { return !parts.empty(); }
    /// Widens `minCell` and `maxCell` to cover every part.
    void cacheMinMax();
    /// The kind's numbers as texts, for popups.
    virtual std::map<std::string, std::string> getDataStrMap() const;

    BuildType buildType = BuildType::Terrain;
    sTileFlags flags;
    int value = 0;
    TileCell minCell;
    TileCell maxCell;
    std::vector<cTileData> parts;
    std::string spritePath;
};

struct sTileNumbers {
    int workingTime = 0; ///< As the table writes it (minutes); work cycles use the catalogue record's seconds.
    int buildTime = 0;   ///< Seconds, before any discount.
    int buildCost = 0;
    int utopiumCost = 0;
    int spirit = 0;
};

/// The game's kinds of tile.
class cGQTileStaticData : public cTileStaticData {
public:
    cGQTileStaticData(std::string kindName, std::string sprite, TerrainType ground, BuildType type,
                      sTileFlags kindFlags, sTileNumbers numbers = {});

    /// Keys: "worktime", "buildtime", "buildcost", "utopiumcost", "spirit".
    std::map<std::string, std::string> getDataStrMap() const override;

    void setWorkingTime(int time) { mNumbers.workingTime = time; }
    void setBuildTime(int time) { mNumbers.buildTime = time; }
    void setBuildCost(int cost) { mNumbers.buildCost = cost; }
    void setSpirit(int spirit) { mNumbers.spirit = spirit; }
    int getWorkingTime() const { return mNumbers.workingTime; }
    int getBuildTime() const { return mNumbers.buildTime; }
    int getBuildCost() const { return mNumbers.buildCost; }
    int getUtopiumCost() const { return mNumbers.utopiumCost; }
    int getSpirit() const { return mNumbers.spirit; }

private:
    sTileNumbers mNumbers;
};
