/*
 * Plays the way from a free cell through the build menu, its nested lists and the preview to a
 * building, a landscape or more land. Buildings are placed before openTown(); browse() and pick()
 * then walk the lists by label, while rows() reads what is on offer. Tests steer what is allowed
 * by writing level, balances and land limit straight into user(), and read the outcome from the
 * edit mode, the bar text, the balances or the packet queue. After such a change a list is left
 * and entered again before its rows are compared.
 */
#include "city/BuildTerrain.h"
#include "city/FeatureBlocker.h"
#include "engine/ui/ScrollView.h"
#include "save/PacketItem.h"
#include "save/ShopOfferSystem.h"
#include "support/GrownTown.h"
#include "ui/building/BuildMenuPopup.h"
#include "ui/building/BuildingPreviewPopup.h"
#include "ui/building/ExpandPopup.h"

#include <gmock/gmock.h>

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

class BuildFlowTest : public test::GrownTownTest {
protected:
    static constexpr TileCell kFreeCell{-1, 0};

    void tapCell(TileCell cell)
    {
        game().getTerrain()->panToTile(cell.toVec2(), 0);
        driver.wait(0.5);
        driver.tap(game().getTerrain()->getWorldPosition(cell));
    }

    /// Opens the build menu, presses one of its buttons and then the rows with those labels.
    void browse(const std::string& button, const std::vector<std::string>& labels = {})
    {
        tapCell(kFreeCell);
        ASSERT_TRUE(play("tap " + button));
        for (const std::string& label : labels)
            pick(label);
    }

    // Finds the label's index in rows() and taps the child of btn_base at that index, so both must
    // keep the same order. With Trees, Decor, Paths and Terrain on show, Paths is index 2 and the
    // third child is tapped. If a label occurs twice, the first one wins.
    void pick(const std::string& label)
    {
        const std::vector<std::string> labels = rows();
        const auto found = std::ranges::find(labels, label);
        ASSERT_NE(found, labels.end()) << label;
        driver.tap(*playtest::find("btn_base").children()[static_cast<std::size_t>(found - labels.begin())]);
    }

    // Reads the labels from the nodes on screen, so the result is out of date as soon as another
    // list is shown.
    static std::vector<std::string> rows()
    {
        std::vector<std::string> labels;
        for (const engine::Node* row : playtest::find("btn_base").children())
            labels.push_back(playtest::textOf(*row));
        return labels;
    }

    static void unlock(std::initializer_list<Feature> features)
    {
        for (const Feature feature : features)
            cFeatureBlocker::getInstance()->unlockFeature(feature);
    }

    // The cast is to a reference, so a node of another type throws std::bad_cast instead of
    // yielding null.
    static engine::ScrollView& list() { return dynamic_cast<engine::ScrollView&>(playtest::find("scrollview")); }
    static std::string nameOf(const std::string& kind) { return localized(kind + "_DisplayName"); }
    static EditMode mode() { return game().getTerrain()->getCurrMode(); }
};

TEST_F(BuildFlowTest, AHouseIsPaidForWhenItIsPlaced)
{
    place("Garage");
    openTown();
    tapCell(kFreeCell);
    ASSERT_TRUE(play("expect !landscape_button\ntap build_button"));
    EXPECT_THAT(rows(), ElementsAre("Homes"));
    pick("Homes");
    EXPECT_THAT(rows(), ElementsAre("Cottage"));
    pick("Cottage");
    ASSERT_TRUE(play("expect coin_cost 6,000 coins\nexpect !utopium_cost\nexpect capacity Beds: 2\ntap build_button"));
    EXPECT_EQ(mode(), EditMode::SingleBuild);
    // Choosing the house only starts the placing. The 6,000 coins are still there now and are gone
    // after the cell is tapped and the question answered with yes.
    EXPECT_EQ(user().currentCoins, kCoins);

    tapCell(kFreeCell);
    answer("yes");
    EXPECT_EQ(user().currentCoins, kCoins - 6000);
    EXPECT_EQ(city().getListOfResidenceBuilts().size(), 2u);
}

