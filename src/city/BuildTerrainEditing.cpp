// What the game adds to an edit: its price, the tutorial's gates, achievements and the reward that asked for it.
#include "city/BuildTerrain.h"

#include "city/FeatureBlocker.h"
#include "city/Footprint.h"
#include "city/GQBuildManager.h"
#include "city/TileCost.h"
#include "city/TutorialSteps.h"
#include "core/Algorithms.h"
#include "core/Utilities.h"
#include "game/GameManager.h"
#include "progress/AchievementsManager.h"
#include "progress/MissionSystem.h"
#include "save/CityLayoutData.h"
#include "save/PacketItem.h"
#include "save/UserData.h"
#include "ui/building/HousesDecorPopup.h"

namespace {

// Wraps the base terrain's edit modes with the game's own bookkeeping. Entering notes whether the
// edit serves the first reward in the queue and opens the bar; each tap goes to the base class and
// then refreshes the bar. Leaving closes the bar, books the price, moves the tutorial on and
// records what was placed or demolished, and only then lets the base class end the mode. Rewards
// and the deals popup come last. The packet flag and the game's pending spends are carried from
// tap to exit, and leaving resets both.
constexpr char kConstructionSound[] = "Construction_sound.mp3";

bool isMissionPod(const cTileSaveData& tile)
{
    const BuildType type = tile.getKindBuildType();
    // A wonder is recognized by its tile id, a rocketship by its kind.
    return type == BuildType::Rocketship || (type == BuildType::Wonder && contains(tile.getID(), kVesselName));
}

} // namespace

bool cBuildTerrain::enterModes(EditMode mode, cTileSaveData* tile)
{
    // An edit that takes over from a packet's edit inherits the packet, which would hold the queue for good otherwise.
    mEditIsForPacket = mEditIsForPacket || (!tile && isEnteredForPacket(mode));
    const bool entered = cTerrain::enterModes(mode, tile);
    // An edit that was handed its tile gets no bar, and its caller gets false whatever the base
    // class answered.
    if (tile)
        return false;
    openEditBar();
    return entered;
}

bool cBuildTerrain::isEnteredForPacket(EditMode mode) const
{
    const std::vector<sPacketItem>& queue = mGame->getPacketQueue();
    // Only a single build with a chosen kind can serve a packet, and only the front of the queue
    // counts.
    if (mode != EditMode::SingleBuild || !getBuildSetStaticData() || queue.empty() || mGame->isCinematicPlaying())
        return false;
    const sPacketItem& packet = queue.front();
    // The part before '~' is the kind's name: "abc~2" gives "abc". A key without '~' is compared
    // whole, because substr then runs to the end.
    const bool namesBuildSet = packet.key.substr(0, packet.key.find('~')) == getBuildSetStaticData()->name;
    switch (packet.type) {
    case PacketType::MissingBuilding: return namesBuildSet;
    case PacketType::Building: return namesBuildSet && mGame->isPacketBusy();
    // A new clone's packet does not name a building, so any chosen kind is accepted.
    case PacketType::NewClone: return mGame->isPacketBusy();
    default: return false;
    }
}

void cBuildTerrain::processSingleBuildMode(TileCell cell)
{
    const int step = mGame->checkTutorial();
    const bool buildingStep = step == tutorial::kPlaceHouse || step == tutorial::kPlaceMine;
    // On a building step the first tap sets the flag and goes through; later taps are ignored
    // until allowTutorialPlacement clears it. The short circuit leaves the flag alone on other
    // steps.
    if (step == kTutorialOver || (buildingStep && !std::exchange(mTutorialPlaced, true))) {
        // Set before the base class acts, so that a refusal shown during that call stays on the
        // bar.
        showUsualQuestion();
        cTerrain::processSingleBuildMode(cell);
    }
    refreshEditBar();
}

void cBuildTerrain::processMultiBuildMode(TileCell cell)
{
    showUsualQuestion();
    cTerrain::processMultiBuildMode(cell);
    refreshEditBar();
}

