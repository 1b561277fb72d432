// Brings the saved missions in line with a table, and with rules, that have changed since they were written.
#include "progress/MissionSystem.h"

#include "core/Algorithms.h"
#include "game/GameManager.h"
#include "save/UserData.h"
#include "town/ArrivalCenterSystem.h"
#include "town/SplicerSystem.h"

namespace {

// Judges by lasting traces of the reward. A special job is looked up directly; for recipes, one
// unlocked normal job that requires this mission is enough. Other reward types leave nothing to
// check here and give false.
bool isRewardAlreadyOwned(const cMissionStaticData& mission, const cSplicerSystem& splicer)
{
    if (mission.rewardType == MissionRewardType::SpecialJob)
        return splicer.isJobUnlocked(mission.rewardName);
    return mission.rewardType == MissionRewardType::Recipes &&
           std::ranges::any_of(splicer.getNormalJobs(), [&](const cJobStaticData* job) {
               return splicer.isJobUnlocked(job->name) && job->getRequiredMission() == mission.id;
           });
}

void unlockSpecialGroup(cSplicerSystem& splicer)
{
    const auto isUnlocked = [&](const cJobStaticData* job) { return splicer.isJobUnlocked(job->name); };
    if (std::ranges::any_of(splicer.getSpecialJobs(), isUnlocked))
        splicer.addUnlockedGroupID(kSpecialJob);
}

} // namespace

void cMissionSystem::checkForDiscontinuedMissions()
{
    // Walks a copy because the loop erases from mDiscontinued; `id` also stays valid after that
    // erase. A mission that already has a pod is left alone and keeps its entry, so a later call
    // can deal with it.
    for (const std::string& id : std::set(mDiscontinued)) {
        const cMissionSaveData* running = findValue(mRunning, id);
        if (running && !running->podTileId.empty())
            continue;
        // Copied out now, since `running` dangles once the mission is erased.
        const MissionType vacated = running ? running->definition.type : MissionType::Unknown;

        // The type list is found through the definition, so this must come before the catalogue
        // entry goes.
        if (const cMissionStaticData* definition = getMissionStaticData(id))
            std::erase(mTypeLists[definition->type], id);
        mCatalogue.erase(id);
        mRunning.erase(id);
        mDiscontinued.erase(id);

        if (vacated == MissionType::Normal || vacated == MissionType::Epic) {
            --cUserData::getInstance()->missionRefreshesUsed; // The player gets this one's refresh back.
            refreshMissionListIndex(vacated);
        }
    }
}

void cMissionSystem::retroactiveFixes()
{
    // The order matters: granted jobs count when the special group is unlocked, and missions newly
    // marked done are then found among the running ones. Using |= runs every step even when an
    // earlier one has reported a change.
    bool changed = grantOwedSpecialJobs();
    changed |= markRewardedMissionsDone();
    unlockSpecialGroup(*mGame->getSplicer());
    changed |= replaceRunningDoneMissions();
    removeBlankDoneEntryHotfix();
    if (changed) {
        saveToFile();
        mGame->getArrivalCenter()->saveToUserData();
    }
}

bool cMissionSystem::grantOwedSpecialJobs()
{
    bool granted = false;
    for (const std::string& id : mDone) {
        const cMissionStaticData* mission = getMissionStaticData(id);
        if (mission && mission->type != MissionType::Wonder && mission->rewardType == RewardType::SpecialJob) {
            mGame->getSplicer()->addUnlockedJobID(mission->rewardName);
            // Set for each done mission that pays a special job, whether or not the job was
            // unlocked before.
            granted = true;
        }
    }
    return granted;
}

bool cMissionSystem::markRewardedMissionsDone()
{
    bool marked = false;
    for (const std::string& id : getMissionsOfType(MissionType::Unique)) {
        const cMissionStaticData* mission = getMissionStaticData(id);
        // insert reports true only for a new id, so missions already marked do not cause a save.
        if (mission && isRewardAlreadyOwned(*mission, *mGame->getSplicer()))
            marked |= mDone.insert(id).second;
    }
    return marked;
}

bool cMissionSystem::replaceRunningDoneMissions()
{
    // Ids are gathered first because removing a mission inside the loop over mRunning would
    // invalidate its iterator.
    std::vector<std::string> stale;
    for (const auto& [id, mission] : mRunning)
        if (mission.definition.type == MissionType::Unique && mDone.contains(id))
            stale.push_back(id);
    // Both ways take the pod and its crew along.
    for (const std::string& id : stale)
        if (!skipMission(id))
            resetMission(id, ResetMode::Drop);
    return !stale.empty();
}

void cMissionSystem::removeBlankDoneEntryHotfix()
{
    // Erasing a missing key does nothing, so this can run before each save and after each load.
    mWonderProgress.erase("");
    mDone.erase("");
}
