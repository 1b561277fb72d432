// The model of the player's town: its peeps, placed buildings, animals, colours and deals, and its save text.
// Each group of operations below has a source file of its own, named in the group's heading.
#pragma once

#include "engine/base/Color.h"
#include "save/BuildingList.h"
#include "save/PeopleData.h"

#include <map>
#include <set>
#include <unordered_set>

class cAchievementsManager;
class cGameManager;
class cTRVFileIO;

/// The colours of a residence's two paint layers.
struct sResidenceBuildingColorData {
    engine::Color first = engine::kWhite;
    engine::Color second = engine::kWhite;

    bool operator==(const sResidenceBuildingColorData&) const = default;
};

/// What expanding the land costs and gives at one land level.
struct sLandUpgrade {
    int price = 0;
    int land = 0;
    int utopium = 0;
};

struct sHousesDecorDeal {
    std::string building;
    int useCount = 0; ///< Purchases since the deal was drawn.

    bool operator==(const sHousesDecorDeal&) const = default;
};

class cCityLayoutData {
public:
    using Buildings = std::vector<cBuildingSaveData*>;
    using PeepMap = std::map<std::string, cPeopleData*, std::less<>>;

    static std::unique_ptr<cCityLayoutData> create(cGameManager* gameManager);
    explicit cCityLayoutData(cGameManager* gameManager) : mGameManager(gameManager) {}

    void setGameManager(cGameManager* gameManager) { mGameManager = gameManager; }
    void setAchievementsManager(cAchievementsManager* achievements) { mAchievements = achievements; }

    // ---- Grid edits (CityEdits.cpp)

    /// Stages the record of a tile just placed. No query sees it before the commit.
    void addNewBuilding(const cTileSaveData* tile);
    /// Discards what is staged.
    void revertChanges();
    /// Makes the grid's state the city's: staged tiles join it under their final ids (kind_number, in the build
    /// manager too), and moves, flips, countdowns and removals are taken over. Every save outside an edit does this by
    /// itself; a save during an edit does not, so the terrain calls it to confirm one. `firstTown` keeps the log quiet.
    void commitGridEdits(bool firstTown = false);
    /// Destroys the record; false when there is none.
    bool deleteBuilding(std::string tileId);
    void renameBuilding(cBuildingSaveData* building, std::string tileId);
    /// The build type of a residence row's type word.
    static BuildType convertTypeToShort(std::string_view word);

    // ---- Buildings (CityBuildings.cpp). "Name" is a kind name. The first match in city order wins; null for none.

    /// Every placed tile, in city order. No entry is null.
    const Buildings& getBuildings() const { return mBuildings.all(); }
    /// By full tile id.
    cBuildingSaveData* getBuildingSaveDataByName(std::string_view tileId) const { return mBuildings.find(tileId); }
    cBuildingSaveData* getFirstFoundWorkplace(std::string_view name, bool finishedOnly);
    cBuildingSaveData* getFirstVacantWorkplace(std::string_view name, bool finishedOnly);
    cBuildingSaveData* getFirstVacantResidence(bool finishedOnly);
    /// A workplace of that kind in which nobody does that job yet.
    cBuildingSaveData* isWorkplaceVacant(std::string_view name, std::string_view job) const;
    /// Mind that this flag widens the search, where the ones above narrow it.
    bool doesBuildingExist(std::string_view name, bool countUnfinished) const;
    /// Whether a workplace of six or more jobs is fully staffed.
    bool isAnyWorkplaceFull() const;
    bool isWorkplaceCategoryUnlocked(std::string_view category) const;
    /// Whether the delete mode must spare this building, given the tiles it has selected.
    bool isFirstBuildingOfType(std::string_view tileId) const;

    Buildings getListOfTerrainBuilts() const;
    Buildings getListOfRoadwayBuilts() const;
    Buildings getListOfRailroadBuilts() const;
    Buildings getListOfSkyroadBuilts() const;
    Buildings getListOfWallBuilts() const;
    Buildings getListOfResidenceBuilts() const;
    Buildings getListOfTreeBuilts() const;
    Buildings getListOfWaterwayBuilts() const;
    Buildings getListOfRocketshipBuilts() const;
    Buildings getListOfWonderBuilts() const;
    Buildings getListOfTerrainGrassBuilts() const;
    Buildings getListOfTerrainSnowBuilts() const;
    Buildings getListOfTerrainWaterBuilts() const;

