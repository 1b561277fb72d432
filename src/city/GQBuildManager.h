// The game's build manager: it turns catalogue rows into kinds of tile, knows their picture folders, and reserves the
// price and the land of what the player places.
#pragma once

#include "city/BuildManager.h"

class cCityLayoutData;

class cGQBuildManager : public cBuildManager {
public:
    static std::unique_ptr<cGQBuildManager> create() { return std::make_unique<cGQBuildManager>(); }

    /// The city that is told of every new tile.
    void setCityData(cCityLayoutData* city) { mCity = city; }

    // ---- Kinds (GQBuildManagerKinds.cpp) ----

    /// Registers the kind of one row of the catalogue that `type` stands for.
    void loadFromBuildingDataSystem(const TableRow& row, BuildType type);
    void loadWorkPlacesCfg(const TableRow& row);
    void loadResidenceCfg(const TableRow& row);
    void loadPathCfg(const TableRow& row);
    void loadDecorCfg(const TableRow& row);
    void loadTerrainCfg(const TableRow& row);
    void loadTreeCfg(const TableRow& row);
    void prepRocketshipStaticData();
    void loadWonderStaticData(const std::string& name);

    bool hasDecorCategory(const std::string& word) const { return mDecorCategories.contains(word); }
    bool hasTerrainCategory(const std::string& word) const { return mTerrainCategories.contains(word); }

    BuildType convertToBuildType(const std::string& word) const override;
    TerrainType convertToTerrainType(const std::string& word) const override;
    /// Empty for a kind that is not registered.
    std::string getRelevantBuildingDir(const std::string& kindName) const override;

    // ---- Placing and its price (GQBuildManager.cpp) ----

    /// In a build mode a tile that is not `free` reserves its price, or is refused with a notice. The city stages a
    /// record for it; without `arrival` it appears with no beam.
    cTileSaveData* placeNewTileAt(const cTileStaticData* kind, engine::Vec2 point, bool flip, bool free,
                                  bool arrival) override;
    /// The tile comes back idle; the caller restores its countdown once it has its nodes.
    cTileSaveData* loadTileSave(const std::string& tileId, const cTileStaticData* kind, engine::Vec2 point, bool flip,
                                TimeCounterType counter, Seconds endTime) override;
    /// Gives back what placing one tile of the kind has reserved.
    void releasePrice(const cTileStaticData& kind);

    /// The ids of the tiles that were under construction when the city was last loaded or saved.
    std::vector<std::string>& getConstructionList() { return mConstructionList; }

private:
    bool reservePrice(const cTileStaticData& kind);

    cCityLayoutData* mCity = nullptr;
    std::set<std::string> mDecorCategories;
    std::set<std::string> mTerrainCategories;
    std::vector<std::string> mConstructionList;
};
