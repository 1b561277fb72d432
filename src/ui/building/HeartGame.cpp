/*
 * Runs a small game of holding a button: a heart grows towards an outline of random size, and
 * letting go earns a heart if it is full and fails if not. `mState` guards each step. A touch
 * leads from idle to growing; success goes on to flashing and over, while failure shrinks the
 * heart and returns to idle. `update` does the growing, the touch handler decides the outcome on
 * release, and delayed actions end the flash and the shrinking.
 */
#include "ui/building/HeartGame.h"

#include "core/Random.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "save/CityLayoutData.h"

using namespace engine;

namespace {

constexpr int kSmallestOutline = 2;
constexpr int kLargestOutline = 11;
/// The share of its outline by which the heart grows in a second.
constexpr float kGrowthRate = 0.6f;
constexpr int kLastQuote = 5;

constexpr float kPulseSeconds = 0.4f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kShrinkSeconds = 0.2f;

} // namespace

cHeartGame::cHeartGame(Node* popupLayout, std::string residenceId)
    : mPopup(popupLayout), mButton(loadLayout("residence_ui/heartButton.csb")), mResidenceId(std::move(residenceId))
{
    setName("heart_button");
    addChild(mButton.layout());
    mButton.onTouch("button", [this](TouchPhase phase) { heartBtnHandler(phase); });
    mButton.localizeButton("button", "heart_button");
    if (Node* heart = mButton.part("heart")) {
        heart->runAction(
            act::forever(act::sequence(act::tintTo(kPulseSeconds, {0, 255, 255}), act::tintTo(kPulseSeconds, kWhite))));
    }
    scheduleUpdate();
}

void cHeartGame::onExit()
{
    // The growing sound loops and would play on after this node has left.
    stopHeartGrowingSFX();
    endFlash();
}

void cHeartGame::stopHeartGrowingSFX()
{
    if (mGrowingSound)
        cUtilities::stopSFX(std::exchange(mGrowingSound, 0));
}

void cHeartGame::heartBtnHandler(TouchPhase phase)
{
    // A touch while the last heart shrinks is ignored, because that heart's node is still to be
    // removed.
    if (phase == TouchPhase::Began && mState != State::Shrinking) {
        // A second loop would overwrite the handle of the first, which could then no longer be
        // stopped.
        if (!mGrowingSound)
            mGrowingSound = cUtilities::playSFX("recharge_06.mp3", true);
        if (mState == State::Idle)
            startGrowing();
    } else if (phase == TouchPhase::Cancelled) {
        mHeartPopup.hide("heartbg");
    } else if (phase == TouchPhase::Ended) {
        stopHeartGrowingSFX();
        // A touch that began during the shrinking started no heart, so its release has nothing to
        // judge.
        if (mState != State::Growing)
            return;
        mPopup.hide("heart_text");
        isFull() ? earn() : fail();
    }
}

void cHeartGame::startGrowing()
{
    Node* stage = mPopup.part("heart_stage");
    // The heart is loaded only if there is a stage to hold it. If either is missing, the state
    // stays idle and another touch may try again.
    Node* heart = stage ? loadLayout("residence_ui/heartPopup.csb") : nullptr;
    if (!heart)
        return;
    stage->addChild(heart);
    mHeartPopup = cControls(heart);
    mState = State::Growing;
    mHeartScale = 0;
    mFullScale = static_cast<float>(randomInt(kSmallestOutline, kLargestOutline));
    if (Node* outline = mHeartPopup.part("heartbg"))
        outline->setScale(mFullScale);
}

bool cHeartGame::isFull() const
{
    return mHeartScale >= mFullScale;
}

void cHeartGame::update(float dt)
{
    // A full heart stops here on later frames, so the quote below is shown once per heart.
    if (mState != State::Growing || isFull())
        return;
    // Growth is a share of the outline, so hearts of different sizes fill in the same time, 1 /
    // 0.6 or about 1.7 seconds: an outline of 5 gains 3 a second, one of 10 gains 6. The cap makes
    // the final scale equal the outline, which `isFull` relies on.
    mHeartScale = std::min(mFullScale, mHeartScale + mFullScale * kGrowthRate * dt);
    if (Node* heart = mHeartPopup.part("heart"))
        heart->setScale(mHeartScale);
    if (isFull())
        showQuote();
}

void cHeartGame::showQuote()
{
    cUtilities::playSFX("discovery_05.mp3");
    Text* quote = mPopup.setText("heart_text", "Heart_Quote" + std::to_string(randomInt(0, kLastQuote)));
    if (!quote)
        return;
    quote->setVisible(true);
    quote->setOpacity(0);
    quote->runAction(act::forever(act::sequence(act::fadeIn(kFadeSeconds), act::fadeOut(kFadeSeconds))));
}

void cHeartGame::earn()
{
    mState = State::Flashing;
    cUtilities::playSFX("extra_02.mp3");
    if (Node* flash = mPopup.part("white_flash_btn")) {
        flash->setOpacity(0);
        flash->runAction(
            act::sequence(act::show(), act::fadeIn(kFadeSeconds), act::fadeOut(kFadeSeconds), act::hide()));
    }
    // Fading in and out takes 2 * 0.5 = 1 second, and the flash ends with it.
    runAction(act::after(2 * kFadeSeconds, [this] { endFlash(); }));
    // The members are emptied as their nodes are removed, so neither is left referring to a node
    // that is gone.
    std::exchange(mButton, cControls()).layout()->removeFromParent();
    std::exchange(mHeartPopup, cControls()).layout()->removeFromParent();

    cGameManager& game = *cGameManager::getInstance();
    if (cBuildingSaveData* residence = game.getCityLayoutSystem()->getBuildingSaveDataByName(mResidenceId))
        residence->storedFlag = false;
    game.undoHeartBinding();
    // Holds the timer until `endFlash` sets it to 0 and starts the cooldown.
    game.setNextHeartTime(kNoTime);
    game.addHeart();
}

void cHeartGame::fail()
{
    mState = State::Shrinking;
    mHeartPopup.hide("heartbg");
    if (Node* heart = mHeartPopup.part("heart"))
        heart->runAction(act::scaleTo(kShrinkSeconds, 0.f));
    // Waits 0.4 seconds, twice the time of the shrinking, before the heart is removed and a new
    // touch counts.
    runAction(act::after(2 * kShrinkSeconds, [this] {
        std::exchange(mHeartPopup, cControls()).layout()->removeFromParent();
        mState = State::Idle;
    }));
}

/// The heart timer is held during the flash, and must be let go however soon the popup leaves.
void cHeartGame::endFlash()
{
    // Both the delayed action and `onExit` call this. Whichever comes first moves the state on, so
    // the cooldown starts once.
    if (mState != State::Flashing)
        return;
    mState = State::Over;
    cGameManager::getInstance()->setNextHeartTime(0);
    cGameManager::getInstance()->startHeartCooldown();
}
