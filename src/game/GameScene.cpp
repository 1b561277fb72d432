#include "game/GameScene.h"

#include "city/BuildTerrain.h"
#include "core/Algorithms.h"
#include "core/FileLogger.h"
#include "core/NetworkManager.h"
#include "core/Report.h"
#include "core/Settings.h"
#include "core/StringHelper.h"
#include "core/Utilities.h"
#include "engine/io/Files.h"
#include "engine/layout/Layout.h"
#include "game/Controls.h"
#include "game/GameManager.h"
#include "game/SavePair.h"
#include "platform/NotificationSources.h"
#include "platform/NotificationSystem.h"
#include "progress/CalendarSystem.h"
#include "progress/MissionSystem.h"
#include "save/CityLayoutData.h"
#include "save/SaveFiles.h"
#include "save/ShopOfferSystem.h"
#include "save/UserData.h"
#include "town/ArrivalCenterSystem.h"
#include "town/MiniQuestSystem.h"
#include "town/SplicerSystem.h"
#include "town/TerrainNPC.h"

#include <stdexcept>

using namespace engine;

namespace {

constexpr int kTerrainZ = -1;
constexpr int kTopLayerZ = 1000;
constexpr Vec2 kHomeCell{1, 3};
constexpr const char* kLoadingSaves = "cGameScene::LoadSavesProc";

cGameManager& game()
{
    return *cGameManager::getInstance();
}

/// Loads a whole pair of the device. With `storeAgain`, for the backups or after a save cut short, the first save
/// stores it as the main pair, as one.
bool loadPair(const sSavePair& pair, bool storeAgain)
{
    if (!cGameScene::LoadProc(pair.user.text, pair.city.text, false))
        return false;
    if (storeAgain) {
        game().markUserDataDirty();
        game().markCityDirty();
    }
    return true;
}

/// Loads a pair from elsewhere and makes it the main save. A damaged one must not cost the player the save they have.
bool adoptSave(const std::string& userText, const std::string& cityText)
{
    if (!cGameScene::LoadProc(userText, cityText, false)) {
        reportError(kLoadingSaves, "The chosen save is damaged; loading the one on this device instead");
        return false;
    }
    // Stored as one by the first save, or not at all, so that the files on the device still agree.
    game().markUserDataDirty();
    game().markCityDirty();
    // The player has their town from before the loss back, or chose to go on with another.
    settings::kKeepCopiesOfDamagedTown.set(false);
    return true;
}

/// Of one save and its backup, the one that a start without a whole pair reads.
const SaveFileStats& betterOf(const SaveFileStats& main, const SaveFileStats& backup)
{
    return backup.score > main.score ? backup : main;
}

/// Whether a user save tells of the city beside it: a town past the tutorial uses land, and a save cut short still
/// says so up to where it ends. One without (a save made for a new town) starts a city of its own.
bool tellsOfCity(const SaveFileStats& user)
{
    return cUtilities::FetchLandInUseFromSave(user.text) > 0;
}

/// Sets a damaged save aside, for the next save writes over it; true when it is damaged. The tutorial leaves a file
/// that is empty or holds its header alone, but beside the other file of a town past the tutorial such a file is
/// damage, and so is a file missing with its backup where the other tells of it: the town would go on with a new purse
/// and level, or a starter city.
bool keepDamaged(const SaveFileStats& main, const SaveFileStats& best, bool townPastTutorial, bool missed)
{
    if (best.validated || !(best.tutorialPassed || (townPastTutorial && (best.found || missed))))
        return false;
    if (!best.found) {
        reportError(kLoadingSaves,
                    main.fileName + " is missing, and so is its backup, beside a town past the tutorial");
        noteLostSave(main.fileName);
        return true;
    }
    const std::string path = cUtilities::GetWritablePath(damagedCopyName(main.fileName));
    if (keepDamagedCopy(main.fileName, files::read(cUtilities::GetWritablePath(best.fileName)).value_or("")))
        reportError(kLoadingSaves, main.fileName + " is damaged and has no sound backup; it is kept as " + path);
    else
        reportError(kLoadingSaves, main.fileName + " is damaged and has no sound backup; cannot keep it as " + path +
                                       ", so the town is not saved until it is kept");
    return true;
}

/// Loads the better copy of each file, however much of it can be read.
void salvage(const sSavePair& main, const sSavePair& backup)
{
    const SaveFileStats& user = betterOf(main.user, backup.user);
    const SaveFileStats& city = betterOf(main.city, backup.city);
    const bool userDamaged = keepDamaged(main.user, user, city.tutorialPassed, true);
    const bool cityDamaged = keepDamaged(main.city, city, user.tutorialPassed, tellsOfCity(user));
    for (const SaveFileStats* file : {&main.user, &main.city})
        if (!file->found)
            cUtilities::createFile(cUtilities::GetWritablePath(file->fileName));
    cGameScene::LoadProc(user.text, city.text, true);
    // The town as loaded is the save, or the player would be told of it at every start. Where the damaged copy could
    // not be kept, the first save is held back, and the player told so.
    if (userDamaged)
        game().markUserDataDirty();
    if (cityDamaged)
        game().markCityDirty();
    // Rebuilt, what the loss leaves may count as much as the town from before, so its saves replace neither the cloud
    // save nor a slot until the player says so.
    if (userDamaged || cityDamaged)
        settings::kKeepCopiesOfDamagedTown.set(true);
}

/// A file that an error hides may hold the town: a choice made without it could load an older pair, or write over it.
/// The start stops, and says so, as it does for a save that cannot be read.
sSavePair readable(sSavePair pair)
{
    for (const SaveFileStats* file : {&pair.user, &pair.city})
        if (file->unreadable)
            throw std::runtime_error(describeUnreadable(file->fileName));
    return pair;
}

/// Loads what a save of the pair that was cut short leaves: it may have written one file and not the other, and the
/// backups were whole before it. True when a pair is loaded.
bool loadUnfinishedPair()
{
    const sSavePair main = readable(sSavePair::readMain());
    const sSavePair backup = readable(sSavePair::readBackup());
    if (loadPair(backup, true))
        return true;
    // The save that ended the tutorial left the tutorial's own files as the backups, and in each main file either the
    // tutorial's text or the new one. Anything else is damage, for the usual choice to salvage.
    const auto isTutorials = [](const SaveFileStats& file) { return !file.tutorialPassed; };
    const auto isNewOrTutorials = [&](const SaveFileStats& file) { return file.validated || isTutorials(file); };
    if (!isTutorials(backup.user) || !isTutorials(backup.city) || !isNewOrTutorials(main.user) ||
        !isNewOrTutorials(main.city))
        return false;
    if (loadPair(main, true)) // Both files were written.
        return true;
    // Only one was: the tutorial starts again from its own files, which agree, as after a kill during it.
    if (cUtilities::WriteToFile(kUserSaveFile, backup.user.text) &&
        cUtilities::WriteToFile(kCitySaveFile, backup.city.text)) {
        cUtilities::deleteWritableFile(kUnfinishedPairFile);
        return false;
    }
    return cGameScene::LoadProc(backup.user.text, backup.city.text, true);
}

void loadLocalSave()
{
    if (isPairUnfinished() && loadUnfinishedPair())
        return;
    const sSavePair main = readable(sSavePair::readMain());
    const sSavePair backup = readable(sSavePair::readBackup());
    const sSavePair& best = choosePairToLoad(main, backup);
    if (loadPair(best, &best == &backup))
        return;
    salvage(main, backup); // A new game, or neither pair is whole.
}

void repairUserData(cUserData& user)
{
    // Nothing is saved until the tutorial is over, so a damaged step would end all saving. Only a finished tutorial
    // leaves buildings in a save.
    if (!game().isTutorialRunning() || !game().getCityLayoutSystem()->getBuildings().empty())
        user.currentTutorial = kTutorialOver;
    if (user.currentChroma == -1)
        user.currentChroma = cUserData::kStartingChroma;
    if (user.currentUtopium < 0)
        user.currentUtopium = user.lifeTimeUtopium = 0;
    if (user.currentCoins < 0)
        user.currentCoins = user.lifeTimeCoins = 0;
}

void loadSavedGame()
{
    cGameScene::LoadSavesProc();
    repairUserData(*game().getUserData());
    // Before any system can queue a reward, which would write over the saved ones.
    game().loadPacketQueue();
    game().getCityLayoutSystem()->loadHousesDecorStaticData("staticdata/housesNdecor.tsv");
    game().getCityLayoutSystem()->loadHousesDecorDeals();
    game().loadCompensations();
    game().getArrivalCenter()->loadFromUserData();
    game().getSplicer()->loadFromAC();
}

void keepEdit()
{
    game().getTerrainNPC()->editExitHandler();
    cFileLogger::getInstance()->Log("cGameScene::init > func, Exit from Edit mode and save changes; Save city");
    // With the end of the frame, once a reward that was placed has left the queue.
    game().markCityDirty();
}

void revertEdit()
{
    cFileLogger::getInstance()->Log(
        "cGameScene::init > revertFunc, Exit from Edit mode without save changes; Save city");
    game().getCityLayoutSystem()->revertChanges();
}

void queueWhatIsOwed()
{
    game().missingBuildingDropdownCheck();
    game().missingWondersCheck();
    if (!game().getDropNotif(BarStyle::Blue))
        return;

    // A building waits to be placed: show it where the player will see it.
    game().showDropNotifButton1(BarStyle::Blue, false);
    game().showDropNotifButton2(BarStyle::Blue, false);
    if (const cBuildingSaveData* townHall = game().getFirstFoundWorkplace(kTownHallName))
        game().getTerrain()->onTap(townHall->getCoord());
}

} // namespace

