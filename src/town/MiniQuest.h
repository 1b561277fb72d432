// One mini quest: a chain of stages, each with a target and a reward, tied to a special building or feature.
#pragma once

#include "progress/MissionTypes.h"

#include <string>
#include <vector>

class cBuildingSaveData;

/// The values are saved.
enum class MiniQuestID {
    Unknown = -1,
    Park,           ///< counts finished constructions
    Altar,          ///< counts animal splices that meet the stage's condition
    MissionControl, ///< counts completed missions
    Calendar,       ///< weekly; counts collected daily rewards
    TVStation,      ///< counts houses-and-decor deals
    Bank,           ///< measures full workplaces
    TownHall,       ///< weekly and endless; counts saves to a slot
    SpiritDiscount, ///< measures the spirit discount after a land expansion
};

struct cMiniQuestStage {
    int rewardAmount = 0;
    int target = 0;
    MissionRewardType rewardType = MissionRewardType::None;
    /// Which animal splices count for the Altar: "Any", or "L" and a tier digit. Empty for other quests.
    std::string condition;
};

class cMiniQuest {
public:
    static constexpr int kCurrentStage = -1;
    // The land levels at which the weekly quests open.
    static constexpr int kCalendarQuestLevel = 5;
    static constexpr int kTownHallQuestLevel = 8;
    /// In the Park quest's weekly stamp, opens the next spirit-discount stage.
    static constexpr const char* kExpandStamp = "Expand";

    /// Null when there is no such stage.
    const cMiniQuestStage* getStage(int index = kCurrentStage) const;
    bool isAllOver() const;
    bool isWeekly() const { return id == MiniQuestID::Calendar || id == MiniQuestID::TownHall; }
    /// The quest's finished building in the town, or null.
    cBuildingSaveData* getBuildingSaveDataRelated() const;

    /// Not collected this calendar week. Clears the stamp of an earlier week.
    bool isWeeklyReady();
    /// The guest can offer the quest now.
    bool isReady();
    /// Ready, and the current target is reached. Brings the count of a measured quest up to date.
    bool isFulfilled();
    /// Queues the current stage's reward, moves on and saves. The caller checks `isFulfilled`.
    void collect();

    std::string getSaveDataStr() const;

    MiniQuestID id = MiniQuestID::Unknown;
    int stageIndex = 0;
    int stageCount = 0;          ///< progress towards the current stage's target
    std::string weeklyStamp;     ///< empty, the time of a weekly quest's last collection, or `kExpandStamp`
    std::string imageName;       ///< a picture under "popups/"
    std::string relatedBuilding; ///< a building kind; also the stem of the quest's text keys
    std::vector<cMiniQuestStage> stages;
};
