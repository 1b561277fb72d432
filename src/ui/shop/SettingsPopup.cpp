/*
 * Fills the settings popup and links it to its neighbours: the town hall behind it, the save slots
 * and the languages, each of which takes its place. A switch changes its stored flag, writes it
 * out and applies it to the sound at once, so there is nothing to confirm on closing.
 */
#include "ui/shop/SettingsPopup.h"

#include "core/Settings.h"
#include "core/TimeModule.h"
#include "core/Utilities.h"
#include "game/GameManager.h"
#include "save/UserData.h"
#include "ui/building/TownHallPopup.h"
#include "ui/shop/LanguagePopup.h"
#include "ui/shop/SaveManagerPopup.h"

using namespace engine;

namespace {
constexpr Color kSwitchColor{3, 222, 247};
}

bool cSettingsPopup::init()
{
    loadPopup("townhall_ui/settings_ui.csb");
    setText("title_label", "Settings_Title");
    setText("subtitle_label", "Settings_SubTitle");
    setText("manage_save_btn_lbl", "Settings_ManageSaveFiles");
    setText("lang_btn_lbl", "Settings_Language");
    setupSwitch("music_option", "Settings_Music_Button", settings::kMusicOn);
    setupSwitch("sfx_option", "Settings_SFX_Button", settings::kSoundOn);
    showLastSaved();

    onTap("exit_button/button", [this] { close(); });
    onTap("back_button/button", [this] { replaceWith(cTownHallPopup::create()); });
    onTap("manage_save_btn", [this] { replaceWith(cSaveManagerPopup::create(false)); });
    onTap("lang_btn", [this] { replaceWith(cLanguagePopup::create()); });
    backKeyPresses({"back_button/button", "exit_button/button"});
    return true;
}

void cSettingsPopup::setupSwitch(const char* option, const char* captionKey, const settings::Flag& flag)
{
    const cControls row = within(option);
    // The tap handlers run long after setupSwitch has returned, so both lambdas hold copies of the
    // row and the flag; capturing by reference would leave them dangling.
    const auto showState = [row, flag] {
        row.show("yes", flag.get());
        row.show("no", !flag.get());
    };
    const auto toggle = [flag, showState] {
        flag.set(!flag.get());
        settings::flush();
        showState();
        cGameManager::applySoundSettings();
    };
    row.setText("text", captionKey);
    row.tint("button", kSwitchColor);
    // All three parts share one handler, so a tap on either mark flips the flag just as the button
    // does.
    for (const char* name : {"button", "yes", "no"})
        row.onTap(name, toggle);
    showState();
}

void cSettingsPopup::showLastSaved()
{
    const cUserData& user = *game()->getUserData();
    setText("last_saved_top_lbl", "Settings_LastSaved_Top_Android");
    // A time of 0 stands for no cloud save yet, and gets its own text instead of a date.
    if (const Seconds time = user.lastAutosaveTime; time == 0) {
        setText("last_saved_btm_lbl", "Settings_LastSaved_Bottom_None");
    } else {
        setText("last_saved_btm_lbl", "Settings_LastSaved_Bottom",
                cUtilities::getLocalizeTimePrint(cTimeModule::GetTimePrint(time), time), user.lastSavedJobCount);
    }
}
