/*
 * Follows one clone's splice from the clock until it is done, and lets the player cut it short.
 * The scheduled update looks up the clone's slot each time and shows either the time left or the
 * finished state; it stops itself once the splicer reports completion. Paying and watching an ad
 * both end in rush(), which has the arrival center finish the splice. The way back is read from
 * the popup history, which may lead to the arrival center, a residence or a mission.
 */
#include "ui/clones/SplicerProgressPopup.h"

#include "core/Algorithms.h"
#include "core/TimeModule.h"
#include "core/Utilities.h"
#include "engine/layout/Layout.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "platform/AdsSystem.h"
#include "progress/MissionSystem.h"
#include "save/CityLayoutData.h"
#include "town/ArrivalCenterSystem.h"
#include "town/SplicerSystem.h"
#include "ui/Countdown.h"
#include "ui/building/ArrivalCenterPopup.h"
#include "ui/building/HistoryWords.h"
#include "ui/building/ResidencePopup.h"
#include "ui/clones/MissionPreviewPopup.h"

using namespace engine;

namespace {

constexpr char kLayout[] = "splicer_ui/splicer_progress_popup.csb";
constexpr char kWater[] = "pinkwater";
constexpr int kNoSlot = cArrivalCenterSystem::kNoSlot;

// A rocketship is a pod by its type alone; a wonder is one only if its id contains "Vessel".
bool isPod(const cBuildingSaveData& building)
{
    const BuildType type = building.getKindBuildType();
    return type == BuildType::Rocketship || (type == BuildType::Wonder && contains(building.getID(), "Vessel"));
}

} // namespace

bool cSplicerProgressPopup::init(const std::string& cloneId)
{
    mCloneId = cloneId;
    loadPopup(kLayout);
    playTimeline(layout(), kLayout, "idle", Loop::Yes);
    setText("splicing_label", "Splicer_Splicing");
    setText("result_label", "Splicer_GeneticMatchFound");
    setText("result_desc_label", "Splicer_Success");
    setText("speed_up_button/caption", "Splicer_FinishNow");
    if (Node* holder = part("subject"))
        holder->addChild(cPeopleData::getPersonNode(game()->getCityLayoutSystem()->getPeepData(cloneId), nullptr));

    const bool mayLeave = !game()->isTutorialRunning();
    // The button itself is silent because backButtonPressed() plays the tap sound, and skips it
    // when a custom callback takes over.
    show(onTap(
             "back_button/button", [this] { backButtonPressed(); }, TapSound::Silent),
         mayLeave);
    show(onTap("exit_button/button", [this] { close(); }), mayLeave);
    backKeyPresses({"back_button/button", "exit_button/button"});
    onTap("speed_up_button/button", [this] { rushButtonPressed(); });
    // Must be set before setUpAds() and update(0): the first moves this button and gives up
    // without it, the second writes the price on it or hides it.
    mRushButton = part("speed_up_button");
    setUpAds();

    scheduleUpdate();
    // Fills in the time, price and water at once instead of waiting for the first scheduled
    // update.
    update(0);
    return true;
}

void cSplicerProgressPopup::setUpAds()
{
    cAdsSystem* ads = game()->getAdsSystem();
    ads->setAfterAdsCallback(whileOpen([this] { rush(); }));
    // When the ad fails, a fresh popup for the same clone takes this one's place, so the offer is
    // set up again from the start.
    ads->setExceptionCallback(whileOpen([this] { replaceWith(create(mCloneId)); }));

    cGameManager::specialButtonSetter(part("ads_base/watch_ad"));
    setText("ads_base/watch_ad/text", "Ads_WatchAd");
    onTap(
        "ads_base/watch_ad/button", [ads] { ads->showUnityAdsPressed(); }, TapSound::Silent);
    if (!game()->isTutorialRunning() && ads->hasUnityAds())
        toggleAdsBase();
}

// Flips the ad offer and moves the rush button to match: into the offer's rush_base when it
// appears, back to the layout when it goes. The second isVisible() reads the state after the flip.
void cSplicerProgressPopup::toggleAdsBase()
{
    const Node* offer = part("ads_base");
    if (!offer || !mRushButton)
        return;
    show("ads_base", !offer->isVisible());
    cUtilities::TransferNodeMaintainWorldSpaceAndScale(mRushButton,
                                                       offer->isVisible() ? part("ads_base/rush_base") : layout());
    mRushButton->setPositionX(0);
}

