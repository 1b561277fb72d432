// What a tap on the town does outside the edit modes.
#include "city/BuildTerrain.h"

#include "city/GQBuildManager.h"
#include "city/Isometric.h"
#include "city/LootBag.h"
#include "city/TileNode.h"
#include "city/TutorialSteps.h"
#include "core/Algorithms.h"
#include "core/Constants.h"
#include "core/TimeModule.h"
#include "core/Utilities.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Picture.h"
#include "game/GameManager.h"
#include "progress/MissionSystem.h"
#include "save/CityLayoutData.h"
#include "save/UserData.h"
#include "ui/building/ArrivalCenterPopup.h"
#include "ui/building/BuildMenuPopup.h"
#include "ui/building/BuiltPopup.h"
#include "ui/building/ConstructionPopup.h"
#include "ui/building/ResidencePopup.h"
#include "ui/building/WorkplacePopup.h"
#include "ui/clones/MissionPreviewPopup.h"

using namespace engine;

namespace {

/// A finger that has travelled this far does not tap the ground.
constexpr float kTapSlop = 32;

// Hearts use this sound too, and the coin sound serves tree loot of any kind but Utopium.
constexpr char kUtopiumSound[] = "recharge_05.mp3";
constexpr char kCoinSound[] = "creative_06.mp3";
constexpr char kWorkSound[] = "notification_01.mp3";

/// With all parts of this wonder standing, a heart is collected by a single tap.
constexpr char kHeartWonder[] = "Monument";
constexpr int kHeartWonderParts = 9;

// ---- The popups that taps open ----

void openBuildMenu()
{
    cUtilities::playSFX(kTapSound);
    cGameManager::getInstance()->addPopupToMainLayer(cBuildMenuPopup::create());
}

void openConstruction(const cTileSaveData& tile)
{
    cGameManager::getInstance()->addPopupToMainLayer(cConstructionPopup::create(tile.getID()));
}

void openArrivalCenter()
{
    cUtilities::playSFX(kTapSound);
    cGameManager::getInstance()->addPopupToMainLayer(cArrivalCenterPopup::create());
}

void openBuiltTile(const cTileSaveData& tile)
{
    cUtilities::playSFX(kTapSound);
    cGameManager::getInstance()->addPopupToMainLayer(cBuiltPopup::create(tile.getID()));
}

void openResidence(const cTileSaveData& tile)
{
    cUtilities::playSFX(kTapSound);
    cGameManager::getInstance()->addPopupToMainLayer(cResidencePopup::create(tile.getID()));
}

void openWorkplace(const cTileSaveData& tile)
{
    cUtilities::playSFX(kTapSound);
    cWorkplacePopup::open(tile.getID());
}

// A tile with a mission shows that mission's preview. Without one, a wonder falls back to the
// ordinary building popup, while a rocketship only gives the tap sound.
void openPod(const cTileSaveData& tile)
{
    const cMissionSaveData* mission =
        cGameManager::getInstance()->getMissionSystem()->findMissionWithTileID(tile.getID());
    // Leaves before the sound below, since openBuiltTile plays its own.
    if (!mission && tile.getKindBuildType() == BuildType::Wonder)
        return openBuiltTile(tile);
    cUtilities::playSFX(kTapSound);
    if (mission)
        cGameManager::getInstance()->addPopupToMainLayer(cMissionPreviewPopup::create(mission->definition.id, true));
}

// ---- What one tap does without a popup ----

bool isArriving(const cTileSaveData& tile)
{
    // The first node speaks for the whole tile. The empty test must come first, as front() on an
    // empty list is undefined.
    return !tile.nodes.empty() && tile.nodes.front()->isArriving();
}

bool isBeingBuilt(const cTileSaveData& tile)
{
    // An end time of 0 does not count as being built, so such a tile is handled like a finished
    // one.
    return tile.isUnderConstruction() && tile.getEndTime() > 0;
}

// Accepts null, so callers can pass a lookup result directly and use the record once this is true.
bool isRipe(const cBuildingSaveData* tree)
{
    return tree && tree->treeData && tree->treeBubble;
}

/// Settles the coins first: a shift that ended while the game was away has ended for this tap too, as it has after
/// the tick.
bool waitsForWork(cGameManager& game, const cBuildingSaveData* workplace)
{
    game.stampTickTime(gameTime());
    return workplace && workplace->occupants > 0 && workplace->coinCycleStart == kNoTime;
}

/// The tutorial lets no building be tapped but its mine, and that only twice.
bool isOpenToTaps(const cTileSaveData& tile, int step)
{
    const bool mineStep = step == tutorial::kMineUnderConstruction || step == tutorial::kStartMine;
    return step == kTutorialOver || (mineStep && tile.getKindBuildType() == BuildType::UtopiumMine);
}

void playBurst(const cTileSaveData& tile, std::string_view layout, std::string_view sound = {})
{
    for (cTileNode* node : tile.nodes) {
        node->flashWhite();
        if (!sound.empty())
            cUtilities::playSFX(sound);
        Node* burst = loadLayout(layout);
        if (Timeline* timeline = playTimeline(burst, layout, "animation0", Loop::No)) {
            // The burst plays once and takes itself off the node at its last frame; a looping
            // timeline would not fit this clean-up.
            timeline->setLastFrameCallback([burst] { burst->removeFromParent(); });
            burst->setPositionY(-iso::kHalfHeight);
            node->addChild(burst, 1);
        }
    }
}

/// Trees give only so much Utopium a day.
sLoot drawTreeLoot(cGameManager& game)
{
    // A reference, so the addition below goes straight into the user data.
    int& earned = game.getUserData()->currentUtopiumEarnedFromTrees;
    const int left = game.getTreeDailyUtopium() - earned;
    sLoot loot = game.getLootBag()->getTreeDrop(left <= 0);
    if (loot.kind == GainKind::Utopium) {
        // The last drop of the day is cut to what is left. With a limit of 50 and 47 earned, a
        // drop of 5 pays 3 and brings the total to 50; the next draw then tells the loot bag that
        // nothing is left.
        loot.amount = std::min(loot.amount, left);
        earned += loot.amount;
    }
    return loot;
}

// Both ways of tapping a tree end here. The caller must have checked isRipe, which this function
// does not repeat.
void harvest(cGameManager& game, cBuildingSaveData& tree, const cTileSaveData& tile)
{
    game.setLootTree(nullptr);
    playBurst(tile, "stimulate/TreeCollect.csb");
    game.removeTerrainNotif(&tree);
    // With the bubble gone isRipe turns false, so a second tap cannot harvest the same offer
    // again.
    tree.treeBubble = false;
    tree.treeHarvestTime = kNoTime;
    tree.coinCycleStart = kNoTime; // The tree timer starts its rest from here, not from the end of its offer.

    const sLoot loot = drawTreeLoot(game);
    cUtilities::playSFX(loot.kind == GainKind::Utopium ? kUtopiumSound : kCoinSound);
    game.addCurrency(loot.kind, loot.amount);
    game.createTerrainResourceGain(&tree, loot.kind, loot.amount);
    game.updateCoinDisplay();
    game.updateUtopiumDisplay();
}

// Callers check waitsForWork first and decide afterwards how the city gets saved; nothing is saved
// here.
void startWork(cGameManager& game, cBuildingSaveData& workplace, const cTileSaveData& tile)
{
    game.removeTerrainNotif(&workplace);
    playBurst(tile, "stimulate/StartWork.csb", kWorkSound);
    workplace.startCoinGeneration();
}

// Returns false without changing anything when this residence holds no heart or the wonder is
// incomplete, and the caller then opens the residence popup instead.
bool collectHeart(cGameManager& game, const cTileSaveData& tile)
{
    cBuildingSaveData* residence = game.getHeartResidence();
    // The map is held in a local because parts points into it and is read afterwards.
    const std::map<std::string, int> wonders = game.getMissionSystem()->getLatestWonderDone();
    const int* parts = findValue(wonders, kHeartWonder);
    if (!residence || residence->getID() != tile.getID() || !parts || *parts != kHeartWonderParts)
        return false;

    cUtilities::playSFX(kUtopiumSound);
    game.addHeart();
    residence->storedFlag = false;
    game.undoHeartBinding();
    game.setNextHeartTime(0);
    game.startHeartCooldown();
    return true;
}

} // namespace

