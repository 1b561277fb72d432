// What the options of the character popup do to the clone.
#include "ui/clones/CharacterPopup.h"

#include "city/FeatureBlocker.h"
#include "city/TutorialSteps.h"
#include "core/Algorithms.h"
#include "core/Random.h"
#include "game/GameManager.h"
#include "progress/AchievementsManager.h"
#include "progress/MissionSystem.h"
#include "save/CityLayoutData.h"
#include "save/UserData.h"
#include "town/ArrivalCenterSystem.h"
#include "town/TerrainNPC.h"
#include "ui/clones/MissionSplicerPopup.h"
#include "ui/clones/SplicerPopup.h"

namespace {

constexpr int kRelocationPrice = 1;

/// A check-out rolls a die of this many sides, and a roll of up to `kLargestRefund` is paid out in Utopium.
constexpr int kRefundDieSides = 4;
// A roll of 1 pays 1, a roll of 2 pays 2, and a 3 or 4 pays nothing, so half of the rolls give
// something back.
constexpr int kLargestRefund = 2;

cCityLayoutData& city()
{
    return *cGameManager::getInstance()->getCityLayoutSystem();
}

// A plain function, so that it can be handed to askUtopium as a callback as well as called
// directly.
void removeNotice()
{
    cGameManager::getInstance()->removeDropNotif(BarStyle::Blue);
}

} // namespace

// ---- A blank clone ----

void cCharacterPopup::spliceButtonPressed()
{
    // A clone whose residence is a mission's tile goes to that mission's splicer, opened at the
    // requirement the clone stands for. Any other clone gets the ordinary splicer as a child of
    // this popup.
    if (const cMissionSaveData* mission = game()->getMissionSystem()->findMissionWithTileID(mClone->residenceId)) {
        replaceWith(cMissionSplicerPopup::create(mission, mission->findReqIndexWithCloneID(mClone->id)));
        return;
    }
    openChild(cSplicerPopup::create(mClone->id), "Character");
    if (game()->checkTutorial() == tutorial::kOpenSplicer)
        game()->advanceTutorial();
}

void cCharacterPopup::sendToMissionButtonPressed()
{
    // Tested before anything is changed, so a clone that finds no free pod keeps its home, and the
    // popup stays open with its options redrawn.
    if (city().getMissionPodsVacancies(true) == 0) {
        switchPopupState();
        game()->dropNotice(localized("MissionControl_NoVacancy"));
        return;
    }
    game()->settleCoins(); // The time away is paid at the rate it was earned at, before the clone moves.
    // The clone is taken out of its home while residenceId still names it, before the mission
    // system gets hold of the record.
    if (cBuildingSaveData* home = city().getBuildingSaveDataByName(mClone->residenceId))
        home->removePeep(mClone->id, "");
    game()->getMissionSystem()->deliverCloneToMissionPod(mClone);
    game()->markCityDirty();
    game()->getMissionSystem()->saveToFile();
    close();
}

// ---- Taking a job ----

void cCharacterPopup::slotButtonPressed(const std::string& kind)
{
    // Coins are settled before any of the three branches can change who works where, so the time
    // so far is paid at the old rate.
    game()->settleCoins();
    cBuildingSaveData* workplace = city().isWorkplaceVacant(kind, mClone->job);
    if (!workplace)
        return;
    // The order matters: a clone that already has a workplace changes jobs, whatever its
    // residence. Only one without a workplace is looked at as a hotel guest, and what remains is a
    // first job.
    if (mClone->workplaceId != kNullId)
        changeWorkplace(*workplace);
    else if (contains(mClone->residenceId, kHotelName))
        checkOutOfHotel(*workplace);
    else
        startFirstJob(*workplace);
}

void cCharacterPopup::startFirstJob(cBuildingSaveData& workplace)
{
    // A refusal leaves the clone in the arrival center and the popup open.
    if (!city().addPeepToWorkplace(mClone, &workplace))
        return;
    cArrivalCenterSystem& arrivals = *game()->getArrivalCenter();
    arrivals.deletePeep(mClone);
    game()->getAchievements()->checkConditions(Achievement::FullWorkplace);
    if (!game()->isTutorialRunning())
        game()->markCityDirty();
    close();
    if (game()->checkTutorial() == tutorial::kAssignEngineer)
        game()->advanceTutorial();
    // The badge goes only when the arrival center no longer has a job available for all its
    // clones.
    if (!arrivals.doAllClonesHaveJobsAvailable())
        game()->removeACNotif(ACNotifType::NewJob);
}

void cCharacterPopup::changeWorkplace(cBuildingSaveData& workplace)
{
    // Kinds are compared, not buildings, so picking the kind the clone already works in does
    // nothing, even if the vacancy is in another building.
    if (kindNameOf(mClone->workplaceId) == workplace.getKindName())
        return;
    // Looked up before the move, while workplaceId still names the old building. It may be null.
    cBuildingSaveData* former = city().getBuildingSaveDataByName(mClone->workplaceId);
    if (city().addPeepToWorkplace(mClone, &workplace)) {
        // The old place is given up only once the new one has accepted the clone, so a refusal
        // leaves the clone employed where it was.
        if (former)
            former->removePeep(mClone->id, mClone->job);
        game()->markCityDirty();
    }
    switchPopupState();
}

