// The general message box: a title, a message and an OK button. While it is open it is on the stack of message
// popups, through which the back key finds it.
#pragma once

#include "game/GenericPopup.h"

class cMessagePopup : public cGenericPopup {
public:
    static cMessagePopup* create() { return createPopup<cMessagePopup>(false); }
    /// For the start screen, which has no popup layer.
    static cMessagePopup* createInSplashScreen() { return createPopup<cMessagePopup>(true); }
    bool init(bool onStartScreen);

    void SetupMessage(std::string_view titleKey, std::string_view messageKey);
    /// For a message made up on the spot, already in the player's language.
    void SetupMessageText(std::string_view titleKey, std::string message);
    void ToggleOkayButton(bool shown) { show("button", shown); }
    void Close();

    /// Closes it even while its button is hidden.
    void hardwareBackBtnPressed() override;

private:
    ~cMessagePopup() override;

    void okayBtnHandler();
    void onLeave() override;

    bool mOnStartScreen = false;
};
