// How the bot grows its town: shifts, clones, homes, land and the special buildings' gifts.
#include "bot/Bot.h"

#include "city/BuildingDataSystem.h"
#include "city/FeatureBlocker.h"
#include "game/GameManager.h"
#include "progress/AchievementsManager.h"
#include "progress/MissionSystem.h"
#include "save/CityLayoutData.h"
#include "save/UserData.h"
#include "town/ArrivalCenterSystem.h"
#include "town/SplicerSystem.h"
#include "town/TerrainNPC.h"
#include "ui/building/BuildFlow.h"
#include "ui/building/ExpandPopup.h"
#include "ui/building/GuestPopup.h"
#include "ui/building/WorkplacePopup.h"
#include "ui/clones/CharacterPopup.h"

namespace test {
namespace {

using Status = sArrivalCenterSlot::StatusEnum;

// Turns the town's coins into growth, one careful step per look. The steps feed each other: land
// makes room for homes, homes for new clones, clones learn jobs and fill workplaces, and staffed
// workplaces earn the coins for more land. Each step checks its own conditions and simply does
// nothing when they fail, so lookRound can call them every time. Whether a new job can be found
// decides both what a clone learns and whether another home is worth building.
constexpr int kLandALevel = 10;
constexpr int kSpareLand = 5; ///< For the largest workplace and a home.
constexpr float kWantedDiscount = 0.5f;

struct sCuriosity {
    const char* building;
    Achievement reward;
};
constexpr sCuriosity kCuriosities[] = {
    {"News Agency", Achievement::ToggledNews},
    {"Observatory", Achievement::ChangedBackground},
    {"Police Station", Achievement::OpenedAchievements},
    {"Sheriff Office", Achievement::OpenedCredits},
};

} // namespace

int Bot::freeLand() const
{
    return mUser.currentLandLimit - mUser.currentLandCount;
}

void Bot::startShifts()
{
    for (cBuildingSaveData* building : mCity.getBuildings()) {
        // A cycle start of kNoTime means that no shift is running, so a shift under way is not
        // started over.
        if (building->workplaceData && building->getKindBuildType() != BuildType::ArrivalCenter &&
            building->occupants > 0 && building->coinCycleStart == kNoTime)
            building->startCoinGeneration();
    }
    // The shifts were started on the save data directly, so the change has to be announced by
    // hand.
    mGame.markCityDirty();
}

void Bot::claimGenes()
{
    const std::vector<std::string>& guests = mGame.getTerrainNPC()->getSpecialGeneGuestIDs();
    if (guests.empty() || mGame.getSpecialJobsToClaim().empty())
        return;
    open(cGuestPopup::create(GuestKind::SpecialGene, guests.front()));
    pass(1);
    // Another popup may have come to the front during that second, and it would not have this
    // button.
    if (dynamic_cast<cGuestPopup*>(mGame.getCurrentPopup()))
        tap("big_button");
    backToTown();
}

// Returns the first job in the splicer's order that is still locked, not already in the making,
// and has both parents unlocked, or null if there is none. The parents must also lead to this very
// job: if the splicer answers the pair with a different one, the job is passed over. With mustFit,
// a job whose land limit is reached is left out too.
const cJobStaticData* Bot::findNewJob(bool mustFit) const
{
    const cSplicerSystem& splicer = *mGame.getSplicer();
    for (const cJobStaticData* job : splicer.getNormalJobs()) {
        if (!splicer.isJobUnlocked(job->name) && splicer.isJobUnlocked(job->firstParent) &&
            splicer.isJobUnlocked(job->secondParent) && !splicer.alreadySplicingJob(job) &&
            splicer.validateSplicingCombination(job->firstParent, job->secondParent) == job &&
            !(mustFit && mGame.getArrivalCenter()->landLimitReached(job)))
            return job;
    }
    return nullptr;
}

void Bot::tendClones()
{
    cMissionSystem& missions = *mGame.getMissionSystem();
    for (int index = 0; index < cArrivalCenterSystem::kSlotCount; ++index) {
        const sArrivalCenterSlot& slot = *mGame.getArrivalCenter()->getCloneSlot(index);
        if (slot.status == Status::Spliced) {
            employ(*slot.clone);
        } else if (slot.status != Status::Arrived) {
            continue;
        } else if (const cMissionSaveData* mission = missions.findMissionWithTileID(slot.clone->residenceId)) {
            // A clone that lives in a mission's pod learns the job its crew place asks for, before
            // the town's own needs are considered.
            mGame.getSplicer()->startSplicing(index, findCrewJob(*mission, *slot.clone));
        } else if (const cJobStaticData* job = findNewJob(/*mustFit=*/true)) {
            // Once started, this job counts as being spliced, so the search for the next slot
            // moves on to a different one.
            mGame.getSplicer()->startSplicing(index, job);
        } else if (missions.findMissionNeedingCrew()) {
            open(cCharacterPopup::create(slot.clone->id));
            tap("job_1/button");
            backToTown();
        }
    }
}

void Bot::employ(const cPeopleData& clone)
{
    // Without a finished workplace the clone keeps its slot, and a later look tries again.
    if (!mCity.getFirstFoundWorkplace(clone.jobData->workplace, /*finishedOnly=*/true))
        return;
    open(cCharacterPopup::create(clone.id));
    tap("job_0/button");
    backToTown();
}

/// The home with the cheapest beds, counting the land under it.
void Bot::buildHome()
{
    int freeBeds = 0;
    for (const cBuildingSaveData* home : mCity.getListOfResidenceBuilts())
        freeBeds += home->capacity - home->occupants;
    // Beds are built only for clones that could learn something new, and two empty ones are stock
    // enough.
    if (freeBeds >= 2 || freeLand() < 1 || !findNewJob(/*mustFit=*/true))
        return;

    const cBuildingDataSystem& catalogue = *mGame.getBuildingData();
    const auto bedPrice = [&](const cResidentBuildingStaticData* home) {
        // Land is charged as one cell, a tenth of the next land level. With land at 5,000, a home
        // for 4 at 600 coins costs (600 + 500) / 4 = 275 a bed and beats a home for 2 at 100
        // coins, which comes to 300.
        return (home->price.coins + mGame.getLandUpgradeCost() / kLandALevel) / home->capacity;
    };
    const cResidentBuildingStaticData* best = catalogue.getResidentBuildingStaticDataByName("Residence1");
    for (const auto& [kind, landLevel] : build_flow::kResidenceUnlocks) {
        const cResidentBuildingStaticData* home = catalogue.getResidentBuildingStaticDataByName(kind);
        if (mUser.currentLevel >= landLevel && bedPrice(home) < bedPrice(best))
            best = home;
    }
    // If the best home is too dear, nothing is built: the bot saves up for it and does not settle
    // for worse value.
    if (best->price.coins <= mUser.currentCoins)
        place(best->name);
}

/// Spirit makes land cheaper, so decor is bought while it costs less than it saves on the next level, or while a
/// mission asks for land.
void Bot::buildDecor()
{
    const bool forLand = needsLand();
    const bool wanted =
        forLand || mGame.getSpiritDiscountMult() < kWantedDiscount || (lacks(Achievement::FullSpirit) && isGrown());
    if (!wanted || !mCity.doesBuildingExist("Park", false))
        return;
    const cDecorStaticData* best = nullptr;
    for (const auto& [name, decor] : mGame.getBuildingData()->getDecorStaticDataMap()) {
        const std::int64_t coins = decor->price.coins;
        // Compares the price with the share of the land cost that the spirit is worth, multiplied
        // out to avoid a division. With a limit of 1,000 and land at 50,000, decor with 10 spirit
        // is worth 500 coins: 400 pays, 600 does not. The products are 64-bit because they can
        // outgrow 32 bits.
        const bool pays =
            forLand || coins * mUser.currentSpiritLimit < std::int64_t{mGame.getLandUpgradeCost()} * decor->spirit;
        // Decor without a coin price is left out, and the strict land test keeps at least one cell
        // free. Among the rest the most spirit wins.
        if (coins > 0 && coins <= mUser.currentCoins && pays && decor->landCells < freeLand() &&
            decor->category != "Offshore" && (!best || decor->spirit > best->spirit))
            best = decor;
    }
    if (best)
        place(best->name);
}

void Bot::expandLand()
{
    if (freeLand() >= kSpareLand || mUser.currentCoins < mGame.getLandUpgradeCost())
        return;
    open(cExpandPopup::create());
    // The popup has a different layout once the law firm is unlocked, so the button has another
    // path.
    tap(isUnlocked(Feature::LawFirm) ? "alternate_layout/l_button" : "expand_button/button");
    backToTown();
}

// Returns false, with nothing opened, if no finished building of the kind stands. After true the
// popup is still open, perhaps with a question in front, and the caller must finish with
// agreeToPay or backToTown.
bool Bot::pressSpecialButton(const std::string& kind, std::string_view button)
{
    const cBuildingSaveData* building = mCity.getFirstFoundWorkplace(kind, /*finishedOnly=*/true);
    if (!building)
        return false;
    cWorkplacePopup::open(building->getID());
    tap(button);
    return true;
}

void Bot::useSpecialBuildings()
{
    const auto use = [this](const char* kind) {
        pressSpecialButton(kind);
        backToTown();
    };
    if (mGame.getCanGetUtopium())
        use("Utopium Mine");
    if (mGame.getCanGetAnimal())
        use("Animal Shelter");

    cAchievementsManager& achievements = *mGame.getAchievements();
    // Each of these buttons is pressed for its achievement alone, so it is left alone once that is
    // unlocked.
    for (const auto& [building, reward] : kCuriosities) {
        if (lacks(reward))
            use(building);
    }
    // Comes last, so that achievements unlocked by the buttons above can be collected in the same
    // visit.
    for (const cAchievementsSaveData& progress : achievements.getProgressList()) {
        if (progress.unlocked && !progress.collected)
            achievements.collectAchievement(progress.id);
    }
}

} // namespace test
