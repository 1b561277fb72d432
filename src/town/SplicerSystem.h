// The job and animal catalogues, the rules of splicing, the player's unlocked jobs and the three splicer slots.
// Each group of operations below has a source file of its own, named in the group's heading.
#pragma once

#include "core/Types.h"
#include "engine/base/Color.h"
#include "progress/Season.h"
#include "town/AnimalStaticData.h"
#include "town/JobStaticData.h"

#include <array>
#include <map>
#include <unordered_map>

class cArrivalCenterSystem;

struct sSplicerSlot {
    Seconds startTime = kNoTime;
    Seconds endTime = kNoTime; ///< Both times are 0 once a finished splice was taken out.
    const cJobStaticData* job = nullptr;
};

/// Ids are decimal texts and ordered as texts (1, 10, 11, 2). Lookups give null or nothing for what is unknown.
class cSplicerSystem {
public:
    using Jobs = std::vector<const cJobStaticData*>;
    using Names = std::set<std::string>;
    using AnimalMap = std::map<std::string, const cAnimalStaticData*>;

    static constexpr int kSlotCount = 3;

    static std::unique_ptr<cSplicerSystem> create();

    // ---- The job catalogue (SplicerJobs.cpp)

    /// Also unlocks the starting jobs. A missing file gives an empty catalogue.
    void loadStaticData(const std::string& path);
    void clearJobsStaticDataMap();
    const cJobStaticData* getJobStaticDataByID(const std::string& id) const;
    const cJobStaticData* getJobStaticDataByName(const std::string& name) const;
    Jobs getJobsStaticDataByParentID1(const std::string& name) const;
    Jobs getJobsStaticDataByParentID2(const std::string& name) const;
    /// The name of the job with that number.
    std::string getJobIDs(int number) const;
    /// The number of Normal jobs.
    int getNoOfJobsTotal() const { return static_cast<int>(mNormalJobs.size()); }
    // By type, in table order.
    const Jobs& getNormalJobs() const { return mNormalJobs; }
    const Jobs& getSpecialJobs() const { return mSpecialJobs; }
    const Jobs& getGuestJobs() const { return mGuestJobs; }
    /// The names of the jobs that a unique mission opens for splicing.
    std::vector<std::string> getMissionReqRecipes(const std::string& missionId) const;

    // ---- The animal catalogue (SplicerAnimals.cpp)

    /// Also loads the category colours. A missing file gives an empty catalogue.
    void loadAnimalStaticData(const std::string& path);
    void loadAnimalCategoryColorData(const std::string& path);
    const cAnimalStaticData* getAnimalStaticDataByID(const std::string& id) const;
    const cAnimalStaticData* getAnimalStaticData(const std::string& id) const { return getAnimalStaticDataByID(id); }
    const cAnimalStaticData* getAnimalStaticDataByName(const std::string& name) const;
    /// By id.
    const AnimalMap& getAnimalStaticDataMap() const { return mAnimals; }
    int getNoOfAnimalTypeTotal() const { return static_cast<int>(mAnimals.size()); }
    /// The display name of the animal with that number.
    std::string getAnimalIDs(int number) const;
    /// Ids, in id order.
    std::vector<std::string> getAnimalsOfTier(int tier) const;
    /// Ids padded to three digits, which puts them in number order.
    std::set<std::string> getAnimalsOfTierPrefixZero(int tier) const;
    // Animal names.
    Names getAnimalsOfTier(const std::string& tier) const;
    Names getAnimalsOfAny() const;
    Names getAnimalsOfCategory(const std::string& category) const;
    Names getAnimalSeason(SeasonType season) const;
    Names getAllAvailableAnimalCategoryList() const;
    /// Red for a category without a colour.
    engine::Color getAnimalCategoryColor(const std::string& category) const;

    // ---- Splicing rules (SplicerRules.cpp)

    /// The job that two job names make, unlocked or not; null while its mission is not done.
    const cJobStaticData* validateSplicingCombination(const std::string& first, const std::string& second) const;
    /// Notes the unlocked jobs and groups that can still lead to a new job, for the three queries below.
    void cacheJobsWithPossibleCombo();
    void clearPossibleComboCache();
    bool jobHasPossibleCombo(const std::string& name) const { return mComboJobs.contains(name); }
    bool jobGroupHasPossibleCombo(const std::string& group) const { return mComboGroups.contains(group); }
    bool jobGroupHasPossibleComboWithJob(const std::string& group, const std::string& name) const;
    /// A new random colour each time for "Curious"; black for an unknown group.
    static engine::Color getJobGroupColor(const std::string& group);

