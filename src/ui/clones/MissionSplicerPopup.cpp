/*
 * Runs the ordinary splicer with a target taken from one crew requirement. init settles the job
 * and the pod, and the overrides then narrow the parents on offer, decide whether the splice
 * button works and start the splice. A null mTargetJob stands for any job throughout.
 */
#include "ui/clones/MissionSplicerPopup.h"

#include "core/StringHelper.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "progress/MissionSystem.h"
#include "town/SplicerSystem.h"
#include "ui/clones/MissionClonePopup.h"
#include "ui/clones/MissionScreens.h"
#include "ui/clones/SpliceVerdict.h"

using namespace engine;

namespace {
/// The foot of the splicer that holds its tip, which a mission's splicer does without.
constexpr float kTipRoom = 22;
} // namespace

bool cMissionSplicerPopup::init(const cMissionSaveData* mission, int slotIndex)
{
    if (!mission || slotIndex < 0 || slotIndex >= cMissionStaticData::kSlotCount || mission->isAcquired(slotIndex))
        return false;
    const cMissionRequirement& requirement = mission->definition.getRequirement(slotIndex);
    mTargetJob = game()->getSplicer()->getJobStaticDataByID(requirement.name);
    if (!requirement.isJob() || (!mTargetJob && !requirement.isAnyJob()))
        return false;
    // The tile id is kept instead of the mission pointer; backButtonPressed looks the mission up
    // afresh.
    mPodTileId = mission->podTileId;
    if (!cSplicerPopup::init(mission->getCloneID(slotIndex)))
        return false;

    hide("tip_label_node/text");
    shortenFrame(frameSpare() + kTipRoom);
    const std::string wanted =
        mTargetJob ? upperCasedForDisplay(mTargetJob->getDisplayName()) : localized("MissionControl_AnyJob");
    mission_screens::pulseWanted(setText("select_text", "Splicer_Mission", wanted));
    return true;
}

std::vector<std::string> cMissionSplicerPopup::getOfferedGroups(Side side) const
{
    if (!mTargetJob)
        return cSplicerPopup::getOfferedGroups(side);
    // Each side shrinks to the group of the parent that the target needs there. A parent without
    // job data leaves its side with no groups.
    const cJobStaticData* parent = game()->getSplicer()->getJobStaticDataByName(
        side == Side::Left ? mTargetJob->firstParent : mTargetJob->secondParent);
    return parent ? std::vector{parent->group} : std::vector<std::string>{};
}

bool cMissionSplicerPopup::judge(const cJobStaticData* result)
{
    // Unlike the plain splicer, this turns down a job not yet unlocked. The button follows the
    // return value, so such a pair cannot be started.
    const bool wanted =
        result && game()->getSplicer()->isJobUnlocked(result->name) && (!mTargetJob || result == mTargetJob);
    showSpliceVerdict(*this, wanted ? SpliceVerdict::Wanted : SpliceVerdict::None);
    return wanted;
}

void cMissionSplicerPopup::spliceButtonPressed(const cJobStaticData& result)
{
    startSplicing(result, {});
}

void cMissionSplicerPopup::backButtonPressed()
{
    returnTo(cMissionClonePopup::create(getCloneID(), game()->getMissionSystem()->findMissionWithTileID(mPodTileId)));
}