// A null tile means the ground was touched. For a standing tile the start of a touch goes to the
// base class and its end triggers the action, so one touch does not open a popup twice.
void cBuildTerrain::onBuildingTapped(cTileSaveData* tile, TouchPhase phase)
{
    if (!tile)
        return onGroundTapped(phase);

    // This branch takes any touch phase and comes before the others: an event that cuts an arrival
    // short does nothing else, and a site still under construction keeps arriving undisturbed.
    if (isArriving(*tile)) {
        if (tile->isUnderConstruction())
            return;
        for (cTileNode* node : tile->nodes) {
            node->endArrival();
            node->updateSprite();
        }
    } else if (phase == TouchPhase::Began && !mManager->isInEditMode()) {
        cTerrain::onBuildingTapped(tile, phase);
    } else if (phase == TouchPhase::Ended && mGame->isGameSceneReady()) {
        const int step = mGame->checkTutorial();
        // Construction sites are tested before the tutorial's restriction, so they can be tapped
        // at every tutorial step.
        if (isBeingBuilt(*tile))
            tapConstructionSite(*tile);
        else if (isOpenToTaps(*tile, step))
            tapFinishedTile(*tile);
        else if (tile->getKindBuildType() == BuildType::ArrivalCenter)
            tapArrivalCenterInTutorial();
    }
}

