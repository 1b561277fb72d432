// The way from the start screen's buttons into the town: sign-in, cloud download, warnings and the choice of a slot.
#include "game/SplashScene.h"

#include "core/Settings.h"
#include "core/Utilities.h"
#include "engine/io/Files.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "game/GameScene.h"
#include "platform/GPGFunction.h"
#include "platform/GPGManager.h"
#include "platform/IOSWrapper.h"
#include "save/SaveFiles.h"

#include <algorithm>

using namespace engine;

namespace {

using State = cSplashScene::State;

constexpr float kFadeSeconds = 1;
constexpr int kDownloadCountdown = 8;
/// The countdown's value when nothing is awaited. Below it, a download has timed out.
constexpr int kCountdownIdle = -1;

struct Question {
    State state;
    const char* textKey; ///< Null for the error text.
    // True shows the yes and no buttons, false the spinner in their place.
    bool yesNo;
};
/// The states that show the question box.
constexpr Question kQuestions[] = {{State::RestoreWarning, "StartScreen_AutoBackupWarning_Android", true},
                                   {State::OverwriteWarning, "StartScreen_OverrideWarning", true},
                                   {State::Downloading, "StartScreen_Downloading", false},
                                   {State::LoadError, nullptr, true},
                                   {State::SigningIn, "StartScreen_Loading", false},
                                   {State::CheckingCloud, "StartScreen_Downloading", false},
                                   {State::CheckTimedOut, nullptr, true}};

bool saveExists(const char* name)
{
    return files::exists(cUtilities::GetWritablePath(name));
}

} // namespace

// Enters a state: the popup is redrawn first, then the data belonging to the old state is reset.
// The order matters, because errorText() and the slot view read the countdown and the cloud result
// as the last download left them.
void cSplashScene::changeState(State state)
{
    mState = state;
    updatePopup();
    // The error states keep the countdown and the cloud result, from which errorText() tells the
    // cause.
    if (state == State::LoadError || state == State::CheckTimedOut)
        return;

    mCountdown = kCountdownIdle;
    // Only these two states drop the chosen slot. The warnings must keep it, since gotoGame()
    // still needs it after a yes.
    if (state == State::Menu || state == State::SlotView) {
        cGameScene::sLoadSaveSlot = cGameScene::kNoSlot;
        mCloudSlotChosen = false;
    }
    if (state == State::Menu) {
        cUtilities::clearCloudResult();
    } else if (state == State::Downloading || state == State::CheckingCloud) {
        mCountdown = kDownloadCountdown;
        // The old answer goes before the new request, or timeUpdate() would take it for the reply.
        // checkSave is likewise set before loading starts.
        cUtilities::clearCloudResult();
        GPGFunction::checkSave = state == State::CheckingCloud;
        cIOSWrapper::iCloudLoadData(kUserSaveFile);
    }
}

void cSplashScene::updatePopup()
{
    // A state missing from the table, Menu or SlotView, finds the end and hides the whole box.
    const Question* question = std::ranges::find(kQuestions, mState, &Question::state);
    const bool asking = question != std::end(kQuestions);
    mQuestion.show(mQuestion.layout(), asking);
    mQuestion.hide("ok");
    mQuestion.show("yes", asking && question->yesNo);
    mQuestion.show("no", asking && question->yesNo);
    mQuestion.show("spinner", asking && !question->yesNo);
    if (asking)
        mQuestion.setString("text", question->textKey ? localized(question->textKey) : errorText());

    // Outside the menu both buttons are disabled, so a second sign-in cannot be started from them
    // while one is pending.
    for (const char* name : {"start_btn", "load_btn"}) {
        if (auto* button = mPicture.part<Button>(name))
            button->setEnabled(mState == State::Menu);
    }
    mPicture.show(mSaveSlots, mState == State::SlotView);
    if (mState == State::SlotView)
        setupSaveSlotDetails(false);
}

std::string cSplashScene::errorText() const
{
    const char* detail = "StartScreen_Error_Unexpected";
    // An answer that there is no save outranks a timeout. With neither, the error is reported as
    // unexpected.
    if (cUtilities::getCloudResult() == cUtilities::kCloudNothing)
        detail = "StartScreen_Error_NoRecord";
    else if (mCountdown < kCountdownIdle)
        detail = "StartScreen_Error_Timeout";
    return localized("StartScreen_Error", localized(detail));
}

void cSplashScene::timeUpdate()
{
    if (mLeaving || (mState != State::CheckingCloud && mState != State::Downloading))
        return;
    const std::string result = cUtilities::getCloudResult();
    // Without an answer, ten ticks take the countdown from 8 to -2, and the eleventh acts on the
    // timeout. An answer is acted on at the next tick, whatever the countdown says.
    if (result.empty() && mCountdown >= kCountdownIdle)
        --mCountdown;
    else if (mState == State::Downloading)
        changeState(State::SlotView);
    else if (result == cUtilities::kCloudNothing)
        gotoGame();
    else
        changeState(result.empty() ? State::CheckTimedOut : State::RestoreWarning);
}

