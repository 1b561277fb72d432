// How tiles enter and leave the city: staging during an edit, and the commit that takes over the grid's state.
#include "save/CityLayoutData.h"

#include "city/GQBuildManager.h"
#include "core/Algorithms.h"
#include "core/FileLogger.h"
#include "core/Report.h"
#include "core/TimeModule.h"
#include "game/GameManager.h"
#include "progress/AchievementsManager.h"
#include "save/BuildingFactory.h"
#include "save/UserData.h"

namespace {

// Brings tiles into the city in two steps and takes them out again. addNewBuilding stages a
// record, which stays apart from the city's list until commitGridEdits gives it a final id or
// revertChanges discards it. The commit then copies the grid's state into the records and drops
// those whose tile is gone, except loaded ones still in mNeverSpawned.
void logWithTime(std::string_view event)
{
    cFileLogger::getInstance()->Log(fmt::format("{} @ {}", event, cTimeModule::GetTimePrint(gameTime())));
}

} // namespace

std::unique_ptr<cCityLayoutData> cCityLayoutData::create(cGameManager* gameManager)
{
    return std::make_unique<cCityLayoutData>(gameManager);
}

BuildType cCityLayoutData::convertTypeToShort(std::string_view word)
{
    const BuildType type = buildTypeFromWord(word);
    // Relies on the order of BuildType: whatever is declared after ArrivalCenter becomes Unknown,
    // as do railroads and skyroads.
    const bool knownOnlyToBuildManager =
        type == BuildType::Railroad || type == BuildType::Skyroad || type > BuildType::ArrivalCenter;
    return knownOnlyToBuildManager ? BuildType::Unknown : type;
}

void cCityLayoutData::addNewBuilding(const cTileSaveData* tile)
{
    if (!tile || mBuildings.find(tile->getID()))
        return;
    // The catalogue is tried first, and only a pod kind has a fallback. A tile that neither can
    // make is not staged.
    std::unique_ptr<cBuildingSaveData> building = makeCatalogueBuilding(*mGameManager, *tile);
    if (!building && isPodKind(tile->getKindBuildType()))
        building = makePodBuilding(*tile, tile->getKindBuildType());
    if (!building)
        return;
    // A later tile on the same cell replaces this entry, which is how the commit knows the earlier
    // record is stale.
    mStagedCells[tile->getCoord()] = tile->getID();
    mStaged.push_back(std::move(building));
}

void cCityLayoutData::revertChanges()
{
    mStaged.clear();
    mStagedCells.clear();
}

void cCityLayoutData::commitGridEdits(bool firstTown)
{
    // Staged records join first, so the take-over finds them under their final ids and refreshes
    // them as well.
    commitStagedBuildings(firstTown);
    // An empty grid has not been built yet, and says nothing about the town.
    if (!mGameManager->getBuildManager()->getTileSaveDataMap().empty())
        takeOverLiveTiles();
}

void cCityLayoutData::commitStagedBuildings(bool firstTown)
{
    cGQBuildManager& grid = *mGameManager->getBuildManager();
    cUserData& user = *cUserData::getInstance();
    for (std::unique_ptr<cBuildingSaveData>& building : mStaged) {
        // A preview that was moved or taken back during the edit has left its record behind.
        const cTileSaveData* tile = grid.getTileSaveData(building->getID());
        if (!tile || valueOr(mStagedCells, building->getCoord()) != building->getID())
            continue;

        const std::string id = nextBuildingId(building->getKindName());
        if (!firstTown)
            logWithTime(fmt::format("Create building {} [{}, {}]", id, tile->getCoord().x, tile->getCoord().y));
        // The tile is renamed while the record still holds its old id, before ownership moves to
        // the list. Without the renaming, the take-over would find no tile under the new id and
        // drop the record.
        grid.renameTile(building->getID(), id);
        mBuildings.add(std::move(building), id);
        ++user.currentBuildingCount;
    }
    revertChanges();
}

std::string cCityLayoutData::nextBuildingId(std::string_view kindName)
{
    while (true) {
        // Each attempt uses up a number, so the loop moves on: if 7 is taken, 8 is tried next.
        std::string id = fmt::format("{}_{}", kindName, cUserData::getInstance()->buildingIdCounter++);
        if (!mBuildings.find(id))
            return id;
        logEvent("cCityLayoutData::writeData", "{} already exist, fallback to incrementing by 1", id);
    }
}

void cCityLayoutData::takeOverLiveTiles()
{
    const cGQBuildManager& grid = *mGameManager->getBuildManager();
    // Records are collected here and removed after the loop, so the list does not change while it
    // is walked.
    std::unordered_set<const cBuildingSaveData*> gone;
    bool anyMoved = false;
    for (cBuildingSaveData* building : mBuildings.all()) {
        const cTileSaveData* tile = grid.getTileSaveData(building->getID());
        if (!tile) {
            if (!mNeverSpawned.contains(building))
                gone.insert(building);
            continue;
        }
        // Once its tile has been seen, a record loses its protection, and a missing tile then
        // means removal.
        mNeverSpawned.erase(building);
        // Compared before setCoord below, which would hide the move.
        anyMoved = anyMoved || building->getCoord() != tile->getCoord();
        building->setCoord(tile->getCoord());
        building->setFlip(tile->getFlip());
        building->setTimeCounterType(tile->getTimeCounterType());
        building->setEndTime(tile->getEndTime());
    }
    cUserData::getInstance()->currentBuildingCount -=
        mBuildings.removeIf([&](const cBuildingSaveData& building) { return gone.contains(&building); });
    if (anyMoved && mAchievements)
        mAchievements->completeAchievement(Achievement::MovedBuilding);
}

bool cCityLayoutData::deleteBuilding(std::string tileId)
{
    const cBuildingSaveData* doomed = mBuildings.find(tileId);
    if (!doomed)
        return false;
    logWithTime("Destroy building " + tileId);
    // Must go along with the record, or a stale address would stay in the set and could shield a
    // later record placed at the same address.
    mNeverSpawned.erase(doomed);
    mBuildings.removeIf([&](const cBuildingSaveData& building) { return &building == doomed; });
    return true;
}

void cCityLayoutData::renameBuilding(cBuildingSaveData* building, std::string tileId)
{
    if (building)
        mBuildings.rename(*building, std::move(tileId));
}