// Handles just the taps that need no popup, harvesting a tree or starting work. True means the tap
// was used up; false means nothing was harvested or started.
bool cBuildTerrain::onBuildingTappedForTreeNWork(cTileSaveData* tile, TouchPhase phase)
{
    if (!tile || phase != TouchPhase::Ended || isArriving(*tile) || isBeingBuilt(*tile) ||
        !isOpenToTaps(*tile, mGame->checkTutorial()))
        return false;

    // The record may be null. isRipe and waitsForWork both return false for that, so it is
    // dereferenced only when present.
    cBuildingSaveData* record = mCity->getBuildingSaveDataByName(tile->getID());
    const BuildType type = tile->getKindBuildType();
    if (type == BuildType::Tree && isRipe(record)) {
        harvest(*mGame, *record, *tile);
        return true;
    }
    // The arrival center must be excluded by name: its code 14 lies above Work at 13, so
    // isWorkplace accepts it.
    if (isWorkplace(type) && type != BuildType::ArrivalCenter && waitsForWork(*mGame, record)) {
        startWork(*mGame, *record, *tile);
        // Outside the tutorial the new shift is saved at once, where tapWorkplace only marks the
        // city dirty.
        if (!mGame->isTutorialRunning())
            mGame->ForceSaveCityLayout();
        return true;
    }
    return false;
}

void cBuildTerrain::onGroundTapped(TouchPhase phase)
{
    const TileCell cell = getCellAt(getLastTouchPoint());
    if (!isCoordInGrid(cell))
        return;
    // The touched square flashes as soon as the finger lands, whatever the mode; only the end of
    // the touch can open something.
    if (phase == TouchPhase::Began) {
        makeTile(cell, findPicture(std::string(kCommonTileFolder) + "SelectionSquareFill.png"), SquareKind::TapFlash);
        return;
    }
    // The comparison is strict: a finger lifted 31 units from where it landed still taps, one
    // lifted at exactly 32 does not.
    const bool steady = getLastTouchPoint().distance(getTouchStartPoint()) < kTapSlop;
    if (phase != TouchPhase::Ended || !steady || getCurrMode() != EditMode::None)
        return;
    if (mGame->isTutorialRunning())
        onTutorialGroundTapped(cell);
    else
        openBuildMenu();
}

