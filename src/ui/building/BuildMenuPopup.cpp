/*
 * Lays out the menu and wires its buttons so that a tap replaces the popup with a catalogue or the
 * expansion, handing over a history word that the next popup reads to find its way back. While the
 * tutorial runs, the exit and the expansion are hidden and the hand is sent to the build button.
 */
#include "ui/building/BuildMenuPopup.h"

#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "ui/building/BuildFlow.h"
#include "ui/building/BuildingNavPopup.h"
#include "ui/building/ExpandPopup.h"
#include "ui/building/LandscapeNavPopup.h"

using namespace engine;
using namespace build_flow;

bool cBuildMenuPopup::init()
{
    loadPopup("buildmenu_ui/buildmenu_ui.csb");
    setText("title_label", "BuildUI_Title");
    setText("build_button/text", "BuildUI_Build");
    setText("build_button/caption", "BuildUI_Build_Caption");
    setText("expand_button/text", "BuildUI_Expand");
    setText("expand_button/caption", "BuildUI_Expand_Caption");
    setText("landscape_button/text", "BuildUI_Landscape");
    setText("landscape_button/caption", "BuildUI_Landscape_Caption");
    showLandUsage(within("land_meter"), "curr_count_label");

    const std::string top = cCataloguePopup::kTopLevel;
    Button* build = onTap("build_button/button", [this, top] { replaceWith(cBuildingNavPopup::create(top), kBuild); });
    onTap("expand_button/button", [this] { replaceWith(cExpandPopup::create(), kExpand); });
    onTap("landscape_button/button", [this, top] { replaceWith(cLandscapeNavPopup::create(top), kBuildMenu); });
    onTap("exit_button/button", [this] { close(); });
    backKeyPresses({"exit_button/button"});

    const bool tutorial = game()->isTutorialRunning();
    show("exit_button", !tutorial);
    show("expand_button", !tutorial);
    show("landscape_button", cLandscapeNavPopup::hasAnythingToOffer());
    // Has to come after the three `show` calls, because it reads which buttons are visible.
    fitToButtons();
    if (tutorial)
        pointHandAt(build, {0.5f, -0.05f}, kHandDelay);

    game()->removeDropNotif(BarStyle::Orange);
    return true;
}

void cBuildMenuPopup::fitToButtons()
{
    constexpr float kButtonPitch = 72;

    // Grows by one pitch for a button that is hidden or absent, and the visible ones after it move
    // up by the sum. With "expand_button" hidden, the build button stays, the landscape button
    // rises by 72 and the frame loses 72.
    float spare = 0;
    for (const char* name : {"build_button", "expand_button", "landscape_button"}) {
        Node* button = part(name);
        if (button && button->isVisible())
            button->setPositionY(button->position().y + spare);
        else
            spare += kButtonPitch;
    }
    shortenFrame(spare);
}