    int getRoadsCount() const;
    int getWaterWaysCount() const;
    int getTreesCount() const;
    int getDecorCount() const;
    int getPathCount() const;
    int getWaterTilesCount() const;
    int getGrassTilesCount() const;
    /// The finished residences, or their beds.
    int getTotalResidenceCount(bool countBeds) const;
    /// The free beds of the finished residences.
    int getTotalResidenceVacancy() const;

    /// The kind name of every placed workplace, repeats kept.
    std::vector<std::string> getUnlockedBuildingID() const;
    /// The display name of a placed workplace; empty when there is none.
    std::string getRandomUnlockedBuildingName() const;
    /// The number of workplace and residence kinds in town.
    int getUnlockedBuildingCount() const;
    cBuildingSaveData* getRandomTree() const;

    // ---- Mission pods (CityPods.cpp). With `anyOnly` a sort of pod counts as 1 if it has any free crew place.

    /// The rocket ships, then the wonder vessel.
    Buildings getListOfMissionPods() const;
    /// `candidate` if it is a vessel that hosts a mission; given null, the first such building.
    cBuildingSaveData* getWonderVesselBuilt(cBuildingSaveData* candidate = nullptr) const;
    int getRocketshipVacancies(bool anyOnly) const;
    int getWonderVesselVacancies(bool anyOnly) const;
    int getMissionPodsVacancies(bool anyOnly) const;

    // ---- Peeps (CityPeeps.cpp)

    /// By id.
    const PeepMap& getPeepList() const { return mPeeps; }
    cPeopleData* getPeepData(std::string_view id) const;
    bool doesPeepExist(std::string_view id) const { return getPeepData(id) != nullptr; }
    cPeopleData* getFirstPeepData(std::string_view job) const;

    /// Takes the peep in, numbers its id and gives it a bed in `residence`, which may be null. Saves nothing.
    cPeopleData* addNewPeep(std::unique_ptr<cPeopleData> peep, cBuildingSaveData* residence);
    /// False when either is null or the peep works there already.
    bool addPeepToWorkplace(cPeopleData* peep, cBuildingSaveData* workplace);
    /// Frees the peep's slots and saves. The record stays readable; the user data's peep count is the caller's to
    /// lower.
    void deletePeep(cPeopleData* peep);
    /// Moves a peep out of its home and job into a free room, and saves.
    bool movePeepToHotel(std::string_view peepId);
    /// Empties the slots that name no living peep.
    void clearNonExistingPeepWorkaround(cBuildingSaveData* building);
    /// Books the guests into their rooms after a load.
    void obtainHotelOccupants();

    int getNumberOfFemales() const;
    int getNumberOfMales() const;
    int getPopulationCount() const { return static_cast<int>(mPeeps.size()); }
    /// True when the next clone should be male.
    bool shouldSpawnMaleOrFemale() const;
    /// False for the last holder of a job.
    bool canPeepBeDeleted(const std::string& job) const;
    /// Peep ids by job number.
    std::map<int, std::vector<std::string>> mapPeepsToJobID() const;
    /// A peep's full name; empty in an empty town.
    std::string getRandomPeepName();
    /// The different names that the last `getRandomPeepName` drew from.
    const std::vector<std::string>& getPeepNames() const { return mPeepNames; }
    /// The internal name of a job that some peep holds; empty when none does.
    std::string getRandomJobName() const;
    /// The job of the day: a locked one while there are any. Null only without a job table.
    const cJobStaticData* getRandomPeepForDivination() const;
    void debugPrint() const;

    // ---- Animals and residence colours (CityAnimals.cpp). Animals go by name, their counts and recipes by number.

    /// Saves at once.
    void addAnimal(const std::string& name);
    /// Saves at once after the tutorial.
    void removeAnimal(const std::string& name);
    /// -1 for an animal never owned.
    int getAnimalCount(const std::string& name) const;
    /// An animal once owned keeps its entry, even at a count of 0.
    const std::map<int, int>& getAnimalSaveDataMap() const { return mAnimalCounts; }
    std::vector<int> getUnlockedAnimalsByID() const;
    bool isAnimalUnlocked(int number) const { return mAnimalCounts.contains(number); }
    bool areAnimalsOfTierUnlocked(int tier) const;
    void unlockAnimalRecipe(int number);
    bool isAnimalRecipeUnlocked(int number) const { return mAnimalRecipes.contains(number); }

