// The six building catalogues: workplaces, residences, decor, paths, trees and terrain tiles.
#pragma once

#include "city/BuildingStaticData.h"

#include <map>

class cGQBuildManager;

class cBuildingDataSystem {
public:
    /// Records by kind name.
    template <class Record>
    using Catalogue = std::map<std::string, const Record*, std::less<>>;

    static std::unique_ptr<cBuildingDataSystem> create();

    /// The manager that makes a tile kind of every row loaded from now on.
    void setBuildMgr(cGQBuildManager* buildManager) { mBuildManager = buildManager; }

    // Each throws when its file is missing, or when a cell that must be a number is none.
    void loadWorkplaceBuildingStaticData(const std::string& path);
    void loadResidentBuildingStaticData(const std::string& path);
    void loadDecorStaticData(const std::string& path);
    void loadPathStaticData(const std::string& path);
    void loadTreeStaticData(const std::string& path);
    void loadTerrainStaticData(const std::string& path);

    // Null for a name that the catalogue lacks.
    const cBuildingStaticData* getWorkplaceBuildingStaticDataByName(std::string_view name) const;
    const cResidentBuildingStaticData* getResidentBuildingStaticDataByName(std::string_view name) const;
    const cDecorStaticData* getDecorStaticDataByName(std::string_view name) const;
    const cPathStaticData* getPathStaticDataByName(std::string_view name) const;
    const cTreeStaticData* getTreeStaticDataByName(std::string_view name) const;
    const cTerrainStaticData* getTerrainStaticDataByName(std::string_view name) const;

    const Catalogue<cBuildingStaticData>& getWorkplaceBuildingStaticDataMap() const { return mWorkplaces.byName; }
    const Catalogue<cResidentBuildingStaticData>& getResidentBuildingStaticDataMap() const
    {
        return mResidences.byName;
    }
    const Catalogue<cDecorStaticData>& getDecorStaticDataMap() const { return mDecor.byName; }
    const Catalogue<cPathStaticData>& getPathStaticDataMap() const { return mPaths.byName; }
    const Catalogue<cTreeStaticData>& getTreeStaticDataMap() const { return mTrees.byName; }
    const Catalogue<cTerrainStaticData>& getTerrainStaticDataMap() const { return mTerrain.byName; }

private:
    struct sTableFormat;

    template <class Record>
    struct sTable {
        std::vector<std::unique_ptr<Record>> records; ///< A record replaced by a later row stays alive here.
        Catalogue<Record> byName;
    };

    template <class Record>
    void load(sTable<Record>& table, const std::string& path, const sTableFormat& format);

    cGQBuildManager* mBuildManager = nullptr;
    sTable<cBuildingStaticData> mWorkplaces;
    sTable<cResidentBuildingStaticData> mResidences;
    sTable<cDecorStaticData> mDecor;
    sTable<cPathStaticData> mPaths;
    sTable<cTreeStaticData> mTrees;
    sTable<cTerrainStaticData> mTerrain;
};
