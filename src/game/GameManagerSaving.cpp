// When the saves are written, the cloud autosave with its indicator, and the stored camera.
#include "game/GameManager.h"

#include "city/BuildTerrain.h"
#include "city/GQBuildManager.h"
#include "core/Algorithms.h"
#include "core/Parse.h"
#include "core/Settings.h"
#include "core/StringHelper.h"
#include "core/TimeModule.h"
#include "core/Utilities.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/layout/Layout.h"
#include "game/Controls.h"
#include "game/SavePair.h"
#include "platform/AdsSystem.h"
#include "platform/Crashlytics.h"
#include "platform/IOSWrapper.h"
#include "save/CityLayoutData.h"
#include "save/SaveFiles.h"
#include "save/UserData.h"
#include "town/SplicerSystem.h"
#include "ui/shop/MessagePopup.h"

#include <fmt/core.h>

using namespace engine;

namespace {
constexpr int kCloudWaitTicks = 8;
constexpr float kFirstZoom = 0.8f;

/// A notice waits for the town: saving begins after the tutorial, and a notice over a popup, a reward card, a
/// cinematic, an edit of the player's own or an ad would be swept away with it or leave one of them without touches.
/// A building that a reward brings holds its build mode until it is placed, which may take a poor town long, so the
/// notice opens over that: a popup like any other, it holds the terrain's touches only while it is open.
bool mayTell(cGameManager& game)
{
    const bool busy = game.getBuildManager()->isInEditMode() || game.isPacketBusy();
    const bool placingReward = game.getTerrain() && game.getTerrain()->isPlacingReward();
    return game.isGameSceneReady() && !game.isTutorialRunning() && !game.getCurrentPopup() && !game.isQuitPopupOpen() &&
           (placingReward || !busy) && game.getAdsSystem()->isIdle();
}

/// Once for each run of saves that cannot be stored; `now` tells it whatever the town is doing.
void tellIfUnsaved(cGameManager& game, int& toldRun, bool now = false)
{
    const int run = unsavedRun();
    if (run == 0 || run == toldRun || !(now || mayTell(game)))
        return;
    toldRun = run;
    engine::log("the player is told that the town cannot be saved");
    cMessagePopup* popup = cMessagePopup::create();
    popup->setText("title_text", "UnsavedTown_Title");
    popup->setText("text", "UnsavedTown_Message", files::writablePath());
    game.addPopupToMainLayer(popup);
}

/// Which cloud save an upload keeps. The player's word in the save slots replaces any; until they give it, a town
/// loaded from a lost or damaged save keeps any that a load takes, whatever the start screen's word was for.
GPGFunction::Keep cloudSaveToKeep(bool replaceFurther)
{
    using Keep = GPGFunction::Keep;
    if (replaceFurther)
        return Keep::Nothing;
    if (settings::kKeepCopiesOfDamagedTown.get())
        return Keep::Any;
    return settings::kReplaceCloudAgreed.get() ? Keep::Nothing : Keep::Further;
}

} // namespace

struct cGameManager::Saving {
    bool userDirty = false;
    bool cityDirty = false;

    /// Shown from the start of an upload until its outcome has faded.
    Weak<Node> indicator;
    Ref<Timeline> timeline;
    /// Set while the outcome is awaited.
    std::optional<int> ticksLeft;
    /// What the upload awaited does where the cloud keeps a further town.
    Callback onFurtherKept;

    /// The run of failed saves that the player was last told of.
    int toldUnsavedRun = 0;
    /// An upload kept the cloud save, and the player is to be told why, once a session.
    bool cloudKeptDue = false;
    bool cloudKeptTold = false;
};

void cGameManager::markUserDataDirty()
{
    mSaving->userDirty = true;
}

void cGameManager::markCityDirty()
{
    mSaving->cityDirty = true;
}

bool cGameManager::isUserDataDirty() const
{
    return mSaving->userDirty;
}

bool cGameManager::isCityDirty() const
{
    return mSaving->cityDirty;
}

