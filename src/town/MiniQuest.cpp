/*
 * Decides when a mini quest can be offered and when its stage is fulfilled, and pays the reward.
 * `isFulfilled` builds on `isReady`, which weighs the current stage, the related building, the
 * player's level and the stamps. The Park and SpiritDiscount quests share state: the Park quest's
 * stamp opens a discount stage, and collecting that stage clears it.
 */
#include "town/MiniQuest.h"

#include "core/Parse.h"
#include "core/TimeModule.h"
#include "game/GameManager.h"
#include "progress/CalendarSystem.h"
#include "progress/MissionRewards.h"
#include "save/CityLayoutData.h"
#include "save/PacketItem.h"
#include "save/UserData.h"
#include "town/MiniQuestSystem.h"

#include <fmt/format.h>

namespace {

// Null when the table has no Park quest. `isReady` checks for that, and `collect` relies on it,
// since a SpiritDiscount quest is not ready without a Park quest.
cMiniQuest* parkQuest()
{
    return cGameManager::getInstance()->getMiniQuestSystem()->getQuest(MiniQuestID::Park);
}

} // namespace

const cMiniQuestStage* cMiniQuest::getStage(int index) const
{
    // After the last of three stages `stageIndex` is 3, which gives null here and so ends the
    // quest's readiness.
    if (index == kCurrentStage)
        index = stageIndex;
    return index >= 0 && index < std::ssize(stages) ? &stages[index] : nullptr;
}

bool cMiniQuest::isAllOver() const
{
    return stageIndex >= std::ssize(stages);
}

cBuildingSaveData* cMiniQuest::getBuildingSaveDataRelated() const
{
    return cGameManager::getInstance()->getCityLayoutSystem()->getFirstFoundWorkplace(relatedBuilding, true);
}

bool cMiniQuest::isWeeklyReady()
{
    // Only a later week renews the quest: a clock set back to an earlier one would pay that week twice.
    if (!weeklyStamp.empty() && cCalendarSystem::isLaterWeek(toInt64(weeklyStamp), gameTime()))
        weeklyStamp.clear();
    return weeklyStamp.empty();
}

bool cMiniQuest::isReady()
{
    if (!getStage())
        return false;
    const bool placed = getBuildingSaveDataRelated() != nullptr;
    const int level = cUserData::getInstance()->currentLevel;
    switch (id) {
    case MiniQuestID::Unknown: return false;
    case MiniQuestID::Calendar: return !placed && level >= kCalendarQuestLevel && isWeeklyReady();
    case MiniQuestID::TownHall: return placed && level >= kTownHallQuestLevel && isWeeklyReady();
    case MiniQuestID::SpiritDiscount: {
        const cMiniQuest* park = parkQuest();
        // The discount quest has to stay behind the Park quest. With Park at stage 2, discount
        // stages 0 and 1 can open, but stage 2 has to wait.
        return !placed && park && park->weeklyStamp == kExpandStamp && stageIndex < park->stageIndex &&
               park->getBuildingSaveDataRelated();
    }
    default: return placed;
    }
}

bool cMiniQuest::isFulfilled()
{
    if (!isReady())
        return false;
    const cGameManager* game = cGameManager::getInstance();
    const int target = getStage()->target;
    // Measured quests take their count from the game. The Bank's count can fall again, while the
    // spirit discount keeps its highest reading: 0.25 counts as 25 and stays 25 if the value later
    // drops.
    if (id == MiniQuestID::Bank)
        stageCount = game->getNoOfFullWorkplaces(target + 1) - 1;
    else if (id == MiniQuestID::SpiritDiscount)
        stageCount = std::max(stageCount, static_cast<int>(game->getSpiritDiscountMult() * 100.0));
    return stageCount >= target;
}

void cMiniQuest::collect()
{
    if (!isReady())
        return;
    // Read before `stageIndex` moves, because `getStage` would then give the next stage or null.
    const auto reward = makeCommonRewardPacket(getStage()->rewardType, getStage()->rewardAmount);

    stageCount = 0;
    if (id != MiniQuestID::TownHall)
        ++stageIndex;
    if (isWeekly())
        weeklyStamp = std::to_string(gameTime());
    // Uses up the expansion, so the next discount stage waits for a new stamp. This has to precede
    // the save below, which writes the Park quest as well.
    if (id == MiniQuestID::SpiritDiscount)
        parkQuest()->weeklyStamp.clear();

    cGameManager* game = cGameManager::getInstance();
    game->getMiniQuestSystem()->saveToFile();
    if (reward) {
        game->setMiniQuestRewardPending(true);
        game->queuePacket(*reward);
    }
}

std::string cMiniQuest::getSaveDataStr() const
{
    // A Bank quest at stage 2 with a count of 7 and no stamp becomes "5:2:7:".
    return fmt::format("{}:{}:{}:{}", static_cast<int>(id), stageIndex, stageCount, weeklyStamp);
}