void cSplashScene::startButtonHandler()
{
    const auto signedIn = [this] {
        if (settings::kEnteredGameScene.get())
            gotoGame();
        else
            // The warning speaks of the cloud save that going on replaces, so the cloud is asked first whether it
            // holds one, whatever the device holds: a town, a tutorial's files or what a kill left of them.
            changeState(State::CheckingCloud);
    };
    // Being signed out does not keep the player from the town: a failed sign-in goes straight to
    // the game without asking the cloud.
    loginGPGIfAndroid(signedIn, [this] { gotoGame(); });
}

void cSplashScene::loadButtonHandler()
{
    // Loading does need the sign-in. From the error box, yes tries all of this again and no opens
    // the slot view without a download.
    loginGPGIfAndroid([this] { changeState(State::Downloading); }, [this] { changeState(State::LoadError); });
}

void cSplashScene::popupButtonHandler(StartScreenButtonType button)
{
    if (button == StartScreenButtonType::Ok)
        return;
    const bool yes = button == StartScreenButtonType::Yes;
    const auto play = [this] { gotoGame(); };
    switch (mState) {
    case State::RestoreWarning:
        // A no is stored as well, so that an earlier yes does not outlive it. After a yes the game
        // starts whether or not the sign-in succeeds.
        settings::kReplaceCloudAgreed.set(yes);
        return yes ? loginGPGIfAndroid(play, play) : changeState(State::Menu);
    case State::OverwriteWarning: return yes ? play() : changeState(State::SlotView);
    case State::LoadError: return yes ? loadButtonHandler() : changeState(State::SlotView);
    // Yes asks the cloud once more; no plays on without its answer.
    case State::CheckTimedOut: return yes ? changeState(State::CheckingCloud) : play();
    default: return;
    }
}

void cSplashScene::loadSlotButtonHandler(int slot)
{
    mCloudSlotChosen = slot == kCloudSlot;
    // The cloud slot is marked by its own flag and leaves sLoadSaveSlot at kNoSlot, so gotoGame()
    // has to look at both to tell a load from simply going on.
    cGameScene::sLoadSaveSlot = mCloudSlotChosen ? cGameScene::kNoSlot : slot;
    // The warning appears only if both the user and the city file exist; with one of them missing
    // the slot is loaded without asking.
    if (saveExists(kUserSaveFile) && saveExists(kCitySaveFile))
        changeState(State::OverwriteWarning);
    else
        gotoGame();
}

void cSplashScene::gotoGame()
{
    // Sets the flag and reads its old value in one step: a second call returns here, so only one
    // game scene is created.
    if (std::exchange(mLeaving, true))
        return;
    // The player's word was for the town on this device, not for one loaded in its place.
    if (mCloudSlotChosen || cGameScene::sLoadSaveSlot != cGameScene::kNoSlot)
        settings::kReplaceCloudAgreed.set(false);
    // A download that answered late must not replace the save that the player means to continue.
    if (!mCloudSlotChosen)
        cUtilities::clearCloudResult();
    transitToGameScene();
}

void cSplashScene::transitToGameScene()
{
    Director::instance().runScene(cGameScene::createScene(), kFadeSeconds);
}

void cSplashScene::initGPGIfAndroid(std::function<void(bool)> answer)
{
    GPGManager::Init();
    // A player already signed in is answered at once, within this call.
    if (GPGManager::isSignedIn) {
        answer(true);
        return;
    }
    // Set before SignIn(), so that even an immediate reply finds it. Replies to other operations
    // leave it in place to wait for the sign-in.
    GPGManager::setCallback([answer = std::move(answer)](host::AuthOperation operation, host::AuthStatus status) {
        if (operation != host::AuthOperation::SignIn)
            return;
        GPGManager::setCallback({});
        answer(status == host::AuthStatus::Valid);
    });
    GPGManager::SignIn();
}

void cSplashScene::loginGPGIfAndroid(Callback onSuccess, Callback onFailure)
{
    // The screen may be gone by the time the answer comes, so it is held weakly and tested on the
    // main thread, just before the continuation that uses it.
    initGPGIfAndroid([screen = Weak(this), onSuccess, onFailure](bool signedIn) {
        if (!signedIn)
            cUtilities::clearCloudResult();
        runOnMainThread([screen, next = signedIn ? onSuccess : onFailure] {
            if (screen)
                next();
        });
    });
    // This runs before either continuation even if the answer came at once, since those wait for a
    // later frame; their own state change therefore comes last and stands.
    changeState(State::SigningIn);
}
