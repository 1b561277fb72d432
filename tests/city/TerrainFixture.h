// The first town with a full purse and all of it on screen, edited by real taps.
//
//   SpacePort (0..1, 0..1)   Town Hall (0..1, 3..4)   Residence1 (-2, 3)   Fountain3 (-1, 1)
//   PlainR (0..2, 2)         trees (2, 3), (-1, 3), (-1, 4)
#pragma once

#include "city/BuildTerrain.h"
#include "city/GQBuildManager.h"
#include "city/TileNode.h"
#include "core/Localized.h"
#include "core/ShaderSprite.h"
#include "engine/ui/Text.h"
#include "support/TownFixture.h"

#include <fmt/format.h>

// GoogleTest finds this through the namespace of TileCell, so a failed comparison prints a cell as
// (2, 3); moved into namespace test, it would no longer be found.
inline void PrintTo(TileCell cell, std::ostream* out)
{
    *out << "(" << cell.x << ", " << cell.y << ")";
}

namespace test {

// Opens nothing by itself: a test that derives from it directly calls openTown when it is ready,
// while TerrainTest does so in SetUp.
class TerrainSessionTest : public SessionTest {
protected:
    static constexpr int kCoins = 1'000'000;
    static constexpr int kUtopium = 100;
    static constexpr int kFirstLand = 13;

    static cBuildTerrain& terrain() { return *game().getTerrain(); }
    static cGQBuildManager& manager() { return *game().getBuildManager(); }
    static cTileSaveData* tileAt(TileCell cell) { return manager().getTileSaveData(cell); }
    static cTileNode& nodeAt(TileCell cell) { return *manager().getTileNode(cell); }
    // Goes from the cell to the tile's ID and from the ID to the record. Nothing is checked on the
    // way, so the cell must hold a tile that has a building record.
    static cBuildingSaveData& recordAt(TileCell cell)
    {
        return *city().getBuildingSaveDataByName(tileAt(cell)->getID());
    }
    // An empty cell gives an empty string, so a test can compare it without asking for the tile
    // first.
    static std::string kindAt(TileCell cell) { return tileAt(cell) ? std::string(tileAt(cell)->getKindName()) : ""; }
    static std::string pictureAt(TileCell cell) { return nodeAt(cell).getBuildingSprite()->frame()->name; }

    // A missing bar and a bar with an empty label both read as an empty string.
    static std::string barText(BarStyle style = BarStyle::Blue)
    {
        const engine::Node* bar = game().getDropNotif(style);
        return bar ? bar->find<engine::Text>("notif_label")->string() : "";
    }
    static bool offersYes()
    {
        const engine::Node* bar = game().getDropNotif(BarStyle::Blue);
        return bar && bar->find("yn_btns/yes")->isShown();
    }

    void openTown()
    {
        startTown();
        user().currentCoins = kCoins;
        user().currentUtopium = kUtopium;
        zoomOut();
    }
    void zoomOut()
    {
        terrain().panZoomToTile({0, 1}, 0.3f, 0);
        driver.wait(0.5);
    }

    // Each position is worked out just before its tap, so a camera moved by an earlier tap does
    // not spoil the later ones.
    void tap(std::initializer_list<TileCell> cells)
    {
        for (TileCell cell : cells)
            driver.tap(terrain().getWorldPosition(cell));
    }
    // A failed ASSERT leaves this helper but not the test that called it, which runs on.
    void beginBuilding(const std::string& kind, EditMode mode = EditMode::SingleBuild)
    {
        ASSERT_TRUE(terrain().setBuildSetFunc(kind));
        terrain().enterModesFunc(mode);
    }
    void answer(std::string_view button)
    {
        ASSERT_TRUE(play(fmt::format("wait 0.3\ntap yn_btns/{}\nwait 0.3", button)));
    }
    // One cell is placed in SingleBuild; two or more go through MultiBuild and share a single yes.
    // It returns soon after the yes, while the tile may still be arriving.
    void place(const std::string& kind, std::initializer_list<TileCell> cells)
    {
        beginBuilding(kind, cells.size() == 1 ? EditMode::SingleBuild : EditMode::MultiBuild);
        tap(cells);
        answer("yes");
    }
    /// Places the kind and waits until it stands.
    void build(const std::string& kind, std::initializer_list<TileCell> cells)
    {
        place(kind, cells);
        // The first wait lets the arrival finish, the jump skips the building time, and the last
        // wait lets the finished picture settle.
        ASSERT_TRUE(play(fmt::format("wait 2\njump {}\nwait 4", game().getBuildingTime(kind))));
    }
};

class TerrainTest : public TerrainSessionTest {
protected:
    void SetUp() override { openTown(); }
};

} // namespace test
