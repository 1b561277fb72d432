// Mission Control's rules: the catalogue, the running missions, what has been completed and the wonder chain.
// A pointer to a running mission lasts until that mission is completed, skipped or restarted: keep its id instead.
#pragma once

#include "engine/base/Geometry.h"
#include "progress/MissionRecords.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class cGameManager;
struct cPeopleData;

class cMissionSystem {
public:
    using MissionType = ::MissionType;
    using RewardType = MissionRewardType;
    using RequirementType = MissionRequirementType;

    enum class ResetMode {
        Restart,  ///< crew and pod are removed; the mission runs on with free slots
        Drop,     ///< crew and pod are removed; the mission ends
        Complete, ///< the currencies are spent; crew and pod stay; the mission ends
    };

    static constexpr int kListRows = 6;
    static constexpr int kMissionsPerList = 2;
    static constexpr int kMaxRefreshes = 4;
    /// The lists, in the order of their rows.
    static constexpr std::array kListTypes{MissionType::Unique, MissionType::Epic, MissionType::Normal};

    // Catalogue (MissionCatalogue.cpp)

    static std::unique_ptr<cMissionSystem> create();
    /// Call before anything but the look-ups.
    void init();
    /// The calendar's table must be loaded first. Throws `std::runtime_error` when the table is missing.
    void loadStaticData(const std::string& path);
    /// Null when the catalogue has no such mission.
    const cMissionStaticData* getMissionStaticData(const std::string& id) const;
    /// Catalogue ids in table order.
    std::vector<std::string> getMissionsOfType(MissionType type) const;
    const std::map<std::string, cMissionStaticData>& getMissionMap() const { return mCatalogue; }

    // The codes of the table and the save text (MissionCodes.cpp)

    static MissionType convertMissionType(const std::string& text);
    static std::string convertMissionType(MissionType type);
    static RewardType convertMissionRwd(const std::string& letters);
    static std::string convertMissionRwd(RewardType type);
    static RequirementType convertMissionReq(const std::string& letters);
    static std::string convertMissionReq(RequirementType type);
    /// Reads a code such as "U-20". The outputs stay as they are unless the text has exactly one "-".
    static void unpairMissionRewardString(const std::string& text, RewardType& type, int& amount, std::string& name);
    static std::string pairMissionRewardString(RewardType type, int amount, const std::string& name);
    /// Reads "NONE" or a code such as "J-12"; nothing for any other text.
    static std::optional<cMissionRequirement> makeMissionRequirementWithPairString(const std::string& text);
    static std::string makeMissionRequirementStr(const cMissionRequirement& requirement);
    /// "Easy", "Normal", "Epic", "Unique" or "Wonder".
    static std::string getMissionTypeStr(MissionType type);
    /// The colour word of the type's rocket overlay.
    static std::string getListColorByType(MissionType type);

    // Saving (MissionSaveText.cpp)

    /// Writes the user data's "MISSIONS" text and asks for a save. Call after every change to a running mission.
    void saveToFile();
    /// Skips records that cannot be read and upgrades those of older versions.
    void loadFromFile();

    // Lists and refreshes (MissionLists.cpp)

    /// The type of a list row 0 to 5, else Unknown.
    static MissionType getMissionSlotType(int row);
    /// Turns a list row into the index within its type's list. Changes nothing for a row that does not exist.
    static void getIndexAndTypeFromMissionListToSavedMission(int& row, MissionType& type);
    /// The running missions of a type, in table order.
    std::vector<cMissionSaveData*> getMissionSaveOfType(MissionType type);
    bool isMissionSaveOfTypeIndexValid(int index, MissionType type) const;
    bool hasMission() const { return !mRunning.empty(); }
    /// A catalogue mission that may be offered now, or null. A type with a single mission gives it untested.
    const cMissionStaticData* getRandomMission(MissionType type) const;
    bool hasRefreshes() const;
    /// Spends a refresh to add a drawn mission to a list that is not full. The caller saves.
    bool refreshMissionListIndex(MissionType type);
    bool canSkipMission(MissionType type) const;
    /// Offers a full set of refreshes for 1 Utopium.
    void replenishRefreshesPrompt();
    /// Whether Mission Control has ever filled its lists; once true, it stays so.
    bool haveListsBeenDrawn() const;
    /// Tops the lists up from the refresh budget, once Mission Control has filled them.
    void dailyAutoRefresh();
    /// Forgets every running mission.
    void reset() { mRunning.clear(); }

