#include "game/GameApplication.h"

#include "city/GQBuildManager.h"
#include "core/Settings.h"
#include "core/TimeModule.h"
#include "engine/io/Files.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "game/GameManager.h"
#include "game/SplashScene.h"
#include "host/Services.h"
#include "platform/AdsSystem.h"
#include "platform/NotificationSystem.h"
#include "save/UserData.h"

using namespace engine;

namespace {

constexpr float kFrameSeconds = 1.0f / 60;

class cGameApplication : public Application {
public:
    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;
};

bool cGameApplication::didFinishLaunching()
{
    Director::instance().setFrameInterval(kFrameSeconds);
    host::analytics().init();
    View::instance().setDesignResolution(kDesignSize);
    files::addSearchPath("res");

    Scene* startScreen = cSplashScene::createScene();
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
    if (game.isTutorialRunning())
        return;

    const Seconds now = gameTime();
    cNotificationSystem::getInstance()->CheckAllEntries(now);
    game.getUserData()->nextAutosaveTime = now;
    // Nothing half done is written.
    if (!game.getBuildManager()->isInEditMode() && game.getAdsSystem()->isIdle()) {
        game.ForceSaveUserData();
        game.ForceSaveCityLayout();
    }
    game.saveToCloudProc(now);
}

void cGameApplication::willEnterForeground()
{
    Director::instance().startAnimation();
    cNotificationSystem::getInstance()->RemoveAllNotifications();
}

} // namespace

Application& createApplication()
{
    static std::unique_ptr<Application> application;
    application = std::make_unique<cGameApplication>();
    return *application;
}