// ---- The hotel ----

std::string cCharacterPopup::getHotelId() const
{
    // Cuts the address at its second underscore: "a_1_7" gives "a_1". With fewer than two
    // underscores the search ends in npos and the whole address comes back.
    const std::string& address = mClone->residenceId;
    return address.substr(0, address.find('_', address.find('_') + 1));
}

void cCharacterPopup::checkOutOfHotel(cBuildingSaveData& workplace)
{
    // The home is found before the job is taken, because a guest who starts work has to move out.
    // Without a vacant home the clone stays a guest and nothing changes.
    cBuildingSaveData* home = city().getFirstVacantResidence(true);
    if (!home) {
        game()->dropNotice(localized("Hotel_Check_Out_Fail"));
        return;
    }
    cBuildingSaveData* hotel = city().getBuildingSaveDataByName(getHotelId());
    if (!hotel)
        return;
    // The job is the last thing that can fail, and it is tried only when the clone really has a
    // room here. From then on the move runs to its end.
    const auto room = std::ranges::find(hotel->hotelSlots, mClone->id);
    if (room == hotel->hotelSlots.end() || !city().addPeepToWorkplace(mClone, &workplace))
        return;

    home->addPeep(mClone->id, false);
    *room = kEmptySlot;
    // Lowered together with the emptying of the slot, so that the count keeps matching the
    // occupied rooms.
    --hotel->hotelGuestCount;
    // Overwritten only now, since getHotelId above reads the hotel out of the old address.
    mClone->residenceId = home->getID();
    removeNotice();
    close();

    const int roll = randomInt(1, kRefundDieSides);
    const bool refunded = roll <= kLargestRefund;
    game()->dropNotice(refunded ? localized("Hotel_Check_Out_Refund", roll) : localized("Hotel_Check_Out"));
    if (refunded) {
        game()->getUserData()->addUtopium(roll);
        game()->updateUtopiumDisplay();
    }
    game()->markUserDataDirty();
    game()->markCityDirty();
}

void cCharacterPopup::hotelButtonPressed()
{
    if (!isUnlocked(Feature::Hotel))
        return;
    // A hotel is full when none of its slots holds kEmptySlot. The player is then told so and not
    // asked for Utopium.
    const cBuildingSaveData* hotel = game()->getFirstFoundWorkplace(kHotelName);
    if (hotel && !contains(hotel->hotelSlots, kEmptySlot))
        game()->dropNotice(localized("Hotel_Check_In_Fail"));
    else
        askUtopium(
            kRelocationPrice, [this] { checkIntoHotel(); }, removeNotice, "Character_ConfirmVacate");
}

void cCharacterPopup::checkIntoHotel()
{
    game()->settleCoins();
    if (!city().movePeepToHotel(mClone->id))
        return;
    // Remembered here because the flag is cleared below, while the new heart has to wait until the
    // clone has left the arrival center.
    const bool hadHeart = mClone->heartBound;
    if (hadHeart) {
        // The binding is undone by way of the residence, which this clone has just left.
        mClone->heartBound = false;
        mClone->heartPartner = nullptr;
        game()->undoHeartBinding();
    }
    game()->getArrivalCenter()->deletePeep(mClone);
    if (hadHeart)
        game()->spawnRandomHeart();

    close();
    game()->markCityDirty();
    game()->getAchievements()->completeAchievement(Achievement::SentToHotel);
    game()->dropNotice(localized("Hotel_Check_In"));
    game()->getTerrainNPC()->updateMiniQuestNPCNotifSpr();
}

// ---- The mothership ----

void cCharacterPopup::mothershipButtonPressed()
{
    // Whether a clone may leave depends on its job alone, and a refusal comes before any price is
    // asked.
    if (city().canPeepBeDeleted(mClone->job))
        askUtopium(
            kRelocationPrice, [this] { returnToMothership(); }, removeNotice, "Character_ConfirmDelete");
    else
        game()->dropNotice(localized("Character_CannotDeleteUnique"));
}

void cCharacterPopup::returnToMothership()
{
    game()->settleCoins();
    const bool hadHeart = mClone->heartBound;
    // The binding is undone while the clone still lives in its residence, so its fields need no
    // clearing by hand as they do in checkIntoHotel.
    if (hadHeart)
        game()->undoHeartBinding();
    city().deletePeep(mClone);
    // The pointer still holds after the city's deletePeep, because the city keeps the records for
    // the whole run.
    game()->getArrivalCenter()->deletePeep(mClone);
    --game()->getUserData()->currentPeepCount;
    if (hadHeart)
        game()->spawnRandomHeart();
    game()->markUserDataDirty();

    removeNotice();
    close();
    game()->dropNotice(localized("Character_ReturnToMothership"));
}