cGameScene* cGameScene::createScene()
{
    auto* scene = make<cGameScene>();
    scene->init();
    return scene;
}

void cGameScene::init()
{
    cFileLogger::getInstance()->Read();
    game().playBGM();
    cGameManager::applySoundSettings();

    Node* layout = loadLayout("GameScene.csb");
    if (layout) {
        layout->setPosition(screenCenter());
        addChild(layout);
    }
    mTopLayer = make<Node>();
    addChild(mTopLayer, kTopLayerZ);
    game().setGameScene(this, layout);

    loadSavedGame();
    buildTown();
    queueWhatIsOwed();
    game().loadTerrainCamera();
    game().forceUIProc();

    registerNotificationSources(*cNotificationSystem::getInstance());
    scheduleUpdate();
    game().processUnlockSpecialJobs();
    settings::kEnteredGameScene.set(true);
    addKeyListener([](int key) {
        if (key == kKeyBack)
            game().hardwareBackBtnPressed();
    });
    game().getArrivalCenter()->fixSlotPeepAlreadyInOtherBuildings();
    game().setGameSceneReady();
    game().tellOfDamagedSaves();
}

void cGameScene::buildTown()
{
    game().anchorTownUI();
    game().getMissionSystem()->retroactiveFixes();
    game().updateSeasonIcon();

    cBuildTerrain* terrain = game().initTerrain();
    addChild(terrain, kTerrainZ);
    game().initNewsFeed();
    terrain->setSaveToFileCallback(keepEdit);
    terrain->setRevertChangesCallback(revertEdit);
    game().getTerrainNPC()->init();
}

