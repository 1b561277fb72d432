/*
 * Shows a message box that opens either among the town's popups or directly on the start screen.
 * The flag given to init picks the backing, the scale and how Close takes the box away, while the
 * OK button asks the game whether this box is the current popup.
 */
#include "ui/shop/MessagePopup.h"

#include "core/Constants.h"
#include "core/Utilities.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"

bool cMessagePopup::init(bool onStartScreen)
{
    mOnStartScreen = onStartScreen;
    cUtilities::stackMessagePopup(this);
    loadPopup("Generic/Generic_message_ui.csb", onStartScreen ? Backing::None : Backing::DarkAndScaled);
    if (onStartScreen) {
        addChild(makeScreenBlocker(kDarkenOpacity), -1);
        // Only ever shrinks: a screen at half the narrowest width gives 0.5, a wider one stays at
        // 1.
        setScale(std::min(1.0f, engine::Director::instance().visibleSize().width / kNarrowestLayoutWidth));
    }
    onTap("button", [this] { okayBtnHandler(); });
    setText("button_text", "bug_report_popup_ok_btn");
    SetupMessage("GenericPopup_Title", "GenericPopup_Message");
    return true;
}

cMessagePopup::~cMessagePopup()
{
    cUtilities::removeMessagePopup(this); // For one that was never shown.
}

void cMessagePopup::SetupMessage(std::string_view titleKey, std::string_view messageKey)
{
    setText("title_text", titleKey);
    setText("text", messageKey);
}

void cMessagePopup::SetupMessageText(std::string_view titleKey, std::string message)
{
    setText("title_text", titleKey);
    setString("text", std::move(message));
}

void cMessagePopup::Close()
{
    if (mOnStartScreen)
        removeFromParent();
    else
        close();
}

void cMessagePopup::hardwareBackBtnPressed()
{
    if (auto* button = findPart<engine::Button>("button"))
        button->releaseUpEvent();
}

void cMessagePopup::okayBtnHandler()
{
    if (game()->getCurrentPopup() == this)
        close();
    else
        removeFromParent();
}

void cMessagePopup::onLeave()
{
    // The destructor makes the same call, so a box that was shown and then destroyed is taken off
    // the stack twice.
    cUtilities::removeMessagePopup(this);
}