    void addResidenceColor(const std::string& tileId, engine::Color first, engine::Color second);
    bool hasResidenceColor(const std::string& tileId) const { return mResidenceColors.contains(tileId); }
    /// White for a residence never painted.
    sResidenceBuildingColorData getResidenceColor(const std::string& tileId) const;
    void eraseResidenceColor(const std::string& tileId);

    // ---- Land, hearts and coins (CityEconomy.cpp)

    /// Throws when the file is missing.
    void loadLandUpgradeStaticData(const std::string& path);
    /// Levels count from 1, and those beyond the table get its last row. Null for a negative level or an empty table.
    const sLandUpgrade* getLandUpgrade(int level) const;
    /// The second bed of the first pair of beds whose peeps both have jobs, or -1.
    int canResidenceSpawnHeart(std::string_view tileId) const;
    /// Coins a second if every workplace were running.
    int getMaxCPS() const;
    /// Coins a second of the running workplaces.
    int getCurrentCPS() const;
    /// Starts a doubled cycle in every staffed workplace that is idle.
    void ActivateBusinessCenterBoost();

    // ---- Houses-and-decor deals (CityDeals.cpp). Both maps go by tier: "1", "2", "3".

    /// Throws when the file is missing.
    void loadHousesDecorStaticData(const std::string& path);
    void loadHousesDecorDeals();
    void saveHousesDecorDeals();
    /// Draws a new deal for every tier.
    void scrambleHousesDecorDeals();
    void expendHousesDecorDeal(const std::string& building, int amount);
    const std::map<std::string, sHousesDecorDeal>& getHousesDecorsDeals() const { return mDeals; }
    /// The buildings that each tier draws from.
    const std::map<std::string, std::set<std::string>>& getHousesDecorTable() const { return mDealTable; }

    // ---- The save (CitySaveWriter.cpp, CitySaveReader.cpp)

    /// Saves, keeping the previous good save as the backup.
    void CarefulExecuteSave();
    /// Saves without touching the backup.
    void ExecuteSave();
    /// Writes only into a file that exists already.
    void saveToFile(const std::string& name);
    void writeData(cTRVFileIO* writer);
    static void copyFileContent(const std::string& from, const std::string& to);
    /// Replaces the peeps by those of the text and adds everything else in it. Damaged lines are skipped.
    void loadDataStr(const std::string& text);

private:
    class cReader;

    bool isFinishedOnGrid(cBuildingSaveData& building) const;
    void commitStagedBuildings(bool firstTown);
    void takeOverLiveTiles();
    std::string nextBuildingId(std::string_view kindName);
    cPeopleData* keepPeep(std::unique_ptr<cPeopleData> peep);
    void leaveHomeAndJob(cPeopleData& peep);
    Buildings prepareBuildingsForSave();
    void saveNowAfterTutorial();

    cGameManager* mGameManager;
    cAchievementsManager* mAchievements = nullptr;

    std::vector<std::unique_ptr<cPeopleData>> mPeepRecords; ///< Everyone who ever lived here in this run.
    PeepMap mPeeps;
    std::vector<std::string> mPeepNames;

    cBuildingList mBuildings;
    /// Loaded records whose tile has not stood on the grid yet. A missing tile is no reason to drop these.
    std::unordered_set<const cBuildingSaveData*> mNeverSpawned;
    std::vector<std::unique_ptr<cBuildingSaveData>> mStaged;
    std::map<TileCell, std::string> mStagedCells; ///< The id last staged at each cell.

    std::map<int, int> mAnimalCounts;
    std::set<int> mAnimalRecipes;
    std::map<std::string, sResidenceBuildingColorData> mResidenceColors;
    std::vector<sLandUpgrade> mLandUpgrades;
    std::map<std::string, std::set<std::string>> mDealTable;
    std::map<std::string, sHousesDecorDeal> mDeals;
};
