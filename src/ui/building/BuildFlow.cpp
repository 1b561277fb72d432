/*
 * Small helpers shared by the building popups: they caption prices and kinds, fill a land meter
 * from the player's saved counts, and raise the bar that leads to the land expansion.
 */
#include "ui/building/BuildFlow.h"

#include "game/GameManager.h"
#include "save/UserData.h"

namespace build_flow {

std::string utopiumPriceText(int price)
{
    return std::to_string(price) + "u";
}

std::string displayNameOf(const std::string& kind)
{
    return localized(kind + "_DisplayName");
}

void showLandUsage(const cControls& meter, std::string_view countLabel)
{
    const cUserData& user = *cUserData::getInstance();
    meter.setText("land_usage_label", "BuildUI_Land_Usage");
    meter.setNumber(countLabel, user.currentLandCount);
    meter.tint(countLabel, cGameManager::getInstance()->getLandUsageColor());
    meter.setString("count_label", "/" + std::to_string(user.currentLandLimit));
}

void offerMoreLand(std::string_view textKey)
{
    // `expand` captures this reference by reference, which binds to the manager itself and not to
    // the stack frame, so a tap may come after the function has returned.
    cGameManager& game = *cGameManager::getInstance();
    // The bar may outlive its popup: it replaces whichever is open by the time it is tapped.
    const auto expand = [&game] {
        game.removeDropNotif(BarStyle::Blue);
        game.exitPopup(game.getCurrentPopup(), false);
        game.openLandExpansion();
    };
    game.flashLandWatchCurrentLandTextRed();
    game.dropGetMorePrompt(expand, localized(textKey));
}

} // namespace build_flow
