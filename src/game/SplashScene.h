// The start screen: settles the language, signs the player in, and leads into the town with the save of their choice.
// SplashScene.cpp builds it; SplashSceneStates.cpp holds the way from a button to the town.
#pragma once

#include "ui/shop/SaveManagerPopup.h"

class cSplashScene : public engine::Scene {
public:
    enum class State {
        Menu,
        RestoreWarning,   ///< a save from an earlier install is about to be played over
        OverwriteWarning, ///< the chosen slot is about to replace the device's save
        Downloading,      ///< the cloud save, for the slot view
        SlotView,
        LoadError,
        SigningIn,
        CheckingCloud, ///< a first run looks whether a cloud save exists
        CheckTimedOut,
    };
    enum class StartScreenButtonType { Ok, Yes, No };

    /// The slot view shows the cloud save as this slot.
    static constexpr int kCloudSlot = cSaveManagerPopup::kCloudSlot;

    static cSplashScene* createScene();
    void update(float dt) override;

    State getState() const { return mState; }
    bool isLeaving() const { return mLeaving; }

    void hardwareBackBtnPressed();
    void loadSlotButtonHandler(int slot);

private:
    void init();
    void buildScreen();
    /// Binds a button that falls silent once the screen is leaving, and while the support popup is open.
    engine::Button* onTap(const cControls& group, cControls::Part button, Callback action);
    void setupSaveMgrPopup();
    void setupSaveSlotDetails(bool first);
    void bugButtonHandler();
    void undoQuit() { mQuitPopup = nullptr; }

    void changeState(State state);
    void updatePopup();
    std::string errorText() const;
    /// Once a second: polls the download.
    void timeUpdate();
    void startButtonHandler();
    void loadButtonHandler();
    void popupButtonHandler(StartScreenButtonType button);
    void gotoGame();
    void transitToGameScene();

    /// `answer` may run on the games services' thread.
    static void initGPGIfAndroid(std::function<void(bool)> answer);
    /// Runs one of the two on the main thread, in a later frame.
    void loginGPGIfAndroid(Callback onSuccess, Callback onFailure);

    cControls mPicture;
    cControls mQuestion;
    engine::Weak<cGenericPopup> mQuitPopup;
    engine::Weak<cSaveManagerPopup> mSaveSlots;
    engine::Weak<cGenericPopup> mSupportPopup;
    State mState = State::Menu;
    int mCountdown = -1;
    bool mCloudSlotChosen = false;
    bool mLeaving = false;
};
