// The rules that run once a second.
#include "game/GameManager.h"

#include "city/GQBuildManager.h"
#include "city/TileNode.h"
#include "city/TutorialSteps.h"
#include "core/Algorithms.h"
#include "core/Random.h"
#include "core/Report.h"
#include "core/TimeModule.h"
#include "core/Utilities.h"
#include "game/Bubbles.h"
#include "platform/AdsSystem.h"
#include "progress/CalendarSystem.h"
#include "progress/MissionSystem.h"
#include "save/CityLayoutData.h"
#include "save/ShopOfferSystem.h"
#include "save/UserData.h"
#include "town/JobStaticData.h"

using namespace engine;

struct cGameManager::Clock {
    float gathered = 0;
    /// Set by the first settling of the coins, which pays for the time the game was closed.
    bool firstTickDone = false;
    /// When the town opened. A shift that ended before it ended while the game was closed.
    Seconds openedAt = kNoTime;
    bool skipCoinBubbles = true; ///< Flips each tick, so a bubble rises every other second.
    bool ticking = false;        ///< Only the tick shows coin bubbles; a tap that settles the coins early shows none.
    std::string lootTreeId;
};

namespace {

/// How far an alert steps aside for another bubble.
constexpr float kAlertSidestep = 30;

struct DealLimit {
    const char* tier;
    int purchases;
};
constexpr DealLimit kDealLimits[] = {{"1", 3}, {"2", 2}, {"3", 1}};

/// In seconds: a tree rests for a while between loot bags, and its bag waits a while for a tap.
struct SecondsRange {
    int shortest;
    int longest;
};
constexpr SecondsRange kTreeRest{30, 120};
constexpr SecondsRange kTreeLootTime{20, 40};

int drawTreeRest()
{
    return randomInt(kTreeRest.shortest, kTreeRest.longest);
}

int drawTreeLootTime()
{
    return randomInt(kTreeLootTime.shortest, kTreeLootTime.longest);
}

void resetDayIfDue(cGameManager& game)
{
    const Seconds local = localTime();
    if (game.isTutorialRunning() || local < game.getUserData()->dailyResetTime)
        return;
    game.getUserData()->setResetTime(local + cTimeModule::GetTimeTillEndOfNoon(local));
    game.getCityLayoutSystem()->scrambleHousesDecorDeals();
    if (const cJobStaticData* job = game.getCityLayoutSystem()->getRandomPeepForDivination())
        game.setDivinationPeepID(job->name);
}

void updateIdleBubble(cGameManager& game, const cBuildingSaveData& building)
{
    const BuildType type = building.getKindBuildType();
    if (type < BuildType::Rocketship || type == BuildType::ArrivalCenter)
        return;
    if (building.occupants > 0 && building.coinCycleStart == kNoTime)
        game.createTerrainNotif(&building, "workplace_notif");
    else
        game.removeTerrainNotif(&building);
}

bool hasDealOnOffer(const cCityLayoutData& city)
{
    return std::ranges::any_of(kDealLimits, [&](const DealLimit& limit) {
        const sHousesDecorDeal* deal = findValue(city.getHousesDecorsDeals(), limit.tier);
        return (deal ? deal->useCount : 0) < limit.purchases;
    });
}

/// Whether a special building has something for the player; nothing for the types that never alert.
std::optional<bool> wantsAttention(cGameManager& game, BuildType type)
{
    const cMissionSystem& missions = *game.getMissionSystem();
    switch (type) {
    case BuildType::AnimalShelter: return game.getCanGetAnimal();
    case BuildType::UtopiumMine: return game.getCanGetUtopium();
    case BuildType::MissionControl:
        return !missions.hasMission() || game.getCityLayoutSystem()->getListOfRocketshipBuilts().empty();
    case BuildType::PortAuthority:
        return std::ssize(missions.getMissionsOfType(MissionType::Wonder)) > missions.getWondersDoneCount();
    case BuildType::TVStation: return hasDealOnOffer(*game.getCityLayoutSystem());
    default: return std::nullopt;
    }
}

/// The part-0 nodes, which count down for their tiles, of the constructions that ended before `now`, in the order of
/// their ends.
std::vector<cTileNode*> endedConstructions(const cGQBuildManager& grid, Seconds now)
{
    std::vector<cTileNode*> sites;
    for (const auto& [id, tile] : grid.getTileSaveDataMap()) {
        const auto counting = std::ranges::find(tile->nodes, 0, &cTileNode::getPartIndex);
        if (counting != tile->nodes.end() && (*counting)->isConstructionDue(now))
            sites.push_back(*counting);
    }
    std::ranges::stable_sort(sites, {}, [](const cTileNode* site) { return site->getSaveData()->getEndTime(); });
    return sites;
}

void keepBubblesApart(const Node& tile, bool flipped)
{
    Node* alert = tile.child(bubble::kAlert);
    if (!tile.child(bubble::kWaiting)) {
        if (alert)
            alert->setPositionX(0);
    } else if (Node* second = alert ? alert : tile.child(bubble::kTheme)) {
        second->setPositionX(flipped ? -kAlertSidestep : kAlertSidestep);
    }
}

} // namespace