int cSplicerProgressPopup::findSplicingSlot() const
{
    const int slot = game()->getArrivalCenter()->getCloneSlotIndex(mCloneId);
    // The slot is tested first, so kNoSlot is never used to fetch a slot. An end time of 0 means
    // that the clone has a slot but no splice in it.
    return slot != kNoSlot && game()->getSplicer()->getSlot(slot).endTime > 0 ? slot : kNoSlot;
}

void cSplicerProgressPopup::update(float /*dt*/)
{
    const int slot = findSplicingSlot();
    if (slot == kNoSlot)
        return;
    const cSplicerSystem& splicer = *game()->getSplicer();
    const float left = splicer.getSplicingRemainingTime(slot);
    if (left > 0)
        return showCountdown(slot, static_cast<Seconds>(left));

    // Done, though the arrival center may take a moment to collect the clone: nothing is left to pay for.
    setText("splicing_time_label", "Time_Done");
    hide(mRushButton);
    hide("ads_base");
    game()->closeDropNotif(BarStyle::Red);
    // Completion can come later than the end of the countdown. Until then the update keeps running
    // and repeats the steps above.
    if (splicer.isSplicingCompleted(slot)) {
        // The popup stays until the clone's reward takes its place.
        unscheduleUpdate();
        countdown::fillWater(part(kWater));
        game()->closeUtopiumPrompt();
    }
}

void cSplicerProgressPopup::showCountdown(int slot, Seconds left)
{
    setText("splicing_time_label", "SplicerPopup_TimeRemain", cUtilities::CreateTimeString(left, 1));
    // The price is worked out from the time left at each call, so the label keeps up with the
    // countdown.
    cControls(mRushButton).setText("text", "SpacePort_SpeedUpCost", game()->getTimeRushCost(left));
    countdown::raiseWater(part(kWater), left, game()->getSplicer()->getSplicingDuration(slot));
}

void cSplicerProgressPopup::rushButtonPressed()
{
    const int slot = findSplicingSlot();
    // A second tap while a question is open must not ask again.
    if (slot == kNoSlot || isAsking())
        return;
    game()->followClockSetBack(); // The price is that of the time left, in the clock as it reads now.
    // A splice that is already over is not worth paying for.
    if (const float left = game()->getSplicer()->getSplicingRemainingTime(slot); left > 0)
        askUtopium(game()->getTimeRushCost(static_cast<Seconds>(left)), [this] { rush(); });
}

void cSplicerProgressPopup::rush()
{
    // The answer or the ad comes some time after the tap, so the slot is looked up again here; a
    // clone without one is left alone.
    const int slot = game()->getArrivalCenter()->getCloneSlotIndex(mCloneId);
    if (slot == kNoSlot)
        return;
    countdown::playRushSound();
    game()->getArrivalCenter()->rushCloneSpliced(gameTime(), slot);
    game()->forceUIProc();
}

void cSplicerProgressPopup::hardwareBackBtnPressed()
{
    // The back key does nothing while the ad system is busy.
    if (game()->getAdsSystem()->isIdle())
        cGenericPopup::hardwareBackBtnPressed();
}

void cSplicerProgressPopup::backButtonPressed()
{
    if (const Callback custom = getBackButtonCallback())
        return custom();
    playTapSound();

    // The oldest history entry decides where to go. It is either the arrival center's word or a
    // building's name, and the building counts only if it has residence data; anything else is
    // tried as a mission.
    const std::string origin = getFirstPopupHistory();
    const cBuildingSaveData* building = game()->getCityLayoutSystem()->getBuildingSaveDataByName(origin);
    if (origin == history::kArrivalCenter) {
        replaceWith(cArrivalCenterPopup::create());
    } else if (building && building->residenceData) {
        replaceWith(cResidencePopup::create(origin));
    } else {
        returnToMission();
    }
    close(); // When there was nowhere to go back to.
}

void cSplicerProgressPopup::returnToMission()
{
    const cCityLayoutData& city = *game()->getCityLayoutSystem();
    std::string podId = getLastPopupHistory();
    // The newest entry may name a clone instead of a pod. The clone's residence is then taken as
    // the pod, and the clone's entry is dropped from the history.
    if (const cPeopleData* clone = city.getPeepData(podId)) {
        podId = clone->residenceId;
        popBackHistory();
    }
    const cBuildingSaveData* pod = city.getBuildingSaveDataByName(podId);
    // Without a building, a pod or a mission on it, nothing is opened and the caller's close()
    // ends the popup.
    const cMissionSaveData* mission =
        pod && isPod(*pod) ? game()->getMissionSystem()->findMissionWithTileID(podId) : nullptr;
    if (mission)
        returnTo(cMissionPreviewPopup::create(mission->definition.id, true));
}
