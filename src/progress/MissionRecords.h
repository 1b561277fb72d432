// The records of Mission Control: a requirement, a mission's definition and a running mission. All are values.
#pragma once

#include "progress/MissionTypes.h"
#include "progress/Season.h"

#include <map>
#include <span>
#include <string>
#include <vector>

struct cMissionRequirement {
    /// The name of a job requirement that any job meets, and of a tier requirement that any animal meets.
    static constexpr const char* kAny = "0";

    MissionRequirementType type = MissionRequirementType::None;
    int amount = 0;   ///< of coins, Utopium, Chroma, coin rate or land
    std::string name; ///< a job id, or an animal's name, category or tier

    static cMissionRequirement create(MissionRequirementType type, int amount, std::string name);
    void copyFrom(const cMissionRequirement& other) { *this = other; }
    bool sameAs(const cMissionRequirement& other) const { return *this == other; }
    bool operator==(const cMissionRequirement&) const = default;

    bool isJob() const { return type == MissionRequirementType::Job; }
    bool isAnyJob() const { return isJob() && name == kAny; }
    /// Met by an animal, chosen by name, category or tier.
    bool isAnimal() const;
};

/// One mission as the table defines it. Copying it copies its requirements.
class cMissionStaticData {
public:
    static constexpr int kSlotCount = 9;

    static cMissionStaticData create(std::string id, MissionRewardType rewardType, int rewardAmount,
                                     std::string rewardName, std::string prerequisite, MissionType type);

    /// Always nine; unused slots have the type None.
    std::span<const cMissionRequirement, kSlotCount> getRequirements() const;
    /// `slot` is 0 to 8.
    const cMissionRequirement& getRequirement(int slot) const { return mRequirements.at(slot); }
    /// Ignores a slot that does not exist.
    void setRequirement(int slot, cMissionRequirement requirement);
    /// Appends a slot beyond the nine that count; `resizeRequirement` drops such slots again.
    void addRequirement(cMissionRequirement requirement) { mRequirements.push_back(std::move(requirement)); }
    void resizeRequirement() { mRequirements.resize(kSlotCount); }

    bool hasReqOfType(MissionRequirementType kind) const { return getNoOfReqOfType(kind) > 0; }
    int getNoOfReqOfType(MissionRequirementType kind) const;
    /// The largest amount asked of that type, at least 0.
    int getTopAmtOfReqOfType(MissionRequirementType kind) const;

    /// The player has unlocked every job that the crew needs.
    bool haveAllJobsRequired() const;
    /// The town is far enough along for this mission. Unique and Wonder lists always pass.
    bool repeatableMissionFilter(MissionType listType) const;
    /// The building kind of the mission's pod: "Vessel" for a wonder, else "RocketShip".
    std::string getMissionTileStaticID() const;

    MissionType type = MissionType::Unknown;
    std::string id;
    std::string prerequisite; ///< of a wonder part: the part before it
    MissionRewardType rewardType = MissionRewardType::Unknown;
    int rewardAmount = 0;
    std::string rewardName;
    std::string oldReward; ///< the reward code honoured for a mission started in the oldest save form
    SeasonType season = SeasonType::None;
    int needNoOfJobs = 0; ///< drawn only while more jobs than this are unlocked
    bool needAltar = false;

private:
    std::vector<cMissionRequirement> mRequirements = std::vector<cMissionRequirement>(kSlotCount);
};

/// A running mission. Each slot is free, assigned (it has an acquirement text) or acquired (fulfilled).
/// A job slot's text is the clone's id, "~", "M" or "F" and, once an any-job clone is spliced, "~" and its job.
/// An animal slot's text is the animal's name.
class cMissionSaveData {
public:
    static constexpr int kNoSlot = -1;
    static constexpr int kNoTarget = -1;
    static constexpr const char* kSeparator = "~";

    static cMissionSaveData create(cMissionStaticData definition, std::string podTileId = {});

    bool isAcquired(int slot) const;
    void acquire(int slot);
    void unacquire(int slot);
    /// Stores blanks as "_". An acquired slot stays acquired.
    void setAcquirement(int slot, const std::string& text);
    /// Makes the slot free.
    void clearAcquirement(int slot) { mAcquirements.erase(slot); }
    /// Empty when nothing is assigned. With `display`, "_" reads as a blank.
    std::string getAcquirement(int slot, bool display = false) const;
    /// The text as it is saved, ending in "!" when acquired.
    std::string getAcquirementSaveStr(int slot) const;

    /// The id of the clone assigned to a job slot; empty when there is none.
    std::string getCloneID(int slot) const;
    /// The job slot that holds the clone, or `kNoSlot`.
    int findReqIndexWithCloneID(const std::string& cloneId) const;
    /// The first job slot without a clone, or `kNoSlot`.
    int hasJobVacancyAtIndex() const;
    /// The number of job slots without a clone; at most 1 with `stopAtFirst`.
    int getJobVacancy(bool stopAtFirst) const;

    /// Turns a required rise of coin rate or land into a fixed target. True when there is something new to save.
    bool processBaseValues();
    /// Counts a required rise from the town as it stands now, or from the shared base when that is higher. Called when
    /// the pod is placed, for a mission that waited in its list while the town grew would otherwise be done already.
    void startRises();
    /// `base` + `rise`, without overflow.
    static int targetAbove(int base, int rise);

    std::string podTileId; ///< the rocket ship or vessel that hosts the mission; empty until one is placed
    cMissionStaticData definition;
    int baseCpsTarget = kNoTarget;
    int baseLandTarget = kNoTarget;

private:
    bool isJobVacancy(int slot) const;

    std::map<int, std::string> mAcquirements;
};