TEST_F(BuildFlowTest, LargerHomesComeWithTheLandLevel)
{
    openTown();
    browse("build_button");
    // The pairs sit around the steps: a second home appears at level 7, a third at 9 and a fourth
    // at 12, while 8 and 11 show that nothing changes just before the next step. Level 99 shows
    // that no further home follows.
    for (const auto& [level, homes] : {std::pair{6, 1u}, {7, 2u}, {8, 2u}, {9, 3u}, {11, 3u}, {12, 4u}, {99, 4u}}) {
        user().currentLevel = level;
        pick("Homes");
        EXPECT_EQ(rows().size(), homes) << level;
        driver.pressBack();
    }
    driver.pressBack();
    EXPECT_TRUE(isOpen<cBuildMenuPopup>());
}

TEST_F(BuildFlowTest, TheBuildingFirmSellsCopiesOfFinishedWorkplaces)
{
    for (const char* kind : {"Building Firm", "Bakery", "Utopium Mine", "Post Office", "Farm", "School", "Zoo"})
        place(kind);
    // Left unfinished on purpose: the Science category must stay off the list, as a copy can be
    // bought only of a finished workplace.
    placeUnfinished("Observatory");
    openTown();
    // One skin is enough to mark its category: theme_icon is expected under Food & Drink and must
    // not show under Administration.
    game().getShopOfferSystem()->unlockSkin("CandyBakery");
    browse("build_button");
    EXPECT_THAT(rows(), Not(Contains("Science")));
    pick("Administration");
    EXPECT_THAT(rows(), testing::AllOf(Contains("Post Office"), Not(Contains("Town Hall"))));
    ASSERT_TRUE(play("expect !theme_icon\nkey back"));
    pick("Food & Drink");
    ASSERT_TRUE(play("expect theme_icon"));
    pick("Farm");
    ASSERT_TRUE(play("expect category_label FOOD & DRINK\nexpect prices 20u\nexpect !capacity\nkey back"));
    EXPECT_THAT(rows(), Contains("Bakery"));
    ASSERT_TRUE(play("key back\nkey back"));
    EXPECT_TRUE(isOpen<cBuildMenuPopup>());

    ASSERT_TRUE(play("tap build_button"));
    pick("Food & Drink");
    pick("Farm");
    // Three tries with one obstacle removed at a time. 19 utopium is one short of the price of 20;
    // with 20, room for 3 more land is refused; with room for 4, placing begins. The balance is
    // reported before the land.
    user().currentUtopium = 19;
    ASSERT_TRUE(play("tap build_button"));
    EXPECT_EQ(barText(), localized("Insufficient_Utopium_Notif"));
    user().currentUtopium = 20;
    user().currentLandLimit = user().currentLandCount + 3;
    ASSERT_TRUE(play("tap build_button"));
    EXPECT_EQ(barText(), localized("LandLimitReached_Notif"));
    ++user().currentLandLimit;
    ASSERT_TRUE(play("tap build_button"));
    EXPECT_EQ(mode(), EditMode::SingleBuild);
}

TEST_F(BuildFlowTest, TheLandBarLeadsToExpansionWhetherOrNotThePreviewIsStillOpen)
{
    openTown();
    user().currentLandLimit = user().currentLandCount;
    // Three states in which the bar's button is tapped: the preview still open, one step back in
    // the list, and everything closed. Four backs undo the preview, the Homes list, the category
    // list and the build menu.
    for (const std::string meanwhile : {"", "key back\n", "key back\nkey back\nkey back\nkey back\n"}) {
        browse("build_button", {"Homes", "Cottage"});
        ASSERT_TRUE(play("tap build_button\n" + meanwhile + "wait 1\ntap get_more\nexpect !back_button"));
        EXPECT_TRUE(isOpen<cExpandPopup>());
        // The blocker must be gone and the terrain must take touches again, or the next round
        // could not tap its free cell.
        ASSERT_TRUE(play("key back\nwait 0.2\nexpect !fsBlocker"));
        EXPECT_TRUE(game().getTerrain()->isTouchEnabled());
    }
}