void cGameManager::ExecuteGameSave()
{
    const auto writeDirty = [this] {
        // A setting that could not be written (a full disk) goes first: the hold on the copies of a damaged town must
        // reach the disk no later than the save that replaces the damage, which no later start would tell of.
        settings::flush();
        // After a save that was cut short, or could not be stored, the two files may disagree, so both are written.
        // Not in the tutorial, which keeps nothing: the city's save gives its house the id that the tutorial knows.
        const bool both = !isTutorialRunning() && (isPairUnfinished() || unsavedRun() != 0);
        const bool user = std::exchange(mSaving->userDirty, false) || both;
        const bool city = std::exchange(mSaving->cityDirty, false) || both;
        if (!user)
            return getCityLayoutSystem()->CarefulExecuteSave();
        if (!city)
            return getUserData()->CarefulExecuteSave();
        saveAsOne({{kUserSaveFile, kUserBackupFile, [this] { getUserData()->ExecuteSave(); }},
                   {kCitySaveFile, kCityBackupFile, [this] { getCityLayoutSystem()->ExecuteSave(); }}});
    };
    if (mSaving->userDirty || mSaving->cityDirty)
        writeDirty();
    // A copy that a later save could keep at last is told as at the start, over the building that waits to be placed
    // again (a town loaded as far as it could be read may have a long row of them), but not over a popup or an ad.
    if (isGameSceneReady() && !getCurrentPopup() && getAdsSystem()->isIdle())
        tellOfDamagedSaves();
    tellIfUnsaved(*this, mSaving->toldUnsavedRun);
    if (mSaving->cloudKeptDue && mayTell(*this))
        tellOfKeptCloudSave();
}

void cGameManager::tellOfKeptCloudSave()
{
    mSaving->cloudKeptDue = false;
    mSaving->cloudKeptTold = true;
    engine::log("the player is told why the cloud save is kept");
    cMessagePopup* popup = cMessagePopup::create();
    popup->setText("title_text", "CloudKept_Title");
    popup->setText("text",
                   settings::kKeepCopiesOfDamagedTown.get() ? "CloudKept_DamagedTown" : "CloudKept_FurtherTown");
    addPopupToMainLayer(popup);
}

void cGameManager::tellOfDamagedSaves()
{
    if (const std::vector<std::string> kept = takeKeptDamagedCopies(); !kept.empty()) {
        engine::log("the player is told that the damaged saves are kept");
        cMessagePopup* popup = cMessagePopup::create();
        popup->setText("title_text", "DamagedSave_Title");
        popup->setText("text", "DamagedSave_Message", files::writablePath(), join(kept, ", "));
        addPopupToMainLayer(popup);
    }
    if (const std::vector<std::string> lost = takeLostSaves(); !lost.empty()) {
        engine::log("the player is told that saves are missing");
        cMessagePopup* popup = cMessagePopup::create();
        popup->setText("title_text", "MissingSave_Title");
        popup->setText("text", "MissingSave_Message", join(lost, ", "), files::writablePath());
        addPopupToMainLayer(popup);
    }
    // A damaged save that cannot be set aside holds every save back, perhaps while a long row of buildings waits to be
    // placed again, so the player learns of it with the town, as of the damage.
    if (isDamagedCopyDue())
        tellIfUnsaved(*this, mSaving->toldUnsavedRun, true);
}

void cGameManager::ForceSaveUserData()
{
    markUserDataDirty();
    ExecuteGameSave();
}

void cGameManager::ForceSaveCityLayout()
{
    markCityDirty();
    ExecuteGameSave();
}

std::string cGameManager::getLocalData(const std::string& name) const
{
    return cUtilities::ExtractFileData(name);
}

void cGameManager::setupCloudIndicator()
{
    Node* indicator = cControls(getSceneLayout()).hide("footer_left/cloud_indicator");
    mSaving->indicator = indicator;
    mSaving->timeline = playTimeline(indicator, "always_on_screen_ui/CloudIndicator.csb", "none", Loop::No);
    if (!mSaving->timeline)
        return;
    for (const std::string outcome : {"success", "fail"}) {
        const std::string fade = outcome + "_fade";
        mSaving->timeline->setClipEndCallback(outcome, [this, fade] { playCloudIndicatorTL(fade, false); });
        mSaving->timeline->setClipEndCallback(fade, [this] { mSaving->indicator->setVisible(false); });
    }
}

void cGameManager::playCloudIndicatorTL(const std::string& animation, bool loop)
{
    if (mSaving->timeline)
        mSaving->timeline->play(animation, loop ? Loop::Yes : Loop::No);
}

