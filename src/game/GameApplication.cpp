/*
 * Ties the game to the host's launch, background and foreground calls. Launch first checks the
 * save files and then the tables, and throws before the first scene is made if either would cost
 * the player data. Leaving settles the game, looks after notifications and saves, unless the
 * tutorial is running; coming back restarts the animation, clears the notifications and deals with
 * a changed clock.
 */
#include "game/GameApplication.h"

#include "city/GQBuildManager.h"
#include "core/PaletteTone.h"
#include "core/Settings.h"
#include "core/Table.h"
#include "core/TimeModule.h"
#include "engine/io/Files.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "game/GameManager.h"
#include "game/SplashScene.h"
#include "host/DesktopHost.h"
#include "host/Services.h"
#include "platform/AdsSystem.h"
#include "platform/NotificationSystem.h"
#include "save/SaveFiles.h"
#include "save/UserData.h"

#include <algorithm>
#include <stdexcept>

using namespace engine;

namespace {

constexpr float kFrameSeconds = 1.0f / 60;

/// What these tables do not name is dropped from a save as it loads, and the next save would make that loss final.
constexpr const char* kTablesThatSavesNeed[] = {"workplace_building_static_data",
                                                "resident_building_static_data",
                                                "decor_static_data",
                                                "path_static_data",
                                                "trees_static_data",
                                                "terrain_static_data",
                                                "jobs_static_data",
                                                "animals_static_data",
                                                "missions",
                                                "achievements_static_data",
                                                "credits_static_data",
                                                "shop_offers"};

/// Every table ends with a line end, so one that lacks it was cut short, and has lost rows as well as its last one.
bool isCutShort(std::string_view text)
{
    // An empty text passes here; requireTables has by then refused it for having no rows.
    return !text.empty() && !text.ends_with('\n') && !text.ends_with('\r');
}

void requireTables()
{
    for (const char* name : kTablesThatSavesNeed) {
        const std::string path = std::string("staticdata/") + name + ".tsv";
        // A file that cannot be read becomes an empty text, and so fails the row count below.
        const std::string text = files::read(path).value_or("");
        const Table rows = parseTable(text);
        // Rows with a single cell or none do not count. Two are asked for because a table with
        // nothing but its heading still has one.
        if (std::ranges::count_if(rows, [](const TableRow& row) { return row.size() > 1; }) < 2)
            throw std::runtime_error("The table " + path + " is missing or has no rows");
        if (isCutShort(text))
            throw std::runtime_error("The table " + path + " is cut short");
    }
}

/// A save that the game cannot read would be replaced by a new town as soon as it saves.
void requireUsableFiles()
{
    if (const std::optional<std::string> problem = findUnusableFile())
        throw std::runtime_error(*problem);
}

class cGameApplication : public Application {
public:
    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;
};

bool cGameApplication::didFinishLaunching()
{
    Director::instance().setFrameInterval(kFrameSeconds);
    // The order matters: unusable files end the launch before finishCutShortSaves touches
    // anything, and the check for taken names sees the files as that call leaves them.
    requireUsableFiles();
    finishCutShortSaves();
    if (const std::optional<std::string> problem = findTakenName())
        throw std::runtime_error(*problem);
    host::analytics().init();
    View::instance().setDesignResolution(kDesignSize);
    Node::setColorTone(&paletteTone);
    // Must come before requireTables, which reads by paths relative to the search folders.
    files::addSearchPath(host::resourceFolder());
    requireTables();

    Scene* startScreen = cSplashScene::createScene();
    // A player who has not finished the tutorial gets no notification setup at launch.
    if (settings::kTutorialComplete.get()) {
        cNotificationSystem::getInstance()->Init();
        cNotificationSystem::getInstance()->RemoveAllNotifications();
    }
    Director::instance().runScene(startScreen);
    return true;
}

void cGameApplication::didEnterBackground()
{
    Director::instance().stopAnimation();
    cGameManager& game = *cGameManager::getInstance();
    // During the tutorial nothing is settled, scheduled or saved on leaving; only the animation
    // stops.
    if (game.isTutorialRunning())
        return;

    // Read once, so that settling, notifications, autosave and cloud all work with the same
    // moment.
    const Seconds now = gameTime();
    // Comes before the saves below, so that they hold what it settled.
    game.settleBeforeLeaving(now);
    cNotificationSystem::getInstance()->CheckAllEntries(now);
    game.getUserData()->nextAutosaveTime = now;
    // Nothing half done is written.
    if (!game.getBuildManager()->isInEditMode() && game.getAdsSystem()->isIdle()) {
        game.ForceSaveUserData();
        game.ForceSaveCityLayout();
    }
    // Outside the condition above: this call is made even when the local saves were skipped.
    game.saveToCloudProc(now);
}

void cGameApplication::willEnterForeground()
{
    Director::instance().startAnimation();
    cNotificationSystem::getInstance()->RemoveAllNotifications();
    cGameManager::getInstance()->takeInClockSetBack(); // The clock may have been set back meanwhile.
}

} // namespace

Application& createApplication()
{
    static std::unique_ptr<Application> application;
    // The new object is built before the earlier one is destroyed. A reference from an earlier
    // call is dead after this line.
    application = std::make_unique<cGameApplication>();
    return *application;
}
