// How a new tile arrives in town, counts down its construction and is finished.
#include "city/GQTileNode.h"

#include "city/BuildManager.h"
#include "city/BuildTerrain.h"
#include "city/FeatureBlocker.h"
#include "city/TutorialSteps.h"
#include "core/Algorithms.h"
#include "core/Localized.h"
#include "core/ShaderManager.h"
#include "core/TimeModule.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"
#include "game/GameManager.h"
#include "save/CityLayoutData.h"
#include "save/TutorialManager.h"
#include "save/UserData.h"
#include "town/MiniQuestSystem.h"
#include "town/TerrainNPC.h"

using namespace engine;

namespace {

constexpr int kBeamZ = 997;
constexpr int kLaserZ = 993;
constexpr int kArrivalSeenTag = 7082;

struct Laser {
    Vec2 start;
    Vec2 end;
};
constexpr Laser kLasers[] = {{{-2, 66}, {-59, 67}}, {{2, 66}, {59, 67}}, {{0, 68}, {0, 94}}, {{0, 64}, {0, 38}}};

/// The steps that wait for one particular building, by the id that it gets in every new game.
void advanceTutorialFor(const std::string& tileId, cGameManager& game)
{
    const int step = game.checkTutorial();
    if (tileId == "UtopiumMine_11" && step == tutorial::kMineUnderConstruction) {
        game.advanceTutorial();
        game.removeTutorialHand();
    } else if (tileId == tutorial::kHouseId && (step == tutorial::kTapHouseSite || step == tutorial::kRushHouse)) {
        game.getTutorialManager()->advanceTutorial();
        game.advanceTutorial();
        game.removeTutorialHand();
    }
}

void advanceTutorialForAnyBuilding(cGameManager& game)
{
    const int step = game.checkTutorial();
    const bool awaited = step == tutorial::kRushHouse || step == tutorial::kMineUnderConstruction;
    if (awaited || step == tutorial::kFetchEngineer)
        game.removeTutorialHand();
    if (awaited)
        game.advanceTutorial();
}

void announceCompletion(const cTileStaticData& kind, cGameManager& game)
{
    game.markCityDirty();
    if (kind.buildType == BuildType::Decor || kind.buildType == BuildType::Arcade) {
        game.getMiniQuestSystem()->incrementQty(MiniQuestID::Park);
        game.getTerrainNPC()->updateMiniQuestNPCNotifSpr();
    }
    if (kind.buildType == BuildType::Nursery && game.getTerrain())
        game.getTerrain()->refreshTerrain();
    if (!isPathKind(kind.buildType))
        game.dropNotice(localized("Building_Completed_Notif") + localized(kind.name + "_DisplayName"));
}

} // namespace

// ---- Arrival ----

bool cGQTileNode::wantsArrival() const
{
    if (cGameManager::getInstance()->isTutorialRunning())
        return isCountingDown();
    const cBuildingSaveData* record = getRecord();
    return record && record->arrivalPending && !mManager->isInEditMode();
}

bool cGQTileNode::arrivalAnimation()
{
    if (isArriving())
        return false;
    // The tutorial's edits are not saved when they are confirmed, and only a save gives the tile its record.
    cGameManager* game = cGameManager::getInstance();
    if (game->isTutorialRunning() && !getRecord())
        game->ForceSaveCityLayout();
    const cBuildingSaveData* record = getRecord();
    if (!record || !record->arrivalPending || mManager->isInEditMode())
        return false;

    setTag(kArrivalTag);
    mShaderName = kWhiteShader;
    makeLayers();
    addArrivalBeams();
    raiseGround();
    // What takes no time to build shows no site: it appears, finished, in the next picture.
    mBuildingLayer->setVisible(false);
    if (game->getBuildingTime(mKind->name) != 0)
        dropConstructionSite();
    return true;
}

void cGQTileNode::addArrivalBeams()
{
    if (Sprite* beam = Sprite::create("stimulate/white_beam.png")) {
        beam->setPosition({0, 61});
        beam->setScaleX(0.17f);
        beam->runAction(act::sequence(act::scaleTo(0.2f, 1), act::scaleTo(0.3f, Vec2{0.3f, 1}), act::removeSelf()));
        addChild(beam, kBeamZ);
    }
    for (const auto& [start, end] : kLasers) {
        Sprite* laser = Sprite::create("stimulate/laser_beam.png");
        if (!laser)
            return;
        laser->setPosition(start);
        laser->setVisible(false);
        laser->runAction(act::sequence(act::delay(0.5f), act::show(), act::delay(0.3f), act::moveTo(0.3f, end),
                                       act::fadeOut(0.5f), act::removeSelf()));
        addChild(laser, kLaserZ);
    }
}

