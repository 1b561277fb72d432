/*
 * Checks how offer rows become offers with rewards, when a set counts as owned, how a tile steps
 * through its skins and which saved choices survive a load. Owned skins are kept in the user's
 * `unlockedTileSkinId`, joined by bars. A test either writes that text and reloads the offers, or
 * calls `unlockSkin`, which updates both.
 */
#include "support/SmallWorld.h"

using ShopOffers = test::SmallWorld;
using testing::ElementsAre;

TEST_F(ShopOffers, RewardsBelongToTheOfferAboveThem)
{
    const cShopOffer* neon = offers.getOffer(0);
    EXPECT_EQ(std::tuple(neon->id, neon->text, neon->icon, neon->kind, neon->color),
              std::tuple("Neon", "ThemeArt_Neon", "buildmenu_ui/sprites/SetIcon_Glow.png", cShopOffer::Kind::C,
                         engine::Color{10, 20, 30}));
    EXPECT_EQ(offers.getOfferWithTileSkin("HotelNeon"), neon) << "the repeated offer row is ignored";
    EXPECT_EQ(offers.getReward("Bench"), neon->getReward("UnlockTile-Bench"));
    EXPECT_THAT(offers.getAltTileSkinsForTile("Bakery"), ElementsAre("BakeryNeon", "BakeryDark"));
    EXPECT_EQ(offers.getOffer("Gift")->color, engine::kBlack);
    EXPECT_FALSE(offers.getOffer(-1) || offers.getOffer(2));
}

TEST_F(ShopOffers, ASetUnlocksItsTileOnceAllItsSkinsAreOwned)
{
    user.unlockedTileSkinId = "HotelNeon|BakeryDark";
    offers.loadFromFile();
    // Two of the three skins are owned; BakeryNeon is the one missing, and unlocking it below
    // completes the set.
    EXPECT_EQ(offers.getOfferSkinUnlockAndTotal("Neon"), (sUnlockCount{2, 3}));
    EXPECT_FALSE(offers.isTileUnlockedFromOffer("Bench"));
    EXPECT_TRUE(offers.isTileUnlockedFromOffer("Tree1")) << "a set without skins";
    EXPECT_TRUE(offers.isTileUnlockedFromOffer("PlainR"));
    EXPECT_FALSE(offers.isTileIDFromThemeSet("PlainR"));

    offers.unlockSkin("BakeryNeon");
    EXPECT_TRUE(offers.isTileUnlockedFromOffer("Bench") && offers.isTileIDFromThemeSet("Bench"));
    EXPECT_EQ(offers.getThemeSetsUnlockAndTotal(), (sUnlockCount{1, 2}));
    // The names come back sorted, not in the order of unlocking.
    EXPECT_EQ(user.unlockedTileSkinId, "BakeryDark|BakeryNeon|HotelNeon");
}

TEST_F(ShopOffers, ATileCyclesThroughTheSkinsOfItsKind)
{
    const cBuildingSaveData* bakery = build("Bakery");
    EXPECT_FALSE(offers.doesTileHaveAvailableSkin(bakery->getID()));
    offers.unlockSkin("BakeryDark");
    EXPECT_TRUE(offers.doesTileHaveAvailableSkin(bakery->getID()));
    // The first skin of the kind is BakeryNeon, which is still locked, so owning BakeryDark does
    // not help here.
    EXPECT_FALSE(offers.doesTileHaveAvailableSkin(bakery->workplaceData)) << "a kind goes by its first skin";

    // The cycle follows the order of the offers, passes through the locked BakeryNeon as well, and
    // ends on empty text for no skin.
    for (const char* skin : {"BakeryNeon", "BakeryDark", ""}) {
        offers.cycleTileSkin(bakery->getID());
        EXPECT_EQ(offers.getTileSkin(bakery->getID()), skin);
    }
    EXPECT_TRUE(game.isCityDirty());
}

TEST_F(ShopOffers, SavedChoicesOfLockedSkinsAreDropped)
{
    offers.unlockSkin("BakeryDark");
    // HotelNeon is locked, one entry is empty and "Odd" names no skin, so just the two Bakery
    // entries stay, ordered by tile.
    offers.loadTileSkinSaveStr("Bakery_2,BakeryDark|Hotel_3,HotelNeon||Odd|Bakery_1,BakeryDark");
    EXPECT_EQ(offers.getTileSkinSaveStr(), "Bakery_1,BakeryDark|Bakery_2,BakeryDark");
}