    /// The name of the animal that the open preview has chosen for each slot; completion takes those animals.
    void resetAcquirementCache() { mAcquirementCache = {}; }
    void setAcquirementCache(int slot, const std::string& text);
    std::string getAcquirementCache(int slot) const;

    // Progress and completion (MissionProgress.cpp)

    /// The running mission, or null. An empty id means `previewMissionId`.
    cMissionSaveData* getMission(const std::string& id);
    /// The running mission hosted by that placed building, or null.
    cMissionSaveData* findMissionWithTileID(const std::string& tileId);
    bool isUniqueMissionDone(const std::string& id) const { return mDone.contains(id); }
    /// The first mission whose pod has a free job slot, rockets before the vessel; null when there is none.
    cMissionSaveData* findMissionNeedingCrew();
    /// Gives that slot to a clone of the city and moves it into the pod. False when there is no such slot.
    bool deliverCloneToMissionPod(cPeopleData* clone);
    bool canComplete(const std::string& id);
    /// Takes the requirements, queues the reward, launches the pod and saves. False when `canComplete` is.
    bool completeMission(const std::string& id);
    /// The localised reward line.
    std::string getMissionRewardStr(const cMissionStaticData* definition) const;
    bool resetMission(const std::string& id, ResetMode mode);
    /// Takes a pod off the town and the grid.
    void removeMissionPod(std::string tileId);

    // Skipping and restarting (MissionSkipping.cpp). The caller saves.

    /// Spends a refresh to swap the mission for another of its type. Tells the player when that is not possible.
    bool skipMission(const std::string& id);
    /// Starts the mission over, without its pod and crew, for free.
    bool deleteMission(std::string id);

    // Wonders (MissionWonders.cpp). A part's id is the wonder's name, "Part" and its number.

    /// Starts the next wonder part unless one runs.
    void refreshWonderMission();
    /// Empty when no part is done.
    std::string lastWonderMissionDone() const;
    /// The number of completed parts of all wonders.
    int getWondersDoneCount() const;
    /// Wonder name to the number of its last completed part.
    std::map<std::string, int> getLatestWonderDone() const { return mWonderProgress; }
    /// Empty when the id is not that of a wonder part.
    std::string getWonderPartDisplayName(const std::string& id) const;

    // Repairs (MissionRepairs.cpp)

    /// Retires the missions that the table marks as discontinued, each as soon as it has no pod.
    void checkForDiscontinuedMissions();
    /// Reconciles completed unique missions with their rewards. Call once, when everything is loaded.
    void retroactiveFixes();
    void removeBlankDoneEntryHotfix();

    // Shared with the Mission Control popups and the city loader

    bool chromaIntroDone = false;              ///< saved
    bool animalsMet = false;                   ///< the open preview found an animal for every animal slot
    std::string previewMissionId;              ///< the mission open in the preview, or empty
    std::vector<engine::Vec2> vesselPositions; ///< cells of the saved wonder vessels

private:
    static std::string makeWonderPartID(const std::string& wonder, int number);
    void recordWonderPart(const std::string& id);

    cMissionSaveData& startMission(const cMissionStaticData& definition);
    int countRunning(MissionType type) const;
    bool isOnOffer(const cMissionStaticData& definition) const;
    const cMissionStaticData* drawSeasonalSpecialJob() const;
    /// As `getRandomMission`, but never one that is running.
    const cMissionStaticData* drawNewMission(MissionType type) const;
    void autoRefreshMissionList(MissionType type);
    void refillMissionList(MissionType type);
    std::string writeDoneList() const;
    /// True when a record of the oldest form was among them.
    bool readRunningMissions(const std::string& text);
    void readDoneList(const std::string& text);
    bool grantOwedSpecialJobs();
    bool markRewardedMissionsDone();
    bool replaceRunningDoneMissions();

    cGameManager* mGame = nullptr;
    std::map<std::string, cMissionStaticData> mCatalogue;
    std::map<std::string, cMissionSaveData> mRunning;
    std::map<MissionType, std::vector<std::string>> mTypeLists;
    std::set<std::string> mDone; ///< completed unique missions
    std::map<std::string, int> mWonderProgress;
    std::set<std::string> mDiscontinued;
    std::array<std::string, cMissionStaticData::kSlotCount> mAcquirementCache;
};