TEST_F(BuildFlowTest, TheLandscapeListsFollowTheUnlockedFeatures)
{
    place("Lake");
    openTown();
    browse("landscape_button");
    EXPECT_THAT(rows(), ElementsAre("Paths"));
    pick("Paths");
    EXPECT_THAT(rows(), ElementsAre(nameOf("PlainW")));

    unlock({Feature::ConstructionYard, Feature::TrainStation, Feature::ParkEstate, Feature::Docks, Feature::OilRig,
            Feature::WinterFort, Feature::BeachHouse, Feature::Nursery});
    // Going back shows the first list anew, now with the categories that the unlocked features
    // add.
    driver.pressBack();
    EXPECT_THAT(rows(), ElementsAre("Trees", "Decor", "Paths", "Terrain"));
    pick("Paths");
    EXPECT_THAT(rows(),
                ElementsAre(nameOf("DirtR"), nameOf("PlainR"), nameOf("PlainW"), nameOf("RailR"), nameOf("SkyR")));
    pick(nameOf("PlainR"));
    ASSERT_TRUE(play("key back\nkey back"));
    pick("Trees");
    EXPECT_THAT(rows(), Not(Contains(nameOf("Tree10")))) << "sold by deals alone";
    pick(nameOf("Tree1"));
    ASSERT_TRUE(play("expect prices 2u\nkey back\nkey back"));
    pick("Decor");
    EXPECT_THAT(rows(), ElementsAre("Offshore"));
    driver.pressBack();
    pick("Terrain");
    EXPECT_THAT(rows(), ElementsAre("Water", "Shoreline", "Special"));
    pick("Shoreline");
    EXPECT_EQ(rows().size(), 3u);
    driver.pressBack();
    pick("Special");
    EXPECT_EQ(rows().front(), nameOf("IceWallR"));
    ASSERT_TRUE(play("tap btn0\ntap build_button"));
    // This landscape is placed in MultiBuild mode, whereas the house and the farm in the tests
    // above start SingleBuild.
    EXPECT_EQ(mode(), EditMode::MultiBuild);
}

TEST_F(BuildFlowTest, AThemeSetsDecorAppearsOnceTheSetIsComplete)
{
    place("Park");
    openTown();
    browse("landscape_button", {"Decor", "On Land", "Magnificent"});
    EXPECT_THAT(rows(), Not(Contains(nameOf("LollipopGrove"))));

    cShopOfferSystem& offers = *game().getShopOfferSystem();
    // Unlocks just the alternative skins among the offer's rewards. That already counts as the
    // complete set, so the LollipopGrove decor must appear without being unlocked here.
    for (const cShopOfferReward* reward : offers.getOffer("Candy")->rewards) {
        if (reward->kind == cShopOfferReward::Kind::AltSkin)
            offers.unlockSkin(reward->key);
    }
    driver.pressBack();
    pick("Magnificent");
    EXPECT_THAT(rows(), Contains(nameOf("LollipopGrove")));
    EXPECT_EQ(playtest::findAll("theme_icon").size(), 1u);
    pick(nameOf("FerrisWheel"));
    ASSERT_TRUE(play("expect prices 45u\nexpect capacity Spirit: +16"));
}

TEST_F(BuildFlowTest, ADragIsNoTapAndBackRetracesTheWay)
{
    place("Park");
    openTown();
    browse("landscape_button", {"Decor", "On Land", "Basic"});
    // Measured once and kept as a fixed point on screen, so the later drags start from the same
    // place even after the list has scrolled.
    const engine::Vec2 row = playtest::find("btn3/button").worldBox().center();
    // A slip of 11 in either direction counts as a drag and must not open the row; the slip of 9
    // further down still counts as a tap. The limit lies between the two.
    for (const engine::Vec2 slip : {engine::Vec2{11, 0}, engine::Vec2{0, 11}}) {
        driver.drag(row, row + slip);
        ASSERT_FALSE(isOpen<cBuildingPreviewPopup>());
    }
    const float scrolled = list().scrolledPercent();
    EXPECT_GT(scrolled, 0);
    driver.drag(row, row + engine::Vec2{0, 9});
    ASSERT_TRUE(isOpen<cBuildingPreviewPopup>());

    driver.pressBack();
    // Coming back from the preview must restore the scroll position, not start the list at its
    // top.
    EXPECT_FLOAT_EQ(list().scrolledPercent(), scrolled);
    for (const char* firstRow : {"Basic", "On Land", "Decor"}) {
        driver.pressBack();
        EXPECT_EQ(rows().front(), firstRow);
    }
    driver.pressBack();
    EXPECT_TRUE(isOpen<cBuildMenuPopup>());
}

