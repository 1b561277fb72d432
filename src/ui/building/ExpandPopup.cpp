/*
 * Offers a land upgrade at a coin price, with a second button for Utopium once the Law Firm is
 * unlocked. `init` fills the plain layout first, and `offerLoophole` then rearranges it into two
 * choices. Both ways of paying meet in `expand`, which charges nothing itself and must be reached
 * only after payment.
 */
#include "ui/building/ExpandPopup.h"

#include "city/FeatureBlocker.h"
#include "core/Random.h"
#include "core/Utilities.h"
#include "game/GameManager.h"
#include "save/CityLayoutData.h"
#include "save/UserData.h"
#include "ui/building/BuildFlow.h"
#include "ui/building/BuildMenuPopup.h"

using namespace engine;
using namespace build_flow;

namespace {
// The quotes are numbered from 0, so the last one is 6.
constexpr int kQuoteCount = 7;
}

bool cExpandPopup::init()
{
    // Read once, so that the price on the label is also the one charged.
    mCoinPrice = game()->getLandUpgradeCost();

    loadPopup("buildmenu_ui/expand_ui.csb");
    setText("title_label", "ExpandUI_Title");
    setText("desc_label", "TerrainUpgrade_Quote" + std::to_string(randomInt(0, kQuoteCount - 1)));
    showLandUsage(within("land_meter"), "curr_land_label");
    showLevel();
    setString("cost_label", "$" + cUtilities::simpleNumberCommaFormat(mCoinPrice));
    setString("discount_label", localized("ExpandUI_Discount") + game()->getSpiritDiscountPercent());
    setText("expand_button/text", "BuildUI_Expand");

    onTap("exit_button/button", [this] { close(); });
    onTap("back_button/button", [this] { goBack(); });
    onTap("expand_button/button", [this] { payCoins(); });
    backKeyPresses({"back_button/button", "exit_button/button"});
    // Comes last because it moves the cost and discount labels, which must have their texts by
    // then.
    if (isUnlocked(Feature::LawFirm))
        offerLoophole();
    return true;
}

void cExpandPopup::showLevel()
{
    const int level = game()->getUserData()->currentLevel;
    setString("level_label", localized("ExpandUI_Level") + std::to_string(level));
    setText("rewards_label", "ExpandUI_RewardsText");
    // A level without an upgrade entry leaves the rewards line as the layout has it.
    if (const sLandUpgrade* upgrade = game()->getCityLayoutSystem()->getLandUpgrade(level))
        setText("earn_label", "ExpandUI_Rewards", std::to_string(upgrade->land), std::to_string(upgrade->utopium));
}

void cExpandPopup::offerLoophole()
{
    hide("expand_button");
    const cControls choice(show("alternate_layout"));

    choice.setText("l_button/text", "BuildUI_Expand");
    choice.onTap("l_button", [this] { payCoins(); });
    for (const auto& [name, spot] :
         {std::pair{"cost_label", "l_button/cost_pos"}, std::pair{"discount_label", "l_button/discount_pos"}}) {
        if (Node* label = part(name), *holder = choice.part(spot); label && holder) {
            // The labels keep their texts as they move under the left button. Their old offset
            // means nothing there, so they are set to the holder's origin.
            cUtilities::TransferNodeMaintainWorldSpaceAndScale(label, holder);
            label->setPosition({});
        }
    }

    choice.setText("r_button/text", "BuildUI_Expand");
    choice.setString("r_button/cost_pos/text", utopiumPriceText(kLoopholeUtopium));
    choice.setText("r_button/discount_pos/text", "Law Firm_LegalLoophole");
    choice.onTap("r_button", [this] { askUtopium(kLoopholeUtopium, [this] { expand(); }); });
}

void cExpandPopup::goBack()
{
    // Only a popup opened with this history has a menu to return to; otherwise the button does
    // nothing.
    if (getPopupHistory() == kExpand)
        replaceWith(cBuildMenuPopup::create());
}

void cExpandPopup::payCoins()
{
    // A failed payment leaves the popup open beneath the prompt.
    if (game()->spendCoins(mCoinPrice))
        expand();
    else
        game()->dropGetMorePrompt({}, localized("Insufficient_Coin_Notif"));
}

void cExpandPopup::expand()
{
    close();
    game()->expandLandProcedure();
}
