/*
 * Walks the ways into and out of the shop and the gacha, and checks where the back key leads, what
 * a draw costs and how the offer cards turn. SetUp places an arcade before it opens the town, as
 * the gacha is reached through that building's popup.
 */
#include "core/Localized.h"
#include "engine/ui/Button.h"
#include "save/PacketItem.h"
#include "save/ShopOfferSystem.h"
#include "support/GrownTown.h"
#include "ui/building/SpecialWorkPopup.h"
#include "ui/building/TownHallPopup.h"
#include "ui/shop/GachaPopup.h"
#include "ui/shop/ShopFrontPopup.h"
#include "ui/shop/ShopPopup.h"

namespace {

class ShopRoutes : public test::GrownTownTest {
protected:
    void SetUp() override
    {
        arcade = place("Arcade");
        openTown();
    }

    void openGachaAtTheArcade()
    {
        openTile(arcade);
        ASSERT_TRUE(play("tap right_button/button"));
        ASSERT_TRUE(isOpen<cGachaPopup>());
    }

    std::string arcade;
};

TEST_F(ShopRoutes, BackLeadsToWhereThePlayerCameFrom)
{
    openTile(kTownHall);
    ASSERT_TRUE(play("tap shop_button"));
    // A single back key must lead to the shop front from each of these, even from the third, which
    // goes on from the special offers to the gacha.
    for (const std::string way :
         {"tap utopium/btn", "tap specialoffers/btn", "tap specialoffers/btn\ntap alternate_layout/r_button@1"}) {
        ASSERT_TRUE(play(way + "\nkey back\nexpect back_button\nexpect !footer_left"));
        ASSERT_TRUE(isOpen<cShopFrontPopup>()) << way;
    }
    ASSERT_TRUE(play("key back"));
    EXPECT_TRUE(isOpen<cTownHallPopup>());
    ASSERT_TRUE(play("key back\nexpect footer_left"));

    openGachaAtTheArcade();
    ASSERT_TRUE(play("key back"));
    EXPECT_TRUE(isOpen<cSpecialWorkPopup>());
}

TEST_F(ShopRoutes, TheGachaRefusesShortBalancesAndTakesChroma)
{
    // Each balance is one short of its price, 50 utopium or 300 chroma.
    user().currentUtopium = 49;
    user().currentChroma = 299;
    openGachaAtTheArcade();
    ASSERT_TRUE(play("tap alternate_layout/r_button"));
    EXPECT_EQ(barText(BarStyle::Red), localized("Insufficient_Chroma_Notif"));
    ASSERT_TRUE(play("wait 4\ntap alternate_layout/l_button\nwait 0.6\ntap get_more\nexpect !machine"));
    EXPECT_TRUE(isOpen<cShopPopup>());
    ASSERT_TRUE(play("key back\nexpect !back_button\nkey back\nexpect footer_left"));
    EXPECT_TRUE(game().getPacketQueue().empty());

    user().currentChroma = 300;
    openGachaAtTheArcade();
    ASSERT_TRUE(play("tap alternate_layout/r_button"));
    answer("yes");
    EXPECT_EQ(user().currentChroma, 0);
    // A draw is paid from one currency alone, so the utopium stays as it was.
    EXPECT_EQ(user().currentUtopium, 49);
    EXPECT_EQ(game().getPacketQueue().size(), 1u);
}

TEST_F(ShopRoutes, WithEverySkinOwnedNothingIsSold)
{
    openGachaAtTheArcade();
    cShopOfferSystem& offers = *game().getShopOfferSystem();
    // The skins are unlocked while the gacha is already open. The tap must then find nothing left
    // to draw, close the popup and charge nothing.
    for (const auto& [skin, kind] : offers.getTileKindsBySkin())
        offers.unlockSkin(skin);
    ASSERT_TRUE(play("tap alternate_layout/l_button"));
    EXPECT_EQ(game().getCurrentPopup(), nullptr);
    EXPECT_EQ(user().currentUtopium, kUtopium);

    ASSERT_TRUE(play("tap header_plus\ntap specialoffers/btn"));
    EXPECT_FALSE(dynamic_cast<engine::Button&>(playtest::find("alternate_layout/r_button@1")).isEnabled());
}

TEST_F(ShopRoutes, ACardTurnsOverAndCyclesThroughItsSet)
{
    user().hasShopNewGlow = true;
    // The left button turns to an entry without a skin, and the right one returns to the Bakery.
    // The page is dragged only after the card is turned back; moving from x 300 to 120 leads to
    // page 2.
    ASSERT_TRUE(play("tap header_plus\ntap specialoffers/btn\ntap alternate_layout/l_button@1\nwait 0.5\n"
                     "expect text_base/header Bakery\nexpect skin_base\nexpect lock_base\n"
                     "tap back/left_button\nexpect text_base/header Lollipop Grove\nexpect !skin_base\n"
                     "tap back/right_button\nexpect text_base/header Bakery\n"
                     "tap alternate_layout/l_button@1\nwait 0.5\nexpect !text_base\n"
                     "drag 300 330 120 330\nwait 0.5\nexpect page_number 2/4"));
    EXPECT_FALSE(user().hasShopNewGlow);
}

} // namespace
