/*
 * Builds the game's systems, owns them and hands them out. The first getInstance runs loadSystems,
 * which creates them in the order in which they need one another; initTerrain later builds the
 * town from them and only then loads achievements and credits. What belongs to the systems sits in
 * Systems, what belongs to the town on screen in Town, and daily flags and currency are passed on
 * to the user data. Systems hold plain pointers to each other, so replacing one means telling its
 * holders.
 */
#include "game/GameManager.h"

#include "city/BuildTerrain.h"
#include "city/BuildingDataSystem.h"
#include "city/FeatureBlocker.h"
#include "city/GQBuildManager.h"
#include "city/LootBag.h"
#include "city/TutorialSteps.h"
#include "core/FileLogger.h"
#include "core/Settings.h"
#include "core/ShaderManager.h"
#include "game/Controls.h"
#include "platform/AdsSystem.h"
#include "platform/IOSWrapper.h"
#include "progress/AchievementsManager.h"
#include "progress/CalendarSystem.h"
#include "progress/CreditsManager.h"
#include "progress/MissionSystem.h"
#include "save/CityLayoutData.h"
#include "save/ShopOfferSystem.h"
#include "save/TutorialManager.h"
#include "save/UserData.h"
#include "town/ArrivalCenterSystem.h"
#include "town/MiniQuestSystem.h"
#include "town/SplicerSystem.h"
#include "town/TerrainNPC.h"

using namespace engine;

// The sole owner of the systems; the getters lend out bare pointers. A getter gives null for a
// system that loadSystems has not reached yet.
struct cGameManager::Systems {
    std::unique_ptr<cAdsSystem> ads;
    std::unique_ptr<cCityLayoutData> city;
    std::unique_ptr<cShopOfferSystem> offers;
    std::unique_ptr<cCalendarSystem> calendar;
    std::unique_ptr<cGQBuildManager> buildManager;
    std::unique_ptr<cBuildingDataSystem> buildingData;
    std::unique_ptr<cArrivalCenterSystem> arrivalCenter;
    std::unique_ptr<cSplicerSystem> splicer;
    std::unique_ptr<cLootBag> lootBag;
    std::unique_ptr<cTerrainNPC> walkers;
    std::unique_ptr<cAchievementsManager> achievements;
    std::unique_ptr<cCreditsManager> credits;
    std::unique_ptr<cMissionSystem> missions;
    std::unique_ptr<cMiniQuestSystem> miniQuests;
    std::unique_ptr<cTutorialManager> tutorial;

    void loadCity(cGameManager* game);
    void loadBuildings();
    void loadSplicer();
    void loadProgress(cGameManager* game);
};

// State of the running session. The nodes are held weakly, since keeping them alive is not this
// struct's business, so a getter for one can give null.
struct cGameManager::Town {
    Weak<Node> scene;
    Weak<Node> layout;
    Weak<cBuildTerrain> terrain;
    // True from the start until initTerrain has spawned the buildings and brought the displays up
    // to date.
    bool loading = true;
    bool sceneReady = false;
    bool miniQuestRewardPending = false;
    sPickedDeal pickedDeal;
};

namespace {

// Writes the starting settings once. kFreshInit is set in the same loop as the others, so later
// launches return at the top and a player who turned the music off keeps it off.
void seedFirstRunSettings()
{
    if (settings::kFreshInit.get())
        return;
    settings::kTutorialComplete.set(false);
    for (const settings::Flag& flag : {settings::kFreshInit, settings::kSplicingNotif, settings::kBuildingNotif,
                                       settings::kMusicOn, settings::kSoundOn})
        flag.set(true);
    settings::flush();
}

} // namespace

cGameManager* cGameManager::getInstance()
{
    // Set before the systems load, because they ask for it. It lasts as long as the process.
    static cGameManager* instance = nullptr;
    if (!instance) {
        // A system that calls getInstance while it loads gets this object half filled, and must
        // not ask it for a system created further down in loadSystems.
        instance = new cGameManager;
        instance->loadSystems();
    }
    return instance;
}

void cGameManager::loadSystems()
{
    cFileLogger::getInstance()->Log("cGameManager::loadSystems; " + cIOSWrapper::getVersionInfo());

    Systems& systems = *mSystems;
    systems.ads = std::make_unique<cAdsSystem>();
    systems.ads->init();
    // The city comes before the buildings and the splicer, because the build manager and the
    // arrival center are both given its address.
    systems.loadCity(this);
    systems.offers = cShopOfferSystem::create();
    systems.calendar = cCalendarSystem::create();
    systems.loadBuildings();
    systems.loadSplicer();
    systems.lootBag = cLootBag::create();
    systems.walkers = cTerrainNPC::create();
    // Draws a job only when none is saved, so a restart keeps the earlier one. The draw needs the
    // city loaded above; if it yields nothing, the saved value stays as it is.
    if (const std::string job = getDivinationPeepID(); job.empty() || job == kNoSavedText) {
        if (const cJobStaticData* drawn = systems.city->getRandomPeepForDivination())
            setDivinationPeepID(drawn->name);
    }
    // Achievements and credits are only created here. Their tables and saved progress wait for
    // loadProgress, when the town stands.
    systems.achievements = cAchievementsManager::create();
    systems.credits = cCreditsManager::create();
    systems.missions = cMissionSystem::create();
    systems.miniQuests = cMiniQuestSystem::create();
    systems.tutorial = cTutorialManager::create();

    cShaderManager::getInstance()->Init();
    seedFirstRunSettings();
}

