/*
 * Offers the recipe of one job for utopium and swaps the offer for the recipe text once it may be
 * seen. init settles which of three states the card starts in: recipe shown, mission named, or
 * offer left standing. A purchase ends in reveal, which stores the fact in the workplace's flags
 * before it shows the text. The way back reopens the building's popup by its id.
 */
#include "ui/building/VacantSlotPopup.h"

#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "progress/MissionSystem.h"
#include "save/CityLayoutData.h"
#include "town/SplicerSystem.h"
#include "ui/building/BuildFlow.h"
#include "ui/building/WorkplacePopup.h"

namespace {
constexpr int kRevealPrice = 5;
}

bool cVacantSlotPopup::init(const std::string& jobName, const std::string& buildingId, bool revealed)
{
    mJob = game()->getSplicer()->getJobStaticDataByName(jobName);
    mBuildingId = buildingId;
    // The rest of the class reads mJob without a check, so an unknown job has to stop here.
    if (!mJob || !loadPopup("clone_ui/vacant_slot.csb"))
        return false;

    onTap("exit_button/button", [this] { close(); });
    onTap("back_btn", [this] { backButtonPressed(); });
    onTap("reveal_node/reveal_btn", [this] { askUtopium(kRevealPrice, [this] { reveal(); }); });
    backKeyPresses({"back_btn", "exit_button/button"});

    setText("header", "Vacant_VacantPosition");
    setText("help_wanted_text", "Vacant_HelpWantedAC");
    setString("description_text", localized("VacantSlot_description") + " " + mJob->getDisplayName());
    setString("reveal_node/utopium_text", build_flow::utopiumPriceText(kRevealPrice));
    setText("reveal_node/reveal_formula_text", "Vacant_RevealFormula");

    const std::optional<std::string> mission = mJob->getRequiredMission();
    // A revealed job shows its recipe even when its mission is still open. Without either case the
    // reveal node stays and the price applies.
    if (revealed)
        showFormula(getJobCombinationStr(*mJob));
    else if (mission && !game()->getMissionSystem()->isUniqueMissionDone(*mission))
        showFormula(localized("Vacant_NeedMissionDone", localized("Mission_" + *mission)));
    return true;
}

std::string cVacantSlotPopup::getJobCombinationStr(const cJobStaticData& job)
{
    // The jobs that the player starts with are spliced from nothing.
    if (job.firstParent == kStartingJobParent)
        return localized("Vacant_StartingJob");
    return cJobStaticData::getDisplayName(job.firstParent) + "\n+ " + cJobStaticData::getDisplayName(job.secondParent);
}

void cVacantSlotPopup::showFormula(const std::string& text)
{
    show(setString("formula_text", text));
    hide("reveal_node");
}

void cVacantSlotPopup::reveal()
{
    if (cBuildingSaveData* workplace = game()->getCityLayoutSystem()->getBuildingSaveDataByName(mBuildingId)) {
        const std::vector<std::string>& jobs = workplace->workplaceData->jobs;
        std::vector<bool>& flags = workplace->revealedJobs;
        // The flags may be fewer than the jobs, and this never shortens them: one flag and three
        // jobs give three flags, the new ones false.
        flags.resize(std::max(flags.size(), jobs.size()));
        // A job can be listed for several places, so each place with this name gets its flag.
        for (std::size_t i = 0; i < jobs.size(); ++i)
            flags[i] = flags[i] || jobs[i] == mJob->name;
    }
    showFormula(getJobCombinationStr(*mJob));
    game()->markCityDirty();
}

// Leaves this card up when the building's popup can't be opened.
void cVacantSlotPopup::backButtonPressed()
{
    // Whichever popup opened the card, it was this building's own.
    if (cWorkplacePopup::open(mBuildingId))
        removeFromParent();
}
