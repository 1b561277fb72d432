/*
 * Runs the preview's buttons: skipping or starting over, building the pod, moving it and
 * launching. Whether the pod is built, settled once in init, decides what the left and middle
 * buttons do and which warnings come first. A question bar or the build warning calls back into
 * this popup to carry the action out. The record is looked up by id at each use, and skip, restart
 * and launch read what they need from it before they destroy it. The id in `previewMissionId`
 * outlives the popup when a pod is to be built, while exit, back and launch clear it.
 */
#include "ui/clones/MissionPreviewPopup.h"

#include "city/BuildTerrain.h"
#include "engine/layout/Layout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "progress/MissionSystem.h"
#include "save/CityLayoutData.h"
#include "save/UserData.h"
#include "town/SplicerSystem.h"
#include "ui/building/HistoryWords.h"
#include "ui/clones/MissionListPopup.h"
#include "ui/clones/MissionScreens.h"

using namespace engine;
using namespace mission_screens;

namespace {

constexpr Color kUnbuiltColor{0, 200, 229};
/// For a page button that does nothing here.
constexpr char kIdleButton[] = "kit/button_disabled.png";
constexpr char kPageButtons[] = "mission_preview/page_buttons";

/// A rise of coin rate or land counts from the best that the town has reached.
void raiseBaseRecords()
{
    cUserData& user = *cUserData::getInstance();
    // The records go up but not down: with 120 on record and 100 now, 120 stays.
    user.missionBaseCps =
        std::max(user.missionBaseCps, cGameManager::getInstance()->getCityLayoutSystem()->getMaxCPS());
    user.missionBaseLand = std::max(user.missionBaseLand, user.currentLandCount);
}

// The restart question is red and the skip question blue, so both styles are closed. Their answers
// call into this popup and must not stay on screen after it.
void closeQuestionBars()
{
    for (const BarStyle style : {BarStyle::Blue, BarStyle::Red})
        cGameManager::getInstance()->closeDropNotif(style);
}

} // namespace

bool cMissionPreviewPopup::init(const std::string& id, bool byMissionId)
{
    raiseBaseRecords();
    // A mission without a pod has an empty tile id, so an empty id can't point to one mission.
    if (id.empty())
        return false;
    cMissionSaveData* running = byMissionId ? missions().getMission(id) : missions().findMissionWithTileID(id);
    if (!running)
        return false;
    if (running->processBaseValues())
        missions().saveToFile();
    missions().previewMissionId = mMissionId = running->definition.id;
    mPodBuilt = !running->podTileId.empty();
    // The building is selected only when there is a tile id. If the selection fails, the mission
    // still counts as built, but flipping and moving are off.
    mPodInTown = mPodBuilt && selectBuilding(running->podTileId);
    if (!loadPopup(kLayout))
        return true;

    hide("mission_list");
    show("mission_preview");
    setString("title_label", titleOf(mMissionId));
    // The list's line under the title; the preview gives the reward a ribbon of its own, under what it takes.
    hide("subtitle_label");
    const std::string reward = missions().getMissionRewardStr(&running->definition);
    show("mission_preview/reward_ribbon", !reward.empty());
    setString("mission_preview/reward_ribbon/reward_label", reward);

    onTap("exit_button/button", [this] { exitBtnHandler(); });
    onTap("back_button/button", [this] { backBtnResponse(); });
    backKeyPresses({"back_button/button", "exit_button/button"});
    if (mPodInTown)
        bindFlipButton("flip_button/button");
    setUpPageButtons();
    setUpSlots();
    fitGridToRequirements();
    // Comes last, since it works on the slots that the steps above have set up.
    updateView();
    return true;
}

cMissionSaveData& cMissionPreviewPopup::mission() const
{
    // The result is dereferenced unchecked, so this may be called only while the mission runs.
    // Hold no reference across a call that skips, deletes or completes it.
    return *missions().getMission(mMissionId);
}

void cMissionPreviewPopup::pushBackHistory(const std::string& words)
{
    // The history must be in place before the view is updated, or the buttons would follow the old
    // one.
    cPlacedTilePopup::pushBackHistory(words);
    updateView();
}