void cGameManager::Systems::loadCity(cGameManager* game)
{
    // Assigning destroys any earlier city, so every plain pointer to it must be renewed. The first
    // load has no holders yet; for a later one getCityLayoutSystem does it.
    city = cCityLayoutData::create(game);
    city->loadLandUpgradeStaticData("staticdata/land_upgrade_data.tsv");
}

void cGameManager::Systems::loadBuildings()
{
    buildManager = cGQBuildManager::create();
    buildManager->setCityData(city.get());
    buildManager->loadTileAnimDataFile("staticdata/buildings_static_animation.tsv");
    buildManager->loadSeasonalTileSet("staticdata/seasonal_tiles.tsv");

    buildingData = cBuildingDataSystem::create();
    // The building data gets the build manager before it loads its tables, which is why the build
    // manager is made first.
    buildingData->setBuildMgr(buildManager.get());
    buildingData->loadWorkplaceBuildingStaticData("staticdata/workplace_building_static_data.tsv");
    buildingData->loadResidentBuildingStaticData("staticdata/resident_building_static_data.tsv");
    buildingData->loadDecorStaticData("staticdata/decor_static_data.tsv");
    buildingData->loadPathStaticData("staticdata/path_static_data.tsv");
    buildingData->loadTreeStaticData("staticdata/trees_static_data.tsv");
    buildingData->loadTerrainStaticData("staticdata/terrain_static_data.tsv");
    buildManager->prepRocketshipStaticData();
    buildManager->loadWonderStaticData("Vessel");
}

void cGameManager::Systems::loadSplicer()
{
    // Made before the splicer, which is handed its address below.
    arrivalCenter = cArrivalCenterSystem::create();
    arrivalCenter->setCityData(city.get());

    splicer = cSplicerSystem::create();
    splicer->loadStaticData("staticdata/jobs_static_data.tsv");
    splicer->loadAnimalStaticData("staticdata/animals_static_data.tsv");
    splicer->setArrivalCenterSystem(arrivalCenter.get());
}

void cGameManager::Systems::loadProgress(cGameManager* game)
{
    achievements->setGameManager(game);
    // The definitions are loaded first, then the player's progress. Conditions are checked once
    // both are in, and only then is completion announced.
    achievements->loadStaticData("staticdata/achievements_static_data.tsv");
    achievements->loadFromFile();
    achievements->checkConditions(Achievement::All);
    achievements->notifyCompletion();
    // Given after the first check, so that check is over before the city can report through this
    // pointer.
    city->setAchievementsManager(achievements.get());

    credits->loadStaticData("staticdata/credits_static_data.tsv");
    credits->loadFromFile();
}

// Builds the town and returns its terrain. It needs the systems in place, and its steps lean on
// each other: the terrain gets its data and build manager before init, the buildings are spawned
// before the displays and the clock start, and progress is loaded when all of that is done.
cBuildTerrain* cGameManager::initTerrain()
{
    cFeatureBlocker* features = cFeatureBlocker::getInstance();
    features->checkFeatureState();

    cBuildTerrain* terrain = cBuildTerrain::create();
    // Recorded before init and the spawning, so that code they call can already reach the terrain
    // through getTerrain.
    mTown->terrain = terrain;
    terrain->setPosition(screenCenter());
    terrain->setCityData(getCityLayoutSystem());
    terrain->initBuildMgr(getBuildManager());
    terrain->init();
    terrain->spawnOnLoadBuilts();
    createSpaceBackground();

    updateCoinDisplay();
    updateUtopiumDisplay();
    startHeartCooldown();
    openClock();
    // Cleared before the progress loads, so whatever asks isTownLoading from there on is told that
    // the town stands.
    mTown->loading = false;
    // A second check, now that the buildings are there; the one at the top ran before any was
    // spawned.
    features->checkFeatureState();
    mSystems->loadProgress(this);

    // A saved town that has this house counts as past the tutorial, whatever step the user data
    // holds, and the step is corrected to match. Without the house, an unfinished tutorial resumes
    // at its saved step.
    if (getCityLayoutSystem()->getBuildingSaveDataByName(tutorial::kHouseId))
        getUserData()->currentTutorial = kTutorialOver;
    else if (!getUserData()->isTutorialOver())
        startTutorial(getUserData()->currentTutorial);

    features->unlockFeature(Feature::Court);
    createStarsBackground();
    return terrain;
}

