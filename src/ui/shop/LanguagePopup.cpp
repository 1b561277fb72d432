/*
 * Lets the player choose a language and applies it on the way out. A tap on a language changes
 * just the selection and the ticks. Both exits pass through the same check, which leaves at once
 * if nothing changed and otherwise asks first.
 */
#include "ui/shop/LanguagePopup.h"

#include "core/TextDatabase.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "ui/shop/SettingsPopup.h"

using namespace engine;

namespace {

/// In the order of the layout's buttons.
constexpr Language kLanguages[] = {Language::English, Language::Chinese, Language::Korean, Language::Japanese,
                                   Language::TraditionalChinese};
constexpr int kButtonCount = std::ssize(kLanguages);

std::string buttonName(int index)
{
    return "btn" + std::to_string(index);
}

} // namespace

std::string_view cLanguagePopup::langIntToStr(int index)
{
    // An index outside the table gives an empty view instead of reading past the array.
    return index >= 0 && index < kButtonCount ? languageCode(kLanguages[index]) : std::string_view();
}

bool cLanguagePopup::init()
{
    // Both start equal, so leaving without a choice, or after returning to the first language,
    // asks nothing.
    mSelection = mLanguageAtOpening = cTextDatabase::getInstance()->GetCurrLanguageCode();
    loadPopup("popups/_language_popup.csb", Backing::None);
    setText("title_label", "Settings_Language");
    for (int index = 0; index < kButtonCount; ++index) {
        onTap(buttonName(index), [this, index] {
            mSelection = langIntToStr(index);
            updateView();
        });
    }
    updateView();

    onTap("exit_button/button", [this] { applyLanguageChange([this] { close(); }); });
    onTap("back_button/button", [this] { applyLanguageChange([this] { replaceWith(cSettingsPopup::create()); }); });
    backKeyPresses({"back_button/button", "exit_button/button"});
    return true;
}

void cLanguagePopup::updateView()
{
    for (int index = 0; index < kButtonCount; ++index) {
        if (auto* button = part<Button>(buttonName(index))) {
            button->setBright(langIntToStr(index) == mSelection);
            cControls(button).show("tick", button->isBright());
        }
    }
}

void cLanguagePopup::applyLanguageChange(Callback leave)
{
    if (mSelection == mLanguageAtOpening)
        return leave();

    // Nothing changes until the player confirms. The language is switched before leave() runs, so
    // a settings popup created there comes after the new texts are loaded.
    ask(localized("Language_SelectConfirmation"), [this, leave] {
        cTextDatabase::getInstance()->SelectLanguage(mSelection);
        game()->reinitLocalization();
        leave();
    });
    if (Node* bar = game()->getDropNotif(BarStyle::Red))
        game()->addDarkenBlocker(bar);
}
