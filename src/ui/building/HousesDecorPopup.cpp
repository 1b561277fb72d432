/*
 * Draws three deal boxes and leads from a tapped box to the building's preview. showDeals notes
 * which daily reset the boxes belong to, and both the timer and pick compare it with the player's
 * current one, so that boxes out of date are redrawn before a deal can be taken. Tiers are keyed
 * "1" to "3" in the deals, in the layout's box names and in the stock rules. The paid refresh
 * draws new deals and opens a fresh popup in place of this one.
 */
#include "ui/building/HousesDecorPopup.h"

#include "city/GQBuildManager.h"
#include "core/Algorithms.h"
#include "core/Parse.h"
#include "core/StringHelper.h"
#include "core/TimeModule.h"
#include "core/Utilities.h"
#include "game/GameManager.h"
#include "save/CityLayoutData.h"
#include "save/UserData.h"
#include "ui/TileShowcase.h"
#include "ui/building/BuildFlow.h"
#include "ui/building/BuildingPreviewPopup.h"

#include <fmt/core.h>

namespace {

constexpr int kTierCount = 3;
constexpr float kTimerInterval = 0.5f;

/// Null for a tier without a deal, or whose building the game does not know.
const sHousesDecorDeal* findDeal(const cGameManager& game, const std::string& key)
{
    const sHousesDecorDeal* deal = findValue(game.getCityLayoutSystem()->getHousesDecorsDeals(), key);
    return deal && game.getBuildManager()->getTileStaticData(deal->building) ? deal : nullptr;
}

} // namespace

bool cHousesDecorPopup::init()
{
    loadPopup("popups/_houses_decor_popup.csb");
    setText("title_label", "HousesDecor_Title");
    setText("subtitle_label", "HousesDecor_SubTitle");
    setText("shop_base/desc_lbl", "HousesDecor_Desc");
    setText("shop_base/refresh_btn/text", "HousesDecor_RefreshNow", kRefreshUtopium);

    // Tier 1 stands for the whole set: when it has no usable deal, new deals are drawn before the
    // boxes are filled.
    if (!findDeal(*game(), "1"))
        game()->getCityLayoutSystem()->scrambleHousesDecorDeals();
    showDeals();

    onTap("exit_button/button", [this] { close(); });
    onTap("back_button/button", [this] { goBack(); });
    onTap("shop_base/refresh_btn/button", [this] { askUtopium(kRefreshUtopium, [this] { refresh(); }); });
    backKeyPresses({"back_button/button", "exit_button/button"});

    scheduleUpdate(kTimerInterval);
    // Fills in the countdown at once instead of leaving it blank until the first tick.
    update(0);
    return true;
}

void cHousesDecorPopup::update(float /*dt*/)
{
    if (dealsChanged())
        showDeals();
    setText("shop_base/refresh_lbl", "HousesDecor_RefreshTimer",
            cUtilities::CreateTimeString(game()->getUserData()->timeUntilDailyReset(), cUtilities::kShortTimeParts));
}

int cHousesDecorPopup::getTierStock(int index)
{
    // Higher tiers are scarcer: index 0 gives 3, index 1 gives 2 and index 2 gives 1.
    return index >= 0 && index < kTierCount ? kTierCount - index : -1;
}

int cHousesDecorPopup::getTierStock(const std::string& key)
{
    // Keys count from 1, so "1" becomes index 0 and has a stock of 3.
    return getTierStock(toInt(key) - 1);
}

bool cHousesDecorPopup::dealsChanged() const
{
    // Noon draws new deals as it moves the daily reset; anything else that changes them opens a new popup.
    return game()->getUserData()->dailyResetTime != mShownResetTime;
}

void cHousesDecorPopup::showDeals()
{
    // Must be noted with every redraw, or dealsChanged would stay true and each tick would draw
    // the boxes again.
    mShownResetTime = game()->getUserData()->dailyResetTime;
    for (int tier = 1; tier <= kTierCount; ++tier)
        showDeal(std::to_string(tier));
}

void cHousesDecorPopup::showDeal(const std::string& key)
{
    const sHousesDecorDeal* deal = findDeal(*game(), key);
    // The box of a tier without a deal is hidden, so the rest need not be filled.
    const cControls box(show("shop_base/box" + key, deal != nullptr));
    if (!deal)
        return;
    const int stock = getTierStock(key);
    box.setString("lbl", upperCased(build_flow::displayNameOf(deal->building)));
    // What is left comes first: tier "2" has a stock of 2, so after one use it reads "1 / 2".
    box.setString("inner_lbl", fmt::format("{} / {}", stock - deal->useCount, stock));
    showcaseTile(box.part("building_base"), deal->building);
    // Keeps the key and not the deal, so that pick looks up the deal and its use count as they are
    // at the tap.
    box.onTap("btn", [this, key] { pick(key); });
}

void cHousesDecorPopup::pick(const std::string& key)
{
    // Noon may have drawn new deals since the boxes were drawn: the player sees them before taking one.
    if (dealsChanged())
        return showDeals();
    const sHousesDecorDeal* deal = findDeal(*game(), key);
    if (!deal)
        return close();
    if (deal->useCount >= getTierStock(key))
        return game()->dropNotice(localized("HousesDecor_OutOfStock"));

    const BuildType type = game()->getBuildManager()->getTileStaticData(deal->building)->buildType;
    const std::string category =
        localized(type == BuildType::Residence ? "BuildMenu_Category_0" : "Landscape_Category_1");
    // The station's id, the building and the tier are noted before the preview opens, since the
    // preview itself is given no tier.
    game()->cacheHouseDecorPicked(getLastPopupHistory(), deal->building, key);
    openChild(cBuildingPreviewPopup::create(deal->building, category, type), build_flow::kDeal);
}

void cHousesDecorPopup::refresh()
{
    game()->getCityLayoutSystem()->scrambleHousesDecorDeals();
    // The new popup inherits the history, whose last word goBack needs to find the station.
    replaceWith(create(), getPopupHistory());
}

void cHousesDecorPopup::goBack()
{
    // Closing a popup that is no longer the current one leaves its successor alone.
    game()->backToSpecialWorkPopup(getLastPopupHistory());
    close();
}