cCityLayoutData* cGameManager::getCityLayoutSystem(bool replace) const
{
    // Replacing ends the old city's life, so a pointer from an earlier call must be fetched again.
    // The build manager, the arrival center and the terrain, if there is one, are given the new
    // address here; a further holder would have to be added to them.
    if (replace) {
        // This method is const while loadCity takes a changeable manager, hence getInstance
        // instead of this.
        mSystems->loadCity(getInstance());
        getBuildManager()->setCityData(mSystems->city.get());
        getArrivalCenter()->setCityData(mSystems->city.get());
        if (cBuildTerrain* terrain = getTerrain())
            terrain->setCityData(mSystems->city.get());
    }
    return mSystems->city.get();
}

// clang-format off
cUserData* cGameManager::getUserData() const { return cUserData::getInstance(); }
cAdsSystem* cGameManager::getAdsSystem() const { return mSystems->ads.get(); }
cShopOfferSystem* cGameManager::getShopOfferSystem() const { return mSystems->offers.get(); }
cCalendarSystem* cGameManager::getCalendar() const { return mSystems->calendar.get(); }
cGQBuildManager* cGameManager::getBuildManager() const { return mSystems->buildManager.get(); }
cBuildingDataSystem* cGameManager::getBuildingData() const { return mSystems->buildingData.get(); }
cArrivalCenterSystem* cGameManager::getArrivalCenter() const { return mSystems->arrivalCenter.get(); }
cSplicerSystem* cGameManager::getSplicer() const { return mSystems->splicer.get(); }
cLootBag* cGameManager::getLootBag() const { return mSystems->lootBag.get(); }
cTerrainNPC* cGameManager::getTerrainNPC() const { return mSystems->walkers.get(); }
cAchievementsManager* cGameManager::getAchievements() const { return mSystems->achievements.get(); }
cCreditsManager* cGameManager::getCredits() const { return mSystems->credits.get(); }
cMissionSystem* cGameManager::getMissionSystem() const { return mSystems->missions.get(); }
cMiniQuestSystem* cGameManager::getMiniQuestSystem() const { return mSystems->miniQuests.get(); }
cTutorialManager* cGameManager::getTutorialManager() const { return mSystems->tutorial.get(); }

// Null before initTerrain has run.
cBuildTerrain* cGameManager::getTerrain() const { return mTown->terrain; }
Node* cGameManager::getGameScene() const { return mTown->scene; }
Node* cGameManager::getSceneLayout() const { return mTown->layout; }
bool cGameManager::isTownLoading() const { return mTown->loading; }
bool cGameManager::isGameSceneReady() const { return mTown->sceneReady; }
void cGameManager::setGameSceneReady() { mTown->sceneReady = true; }

// This flag, the animal one and the divination job live in the user data; the manager keeps no
// copy that could fall out of step.
bool cGameManager::getCanGetUtopium() const { return getUserData()->dailyUtopium; }
void cGameManager::setCanGetUtopium(bool can) { getUserData()->dailyUtopium = can; }
bool cGameManager::getCanGetAnimal() const { return getUserData()->dailyAnimal; }
void cGameManager::setCanGetAnimal(bool can) { getUserData()->dailyAnimal = can; }
std::string cGameManager::getDivinationPeepID() const { return getUserData()->divinationPeepId; }
void cGameManager::setDivinationPeepID(const std::string& job) { getUserData()->divinationPeepId = job; }
// The picked deal and the pending reward are kept in Town, in memory, and not in the user data.
sPickedDeal cGameManager::getPickedHousesDecorDeal() const { return mTown->pickedDeal; }
bool cGameManager::isMiniQuestRewardPending() const { return mTown->miniQuestRewardPending; }
void cGameManager::setMiniQuestRewardPending(bool pending) { mTown->miniQuestRewardPending = pending; }
// clang-format on

void cGameManager::setGameScene(Node* scene, Node* layout)
{
    mTown->scene = scene;
    mTown->layout = layout;
}

void cGameManager::addCurrency(GainKind kind, int amount)
{
    // Every kind other than Coins is paid out as utopium, so a new kind of gain needs its own
    // branch here.
    if (kind == GainKind::Coins)
        getUserData()->addCoins(amount);
    else
        getUserData()->addUtopium(amount);
}

void cGameManager::cacheHouseDecorPicked(std::string popupHistory, std::string buildingId, std::string slotKey)
{
    // Replaces the deal picked before. The slot key goes in ahead of the building id, the reverse
    // of the parameters; all three are strings, so the compiler would not notice a mix-up.
    mTown->pickedDeal = {std::move(popupHistory), std::move(slotKey), std::move(buildingId)};
}
