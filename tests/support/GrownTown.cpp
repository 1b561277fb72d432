/*
 * Builds a town as save text and lets the game continue it. Tiles, clones and user values are
 * gathered first, and `openTown` then writes both save files, sets the flags of a player past the
 * tutorial and loads them. What is added after that call does not reach the town. The remaining
 * helpers work on the open town through taps and the bars it shows.
 */
#include "support/GrownTown.h"

#include "city/BuildTerrain.h"
#include "core/Algorithms.h"
#include "core/Settings.h"
#include "engine/base/Clock.h"
#include "playtest/Game.h"
#include "support/CityText.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace test {

GrownTownTest::GrownTownTest()
    : mSaved{{"CURRENT_TUTORIAL", "-1"},
             {"CURRENT_COINS", std::to_string(kCoins)},
             {"CURRENT_UTOPIUM", std::to_string(kUtopium)}}
{
    // The order matters: a tile's number is its place in the list, and the constants in the header
    // count on SpacePort_0, Residence1_1 and Town Hall_2. The same holds for the two clones below.
    for (const char* kind : {kArrivalCenterName, "Residence1", kTownHallName})
        place(kind);
    addClone("Mechanic", kFirstHome, kArrivalCenter);
    addClone("Mayor", kFirstHome, kTownHall);
}

void GrownTownTest::TearDown()
{
    EXPECT_THAT(warnings(), testing::IsEmpty());
}

std::string GrownTownTest::place(const std::string& kind)
{
    return mTiles.emplace_back(sTile{fmt::format("{}_{}", kind, mTiles.size())}).id;
}

std::string GrownTownTest::placeUnfinished(const std::string& kind)
{
    const std::string id = place(kind);
    mTiles.back().constructionEnd = static_cast<Seconds>(engine::clock::now()) + kHour;
    return id;
}

std::string GrownTownTest::addClone(const std::string& job, const std::string& home, const std::string& workplace)
{
    const std::string id = fmt::format("Clone_{}", ++mClones);
    mCloneLines += fmt::format("{}|{}|{}|1|{}|{}|null|-\n", id, home, mClones % 2, job, workplace);
    // A hotel guest's home has the room appended, so it matches no tile id and the guest is not
    // listed among a tile's residents.
    mResidents[home].push_back(id);
    return id;
}

void GrownTownTest::openTown()
{
    // Every tile gets a plot that holds the largest footprint, mirrored or not.
    constexpr int kPlotSide = 2;
    constexpr int kPlotsInRow = 6;

    std::string tileLines;
    for (int i = 0; const sTile& tile : mTiles) {
        const std::vector<std::string>& residents = mResidents[tile.id];
        // Tiles fill rows of six plots: tile 7 is second in the second row and lands on cell 2, 2.
        tileLines += fmt::format("{}|{}|{}|0|{}|0|{:d}|{}|-1|0|1|{}\n", tile.id, i % kPlotsInRow * kPlotSide,
                                 i / kPlotsInRow * kPlotSide, residents.size(), tile.constructionEnd != kNoTime,
                                 tile.constructionEnd, join(residents, ","));
        ++i;
    }
    playtest::writeSave("CityLayout", cityText(mCloneLines, tileLines, "RESIDENCECOLORSTART\n"));

    std::string userText = "GQKSAVE Tester#150\n";
    for (const auto& [key, value] : mSaved)
        userText += key + " " + value + "\n";
    playtest::writeSave("SaveData", userText + "GQKENDSAVE\n");

    settings::kEnteredGameScene.set(true);
    settings::kTutorialComplete.set(true);
    settings::flush();
    continueTown();
    // The written user save has no clone counts, so they are set once the game has loaded.
    user().currentPeepCount = user().currentPeepIdentifier = mClones;
}

void GrownTownTest::openTile(const std::string& tileId)
{
    cBuildTerrain& terrain = *game().getTerrain();
    const TileCell cell = record(tileId).getCoord();
    terrain.panToTile(cell.toVec2(), 0);
    // Stops as soon as a popup is open, since a second tap would land on the popup.
    for (int taps = 0; taps < 2 && !game().getCurrentPopup(); ++taps) {
        driver.wait(0.5);
        driver.tap(terrain.getWorldPosition(cell));
    }
    ASSERT_TRUE(game().getCurrentPopup()) << "no popup for " << tileId;
}

void GrownTownTest::answer(const std::string& button)
{
    ASSERT_TRUE(play("wait 0.5\ntap yn_btns/" + button + "\nwait 0.5"));
}

std::string GrownTownTest::barText(BarStyle style)
{
    const engine::Node* bar = game().getDropNotif(style);
    return bar ? playtest::textOf(*bar->find("notif_label")) : "";
}

} // namespace test