void cGameManager::openClock()
{
    mClock->openedAt = gameTime();
}

void cGameManager::updateCallback(float dt)
{
    mClock->gathered += dt;
    update(dt);
    if (mClock->gathered > 1) {
        mClock->gathered -= 1;
        ++getUserData()->playTime;
        timeUpdate(gameTime());
    }
}

void cGameManager::update(float dt)
{
    getAdsSystem()->update(dt);
}

void cGameManager::timeUpdate(Seconds now)
{
    if (getAdsSystem()->isIdle() && !cUtilities::isBGMMuted() && !cUtilities::isBGMPlaying())
        cUtilities::nextBGM();
    resetDayIfDue(*this);

    const bool paying = getUserData()->lastTickTime < now;
    mClock->ticking = true;
    stampTickTime(now);
    mClock->ticking = false;
    if (paying)
        mClock->skipCoinBubbles = !mClock->skipCoinBubbles;

    updateHeartTimer();
    updateTreeTimers();
    updateWorkplaceTimers();
    updateAutoSaveTimer(now);
    updateThemeAlertNotif();
    updateShopNewGlow();
    updateCalendarGlow();
    getCalendar()->update(static_cast<float>(now));
    saveTerrainCamera();
}

void cGameManager::updateCoinGen(cBuildingSaveData* building, Seconds now, bool hasDowntime)
{
    if (!building) {
        reportError(
            "cGameManager::updateCoinGen",
            fmt::format("Unexpected null _saveDat, _timeNow: {}, _hasDowntime: {}", now, hasDowntime ? "Y" : "N"), "-",
            "Check stack trace for where this happened, look for and match up _timeNow / _hasDowntime to find "
            "cause of null");
        return;
    }
    const Seconds start = building->coinCycleStart;
    if (!building->workplaceData || start == kNoTime || !getBuildManager()->getTileSaveData(building->getID()))
        return;
    if (start > now) {
        building->coinCycleStart = kNoTime;
        return;
    }
    const Seconds end = start + building->getCurrentWorkingTime();
    // A user save that is older than the city's, or damaged, must not pay for the time before the cycle.
    const Seconds lastTick = std::max(getUserData()->lastTickTime, start - 1);
    const std::int64_t rate = building->getCurrentCPS();
    // A shift that ended while the game was closed pays a second short. One that ended after the town opened is paid in
    // full, whether the first tick or a tap settles it.
    const bool endedWhileClosed = !mClock->firstTickDone && end < mClock->openedAt;
    // The first pass pays the time away in stretches, one up to each completion. Such a shift is over at the end of a
    // stretch that ends with it, so that it gives up its second wherever a completion falls.
    const bool working = end > now || (end == now && !endedWhileClosed);
    Seconds worked = 0;
    if (rate != 0 && working) {
        if (mClock->ticking && !mClock->skipCoinBubbles)
            createTerrainResourceGain(building, GainKind::Coins, rate);
        worked = hasDowntime ? now - lastTick : 1;
    } else {
        building->coinCycleStart = kNoTime;
        markCityDirty();
        if (hasDowntime)
            worked = end - lastTick - (endedWhileClosed ? 1 : 0);
    }
    if (worked > 0)
        getUserData()->addCoins(rate * worked);
}