void cBuildTerrain::processMoveMode(TileCell cell)
{
    cTerrain::processMoveMode(cell);
    // Comes after the base class here, since the question depends on whether a tile is now in
    // hand.
    showUsualQuestion();
    refreshEditBar();
}

void cBuildTerrain::processDeleteMode(TileCell cell)
{
    cTerrain::processDeleteMode(cell);
    showUsualQuestion();
    refreshEditBar();
}

bool cBuildTerrain::exitModes(bool confirm)
{
    // A clock set back is taken in while the edit still holds every site, so that none that has yet to start its
    // countdown finishes on the way, and the new ones count in the clock as it reads now.
    if (!mGame->isTownLoading())
        mGame->followClockSetBack();
    // Clears the flag for the next edit and keeps its value for resumeRewards below.
    const bool forPacket = std::exchange(mEditIsForPacket, false);
    closeEditBar();
    // Edits confirmed while the town loads cost nothing and leave the tutorial where it is.
    if (confirm && !mGame->isTownLoading()) {
        payForEdit();
        advanceTutorialOnPlacement();
    }
    // Has to run before the base class ends the mode, because it reads the current mode and the
    // edit's tile maps.
    if (confirm) {
        switch (getCurrMode()) {
        case EditMode::SingleBuild: recordPlacedBuilding(); break;
        case EditMode::MultiBuild: recordPlacedTiles(); break;
        case EditMode::Delete: demolishSelection(); break;
        default: break;
        }
    }

    setIsScrollable(true);
    cTerrain::exitModes(confirm);
    // Also covers a cancelled edit and the tutorial steps on which payForEdit returns early.
    mGame->resetPendingSpends();
    resumeRewards(forPacket);
    reopenDeals();
    return true;
}

void cBuildTerrain::payForEdit()
{
    const int step = mGame->checkTutorial();
    // During the tutorial only these two steps are charged; on the placing steps themselves
    // nothing is booked here.
    if (step != kTutorialOver && step != tutorial::kHouseFinished && step != tutorial::kMineUnderConstruction)
        return;

    const sPendingSpends pending = mGame->getPendingSpends();
    const cTileStaticData* kind = getBuildSetStaticData();
    // Kinds from the houses and decor offers skip the three currencies here, but their land and
    // spirit still count.
    if (kind && !mGame->isBldgStaticDataFromHousesNDecors(kind->name)) {
        mGame->spendCoins(pending.coins);
        mGame->spendUtopium(pending.utopium);
        mGame->spendChroma(pending.chroma);
    }
    takeLand(pending.land);
    mGame->addSpirit(pending.spirit);
    mGame->resetPendingSpends();

    if (step == kTutorialOver) {
        // Gives the new tiles their lasting ids, before a mission stores that of its pod.
        mCity->commitGridEdits();
        // Written with the end of the frame: a placed reward leaves the queue only after this.
        mGame->markCityDirty();
        mGame->markUserDataDirty();
    }
    cFeatureBlocker::getInstance()->checkFeatureState();
}

void cBuildTerrain::takeLand(int amount)
{
    // Asking for none would be refused, with a notice, in a town that is over its limit.
    if (amount > 0)
        mGame->useLand(amount);
}

void cBuildTerrain::advanceTutorialOnPlacement()
{
    const int step = mGame->checkTutorial();
    if (step == tutorial::kPlaceHouse) {
        // The house step jumps straight to a named step, while the mine step below simply moves
        // on.
        mGame->getUserData()->currentTutorial = tutorial::kTapHouseSite;
        mGame->startTutorial(tutorial::kTapHouseSite);
    } else if (step == tutorial::kPlaceMine) {
        mGame->advanceTutorial();
    }
}

