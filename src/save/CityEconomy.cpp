// The price of land, the hearts of residences and the coins that the town makes.
#include "save/CityLayoutData.h"

#include "city/GQBuildManager.h"
#include "core/Table.h"
#include "core/TimeModule.h"
#include "game/GameManager.h"

namespace {

// Looks up land upgrades, finds the beds that allow a heart, adds up coin rates and starts boosted
// cycles. Both rate queries share sumCoinsPerSecond, which reads rates from the records but checks
// each workplace against the grid. A coinCycleStart of kNoTime marks an idle workplace, both for
// the running sum and for the boost.
enum class Workplaces { All, Running };

int sumCoinsPerSecond(const cCityLayoutData::Buildings& buildings, const cBuildManager& grid, Workplaces which)
{
    std::int64_t sum = 0;
    for (const cBuildingSaveData* building : buildings) {
        if (!building->workplaceData || (which == Workplaces::Running && building->coinCycleStart == kNoTime))
            continue;
        const cTileSaveData* tile = grid.getTileSaveData(building->getID());
        // A record whose tile is missing from the grid adds nothing, and neither does an arrival
        // center.
        if (tile && isWorkplace(tile->getKindBuildType()) && tile->getKindBuildType() != BuildType::ArrivalCenter)
            sum += building->getCurrentCPS();
    }
    return static_cast<int>(sum);
}

} // namespace

void cCityLayoutData::loadLandUpgradeStaticData(const std::string& path)
{
    // Starts at 1 because the first column is not read.
    enum { Price = 1, Land, Utopium };
    for (const TableRow& row : loadRecords(path, "cBuildManager::loadLandUpgradeStaticData"))
        mLandUpgrades.push_back({row.integer(Price), row.integer(Land), row.integer(Utopium)});
}

const sLandUpgrade* cCityLayoutData::getLandUpgrade(int level) const
{
    if (level < 0 || mLandUpgrades.empty())
        return nullptr;
    // Levels 0 and 1 both give the first row, and with 5 rows level 9 gives index 4. The empty
    // table is ruled out above, since the clamp needs an upper bound of at least 1.
    return &mLandUpgrades[std::clamp<std::size_t>(static_cast<std::size_t>(level), 1, mLandUpgrades.size()) - 1];
}

int cCityLayoutData::canResidenceSpawnHeart(std::string_view tileId) const
{
    constexpr int kNoBed = -1;
    const cBuildingSaveData* residence = mBuildings.find(tileId);
    if (!residence || !residence->residenceData)
        return kNoBed;

    const auto holdsWorker = [&](std::size_t bed) {
        const cPeopleData* peep = getPeepData(residence->peepSlots[bed]);
        return peep && peep->jobData;
    };
    // Pairs are beds 0 and 1, 2 and 3, and so on, so the result is odd. In a home of 3 beds the
    // last has no partner and is never tested.
    for (std::size_t bed = 1; bed < residence->peepSlots.size(); bed += 2)
        if (holdsWorker(bed - 1) && holdsWorker(bed))
            return static_cast<int>(bed);
    return kNoBed;
}

int cCityLayoutData::getMaxCPS() const
{
    return sumCoinsPerSecond(getBuildings(), *mGameManager->getBuildManager(), Workplaces::All);
}

int cCityLayoutData::getCurrentCPS() const
{
    return sumCoinsPerSecond(getBuildings(), *mGameManager->getBuildManager(), Workplaces::Running);
}

void cCityLayoutData::ActivateBusinessCenterBoost()
{
    // Settled first, so that a shift that ended since the last tick is paid and counts as stopped.
    mGameManager->stampTickTime(gameTime());
    for (cBuildingSaveData* building : getBuildings()) {
        // A workplace already running is skipped, so its current cycle gets no boost.
        if (!isWorkplace(building->getKindBuildType()) || building->occupants < 1 ||
            building->coinCycleStart != kNoTime)
            continue;
        mGameManager->removeTerrainNotif(building);
        building->startCoinGeneration();
        building->businessBoost = true;
    }
}