TEST_F(BuildFlowTest, TheCatalogueIsAsTallAsItsList)
{
    place("Park");
    openTown();
    browse("landscape_button", {"Decor", "On Land", "Basic"});
    const engine::Rect longList = playtest::find("bgsprite").worldBox();
    // A precondition for the comparison: the first frame has to belong to a list too long to be
    // shown whole.
    ASSERT_GT(list().innerSize().height, list().contentSize().height) << "the list should scroll";

    for (const char* shortList : {"Basic", "On Land"}) {
        driver.pressBack();
        ASSERT_EQ(rows().front(), shortList);
        const engine::Rect frame = playtest::find("bgsprite").worldBox();
        EXPECT_LT(frame.size.height, longList.size.height) << shortList;
        EXPECT_NEAR(frame.center().y, longList.center().y, 0.5f) << "the popup stays centred";
        const engine::Rect view = list().worldBox();
        for (const engine::Node* row : playtest::find("btn_base").children()) {
            // The origin and the opposite corner are enough: if both lie in the view, so does the
            // whole upright rectangle of the button.
            const engine::Rect button = row->child("button")->worldBox();
            EXPECT_TRUE(view.contains(button.origin) && view.contains({button.right(), button.top()}))
                << playtest::textOf(*row);
        }
    }
    pick("On Land");
    pick("Basic");
    // Compared exactly, so growing again after the short lists must lead back to the very same
    // frame.
    EXPECT_EQ(playtest::find("bgsprite").worldBox(), longList);
}

TEST_F(BuildFlowTest, ExpandingTakesTheExactPriceOnce)
{
    openTown();
    browse("expand_button");
    const int price = game().getLandUpgradeCost();
    // One coin below the price must be refused with a message; the exact price is accepted below
    // and leaves 0.
    user().currentCoins = price - 1;
    ASSERT_TRUE(play("expect !alternate_layout\ntap expand_button"));
    EXPECT_EQ(barText(), localized("Insufficient_Coin_Notif"));

    user().currentCoins = price;
    // The button has to vanish with the purchase, so the same popup cannot sell the expansion
    // twice.
    ASSERT_TRUE(play("tap expand_button\nexpect !expand_button"));
    EXPECT_EQ(user().currentCoins, 0);
    // Matches a queue of exactly one packet, so a second LandLevel packet would fail here too.
    EXPECT_THAT(game().getPacketQueue(), ElementsAre(testing::Field(&sPacketItem::type, PacketType::LandLevel)));
}

TEST_F(BuildFlowTest, TheLawFirmExpandsForUtopium)
{
    place("Law Firm");
    openTown();
    browse("expand_button");
    user().currentUtopium = 39;
    ASSERT_TRUE(play("expect r_button/cost_pos 40u\nexpect l_button/cost_pos/cost_label\ntap r_button"));
    EXPECT_EQ(barText(), localized("Insufficient_Utopium_Notif"));

    user().currentUtopium = 40;
    ASSERT_TRUE(play("tap r_button"));
    // Declining must leave the 40 utopium untouched, since the second attempt after reopening the
    // popup still needs all of them. The yes then takes them to 0, with the coins unchanged and
    // one packet queued.
    answer("no");
    ASSERT_TRUE(play("key back\ntap expand_button\ntap r_button"));
    answer("yes");
    EXPECT_EQ(user().currentUtopium, 0);
    EXPECT_EQ(user().currentCoins, kCoins);
    EXPECT_EQ(game().getPacketQueue().size(), 1u);
}

} // namespace
