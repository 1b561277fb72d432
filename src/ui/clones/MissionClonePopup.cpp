/*
 * Finds the clone's slot in the mission once, in init; the requirement text, the splice button and
 * the figure then all go by that slot index. The popup keeps the mission's id rather than its
 * record, so the splicer is opened on a fresh lookup and the preview by id. The way back depends
 * on the popup history, which tells whether the player came from the arrival center, from Mission
 * Control or from a building.
 */
#include "ui/clones/MissionClonePopup.h"

#include "core/StringHelper.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "progress/MissionSystem.h"
#include "save/CityLayoutData.h"
#include "town/SplicerSystem.h"
#include "ui/building/HistoryWords.h"
#include "ui/clones/MissionPreviewPopup.h"
#include "ui/clones/MissionScreens.h"
#include "ui/clones/MissionSplicerPopup.h"

using namespace engine;
using namespace mission_screens;

namespace {

constexpr Color kSpliceButtonColor{0, 200, 255};
constexpr Color kSpentTextColor{166, 166, 166};
constexpr float kFigureDrop = 15;

std::string describeJob(const cMissionRequirement& requirement)
{
    if (requirement.isAnyJob())
        return localized("MissionControl_AnyJob");
    const cJobStaticData* job = cGameManager::getInstance()->getSplicer()->getJobStaticDataByID(requirement.name);
    // An unknown job id gives an empty text, so the sentence on the popup merely lacks its job.
    if (!job)
        return {};
    const std::string name = upperCasedForDisplay(job->getDisplayName());
    if (currentLanguage() != Language::English)
        return name;
    // English alone takes an article, chosen by the first letter: "ENGINEER" becomes "AN ENGINEER"
    // and "BAKER" becomes "A BAKER". Looking for capitals is enough, since the name has just been
    // through upperCasedForDisplay.
    return (name.find_first_of("AEIOU") == 0 ? "AN " : "A ") + name;
}

} // namespace

bool cMissionClonePopup::init(const std::string& cloneId, const cMissionSaveData* mission)
{
    // A null mission and a clone without a crew place both end as kNoSlot, so one test refuses
    // either.
    mSlotIndex = mission ? mission->findReqIndexWithCloneID(cloneId) : cMissionSaveData::kNoSlot;
    if (mSlotIndex == cMissionSaveData::kNoSlot)
        return false;
    mCloneId = cloneId;
    mMissionId = mission->definition.id;
    if (!loadPopup("clone_ui/mission_clone_ui.csb"))
        return true;

    // The blue bar goes before the method runs, because that method may take this popup off the
    // screen.
    const auto leaveBy = [this](const char* button, void (cMissionClonePopup::*leave)()) {
        onTap(button, [this, leave] {
            game()->removeDropNotif(BarStyle::Blue);
            (this->*leave)();
        });
    };
    leaveBy("back_button/button", &cMissionClonePopup::goBack);
    leaveBy("exit_button/button", &cMissionClonePopup::close);
    leaveBy("splice_me_btn/button", &cMissionClonePopup::spliceButtonPressed);
    backKeyPresses({"back_button/button", "exit_button/button"});
    setUpSpliceButton(mission->isAcquired(mSlotIndex));

    setText("title_label", "Mission_CloneUI_Title");
    setText("main_label", "Mission_CloneUI_Desc", titleOf(mMissionId),
            describeJob(mission->definition.getRequirement(mSlotIndex)));
    setString("btm_mission_label", missions().getMissionRewardStr(&mission->definition));
    setString("btm_label", upperCasedForDisplay(localized("Mission_CloneUI_BottomText")));
    showFigure(*mission);
    return true;
}

void cMissionClonePopup::setUpSpliceButton(bool alreadySpliced)
{
    setText("splice_me_btn/text", "Character_SpliceMe");
    if (!alreadySpliced) {
        tint("splice_me_btn/button", kSpliceButtonColor);
    } else if (auto* button = part<Button>("splice_me_btn/button")) {
        // Once the clone has its job the button stays in view, but it takes no touches and keeps
        // its highlighted look.
        button->setTouchEnabled(false);
        button->setHighlighted(true);
        tint("splice_me_btn/text", kSpentTextColor);
    }
}

void cMissionClonePopup::showFigure(const cMissionSaveData& mission)
{
    const sCrewMember member = readCrewMember(mission, mSlotIndex);
    Node* place = part("placeholder_box");
    Node* figure = makeCrewFigure(member.job, member.male);
    if (!place || !figure)
        return;
    // The figure stands 15 lower than the placeholder: one at height 200 puts it at 185. Position
    // and scale must be read before the placeholder is removed, and without a figure the
    // placeholder stays.
    figure->setPosition(place->position() - Vec2{0, kFigureDrop});
    figure->setScale(place->scale());
    layout()->addChild(figure);
    place->removeFromParent();
}

void cMissionClonePopup::spliceButtonPressed()
{
    // The clone's id goes along as the history word of the splicer popup.
    openChild(cMissionSplicerPopup::create(missions().getMission(mMissionId), mSlotIndex), mCloneId);
}

void cMissionClonePopup::goBack()
{
    const std::string origin = getFirstPopupHistory();
    if (origin == history::kArrivalCenter) {
        game()->backToSpecialWorkPopup(kNullId); // The home of the homeless is the arrival center.
    } else if (origin == history::kMissionControl ||
               game()->getCityLayoutSystem()->getBuildingSaveDataByName(getLastPopupHistory())) {
        returnTo(cMissionPreviewPopup::create(mMissionId, true));
    }
    close();
}