void cBuildTerrain::recordPlacedBuilding()
{
    for (const cTileSaveData* tile : getTilesOf(mManager->getMultiEditTileMap())) {
        cUtilities::playSFX(kConstructionSound);
        cMissionSystem* missions = mGame->getMissionSystem();
        // The mission is looked up for pods only, and a null result leaves the mission file
        // untouched.
        if (cMissionSaveData* mission = isMissionPod(*tile) ? missions->getMission({}) : nullptr) {
            mission->podTileId = tile->getID();
            mission->startRises();
            missions->saveToFile();
        }
    }
    mGame->getAchievements()->checkConditions(
        {Achievement::SomeDecor, Achievement::MuchDecor, Achievement::SomeTrees, Achievement::ManyTrees});
}

void cBuildTerrain::recordPlacedTiles()
{
    // One sound for the whole batch, where recordPlacedBuilding plays one for each tile.
    if (!mManager->getMultiEditTileMap().empty())
        cUtilities::playSFX(kConstructionSound);
    mGame->getAchievements()->checkConditions(
        {Achievement::SomeRoads, Achievement::ManyRoads, Achievement::SomeWaterways, Achievement::ManyWaterways});
}

void cBuildTerrain::demolishSelection()
{
    const std::vector<cTileSaveData*> tiles = getTilesOf(mManager->getSingleEditTileMap());
    if (tiles.empty())
        return;
    mGame->getAchievements()->completeAchievement(Achievement::Demolished);

    int land = 0;
    for (const cTileSaveData* tile : tiles) {
        const BuildType type = tile->getKindBuildType();
        // A kind without a listed cost counts as free, so nothing is given back for it.
        const sTileCost cost = findTileCost(*tile->getStaticData()).value_or(sTileCost{});
        // Terrain and paths return no land: a house costing 4 and a path costing 1 free 4
        // together. Spirit is taken back for each tile, whatever its kind.
        if (type != BuildType::Terrain && !isPathKind(type))
            land += cost.land;
        mGame->getUserData()->currentSpiritCount -= cost.spirit;
        // The loot tree is compared before its building is deleted, so the game does not keep
        // pointing at a deleted record.
        if (const cBuildingSaveData* lootTree = mGame->getLootTree(); lootTree && lootTree->getID() == tile->getID())
            mGame->setLootTree(nullptr);
        mCity->deleteBuilding(tile->getID());
    }
    mGame->updateSpiritWatchDisplay();
    if (land > 0)
        mGame->freedLand(land);
    mGame->markUserDataDirty();
}

void cBuildTerrain::resumeRewards(bool forPacket)
{
    // The packet's turn ends with its edit, confirmed or not. Any other edit runs the unlock
    // checks instead, unless a cinematic is playing.
    if (forPacket) {
        mGame->clearFirstPacketQueued();
    } else if (!mGame->isCinematicPlaying()) {
        mGame->processUnlockSpecialJobs();
        mGame->forceUIProc();
        mGame->updateUnlockCount();
    }
}

void cBuildTerrain::reopenDeals()
{
    // A copy, because the cached deal it comes from is emptied below. Emptying it before the next
    // check means that a popup held back now is not opened by a later edit.
    const std::string history = mGame->getPickedHousesDecorDeal().popupHistory;
    if (history.empty())
        return;
    mGame->cacheHouseDecorPicked({}, {}, {});
    if (mGame->isNotDefaultMode(false) || !mGame->getPacketQueue().empty()) // The next reward has the screen.
        return;
    cHousesDecorPopup* deals = cHousesDecorPopup::create();
    deals->pushBackHistory(history);
    mGame->addPopupToMainLayer(deals);
}

bool cBuildTerrain::canFlip(const cTileSaveData* tile) const
{
    if (!tile)
        return false;
    // The tile's own cells count as free, since its mirrored footprint may overlap the one it has
    // now.
    const auto isFreeForTile = [&](TileCell cell) {
        const cTileSaveData* occupant = mManager->getTileSaveData(cell);
        return !occupant || occupant->getID() == tile->getID();
    };
    return std::ranges::all_of(footprintCells(*tile->getStaticData(), tile->getCoord(), !tile->getFlip()),
                               isFreeForTile);
}
