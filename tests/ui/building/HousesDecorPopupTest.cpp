/*
 * Checks the popup that sells three tiers of house and decor deals: buying one and placing it,
 * backing out, refreshing the stock and the change of deals at noon. The popup is created by hand
 * with the TV Station as its history, so the tests can tell whether the way back survives a trip
 * through a preview. Deals are read afresh from the city by tier, because a refresh or noon may
 * replace them.
 */
#include "ui/building/HousesDecorPopup.h"
#include "city/BuildTerrain.h"
#include "city/BuildingDataSystem.h"
#include "city/GQBuildManager.h"
#include "city/TileCost.h"
#include "core/StringHelper.h"
#include "core/TimeModule.h"
#include "support/GrownTown.h"
#include "ui/building/BuildFlow.h"

#include <algorithm>

namespace {

class HousesDecorPopupTest : public test::GrownTownTest {
protected:
    void SetUp() override
    {
        openTown();
        cHousesDecorPopup* deals = cHousesDecorPopup::create();
        // Stands in for having come from the station's own popup. The station is placed by its
        // member initialiser, before the town opens.
        deals->pushBackHistory(station);
        game().addPopupToMainLayer(deals);
    }

    // The tier is the number in the box's name, so deal("2") is what box2 sells; an unknown tier
    // throws.
    static const sHousesDecorDeal& deal(const std::string& tier) { return city().getHousesDecorsDeals().at(tier); }

    /// Pays with that button of the preview, opens the packet and places what it holds.
    void buyAndPlace(const std::string& button, TileCell cell)
    {
        ASSERT_TRUE(play("tap " + button));
        answer("yes");
        ASSERT_TRUE(play("include steps/open_packet.play\nwait 1\ntap exit_button/button"));
        // The cell must be on screen before its world position can be tapped.
        game().getTerrain()->panToTile(cell.toVec2(), 0);
        driver.wait(1);
        driver.tap(game().getTerrain()->getWorldPosition(cell));
        answer("yes");
    }

    const std::string station = place("TV Station");
};

TEST_F(HousesDecorPopupTest, ADealIsPaidOnceAndLeadsBackToTheDealsUntilItIsSoldOut)
{
    const std::string kind = deal("2").building;
    const cTreeStaticData* tree = game().getBuildingData()->getTreeStaticDataByName(kind);
    // Trees carry their price in their own data, while other kinds have it looked up by tile cost.
    // A kind without a cost makes value() throw and fails the test at once.
    const sPrice price =
        tree ? tree->price : findTileCost(*game().getBuildManager()->getTileStaticData(kind)).value().price;
    // Exactly enough chroma for one purchase, so paying with it must leave 0.
    user().currentChroma = price.chroma;
    ASSERT_TRUE(play("expect box2/inner_lbl 2 / 2\ntap box2\nexpect !build_button"));
    // The left button pays in utopium and the right one in chroma. The two purchases go to
    // different cells, so the second does not land on the first.
    buyAndPlace("l_button", {-1, 0});
    ASSERT_TRUE(play("expect box2/inner_lbl 1 / 2\ntap box2"));
    EXPECT_EQ(user().currentUtopium, kUtopium - price.utopium);
    buyAndPlace("r_button", {0, -1});
    EXPECT_EQ(user().currentChroma, 0);
    // The second purchase was paid in chroma, so the utopium still lacks one price, not two.
    EXPECT_EQ(user().currentUtopium, kUtopium - price.utopium);
    EXPECT_EQ(std::ranges::count(city().getBuildings(), kind, &cBuildingSaveData::getKindName), 2);

    // With none left, the tap gives a notice and no preview opens; the way back to the station is
    // unchanged.
    ASSERT_TRUE(play("expect box2/inner_lbl 0 / 2\ntap box2"));
    EXPECT_EQ(barText(), localized("HousesDecor_OutOfStock"));
    EXPECT_EQ(game().getCurrentPopup()->getPopupHistory(), station);
}

TEST_F(HousesDecorPopupTest, ADealThatIsNotBoughtIsForgotten)
{
    // Goes as far as the question about paying, then turns back twice: no to the question, back
    // from the preview.
    ASSERT_TRUE(play("tap box1\ntap l_button"));
    answer("no");
    driver.pressBack();
    ASSERT_TRUE(isOpen<cHousesDecorPopup>());
    EXPECT_EQ(game().getCurrentPopup()->getPopupHistory(), station);
    EXPECT_EQ(game().getPickedHousesDecorDeal().buildingId, "");
    EXPECT_EQ(deal("1").useCount, 0);
}

TEST_F(HousesDecorPopupTest, ARefreshRestocksAndAShortPurseLocksNothing)
{
    // Uses up one piece, so that the refresh has something to restore.
    city().expendHousesDecorDeal(deal("3").building, 1);
    // A refresh costs 5: the first takes 9 down to 4, which is too little for the second.
    user().currentUtopium = 9;
    ASSERT_TRUE(play("tap refresh_btn"));
    answer("yes");
    EXPECT_EQ(deal("3").useCount, 0);
    EXPECT_EQ(user().currentUtopium, 4);

    ASSERT_TRUE(play("tap refresh_btn"));
    EXPECT_EQ(barText(), localized("Insufficient_Utopium_Notif"));
    // After the refusal the back key must still work, so the failed purchase may not leave the
    // popup blocked.
    driver.pressBack();
    EXPECT_FALSE(isOpen<cHousesDecorPopup>());
}

TEST_F(HousesDecorPopupTest, NoonsNewDealsAreShownInPlaceOfTheOldOnes)
{
    const std::string before = deal("1").building;
    // Jumps to one second past local noon and lets the open popup notice it.
    ASSERT_TRUE(play("jump " + std::to_string(timeUntilLocalNoon() + 1) + "\nwait 1.5"));
    // If tier 1 had kept its building, the labels below could match without having been redrawn.
    ASSERT_NE(deal("1").building, before);
    ASSERT_TRUE(isOpen<cHousesDecorPopup>());
    for (const std::string tier : {"1", "2", "3"})
        EXPECT_TRUE(play("expect box" + tier + "/lbl " + upperCased(build_flow::displayNameOf(deal(tier).building))));
}

} // namespace