void cGameScene::update(float dt)
{
    // What waits goes back with a clock set back in the frame it is seen, not a second later at the tick.
    game().takeInClockSetBack(dt);
    // A clone that arrived while the game was away is in the town before the first tick and the first touch.
    game().getArrivalCenter()->takeInArrivals();
    game().updateCallback(dt);
    cNetworkManager::getInstance()->DispatchRequests(dt);
    cNetworkManager::getInstance()->DispatchMessages();
    if (!std::exchange(mSkipFirstSave, false))
        game().ExecuteGameSave();
}

void cGameScene::LoadSavesProc()
{
    const std::vector<std::string> cloud = split(cUtilities::getCloudResult(), cUtilities::kCloudSeparator);
    const auto slotText = [](const char* save) {
        return cUtilities::ExtractFileData(slotFileName(save, sLoadSaveSlot));
    };
    if (cloud.size() == 2 && adoptSave(cloud[0], cloud[1]))
        return;
    // A slot whose save the start could not finish may hold one new file beside an old one.
    if (sLoadSaveSlot != kNoSlot && !isSlotUnfinished(sLoadSaveSlot) &&
        adoptSave(slotText(kUserSaveFile), slotText(kCitySaveFile)))
        return;
    loadLocalSave();
}

bool cGameScene::LoadProc(const std::string& userText, const std::string& cityText, bool force)
{
    if (!force && !(cUtilities::ValidateUserDataStr(userText) && cUtilities::ValidateCityDataStr(cityText)))
        return false;
    game().getUserData()->loadDataStr(userText);
    InitProcBetweenUserAndCityLoad();
    game().getCityLayoutSystem()->loadDataStr(cityText);
    return true;
}

void cGameScene::InitProcBetweenUserAndCityLoad()
{
    cCalendarSystem& calendar = *game().getCalendar();
    calendar.init();
    calendar.loadStaticData("staticdata/calendar.tsv");
    calendar.refresh();
    calendar.update(0);

    cMissionSystem& missions = *game().getMissionSystem();
    missions.init();
    missions.loadStaticData("staticdata/missions.tsv");
    missions.loadFromFile();

    game().getMiniQuestSystem()->init();
    game().getMiniQuestSystem()->loadFromFile();
    game().getShopOfferSystem()->init();
    game().getShopOfferSystem()->loadFromFile();

    game().getCityLayoutSystem()->setGameManager(&game());
    game().getCityLayoutSystem()->setAchievementsManager(game().getAchievements());
}

void cGameScene::townHallBtnPressed()
{
    if (!game().getCurrentPopup())
        return;
    const auto stay = [] { game().closeDropNotif(BarStyle::Red); };
    const auto goHome = [stay] {
        game().getTerrain()->panToTile(kHomeCell, cTerrain::kAtGlideSpeed);
        stay();
    };
    game().dropNotif("DO YOU WANT TO RETURN TO TOWN HALL?", stay, goHome, 0, BarStyle::Red, true, false);
}

void cGameScene::testButtonPressed(const std::string& name) const
{
    if (!mTopLayer->children().empty())
        return;
    if (name == "arrivalcenter") {
        cUtilities::deleteWritableFile(kCitySaveFile);
        cUtilities::deleteWritableFile(kUserSaveFile);
    } else if (name == "residence") {
        game().addHeart();
    } else if (name == "splicer") {
        game().getTerrain()->createACArrivalAnimation(false);
    }
}