void cGameManager::saveToCloudProc(Seconds time, bool replaceFurther, Callback onFurtherKept)
{
    if (!mSaving->indicator)
        return;
    if (time == kNoTime)
        time = gameTime();

    const sSavePair main = sSavePair::readMain();
    const sSavePair backup = sSavePair::readBackup();
    const sSavePair& best = backup.score() > main.score() ? backup : main;
    cUtilities::clearCloudResult(); // An earlier "success" must not vouch for this upload.
    cIOSWrapper::iCloudSaveData(kUserSaveFile, best.user.text, best.city.text, cloudSaveToKeep(replaceFurther));
    mSaving->onFurtherKept = std::move(onFurtherKept);

    getUserData()->nextAutosaveTime = time + kAutosaveInterval;
    markUserDataDirty();
    mSaving->indicator->setVisible(true);
    mSaving->ticksLeft = kCloudWaitTicks;
    playCloudIndicatorTL("waiting", true);
    cCrashlytics::Log("Attempt Save at %s, Next time to save at %s", cTimeModule::GetTimePrint(time),
                      cTimeModule::GetTimePrint(time + kAutosaveInterval));
}

void cGameManager::updateAutoSaveTimer(Seconds now)
{
    cUserData& user = *getUserData();
    if (!user.isTutorialOver() || getBuildManager()->isInEditMode() || !mSaving->indicator)
        return;
    if (!mSaving->indicator->isVisible()) {
        if (user.nextAutosaveTime < now)
            saveToCloudProc(now);
        return;
    }
    std::optional<int>& ticksLeft = mSaving->ticksLeft;
    if (!ticksLeft)
        return;

    const std::string result = cUtilities::getCloudResult();
    const bool timedOut = (*ticksLeft)-- < 0;
    const bool keptFurther = !timedOut && result == cUtilities::kCloudKeptFurther;
    if (!timedOut && !keptFurther && result != cUtilities::kCloudSuccess)
        return;
    const bool stored = !timedOut && !keptFurther;
    if (stored) {
        user.lastAutosaveTime = now;
        user.lastSavedJobCount = getSplicer()->getNoOfJobsUnlocked();
        markUserDataDirty();
    }
    mSaving->ticksLeft.reset();
    cUtilities::clearCloudResult();
    playCloudIndicatorTL(stored ? "success" : "fail", false);
    if (keptFurther) {
        engine::log("the cloud keeps a town further on than this one");
        cCrashlytics::Log("Save Kept Further Town at %s", cTimeModule::GetTimePrint(now));
        if (const Callback ask = std::exchange(mSaving->onFurtherKept, {})) {
            mSaving->cloudKeptTold = true; // The save slots ask in words.
            ask();
        } else if (!mSaving->cloudKeptTold) {
            // Not the cloud icon alone: the player learns why, and where to load or replace the cloud save.
            mSaving->cloudKeptDue = true;
        }
        return;
    }
    cCrashlytics::Log(timedOut ? "Save Timeout at %s" : "Save Success at %s", cTimeModule::GetTimePrint(now));
}

void cGameManager::saveTerrainCamera()
{
    const cBuildTerrain* terrain = getTerrain();
    if (!terrain)
        return;
    const Vec2 pan = terrain->getPanPosition();
    const Vec2 scale = terrain->getCameraScale();
    getUserData()->terrainCamera = fmt::format("{:f},{:f},{:f},{:f}", pan.x, pan.y, scale.x, scale.y);
}

void cGameManager::loadTerrainCamera()
{
    cBuildTerrain* terrain = getTerrain();
    if (!terrain)
        return;
    // A city that is lost leaves a starter town, which the camera kept for the lost one would look past.
    if (terrain->isFirstTownLaidOut() && !isTutorialRunning()) {
        terrain->frameTown(kFirstZoom);
        return;
    }
    const std::string& text = getUserData()->terrainCamera;
    if (text == kNoSavedText) {
        if (const cBuildingSaveData* townHall = getFirstFoundWorkplace(kTownHallName))
            terrain->panZoomToTile(townHall->getCoord().toVec2(), kFirstZoom, 0);
        return;
    }

    const std::vector<std::string> numbers = split(text, ",");
    if (numbers.size() != 4)
        return;
    const Vec2 scale{toFloat(numbers[2]), toFloat(numbers[3])};
    if (scale.x <= 0 || scale.y <= 0) // A damaged zoom would make the town vanish.
        return;
    terrain->setPanPosition({toFloat(numbers[0]), toFloat(numbers[1])});
    terrain->setCameraScale(scale);
}
