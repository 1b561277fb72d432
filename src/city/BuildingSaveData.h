// The city's saved record of one placed tile, with its peep slots, work cycle, hotel rooms and loot state.
#pragma once

#include "city/BuildingStaticData.h"
#include "city/TileSaveData.h"

/// What a peep slot or hotel room holds when nobody is in it.
inline constexpr char kEmptySlot[] = "empty";
inline constexpr char kHotelName[] = "Hotel";
inline constexpr int kHotelRooms = 6;

class cBuildingSaveData : public cGQTileSaveData {
public:
    /// What every record is made from, beside the placed tile.
    struct sBasics {
        int capacity = 0;
        BuildType buildType = BuildType::Terrain;
        std::string_view slotList = {}; ///< Peep ids joined by ",".
        int occupants = 0;
    };

    /// What only a residence or a workplace is made from.
    struct sStaffing {
        Seconds coinCycleStart = kNoTime;
        const cResidentBuildingStaticData* residence = nullptr;
        const cBuildingStaticData* workplace = nullptr;
        bool storedFlag = false;
        int level = 1;
        std::string_view revealedJobs = {}; ///< Numbers joined by ",".
        bool upgradeBoost = false;
    };

    /// A residence or workplace. Only those listed peeps get their slot who exist and, in a residence, live here;
    /// the occupants are counted, not taken from `basics`.
    static std::unique_ptr<cBuildingSaveData> create(const cTileSaveData& tile, const sBasics& basics,
                                                     const sStaffing& staffing);
    /// Decor; with a null record a rocket ship or wonder.
    static std::unique_ptr<cBuildingSaveData> create(const cTileSaveData& tile, const sBasics& basics,
                                                     const cDecorStaticData* decor);
    static std::unique_ptr<cBuildingSaveData> create(const cTileSaveData& tile, const sBasics& basics,
                                                     const cTreeStaticData* tree);
    static std::unique_ptr<cBuildingSaveData> create(const cTileSaveData& tile, const sBasics& basics,
                                                     const cTerrainStaticData* terrain);
    static std::unique_ptr<cBuildingSaveData> create(const cTileSaveData& tile, const sBasics& basics,
                                                     const cPathStaticData* path);

    cBuildingSaveData(const cTileSaveData& tile, const sBasics& basics);

    /// Books a peep into the first empty slot, or with `byJob` into the empty slot meant for its job.
    void addPeep(const std::string& peepId, bool byJob);
    /// Empties the peep's slots and, unless `job` is empty, takes that job off the occupied jobs.
    void removePeep(std::string peepId, std::string job);
    bool hasPeep(std::string_view peepId) const;
    void addOccupiedJob(const std::string& job);
    /// Writes a peep id or `kEmptySlot` into a room; the caller keeps `hotelGuestCount`.
    void addPeepToHotelAtIndex(const std::string& peepId, int index);
    /// Removes the guest's room itself, closing up the list.
    void removePeepFromHotel(std::string peepId);

    /// Starts a work cycle now.
    void startCoinGeneration();
    /// Coins a second with the present staff, whether or not a cycle runs.
    int getCurrentCPS() const;
    /// The length of one work cycle; `kNoTime` for anything but a workplace.
    Seconds getCurrentWorkingTime() const;

    BuildType buildType; ///< The record's own; most rules ask `getKindBuildType`.
    int occupants;
    int capacity;

    // The catalogue record of the tile's kind: at most one is set.
    const cResidentBuildingStaticData* residenceData = nullptr;
    const cBuildingStaticData* workplaceData = nullptr;
    const cDecorStaticData* decorData = nullptr;
    const cPathStaticData* pathData = nullptr;
    const cTerrainStaticData* terrainData = nullptr;
    const cTreeStaticData* treeData = nullptr;

    Seconds coinCycleStart = kNoTime; ///< When the running work cycle began. For a tree: its countdown.
    Seconds treeHarvestTime = 0;
    bool treeBubble = false; ///< The tree shows its bubble and gives loot when tapped.
    std::vector<std::string> occupiedJobs;
    std::vector<std::string> peepSlots; ///< A peep id or `kEmptySlot` for each bed or job.
    bool storedFlag = false;            ///< A residence shows a heart. Written to the save, but not read back.
    int upgradeLevel = 1;
    std::vector<std::string> hotelSlots; ///< Empty for anything but a hotel.
    int hotelGuestCount = 0;
    bool arrivalPending = true; ///< The tile has yet to play its arrival beam.
    std::vector<bool> revealedJobs;
    bool upgradeBoost = false;  ///< The enterprise upgrade doubles the work cycle.
    bool businessBoost = false; ///< The business center doubles it once more, for one cycle.
    bool themeSeen = false;

private:
    // The city finds its records by id, so only it may change one: see `cCityLayoutData::renameBuilding`.
    friend class cBuildingList;
    using cGQTileSaveData::setID;

    static std::unique_ptr<cBuildingSaveData> createScenery(const cTileSaveData& tile, const sBasics& basics);
    void takeKnownPeeps(std::string_view slotList);
    void addPeepByJob(const std::string& peepId);
};
