/*
 * Opens the popups of placed tiles and checks the text they show, whether they offer a flip, and
 * what their buttons do to the saved building and the live tile. Tiles are placed before the town
 * opens, then opened by the id that placing returned. The decor popup is put straight on the main
 * layer, with no tile behind it.
 */
#include "city/BuildTerrain.h"
#include "city/GQBuildManager.h"
#include "support/GrownTown.h"
#include "ui/building/DecorPopup.h"

#include <gmock/gmock.h>

namespace {

using BuiltPopupTest = test::GrownTownTest;

TEST_F(BuiltPopupTest, EachSortOfTileDescribesItself)
{
    const struct {
        std::string tile;
        const char* label;
        std::string says;
        bool flips;
    } cases[] = {
        {place("DirtR"), "main_chunk", "Roads in town: 2", false},
        {place("PlainW"), "main_chunk", "Waterways in town: 1", false},
        {place("snowDrift"), "main_chunk", "Snow, laid", true},
        {place("waterwayConnectorNE"), "main_chunk", "River Mouth NE", true},
        {place("Sundial"), "main_chunk", "Adds 3 spirit", true},
        {place("Bench"), "add_chunk", "Build a Park", true},
        {place("Tree1"), "add_chunk", "starts in 2h 59m", true},
        {place("MonumentPart2"), "subtitle_label", "Part 2", true},
    };
    // A second road beside DirtR, which is why the road text above counts 2.
    place("PlainR");
    place("School of Magic");
    openTown();
    for (const auto& [tile, label, says, flips] : cases) {
        SCOPED_TRACE(tile);
        openTile(tile);
        EXPECT_THAT(playtest::textOf(playtest::find(label)), testing::HasSubstr(says));
        // The size is compared with a bool, so true asks for exactly one flip button and false for
        // none.
        EXPECT_EQ(playtest::findAll("flip_button").size(), flips);
        EXPECT_EQ(playtest::findAll("l_btn").empty(), tile.starts_with("Monument"));
        driver.pressBack();
    }
}

TEST_F(BuiltPopupTest, FlipsMovesAndDeletesItsTile)
{
    const std::string grass = place("GrassTerrain");
    place("School of Magic");
    openTown();
    openTile(grass);
    ASSERT_TRUE(play("tap flip_button"));
    // The flip is held twice, in the saved record and in the live tile's data, and both must
    // change.
    EXPECT_TRUE(record(grass).getFlip() && game().getBuildManager()->getTileSaveData(grass)->getFlip());

    ASSERT_TRUE(play("tap r_btn"));
    EXPECT_EQ(game().getTerrain()->getCurrMode(), EditMode::Move);
    // Refusing the move leaves the tile in the town, so that it can be opened again and deleted.
    answer("no");
    openTile(grass);
    ASSERT_TRUE(play("tap l_btn"));
    answer("yes");
    EXPECT_FALSE(city().getBuildingSaveDataByName(grass));
}

TEST_F(BuiltPopupTest, TheDecorButtonsOnlyClick)
{
    openTown();
    game().addPopupToMainLayer(cDecorPopup::create());
    // Taken after the town has opened, so clicks played before the two taps do not count.
    const int clicks = timesPlayed(kTapSound);
    ASSERT_TRUE(play("tap delete_button\ntap move_button"));
    EXPECT_EQ(timesPlayed(kTapSound), clicks + 2);
    EXPECT_TRUE(isOpen<cDecorPopup>());
}

} // namespace
