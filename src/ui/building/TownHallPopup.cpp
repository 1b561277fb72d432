/*
 * Shows the town's population and residence figures on a layer over a landmark popup, and turns
 * four buttons of that layer into doors to other popups. The order in init matters: the landmark
 * comes first, then the layer, since bindDoor and updatePage both write into it. A door builds its
 * popup at the tap, not before, and hands it to replaceWith with the town hall as history word.
 */
#include "ui/building/TownHallPopup.h"

#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "platform/support/BugReportPopup.h"
#include "save/CityLayoutData.h"
#include "ui/PressTints.h"
#include "ui/building/HintPopup.h"
#include "ui/shop/SettingsPopup.h"
#include "ui/shop/ShopFrontPopup.h"

using namespace engine;

namespace {

cGenericPopup* makeHints()
{
    return cHintPopup::create();
}

template <class Popup>
cGenericPopup* makeWithBackButton()
{
    Popup* popup = Popup::create();
    // A failed create gives null, which skips the back button and is returned as it is.
    if (popup)
        popup->setBackBtnVisible(true);
    return popup;
}

} // namespace

bool cTownHallPopup::init()
{
    if (!initLandmark(kTownHallName, BuildType::TownHall, history::kTownHall))
        return false;
    addSpecialLayer("specialwork_ui/townhall.csb").setText("body/desc_label", "TownHall_desc");
    bindDoor("help_button", "TownHall_Help", makeHints);
    bindDoor("shop_button", "TownHall_Shop", makeWithBackButton<cShopFrontPopup>);
    bindDoor("settings_button", "TownHall_Settings", makeWithBackButton<cSettingsPopup>);
    bindDoor("bug_report_button", "TownHall_Support", makeWithBackButton<cBugReportPopup>);
    updatePage();
    return true;
}

void cTownHallPopup::bindDoor(const char* button, const char* labelKey, cGenericPopup* (*makePopup)())
{
    specialLayer().within(button).setText("text", labelKey);
    // The callback keeps the bare pointer `button`, so it must outlive the popup; the string
    // literals passed by init do.
    specialLayer().onTouch(button, [this, button, makePopup](TouchPhase phase) {
        // Runs in each touch phase, so the tint follows the highlight even when no tap comes of
        // it.
        if (auto* door = specialLayer().part<Button>(button))
            door->setColor(door->isHighlighted() ? kPressedTint : kWhite);
        if (phase != TouchPhase::Ended)
            return;
        playTapSound();
        replaceWith(makePopup(), history::kTownHall);
    });
}

void cTownHallPopup::updatePage()
{
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): this page replaces a special building's.
    cWorkplacePopup::updatePage();
    const cCityLayoutData& city = *game()->getCityLayoutSystem();
    specialLayer().setText("body/desc_label", "TownHall_Desc", city.getPopulationCount(),
                           city.getTotalResidenceCount(true), city.getTotalResidenceCount(false));
    updatePortrait();
}
