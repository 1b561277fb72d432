/*
 * Checks the popup of a workplace: its pages of staff, figures and story, its upgrades, its flip
 * and skin, and the vacancies that sell recipes. Most tests place a building, with a crew where it
 * matters, open the town and drive the popup by short scripts. What the player pays for or chooses
 * is checked in the saved record or in a continued town, and pictures are read from the tile's
 * node. Two groups look at the writing itself: its legibility on the paper and its size in Korean.
 */
#include "ui/building/WorkplacePopup.h"

#include "city/BuildTerrain.h"
#include "city/GQBuildManager.h"
#include "city/TileNode.h"
#include "core/ShaderSprite.h"
#include "core/TextDatabase.h"
#include "engine/render/SpriteFrame.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "save/ShopOfferSystem.h"
#include "support/GrownTown.h"
#include "support/Legibility.h"
#include "town/SplicerSystem.h"

#include <algorithm>

namespace {

class WorkplacePopup : public test::GrownTownTest {
protected:
    /// A garage with a driver, and no stunt double unless `full`.
    std::string placeGarage(bool full = false)
    {
        const std::string garage = place("Garage");
        const std::string home = place("Residence1");
        addClone("Driver", home, garage);
        // The second clone always lives in the home, but works in the garage only when it is to be
        // full; otherwise the garage keeps a vacancy in box_1.
        addClone("StuntDouble", home, full ? garage : kNullId);
        return garage;
    }
};

TEST_F(WorkplacePopup, PagesShowStaffFiguresAndStory)
{
    const std::string garage = placeGarage();
    place("Bank");
    openTown();
    openTile(garage);
    // The left button leads from staff to figures to story. The back key retraces the pages one at
    // a time and closes the popup from the first, so three presses are needed.
    ASSERT_TRUE(play(R"(expect title_label GARAGE
        expect box_0/job_label DRIVER
        expect box_1/jobhint_label
        expect !box_2
        expect !flip_button/button
        expect working_base
        tap l_btn
        expect stats_chunk Staff: 1 of 2
        expect multi_number 4x
        expect cps_text 4 coins/s
        expect !upgrade_button
        tap l_btn
        expect moredesc_label
        key back
        expect stats_chunk
        key back
        expect box_0
        key back)"));
    EXPECT_FALSE(game().getCurrentPopup());
}

// One case of the legibility test: whether both jobs are filled and whether the town has a bank.
struct Staffing {
    const char* name;
    bool full;
    bool bank;
};

// Found by the test library through the type, so a failing case is reported by its name.
void PrintTo(const Staffing& staffing, std::ostream* out)
{
    *out << staffing.name;
}

class WorkplacePaper : public WorkplacePopup, public testing::WithParamInterface<Staffing> {};

// The rate and the multiplier take a colour when the workplace is full and another when the bank doubles it.
TEST_P(WorkplacePaper, EveryPageWritesLegiblyOnItsPaper)
{
    const std::string garage = placeGarage(GetParam().full);
    if (GetParam().bank)
        place("Bank");
    openTown();
    openTile(garage);
    for (const char* page : {"staff", "stats", "more"}) {
        // The popup opens on the staff page, so the tap that turns the page is left out the first
        // time.
        if (page != std::string("staff")) {
            ASSERT_TRUE(play("tap l_btn"));
        }
        // Fetched anew for every page, and the page's name goes into the message of a failure.
        const cGenericPopup* popup = game().getCurrentPopup();
        ASSERT_TRUE(popup);
        test::expectLegibleOnPaper(*popup, std::string("on the ") + page + " page");
    }
}

// The empty prefix leaves the names without a leading part, as in
// WorkplacePaper.EveryPageWritesLegiblyOnItsPaper/Full.
INSTANTIATE_TEST_SUITE_P(, WorkplacePaper,
                         testing::Values(Staffing{"Short", false, true}, Staffing{"Full", true, false},
                                         Staffing{"FullAndBanked", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// An upgrade costs three times the level it starts from. Going from 1 to 6 takes five of them, 3 +
// 6 + 9 + 12 + 15 = 45 utopium in all.
TEST_F(WorkplacePopup, UpgradesCostThreeALevelUpToLevelSix)
{
    const std::string garage = placeGarage(true);
    place("Bank");
    place("IT Services");
    openTown();
    openTile(garage);
    ASSERT_TRUE(play("tap l_btn\nexpect multi_number 8x\ntap upgrade_button"));
    // A refusal must leave the level alone; any charge for it would show in the balance at the
    // end.
    answer("no");
    EXPECT_EQ(record(garage).upgradeLevel, 1);

    for (int level = 1; level < 6; ++level) {
        // The wait lets the previous upgrade play out before the button is tapped again.
        ASSERT_TRUE(play("wait 6\ntap upgrade_button"));
        answer("yes");
    }
    EXPECT_EQ(record(garage).upgradeLevel, 6);
    EXPECT_EQ(user().numberOfUpgrades, 5);
    EXPECT_EQ(user().currentUtopium, kUtopium - (3 + 6 + 9 + 12 + 15));
    EXPECT_TRUE(play("expect !upgrade_button\nexpect tech_chunk Level 6\\n\\nFully upgraded!"));
}

TEST_F(WorkplacePopup, RightButtonMovesOnTheFirstPageAndDeletesOnTheOthers)
{
    const std::string garage = place("Garage");
    openTown();
    // The same button is tried on the first page and, one page further, on the second; the mode of
    // the terrain tells what it did.
    for (const auto& [script, mode] :
         {std::pair{"tap r_btn", EditMode::Move}, std::pair{"tap l_btn\ntap r_btn", EditMode::Delete}}) {
        openTile(garage);
        ASSERT_TRUE(play(script));
        EXPECT_FALSE(game().getCurrentPopup());
        EXPECT_EQ(game().getTerrain()->getCurrMode(), mode);
        // Leaves the mode without touching the garage, so the second round still finds it.
        answer("no");
    }
}

TEST_F(WorkplacePopup, AMirroredTileShowsItsWordsForwardsAndAPlainOneKeepsItsPicture)
{
    const std::string diner = place("Diner");
    const std::string bakery = place("Bakery");
    place("School of Magic");
    openTown();
    // The picture, and whether the moving parts show their twins too.
    const auto picturesOf = [](const std::string& tile) {
        const cTileNode& node = *game().getBuildManager()->getTileSaveData(tile)->nodes.front();
        return node.getBuildingSprite()->frame()->name +
               (node.getAnimationSprite()->frame()->name.ends_with("_flip.png") ? " moving twin" : "");
    };
    // Makes one whole visit to the tile: open, flip, close. The waits let the popup settle between
    // the taps.
    const auto flip = [this](const std::string& tile) {
        openTile(tile);
        ASSERT_TRUE(play("wait 1\ntap flip_button/button\nwait 0.5\ntap exit_button\nwait 0.5"));
    };
    flip(diner);
    EXPECT_EQ(picturesOf(diner), "buildings/workplace/Diner_flip.png moving twin");
    // Flipping again must restore both the picture and the moving parts, so no twin may be left
    // behind.
    flip(diner);
    EXPECT_EQ(picturesOf(diner), "buildings/workplace/Diner.png");

    const auto& bakeryNode = *game().getBuildManager()->getTileSaveData(bakery)->nodes.front();
    flip(bakery);
    // The bakery is flipped as well, but keeps the name of its plain picture.
    EXPECT_EQ(bakeryNode.getBuildingSprite()->frame()->name, "buildings/workplace/Bakery.png");
}

TEST_F(WorkplacePopup, FlipAndSkinSurviveARestart)
{
    const std::string bakery = place("Bakery");
    const std::string school = place("School");
    place("School of Magic");
    earlierSession([&] {
        openTown();
        // Unlocked before the bakery's popup opens, which then has a second theme to change to.
        game().getShopOfferSystem()->unlockSkin("CandyBakery");
        openTile(school);
        // The school offers no flip button even with the School of Magic in town.
        ASSERT_TRUE(play("expect !flip_button/button\ntap exit_button"));
        openTile(bakery);
        ASSERT_TRUE(play(R"(tap flip_button
            expect theme_label Classic
            tap theme_button
            expect theme_label Sweet Tooth
            wait 1)"));
        // The button stays highlighted to show that the tile is flipped, and the live tile has to
        // agree.
        EXPECT_TRUE(dynamic_cast<engine::Widget&>(playtest::find("flip_button/button")).isHighlighted());
        EXPECT_TRUE(game().getBuildManager()->getTileSaveData(bakery)->getFlip());
        // Once the theme button has been used, no action may still be running on it. The saved
        // themeSeen, checked after the restart, goes with this.
        EXPECT_EQ(playtest::find("theme_button").actionCount(), 0);
    });
    continueTown();
    EXPECT_TRUE(record(bakery).getFlip());
    EXPECT_TRUE(record(bakery).themeSeen);
    EXPECT_EQ(game().getShopOfferSystem()->getTileSkin(bakery), "CandyBakery");
}

TEST_F(WorkplacePopup, AVacancySellsItsRecipeOnce)
{
    const std::string cafe = place("Cafe");
    earlierSession([&] {
        openTown();
        openTile(cafe);
        ASSERT_TRUE(play("tap box_1\nexpect !formula_text\ntap reveal_btn"));
        answer("yes");
        // Buying the recipe for box_1 must not reveal the one for box_0, which still offers its
        // own.
        ASSERT_TRUE(play("expect formula_text Cook\\n+ Builder\nkey back\ntap box_0\nexpect reveal_btn"));
    });
    continueTown();
    // One recipe costs 5, and the continued town must show it paid for once.
    EXPECT_EQ(user().currentUtopium, kUtopium - 5);
    // With the Barista unlocked, box_0 has nothing left to sell either, so both boxes are expected
    // without the button.
    game().getSplicer()->addUnlockedJobID("Barista");
    openTile(cafe);
    EXPECT_TRUE(play("tap box_1\nexpect !reveal_btn\ntap back_btn\ntap box_0\nexpect !reveal_btn"));
}

TEST_F(WorkplacePopup, AVacancyThatWaitsForAMissionSellsNothing)
{
    const std::string forge = place("Forge");
    openTown();
    const std::vector<std::string>& jobs = record(forge).workplaceData->jobs;
    openTile(forge);
    // The boxes follow the order of the building's jobs, so the position in that list gives the
    // box: the second job would be box_1.
    const auto box = std::ranges::find(jobs, "Blacksmith") - jobs.begin();
    ASSERT_TRUE(play("tap box_" + std::to_string(box) + "\nexpect !reveal_btn"));
    // In place of a recipe the text names the mission that has to be done first.
    EXPECT_EQ(playtest::textOf(playtest::find("formula_text")),
              localized("Vacant_NeedMissionDone", localized("Mission_OldWays")));
}

TEST_F(WorkplacePopup, KoreanPageButtonsAreScaledDownYetDrawnAtTheirLayoutSize)
{
    const std::string garage = placeGarage();
    openTown();
    // The size that reaches the screen is the point size times the scale, so neither number alone
    // can be compared between languages.
    const auto drawnSize = [](const char* name) {
        const auto& label = dynamic_cast<const engine::Text&>(playtest::find(name));
        return label.pointSize() * label.scaleX();
    };
    openTile(garage);
    const float english = drawnSize("r_text");
    // The popup is closed before the language changes, so that its labels are built anew in
    // Korean.
    ASSERT_TRUE(play("tap exit_button/button\nwait 0.5"));

    cTextDatabase::getInstance()->SelectLanguage("korean");
    openTile(garage);
    const auto& label = dynamic_cast<const engine::Text&>(playtest::find("r_text"));
    // The two factors give a scale of 0.24. For the drawn size to stay within half a point of the
    // English one, the point size has to make up for the smaller scale.
    EXPECT_FLOAT_EQ(label.scaleX(), 0.6f * 0.4f);
    EXPECT_NEAR(drawnSize("r_text"), english, 0.5f);
}

} // namespace