void cGameManager::stampTickTime(Seconds now)
{
    // A clock set back is taken in before anything is paid in the clock as it reads now.
    setClockBack(now);
    cUserData& user = *getUserData();
    const bool paying = user.lastTickTime < now;
    const bool hasDowntime = user.lastTickTime < now - 1;
    // The seconds since the last tick are paid before anything moves it, so that no tap takes them away. Each
    // stretch is paid at the rate that held in it: what a construction changes counts from the second after its end,
    // as in a town that stays open.
    const auto payUpTo = [&](Seconds moment) {
        if (moment <= user.lastTickTime)
            return;
        // One bubble a tick, at the rate that the tick ends with.
        const bool ticking = std::exchange(mClock->ticking, mClock->ticking && moment == now);
        for (cBuildingSaveData* building : std::vector(getCityLayoutSystem()->getBuildings()))
            if (moment == now || building->coinCycleStart <= moment)
                updateCoinGen(building, moment, hasDowntime);
        mClock->ticking = ticking;
        user.lastTickTime = moment;
    };
    for (cTileNode* site : endedConstructions(*getBuildManager(), now)) {
        payUpTo(site->getSaveData()->getEndTime() + 1);
        site->takeInCompletion();
    }
    payUpTo(now);
    if (paying)
        updateCoinDisplay();
    user.lastTickTime = now;
    user.latestTime = std::max(user.latestTime, now);
    mClock->firstTickDone = true;
}

void cGameManager::settleCoins()
{
    if (!isTownLoading())
        stampTickTime(gameTime());
}

void cGameManager::settleBeforeLeaving(Seconds now)
{
    if (!isGameSceneReady())
        return;
    // The next start would pay the time asleep as time closed, and see a clock set back meanwhile only to the second.
    takeInClockSetBack();
    if (getUserData()->lastTickTime < now - 1)
        settleCoins();
    // As the tiles do, which show nothing while an edit is open.
    if (getBuildManager()->isInEditMode())
        return;
    for (const auto& [id, tile] : getBuildManager()->getTileSaveDataMap())
        for (cTileNode* node : tile->nodes)
            node->showCompletionTakenIn();
}

cBuildingSaveData* cGameManager::getLootTree() const
{
    return getCityLayoutSystem()->getBuildingSaveDataByName(mClock->lootTreeId);
}

void cGameManager::setLootTree(const cBuildingSaveData* tree)
{
    mClock->lootTreeId = tree ? tree->getID() : std::string();
}

void cGameManager::updateTreeTimers()
{
    if (isTutorialRunning())
        return;
    for (cBuildingSaveData* tree : getCityLayoutSystem()->getListOfTreeBuilts()) {
        if (tree->isUnderConstruction())
            continue;
        Seconds& countdown = tree->coinCycleStart;
        if (countdown > 0) {
            --countdown;
            continue;
        }
        const cBuildingSaveData* lootTree = getLootTree();
        if (countdown < 0) {
            if (tree != lootTree)
                countdown = drawTreeRest();
        } else if (tree == lootTree) {
            removeTerrainNotif(tree);
            tree->treeBubble = false;
            countdown = drawTreeRest() - 1;
            setLootTree(nullptr);
        } else if (lootTree) {
            countdown = kNoTime;
        } else {
            setLootTree(tree);
            tree->treeBubble = true;
            countdown = drawTreeLootTime();
            createTerrainNotif(tree, "tree_notif");
        }
    }
}

void cGameManager::updateWorkplaceTimers()
{
    const int step = checkTutorial();
    for (const cBuildingSaveData* building : std::vector(getCityLayoutSystem()->getBuildings())) {
        const BuildType type = building->getKindBuildType();
        if (step != kTutorialOver) {
            if (step >= tutorial::kStartMine && type == BuildType::UtopiumMine)
                updateIdleBubble(*this, *building);
            continue;
        }
        if (building->isUnderConstruction())
            continue;
        updateIdleBubble(*this, *building);

        const cTileSaveData* tile = getBuildManager()->getTileSaveData(building->getCoord());
        if (!tile || tile->nodes.empty())
            continue;
        if (const std::optional<bool> alert = wantsAttention(*this, type))
            setAlertNotif(tile, *alert);
        keepBubblesApart(*tile->nodes.front(), building->getFlip());
    }
}

void cGameManager::updateThemeAlertNotif()
{
    if (isTutorialRunning())
        return;
    const cShopOfferSystem& offers = *getShopOfferSystem();
    for (const cBuildingSaveData* building : getCityLayoutSystem()->getBuildings()) {
        if (building->themeSeen || building->isUnderConstruction())
            continue;
        const std::string& id = building->getID();
        if (!offers.getAltTileSkinsForTile(std::string(kindNameOf(id))).empty() && offers.doesTileHaveAvailableSkin(id))
            createThemeNotification(getBuildManager()->getTileSaveData(id));
    }
}

bool cGameManager::didUserTimeTravel() const
{
    return gameTime() < getUserData()->latestTime;
}
