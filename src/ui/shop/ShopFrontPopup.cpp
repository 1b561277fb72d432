/*
 * Opens the shop's entrance and sends each button through btnPressed to a child popup. The footer
 * is hidden while the shop is open and comes back in onLeave. The theme sets stay locked until the
 * arcade feature is unlocked.
 */
#include "ui/shop/ShopFrontPopup.h"

#include "city/FeatureBlocker.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "save/UserData.h"
#include "ui/building/HistoryWords.h"
#include "ui/building/TownHallPopup.h"
#include "ui/shop/GachaPopup.h"
#include "ui/shop/ShopPopup.h"
#include "ui/shop/ShopSpecialOfferPopup.h"

using namespace engine;

namespace {
constexpr float kBlinkSeconds = 0.6f;
}

bool cShopFrontPopup::init()
{
    loadPopup("popups/_shop_front.csb");
    game()->toggleFooterDisplay(false);
    setText("title_label", "Shop_Title");
    setText("utopium/text", "ShopFront_GetUtopium");
    setText("coin/text", "ShopFront_GetCoins");
    setText("specialoffers/text", "ShopFront_SpecialOffers");
    setText("specialoffers/overlay/text", "ShopFront_NeedsArcade");

    onTap("exit_button", [this] { close(); });
    // Stays hidden until setBackBtnVisible is called, which shop_flow::returnToFront does when the
    // history starts at the town hall.
    hide(onTap("back_button", [this] { goBack(); }));
    backKeyPresses({"back_button", "exit_button"});
    onTap("utopium/btn", [this] { btnPressed(ShopFrontPurpose::Coins); });
    onTap("coin/btn", [this] { btnPressed(ShopFrontPurpose::Coins); });

    const bool locked = !isUnlocked(Feature::Arcade);
    show("specialoffers/overlay", locked);
    show("specialoffers/lock", locked);
    if (Button* offers = onTap("specialoffers/btn", [this] { btnPressed(ShopFrontPurpose::SpecialOffers); })) {
        offers->setEnabled(!locked);
        // The glow lasts until the special offers popup has loaded and marked the news as seen.
        if (game()->getUserData()->hasShopNewGlow)
            cGameManager::pulseNode(offers, kBlinkSeconds, kWhite, offers->color());
    }
    return true;
}

void cShopFrontPopup::setBackBtnVisible(bool visible)
{
    show("back_button", visible);
}

void cShopFrontPopup::btnPressed(ShopFrontPurpose purpose)
{
    switch (purpose) {
    case ShopFrontPurpose::Coins: openChild(cShopPopup::create()); break;
    case ShopFrontPurpose::SpecialOffers: openChild(cShopSpecialOfferPopup::create()); break;
    case ShopFrontPurpose::Gacha: return openChild(cGachaPopup::create());
    }
    // Must follow the opening of the child: the special offers popup brings the footer back when
    // it leaves but does not hide it in its own init.
    game()->toggleFooterDisplay(false);
}

void cShopFrontPopup::goBack()
{
    // Coming from the town hall, a new town hall popup takes this one's place; otherwise back is
    // the same as close.
    if (getFirstPopupHistory() == history::kTownHall)
        replaceWith(cTownHallPopup::create());
    else
        close();
}

void cShopFrontPopup::onLeave()
{
    game()->toggleFooterDisplay(true);
}