void cMissionPreviewPopup::setUpPageButtons()
{
    const bool wonder = mission().definition.type == MissionType::Wonder;
    const Node* frame = mPodBuilt ? part("bgsprite") : tint("bgsprite", kUnbuiltColor);
    const cControls page = within(kPageButtons);
    // A useful button takes the colour of the frame, and an idle one gets the disabled picture.
    // The idle one keeps its action, so the handlers themselves must return early where they don't
    // apply.
    const auto bind = [&](const char* name, bool useful, Callback action, TapSound sound) {
        Button* button = page.onTap(name, std::move(action), sound);
        if (button && !useful)
            button->setPictures(kIdleButton, kIdleButton);
        else
            page.tint(button, frame ? frame->color() : kUnbuiltColor);
    };
    bind(
        "l_btn", !wonder, [this] { skipBtnHandler(); }, TapSound::Silent);
    bind(
        "m_btn", true, [this] { completeBtnHandler(); }, TapSound::Tap);
    bind(
        "r_btn", mPodBuilt, [this] { moveBtnHandler(); }, TapSound::Tap);

    if (!wonder)
        page.setText("l_text", mPodBuilt ? "Page_Delete" : "MissionControl_Skip");
    page.show("l_icon", wonder);
    page.show(page.setText("r_text", "Page_Move"), mPodBuilt);
    page.show("r_icon", !mPodBuilt);
    if (mPodBuilt) {
        page.setText("m_text", "MissionControl_Complete");
    } else {
        page.setText("m_text", wonder ? "MissionControl_BuildVessel" : "MissionControl_BuildRocket");
        blinkMiddleText();
    }
}

void cMissionPreviewPopup::blinkMiddleText() const
{
    pulseWanted(within(kPageButtons).part("m_text"));
}

void cMissionPreviewPopup::updateCompletePulse()
{
    // Without a pod the text blinks anyway.
    const bool ready = missions().canComplete(mMissionId);
    // The exchange stores the new state and yields the old one, so work is done only on a change:
    // false to true starts the blinking, true to false stops it, and a repeat returns here.
    // Without a pod the exchange isn't reached and the flag stays false.
    if (!mPodBuilt || std::exchange(mCompletePulsing, ready) == ready)
        return;
    if (ready)
        blinkMiddleText();
    else if (Node* text = within(kPageButtons).tint("m_text", kWhite))
        text->stopAllActions();
}

// ---- Leaving ----

void cMissionPreviewPopup::onLeave()
{
    closeQuestionBars();
}

void cMissionPreviewPopup::hardwareBackBtnPressed()
{
    // While the warning is up, the back key closes it alone and leaves the preview open.
    if (mBuildWarning)
        toggleBuildWarning(false);
    else
        cPlacedTilePopup::hardwareBackBtnPressed();
}

void cMissionPreviewPopup::exitBtnHandler()
{
    missions().previewMissionId.clear();
    close();
}

void cMissionPreviewPopup::backBtnResponse()
{
    missions().previewMissionId.clear();
    // Only a preview reached from the list goes back to it; from elsewhere, such as a tap on the
    // pod, it just closes.
    if (getLastPopupHistory() == history::kMissionControl)
        returnTo(cMissionListPopup::create());
    else
        close();
}

// ---- Skipping and starting over ----

void cMissionPreviewPopup::skipBtnHandler()
{
    const MissionType type = mission().definition.type;
    if (type == MissionType::Wonder)
        return;
    playTapSound();

    // Starting over keeps the mission, so it needs neither a replacement nor a refresh.
    if (!mPodBuilt && !missions().canSkipMission(type))
        return game()->dropNotice(localized("MissionControl_CannotSkip"));
    const auto respond = [this] { skipBtnPromptResponse(); };
    // Accepting the offer runs the skip directly, without the second question below.
    if (!mPodBuilt && !missions().hasRefreshes())
        return offerRefresh(this, respond);

    closeQuestionBars();
    if (mPodBuilt)
        ask(localized("Building_Mission_WarnDelete"), respond, {}, BarStyle::Red);
    else
        ask(localized("Building_Mission_WarnSkip"), respond, {}, BarStyle::Blue);
}

void cMissionPreviewPopup::skipBtnPromptResponse()
{
    // Both the type and the state of the list must be taken now, while the record still exists and
    // the list still holds the old mission.
    const cListWatch list(mission().definition.type);
    // Deleting starts the mission over under the same id, whereas skipping brings in another one,
    // which the watch finds.
    const bool done = mPodBuilt ? missions().deleteMission(mMissionId) : missions().skipMission(mMissionId);
    missions().saveToFile();
    if (!mPodBuilt && !done)
        return;

    // A discontinued mission leaves the catalogue with its pod.
    const std::string next = mPodBuilt ? mMissionId : list.findNewcomer();
    // The new preview inherits the history, so its back button leads where this one's did. If the
    // mission isn't in the catalogue or its preview can't be made, the player is taken back
    // instead.
    if (cMissionPreviewPopup* preview = missions().getMissionStaticData(next) ? create(next, true) : nullptr)
        replaceWith(preview, getPopupHistory());
    else
        backBtnResponse();
}

