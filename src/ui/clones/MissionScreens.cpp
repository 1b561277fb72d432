/*
 * Supplies what Mission Control's popups share: finding and styling slots, decoding who holds a
 * crew place, selling a refresh and spotting a newly drawn mission. Crew data runs from the saved
 * acquirement text through readCrewMember to makeCrewFigure, which turns it into a person. A
 * cListWatch has to be built before the draw that it is to judge.
 */
#include "ui/clones/MissionScreens.h"

#include "core/StringHelper.h"
#include "core/Utilities.h"
#include "engine/layout/Layout.h"
#include "game/GameManager.h"
#include "game/GenericPopup.h"
#include "progress/MissionSystem.h"
#include "save/PeopleData.h"
#include "save/UserData.h"
#include "town/SplicerSystem.h"

using namespace engine;

namespace mission_screens {

cMissionSystem& missions()
{
    return *cGameManager::getInstance()->getMissionSystem();
}

std::string titleOf(const std::string& missionId)
{
    return upperCasedForDisplay(localized("Mission_" + missionId));
}

cControls slotOf(const cControls& group, int index)
{
    return group.within("slot" + std::to_string(index));
}

void fitSlotLabel(Node* label)
{
    constexpr float kKoreanScale = 0.7f;

    if (label && currentLanguage() == Language::Korean)
        cUtilities::scaleLabelForLanguage(label, kKoreanScale);
}

void spinSunburst(const cControls& slot)
{
    slot.show("sunburst");
    playTimeline(slot.layout(), "terrain_notifs/missionreq_sunburst.csb", "animation0", Loop::Yes);
}

void pulseWanted(Node* node)
{
    constexpr Color kWantedColor{255, 255, 0};
    constexpr float kPulseSeconds = 1;

    cGameManager::pulseNode(node, kPulseSeconds, kWantedColor, kWhite);
}

sCrewMember readCrewMember(const cMissionSaveData& mission, int slot)
{
    enum Field : std::size_t { CloneId, Gender, Job, FieldCount };

    std::vector<std::string> fields = split(mission.getAcquirement(slot), cMissionSaveData::kSeparator);
    // Counted before the resize, which pads short records with empty strings. Two fields give an
    // id and a gender but a null job; an empty acquirement ends up with an empty id, the sign of a
    // free place.
    const bool namesJob = fields.size() == FieldCount;
    fields.resize(FieldCount);
    const cSplicerSystem& splicer = *cGameManager::getInstance()->getSplicer();
    return {fields[CloneId], fields[Gender] == "M", namesJob ? splicer.getJobStaticDataByName(fields[Job]) : nullptr};
}

Node* makeCrewFigure(const cJobStaticData* job, bool male)
{
    if (!job)
        job = cGameManager::getInstance()->getSplicer()->getJobStaticDataByName("MissionClone");
    return cPeopleData::getPersonNode(job, nullptr, male, 1);
}

void offerRefresh(cGenericPopup* popup, Callback useIt)
{
    constexpr int kPrice = 1;

    cGameManager& game = *cGameManager::getInstance();
    const auto buy = [&game, useIt = std::move(useIt)] {
        // Takes one off the used count before `useIt` runs, so the callback already finds the
        // refresh available.
        --game.getUserData()->missionRefreshesUsed;
        useIt();
    };
    if (!game.dropUtopiumPrompt(kPrice, {}, buy))
        return;
    game.adoptDropNotif(BarStyle::Red, popup);
    game.setTextDropNotif(BarStyle::Red, localized("MissionControl_ReplenishFor_X", utopiumText(kPrice)));
}

cListWatch::cListWatch(MissionType type) : mType(type)
{
    for (const cMissionSaveData* mission : missions().getMissionSaveOfType(type))
        mKnown.insert(mission->definition.id);
}

std::string cListWatch::findNewcomer() const
{
    // Follows the list's present order: with a and b known, a list of a, c, b yields c. Several
    // newcomers yield the first.
    for (const cMissionSaveData* mission : missions().getMissionSaveOfType(mType)) {
        if (!mKnown.contains(mission->definition.id))
            return mission->definition.id;
    }
    return {};
}

} // namespace mission_screens
