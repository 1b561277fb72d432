// Puts the saved town, or the first one, on the grid.
#include "city/BuildTerrain.h"

#include "city/GQBuildManager.h"
#include "city/TileCost.h"
#include "game/GameManager.h"
#include "save/CityLayoutData.h"
#include "save/UserData.h"
#include "town/SplicerSystem.h"

#include <algorithm>

namespace {

// The starting layout and settleFirstClones share this name: the layout places the house under it
// and the founders' home is then looked up by it, so the two must stay the same.
constexpr char kFirstResidence[] = "Residence1";

struct Placement {
    const char* kind;
    TileCell cell;
};

/// The order gives the tiles their ids, on which the tutorial relies.
constexpr Placement kFirstTown[] = {
    {kArrivalCenterName, {0, 0}}, {kFirstResidence, {-2, 3}}, {kTownHallName, {0, 3}}, {"Fountain3", {-1, 1}},
    {"PlainR", {0, 2}},           {"PlainR", {1, 2}},         {"PlainR", {2, 2}},      {"Tree3", {2, 3}},
    {"Tree4", {-1, 3}},           {"Tree5", {-1, 4}},
};

struct Founder {
    const char* job;
    bool male;
    const char* workplace;
};
constexpr Founder kFounders[] = {{"Mechanic", false, kArrivalCenterName}, {"Mayor", true, kTownHallName}};

// A set counts each part that is not Astro, so four parts with one Astro use 3 land. A kind that
// is no set is judged by its own terrain type and gives 1 or 0.
int landUsedBy(const cTileStaticData& kind)
{
    const auto isLand = [](const cTileData& part) { return part.terrainType != TerrainType::Astro; };
    return kind.isSet() ? static_cast<int>(std::ranges::count_if(kind.parts, isLand)) : isLand(kind);
}

} // namespace

void cBuildTerrain::spawnOnLoadBuilts()
{
    // One edit spans the whole load, for saved and first-time tiles alike. exitModes closes it
    // once all tiles are down.
    cTerrain::enterModes(EditMode::MultiBuild);
    for (const cBuildingSaveData* record : mCity->getBuildings()) {
        // The counter rises for each saved record, even one whose tile is then skipped.
        ++mGame->getUserData()->buildingIdCounter;
        spawnOnLoadBuiltsSpawnTile(*record);
    }
    // Emptiness is noted before the first town goes down, because afterwards the city is no longer
    // empty and the answer would be lost.
    mFirstTownLaidOut = mCity->getBuildings().empty();
    if (mFirstTownLaidOut)
        spawnFirstTimeBuilts();
    // A separate pass, run after the spawning, so that it also reaches the records of a first
    // town.
    for (cBuildingSaveData* record : mCity->getBuildings())
        record->arrivalPending = false;
    exitModes(true);

    if (!mGame->isTutorialRunning())
        recountLandAndSpirit();
}

void cBuildTerrain::spawnOnLoadBuiltsSpawnTile(const cBuildingSaveData& record)
{
    // A record whose kind cannot be selected gets no tile but stays in the city's list.
    if (!setBuildSet(std::string(record.getKindName())))
        return;
    cTileSaveData* tile = mManager->loadTileSave(record.getID(), getBuildSetStaticData(), record.getCoord().toVec2(),
                                                 record.getFlip(), record.getTimeCounterType(), record.getEndTime());
    if (!tile)
        return;
    // Paint and rocket colours follow when the edit ends and every node is drawn again.
    putDownNewTile(tile);
    // The saved timer is back on the tile before the tile is asked whether it is still under
    // construction.
    tile->setTimeCounterType(record.getTimeCounterType());
    tile->setEndTime(record.getEndTime());
    if (tile->isUnderConstruction())
        mGame->getBuildManager()->getConstructionList().push_back(tile->getID());
}

void cBuildTerrain::spawnFirstTimeBuilts()
{
    for (const auto& [kind, cell] : kFirstTown) {
        if (!setBuildSet(kind))
            continue;
        if (cTileSaveData* tile =
                mManager->placeNewTileAt(getBuildSetStaticData(), cell.toVec2(), false, true, false)) {
            putDownNewTile(tile);
            tile->setTimeCounterType(TimeCounterType::None);
        }
    }
    // The edits are committed first because settleFirstClones looks its buildings up in the city.
    mCity->commitGridEdits(true);
    mGame->ForceSaveCityLayout();
    settleFirstClones();
    // The forced save above ran before the clones existed, so the city is marked dirty again for
    // them.
    mGame->markCityDirty();
}

void cBuildTerrain::settleFirstClones()
{
    cBuildingSaveData* home = mCity->getFirstFoundWorkplace(kFirstResidence, false);
    for (const auto& [job, male, workplace] : kFounders) {
        // Both founders live in the one first residence; only sex, job and workplace differ.
        auto clone = cPeopleData::create("Clone", "Residence1_1", male, 1, kNullId, kNullId, kNullId, kNullId);
        clone->jobData = mGame->getSplicer()->getJobStaticDataByName(job);
        clone->setJob(job);
        mCity->addPeepToWorkplace(mCity->addNewPeep(std::move(clone), home),
                                  mCity->getFirstFoundWorkplace(workplace, false));
    }
}

void cBuildTerrain::recountLandAndSpirit()
{
    cUserData* user = mGame->getUserData();
    // Counting restarts from zero, so repeated calls do not add up. Records without static data
    // count for nothing, and a kind without a cost adds no spirit.
    user->currentLandCount = user->currentSpiritCount = 0;
    for (const cBuildingSaveData* record : mCity->getBuildings()) {
        if (const cTileStaticData* kind = record->getStaticData()) {
            user->currentLandCount += landUsedBy(*kind);
            user->currentSpiritCount += findTileCost(*kind).value_or(sTileCost{}).spirit;
        }
    }
    mGame->updateSpiritWatchDisplay();
    mGame->updateLandWatchDisplay();
}