// Each of the two placing steps accepts a single cell; a tap on any other cell, or at any other
// step, is ignored.
void cBuildTerrain::onTutorialGroundTapped(TileCell cell)
{
    const int step = mGame->checkTutorial();
    if (step == tutorial::kPlaceHouse && cell == tutorial::kHouseCell) {
        mGame->setTutorialHandEnabled(false);
        openBuildMenu();
        removeFlashingTile();
    } else if (step == tutorial::kPlaceMine && cell == tutorial::kMineCell) {
        // The kind is selected before the mode starts and the cell is processed last, so the mine
        // is already the current build set when the tapped cell is handled.
        setBuildSet("Utopium Mine");
        enterModes(EditMode::SingleBuild);
        processSingleBuildMode(cell);
        mGame->setTutorialHandEnabled(false);
        removeFlashingTile();
    }
}

void cBuildTerrain::tapConstructionSite(const cTileSaveData& tile)
{
    openConstruction(tile);
    mGame->setTutorialHandEnabled(false);
    const int step = mGame->checkTutorial();
    if (step == kTutorialOver)
        return;
    mGame->removeTutorialHand();
    // Other steps are started again after the popup opens, while the step that waits for the mine
    // is left as it is.
    if (step != tutorial::kMineUnderConstruction)
        mGame->startTutorial(step);
}

void cBuildTerrain::tapArrivalCenterInTutorial()
{
    mGame->removeTutorialHand();
    // The step is read before advancing and the old value is tested twice. At kFetchEngineer the
    // tutorial therefore moves on and the popup still opens.
    const int step = mGame->checkTutorial();
    if (step == tutorial::kFetchEngineer)
        mGame->advanceTutorial();
    if (step == tutorial::kOpenArrivalCenter || step == tutorial::kFetchEngineer)
        openArrivalCenter();
}

void cBuildTerrain::tapFinishedTile(const cTileSaveData& tile)
{
    const BuildType type = tile.getKindBuildType();
    switch (type) {
    case BuildType::Unknown: return;
    // A waiting heart takes precedence over the popup; the void() merely gives both arms of the
    // conditional the same type.
    case BuildType::Residence: return collectHeart(*mGame, tile) ? void() : openResidence(tile);
    case BuildType::Tree: return tapTree(tile);
    case BuildType::Rocketship:
    case BuildType::Wonder: return openPod(tile);
    case BuildType::ArrivalCenter: return openArrivalCenter();
    // Types without a case of their own land here: codes from 13 up are workplaces, while decor,
    // roads and the like get the plain popup.
    default: return isWorkplace(type) ? tapWorkplace(tile) : openBuiltTile(tile);
    }
}

void cBuildTerrain::tapTree(const cTileSaveData& tile)
{
    cBuildingSaveData* tree = mCity->getBuildingSaveDataByName(tile.getID());
    if (isRipe(tree))
        harvest(*mGame, *tree, tile);
    else if (tree && tree->treeData)
        openBuiltTile(tile);
}

void cBuildTerrain::tapWorkplace(const cTileSaveData& tile)
{
    cBuildingSaveData* workplace = mCity->getBuildingSaveDataByName(tile.getID());
    if (!workplace)
        return;
    // waitsForWork brings the coin state up to date before answering, so a shift that has just run
    // out leads to a new start and not to the popup.
    if (!waitsForWork(*mGame, workplace))
        return openWorkplace(tile);

    startWork(*mGame, *workplace, tile);
    // The mine can also be tapped while the tutorial is at its construction step, so the tutorial
    // advances only from kStartMine. The city is marked dirty only when no tutorial is running.
    if (mGame->checkTutorial() == tutorial::kStartMine)
        mGame->advanceTutorial();
    else if (!mGame->isTutorialRunning())
        mGame->markCityDirty();
}