// ---- The pod ----

void cMissionPreviewPopup::completeBtnHandler()
{
    closeQuestionBars();
    if (mPodBuilt)
        launch();
    else if (mission().definition.hasReqOfType(MissionRequirementType::Job))
        toggleBuildWarning(true);
    else
        exitAndBuildMissionPod(mission().definition.getMissionTileStaticID());
}

void cMissionPreviewPopup::launch()
{
    // Copied first, because completing the mission destroys its record and the type is still
    // needed to refill the list.
    const MissionType type = mission().definition.type;
    missions().previewMissionId.clear();
    if (!missions().completeMission(mMissionId))
        return game()->dropNotice(localized("Building_Mission_CannotComplete"));

    if (missions().refreshMissionListIndex(type))
        missions().saveToFile();
    close();
    game()->dropNotice(localized("Building_Mission_Completed", localized("Mission_" + mMissionId)));
}

void cMissionPreviewPopup::moveBtnHandler()
{
    // The terrain calls below work on the selected building, and there is one only if init found
    // the pod in town.
    if (!mPodInTown)
        return;
    editOnTerrain(EditMode::Move);
    game()->getTerrain()->panToTile(building().getCoord().toVec2(), 0);
}

void cMissionPreviewPopup::toggleBuildWarning(bool shown)
{
    playTapSound();
    // An earlier warning is removed first, so there is at most one at a time.
    if (mBuildWarning)
        mBuildWarning->removeFromParent();
    mBuildWarning = shown ? loadLayout("popups/_mission_build_warning.csb") : nullptr;
    // The preview hides only if the warning has really loaded. If its layout fails, the pointer is
    // null and the preview stays in view.
    show(layout(), !mBuildWarning);
    if (!mBuildWarning)
        return;
    addChild(mBuildWarning.get());
    game()->addDarkenBlocker(mBuildWarning.get());

    const cControls warning(mBuildWarning.get());
    const cJobStaticData* suited = game()->getSplicer()->getJobStaticDataByName("MissionClone");
    cPeopleData::getPersonNode(nullptr, warning.part("left_clone"), true, 1);
    cPeopleData::getPersonNode(suited, warning.part("right_clone"), true, 1);

    // The number of job requirements goes into both texts: a mission with 4 of them passes 4.
    const int crew = mission().definition.getNoOfReqOfType(MissionRequirementType::Job);
    warning.setText("header_label", "MissionControl_BuildWarning_Header", crew);
    warning.setText("main_label", "MissionControl_BuildWarning", crew);
    warning.setText("continue_btn/text", "Continue_ButtonText");
    warning.onTap("continue_btn/button", [this] { buildWarningBtnHandler(true); });
    warning.onTap("exit_button/button", [this] { buildWarningBtnHandler(false); });
}

void cMissionPreviewPopup::buildWarningBtnHandler(bool build)
{
    // The warning goes on either answer, which also brings the preview back into view.
    toggleBuildWarning(false);
    if (build)
        exitAndBuildMissionPod(mission().definition.getMissionTileStaticID());
}

void cMissionPreviewPopup::exitAndBuildMissionPod(const std::string& tileStaticId)
{
    const cMissionStaticData& definition = mission().definition;
    cUserData& user = *game()->getUserData();
    // A 0 stands for a base not yet recorded, and it is filled in only if the mission asks for
    // such a rise. A negative rate is stored as 0: -5 would give max(0, -5) = 0.
    if (user.missionBaseCps == 0 && definition.hasReqOfType(MissionRequirementType::BaseCPS))
        user.missionBaseCps = std::max(0, game()->getCityLayoutSystem()->getMaxCPS());
    if (user.missionBaseLand == 0 && definition.hasReqOfType(MissionRequirementType::BaseLand))
        user.missionBaseLand = std::max(0, user.currentLandCount);

    // `previewMissionId` stays set: by it the terrain binds the new pod to this mission.
    close();
    // The tile to build is set before the build mode is entered.
    game()->getTerrain()->setBuildSetFunc(tileStaticId);
    game()->getTerrain()->enterModesFunc(EditMode::SingleBuild);
}
