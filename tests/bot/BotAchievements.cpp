// What the bot does for the achievements that growth alone does not bring, once its town is grown.
#include "bot/Bot.h"

#include "city/BuildTerrain.h"
#include "city/GQBuildManager.h"
#include "city/TileCost.h"
#include "game/GameManager.h"
#include "progress/AchievementsManager.h"
#include "progress/MissionSystem.h"
#include "save/CityLayoutData.h"
#include "save/UserData.h"
#include "town/SplicerSystem.h"
#include "ui/building/WorkplacePopup.h"
#include "ui/clones/CharacterPopup.h"

#include <algorithm>

namespace test {
namespace {

// Works towards single achievements by staging what each one asks for, and stops doing so once it
// is unlocked. chaseAchievements is the way in: it first tries the steps that need a particular
// building or tile, then spends utopium in a few rounds while more than the reserve is left. The
// steps act through the terrain's edit modes or through popups, and finish with place, backToTown
// or agreeToPay so that the next one finds the town in front.
constexpr int kUtopiumKept = 25; ///< For the missions.
constexpr int kPurchasesAVisit = 3;
constexpr char kCheapTile[] = "DirtR";
constexpr char kLargeWorkplace[] = "Cafe";

struct sCollection {
    const char* kind;
    Achievement reward;
};
constexpr sCollection kCollections[] = {
    {"PlainR", Achievement::ManyRoads},
    {"PlainW", Achievement::ManyWaterways},
    {"Bench", Achievement::MuchDecor},
    {"Tree1", Achievement::ManyTrees},
};

} // namespace

// Besides opening this stage, the answer changes the bot's thrift elsewhere: canSupply stops
// turning down missions for their land, and buyAnimals stops paying with utopium.
bool Bot::isGrown() const
{
    const cMissionSystem& missions = *mGame.getMissionSystem();
    return mGame.getSplicer()->getLockedJobs().empty() &&
           missions.getWondersDoneCount() == std::ssize(missions.getMissionsOfType(MissionType::Wonder));
}

bool Bot::lacks(Achievement achievement) const
{
    return !mGame.getAchievements()->isAchievementUnlocked(achievement);
}

void Bot::chaseAchievements()
{
    if (lacks(Achievement::Demolished))
        moveAndDemolish();
    if (lacks(Achievement::FullWorkplace))
        fillWorkplace();
    // The balance is read again before each round, so the loop ends early once 25 utopium or less
    // remain. Each round pays for at most one of the three goals below, the first that is still
    // lacking.
    for (int purchase = 0; purchase < kPurchasesAVisit && mUser.currentUtopium > kUtopiumKept; ++purchase) {
        landscape();
        if (lacks(Achievement::FullHotel))
            checkIntoHotel();
        else if (lacks(Achievement::ManyUpgrades))
            upgradeWorkplace();
        else if (lacks(Achievement::LastResearch))
            research();
    }
}

void Bot::landscape()
{
    for (const auto& [kind, reward] : kCollections) {
        // Cost, balance and free land are looked up afresh for each kind, because the tile placed
        // just before has already used some of them. One call places up to four tiles.
        const sTileCost cost = findTileCost(*mGame.getBuildManager()->getTileStaticData(kind)).value();
        if (lacks(reward) && cost.price.coins <= mUser.currentCoins && cost.price.utopium <= mUser.currentUtopium &&
            cost.land <= freeLand())
            place(kind);
    }
}

void Bot::moveAndDemolish()
{
    cBuildTerrain& terrain = *mGame.getTerrain();
    const cGQBuildManager& grid = *mGame.getBuildManager();
    place(kCheapTile);
    // Relies on the tile just placed being the last in the list. The id is copied, so it stays
    // valid while the town is edited.
    const std::string id = mCity.getBuildings().back()->getID();

    // Searched only after the placing, so that the tile's own cell is already taken and the move
    // has somewhere else to go.
    const TileCell target = findFreeCell(*grid.getTileStaticData(kCheapTile));
    terrain.enterModesFunc(EditMode::Move, grid.getTileSaveData(id));
    terrain.onTap(target);
    terrain.exitModes(true);

    // The tap goes to the cell that the tile was moved to, so the move must be finished first.
    terrain.enterModesFunc(EditMode::Delete);
    terrain.onTap(target);
    terrain.exitModes(true);
    backToTown();
}

void Bot::fillWorkplace()
{
    const cBuildingSaveData* workplace = mCity.getFirstFoundWorkplace(kLargeWorkplace, /*finishedOnly=*/true);
    if (!workplace)
        return;
    for (const std::string& job : workplace->workplaceData->jobs) {
        const cPeopleData* clone = mCity.getFirstPeepData(job);
        if (!clone || !mCity.isWorkplaceVacant(kLargeWorkplace, job))
            continue;
        const std::vector<std::string>& options = clone->availableWorkplaces;
        open(cCharacterPopup::create(clone->id));
        // The button number is the position of the workplace in the clone's own list: if Cafe is
        // the second entry, the path is "job_1/button".
        tap("job_" + std::to_string(std::ranges::find(options, kLargeWorkplace) - options.begin()) + "/button");
        backToTown();
    }
}

void Bot::upgradeWorkplace()
{
    // Only buildings still at level 1 are taken, so successive rounds spread over the town instead
    // of raising one building again and again.
    const auto workplace = std::ranges::find_if(mCity.getBuildings(), [](const cBuildingSaveData* building) {
        return building->getKindBuildType() == BuildType::Work && building->upgradeLevel == 1 &&
               !building->isUnderConstruction();
    });
    if (workplace == mCity.getBuildings().end())
        return;
    cWorkplacePopup::open((*workplace)->getID());
    tap("page_buttons/l_btn");
    tap("upgrade_button/button");
    agreeToPay();
}

void Bot::research()
{
    // The cost is checked first, so the popup is not opened in vain, and the question is answered
    // only if the button was really pressed.
    if (mUser.currentUtopium >= mGame.getResearchLabCost() && pressSpecialButton("Research Facility"))
        agreeToPay();
}

void Bot::checkIntoHotel()
{
    const auto& clones = mCity.getPeepList();
    // Passes over the staff of the large workplace, since moving one of them out would undo the
    // work of fillWorkplace.
    const auto worker = std::ranges::find_if(clones, [](const auto& entry) {
        return entry.second->workplaceId != kNullId && !entry.second->workplaceId.starts_with(kLargeWorkplace);
    });
    open(cCharacterPopup::create(worker->first));
    tap("relocate_button");
    tap("job_1/button");
    agreeToPay();
}

} // namespace test