    /// The animal that two animal ids make. Two plain cats, or dogs, make a random other one at each call.
    const cAnimalStaticData* isAnimalPairSplicable(const std::string& firstId, const std::string& secondId) const;
    /// The category within which the pair breeds at random; null for a pair that needs a recipe.
    static const char* findBreedingCategory(const cAnimalStaticData& first, const cAnimalStaticData& second);
    /// The animal whose recipe names these two.
    const cAnimalStaticData* getAnimalSplicingStaticData(const std::string& firstId, const std::string& secondId) const;
    int getAnimalSplicingCost(const std::string& firstId, const std::string& secondId) const;

    // ---- Unlocked and unclaimed jobs, all by name (SplicerUnlocks.cpp)

    void addUnlockedJobID(const std::string& name) { mUnlockedJobs.insert(name); }
    void addUnlockedGroupID(const std::string& group) { mUnlockedGroups.insert(group); }
    bool isJobUnlocked(const std::string& name) const { return mUnlockedJobs.contains(name); }
    std::vector<std::string> getUnlockedGroups() const { return {mUnlockedGroups.begin(), mUnlockedGroups.end()}; }
    /// In name order. An unlocked name that the catalogue lacks gives a null entry.
    Jobs getUnlockedJobs() const;
    Jobs getUnlockedJobsByGroup(const std::string& group) const;
    /// The Normal jobs still to discover, in table order.
    std::vector<std::string> getLockedJobs() const;
    /// The coins a second that the first clones of the locked jobs will add at work.
    int getCoinRateOfLockedJobs() const;
    /// Special jobs do not count.
    int getNoOfJobsUnlocked() const;
    /// Whether the twenty jobs numbered from this one on are all unlocked.
    bool isProfessionInPageUnlocked(const std::string& name) const;

    // Clones of special jobs that the player is owed.
    void addUnclaimedJobID(const std::string& name, int count);
    void removeUnclaimedJobID(const std::string& name, int count);
    bool hasUnclaimedJobID(const std::string& name) const;
    std::map<std::string, int> getUnclaimedJobs() const { return mUnclaimedJobs; }

    /// The text for the user data's `currentUnlockedJobs`.
    std::string getUnlockedJobsSaveDataStr() const;
    /// Adds to what is unlocked already.
    void loadUnlockedJobsSaveData(std::string text);
    /// Unlocks the job of every clone in town, and its special parents.
    void repair();

    // ---- The slots, numbered as the arrival center's from 0 to `kSlotCount` - 1 (SplicerSlots.cpp)

    void setArrivalCenterSystem(cArrivalCenterSystem* arrivalCenter) { mArrivalCenter = arrivalCenter; }
    /// Starts the clock and tells the arrival center. False for a null or unknown job.
    bool startSplicing(int index, const cJobStaticData* job);
    bool startSplicing(int index, const std::string& name);
    const sSplicerSlot& getSlot(int index) const { return mSlots.at(static_cast<std::size_t>(index)); }
    /// Negative once the end has passed.
    float getSplicingRemainingTime(int index) const;
    Seconds getSplicingDuration(int index) const;
    bool isSplicingCompleted(int index) const;
    bool alreadySplicingJob(const cJobStaticData* job) const;
    /// Unlocks and returns the slot's job and empties the slot; null before the end, unless forced.
    const cJobStaticData* getCompletedSplicingDataAndClearSystem(int index, bool force);
    /// Takes over the splices that the arrival center has loaded.
    void loadFromAC();
    std::string getSaveString() const;
    void loadSaveString(const std::string& text);

private:
    using NameIndex = std::map<std::string, Names>;

    void addJob(std::unique_ptr<cJobStaticData> record);
    void addAnimal(std::unique_ptr<cAnimalStaticData> record);
    void unlock(const cJobStaticData& job);
    sSplicerSlot& slotAt(int index) { return mSlots.at(static_cast<std::size_t>(index)); }

    std::vector<std::unique_ptr<cJobStaticData>> mJobRecords;
    std::map<std::string, const cJobStaticData*> mJobs; ///< By id.
    std::unordered_map<std::string, const cJobStaticData*> mJobsByName;
    Jobs mNormalJobs;
    Jobs mSpecialJobs;
    Jobs mGuestJobs;
    std::map<std::string, std::vector<std::string>> mJobsByMission;

    std::vector<std::unique_ptr<cAnimalStaticData>> mAnimalRecords;
    AnimalMap mAnimals;
    NameIndex mAnimalsByTier;
    NameIndex mAnimalsByCategory;
    NameIndex mAnimalsBySeason;
    std::map<std::string, engine::Color> mCategoryColors;

    Names mComboJobs;
    Names mComboGroups;
    Names mUnlockedGroups;
    Names mUnlockedJobs;
    std::map<std::string, int> mUnclaimedJobs;

    cArrivalCenterSystem* mArrivalCenter = nullptr;
    std::array<sSplicerSlot, kSlotCount> mSlots;
};
