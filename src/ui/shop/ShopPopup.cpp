/*
 * Sells packs of coins whose size follows the player's level. Each button shows the pack worked
 * out by getConversionRateForIndex, and purchase works it out again before it checks the balance
 * and asks for the Utopium. The coins are not added here: they are queued as a reward packet when
 * the popup closes.
 */
#include "ui/shop/ShopPopup.h"

#include "core/Utilities.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "save/CityLayoutData.h"
#include "save/PacketItem.h"
#include "save/UserData.h"
#include "ui/building/BuildFlow.h"
#include "ui/shop/ShopFlow.h"

using namespace engine;

namespace {

struct sPackRule {
    int utopium;
    int fixedCoins;
    // From `kFirstScaledLevel` on, a pack holds this share of the land's price, times its value.
    int landPriceDivisor;
    double value;
};
// Larger packs give more for each Utopium, up to the third. With a land price of 1,000,000 the
// four hold 20,000, 112,500, 500,000 and 1,000,000 coins, or 4,000, 4,500, 5,000 and 5,000 for
// each Utopium.
constexpr sPackRule kPacks[] = {
    {5, 50'000, 40, 0.8}, {25, 275'000, 8, 0.9}, {100, 1'525'000, 2, 1}, {200, 3'050'000, 1, 1}};
constexpr int kPackCount = std::ssize(kPacks);
constexpr int kFirstScaledLevel = 9;

/// The layout numbers its slots from here.
constexpr int kFirstSlot = 4;
constexpr Color kPackColor{75, 166, 255};
constexpr std::uint8_t kHeldOpacity = 178;
constexpr std::uint8_t kOpaque = 255;

} // namespace

cShopPopup::sPack cShopPopup::getConversionRateForIndex(int index)
{
    if (index < 0 || index >= kPackCount)
        return {};
    const sPackRule& rule = kPacks[index];
    const int level = game()->getUserData()->currentLevel;
    const sLandUpgrade* land =
        level >= kFirstScaledLevel ? game()->getCityLayoutSystem()->getLandUpgrade(level) : nullptr;
    // Reached below level 9, and also at a higher level for which no land upgrade is found.
    if (!land)
        return {rule.utopium, rule.fixedCoins};
    // The integer division drops its remainder before the value is applied: for pack 0, a price of
    // 1,000,039 gives a share of 25,000 and so 20,000 coins.
    const int share = land->price / rule.landPriceDivisor;
    return {rule.utopium, static_cast<int>(share * rule.value)};
}

bool cShopPopup::init()
{
    loadPopup("townhall_ui/shop_ui.csb");
    game()->toggleFooterDisplay(false);
    setText("title_label", "Shop_Title");
    setText("subtitle_label", "Shop_SubTitle");
    for (int index = 0; index < kPackCount; ++index)
        setupShopButton(index);

    onTap("exit_button", [this] { close(); });
    onTap("back_button", [this] {
        if (!isAsking())
            shop_flow::returnToFront(*this);
    });
    backKeyPresses({"back_button", "exit_button"});
    return true;
}

void cShopPopup::setupShopButton(int index)
{
    const sPack pack = getConversionRateForIndex(index);
    const cControls slot = within("buttons/" + std::to_string(kFirstSlot + index));
    slot.setString("main_label", cUtilities::simpleNumberCommaFormat(pack.coins));
    slot.setText("cost_text_label", "Shop_Cost");
    slot.setString("cost_label", build_flow::utopiumPriceText(pack.utopium));
    slot.tint("button", kPackColor);
    // Listens to every touch phase, not just the tap, so that the button can dim while held. Only
    // a touch that ends on it with no question open starts a purchase.
    slot.onTouch("button", [this, slot, index](TouchPhase phase) {
        Button* button = slot.part<Button>("button");
        button->setOpacity(button->isHighlighted() ? kHeldOpacity : kOpaque);
        if (phase == TouchPhase::Ended && !isAsking())
            purchase(index);
    });
}

void cShopPopup::purchase(int index)
{
    playTapSound();
    const sPack pack = getConversionRateForIndex(index);
    // Not the prompt's own refusal, whose "get more" would lead here again.
    if (game()->getUserData()->currentUtopium < pack.utopium) {
        game()->dropNotice(localized("Insufficient_Utopium_Notif"), BarStyle::Red);
    } else {
        // The pack is captured by value, so the coins delivered belong to the price that was
        // asked.
        askUtopium(pack.utopium,
                   [this, pack] { closeAndQueue(sPacketItem(sPacketItem::kFromShop, PacketType::Coins, pack.coins)); });
    }
    game()->resetPendingSpends();
}

void cShopPopup::onLeave()
{
    game()->forceUIProc();
    game()->toggleFooterDisplay(true);
}