void cGQTileNode::raiseGround()
{
    mTerrainLayer->setPositionY(15);
    mTerrainLayer->setScale(0.13f);
    mTerrainLayer->setCascadeColor(true);
    mTerrainLayer->setColor(kBlack);
    mTerrainLayer->setVisible(false);
    mTerrainLayer->runAction(act::sequence(act::delay(0.5f), act::show(),
                                           act::parallel(act::moveTo(0.3f, {}), act::scaleTo(0.5f, 1)),
                                           tintBackFromWhite(0.8f, *mTerrainLayer)),
                             kWhiteTintTag);
}

void cGQTileNode::dropConstructionSite()
{
    constexpr float kWait = 1.3f;
    constexpr float kFall = 0.5f;
    mBuildingLayer->setCascadeOpacity(true);
    mBuildingLayer->setOpacity(0);
    mBuildingLayer->setPositionY(500);
    mBuildingLayer->runAction(
        act::sequence(act::delay(kWait), act::show(), act::parallel(act::moveTo(kFall, {}), act::fadeIn(0.2f))));
    // On the node, not on the layer: a redraw meanwhile must not leave the tile arriving, and deaf to taps, for good.
    runAction(act::after(kWait + kFall, [this] { endArrival(); }));
}

void cGQTileNode::revealBuilding()
{
    mBuildingLayer->setVisible(true);
    mBuildingLayer->setCascadeColor(true);
    mBuildingLayer->setColor(kBlack);
    mBuildingLayer->runAction(tintBackFromWhite(0.8f, *mBuildingLayer), kWhiteTintTag);
    endArrival();
}

// ---- Countdown ----

void cGQTileNode::startCountdown()
{
    if (!mKind->getDataStrMap().contains("buildtime"))
        return;
    cGameManager& game = *cGameManager::getInstance();
    game.followClockSetBack(); // or the next tick would take the new site back with the old ones
    const Seconds duration = game.getBuildingTime(mKind->name);
    for (cTileSaveData* state : {mTile, static_cast<cTileSaveData*>(getRecord())}) {
        if (!state)
            continue;
        state->setEndTime(gameTime() + duration);
        state->setBuildTime(duration);
    }
}

bool cGQTileNode::needsUpdates() const
{
    const cBuildingSaveData* record = getRecord();
    return isCountingDown() || mCompletionToShow || (record && record->arrivalPending);
}

void cGQTileNode::update(float)
{
    if (!mManager || mManager->isInEditMode())
        return;
    const cBuildingSaveData* record = getRecord();
    if (record && record->arrivalPending && !hasAction(kArrivalSeenTag)) {
        const auto settle = [this] {
            if (cBuildingSaveData* arrived = getRecord())
                arrived->arrivalPending = false;
        };
        runAction(act::after(kArrivalSeconds, settle), kArrivalSeenTag);
    }
    // The coin pass takes the completion in, after paying the time before it at the rate before it. While the town
    // loads it waits for the first pass, which pays the time the game was away.
    if (isConstructionDue(gameTime()))
        cGameManager::getInstance()->settleCoins();
    showCompletionTakenIn();
    if (!needsUpdates())
        unscheduleUpdate();
}

void cGQTileNode::takeInCompletion()
{
    cGameManager& game = *cGameManager::getInstance();
    stopCountdown(*mTile);
    if (cBuildingSaveData* record = getRecord())
        stopCountdown(*record);
    // Asked before the features are refreshed, which would make every Arcade look like the second.
    if (mKind->buildType == BuildType::Arcade && !isUnlocked(Feature::Arcade) && !game.isTutorialRunning())
        game.getUserData()->hasShopNewGlow = true;
    cFeatureBlocker::getInstance()->checkFeatureState();
    mCompletionToShow = true;
}

void cGQTileNode::showCompletionTakenIn()
{
    if (std::exchange(mCompletionToShow, false))
        showCompletion();
}

void cGQTileNode::showCompletion()
{
    cGameManager& game = *cGameManager::getInstance();
    advanceTutorialFor(mTile->getID(), game);
    refreshPlainPaths();
    for (cTileNode* node : mTile->nodes)
        node->updateSprite();
    advanceTutorialForAnyBuilding(game);
    if (!game.isTutorialRunning())
        announceCompletion(*mKind, game);
    game.processMiniQuestNPCDismiss(getRecord());
}
