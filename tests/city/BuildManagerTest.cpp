/*
 * Exercises the build manager's pure lookups and table loaders, then the isometric projection and
 * the weighted tree loot, with no town running. Tables are registered as named resources and
 * loaded back by that name, or passed in as single catalogue rows, and the results are read
 * through the manager's getters. Each case makes its own manager, so what one case loads does not
 * reach the next. The small tables mix well-formed rows with short, empty or stray ones, so that a
 * loader's skipping rules are checked along with its parsing.
 */
#include "city/GQBuildManager.h"

#include "city/Isometric.h"
#include "city/LootBag.h"
#include "core/Table.h"
#include "support/TestEnvironment.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Mirroring exchanges the x and y axes, which lets ten pictures serve all sixteen neighbor sets.
// With a neighbor on +y alone (bits = 2), no unmirrored picture fits, but "1C" is open on +x, and
// mirrored it becomes {0, 0, 1, 0}.
TEST(BuildManager, PathShapesOpenTowardsExactlyTheirNeighbors)
{
    // The sides on which each unmirrored picture is open, in the order +x, -x, +y, -y.
    const std::map<std::string_view, cBuildManager::PathNeighbors> openings{
        {"", {0, 0, 0, 0}},  {"1A", {0, 1, 0, 0}}, {"1C", {1, 0, 0, 0}}, {"1", {1, 1, 0, 0}},  {"2", {0, 1, 1, 0}},
        {"4", {1, 1, 1, 1}}, {"3A", {1, 0, 1, 0}}, {"3B", {0, 1, 0, 1}}, {"5A", {1, 1, 0, 1}}, {"5B", {1, 0, 1, 1}}};
    for (int bits = 0; bits < 16; ++bits) {
        // The bits run from high to low in the same +x, -x, +y, -y order as the table, so a
        // failing number can be read back as its sides: 9 means +x and -y.
        const cBuildManager::PathNeighbors neighbors{bool(bits & 8), bool(bits & 4), bool(bits & 2), bool(bits & 1)};
        const sPathShape shape = cBuildManager::getPathType(neighbors);
        // at() throws for a suffix that the table does not hold, so an unexpected picture name
        // also fails the case.
        cBuildManager::PathNeighbors open = openings.at(shape.suffix);
        if (shape.mirrored)
            open = {open[2], open[3], open[0], open[1]};
        EXPECT_EQ(open, neighbors) << bits;
    }
}

TEST(BuildManager, EdgesOfWaterFillTheirCorners)
{
    using Neighbors = cBuildManager::TerrainNeighbors;
    // The nine flags are a 3x3 block read row by row. An edge flag also sets both corners of its
    // side: index 1 fills 0 to 2.
    EXPECT_EQ(cBuildManager::getPlainTerrainType(Neighbors{0, 1, 0, 0, 0, 0, 0, 0, 0}), "111000000");
    // Two edges combine: index 3 fills the column 0, 3, 6 and index 7 the row 6 to 8, sharing
    // corner 6. A lone corner, as in the next check, spreads nowhere.
    EXPECT_EQ(cBuildManager::getPlainTerrainType(Neighbors{0, 0, 0, 1, 0, 0, 0, 1, 0}), "100100111");
    EXPECT_EQ(cBuildManager::getPlainTerrainType(Neighbors{1, 0, 0, 0, 0, 0, 0, 0, 0}), "100000000");
}

TEST(BuildManager, ReadsAnimationsFromTheTableAndFromJson)
{
    // A frame without a number lasts 1 unit, so "a" gives 1 and "b,3" gives 3. Still keeps an
    // entry with no frames, Lone has no count and gets no entry, and Short promises five frames
    // but yields the one it has.
    test::putResource("anim.tsv", "fps\t12\r\nheader\nMill\t2\ta\tb,3\nStill\t0\nLone\nShort\t5\tc");
    // The stray 7 in the list is not an object and must be passed over without spoiling the load.
    test::putResource("anim.json", R"({"fps": 4, "list": [{"name": "Flag", "value": ["f", "g,2"]}, 7]})");
    cBuildManager manager;
    manager.loadTileAnimDataFile("anim.tsv");
    // One unit lasts two frames' time, here 2 / 12 of a second.
    EXPECT_FLOAT_EQ(manager.getTileAnimDelayPerUnit(), 2.0f / 12);
    EXPECT_EQ(
        manager.getTileAnimationDataMap(),
        (std::map<std::string, TileAnimation>{{"Mill", {{"a", 1}, {"b", 3}}}, {"Still", {}}, {"Short", {{"c", 1}}}}));

    manager.loadTileAnimDataFileJSON("anim.json");
    EXPECT_EQ(manager.getTileAnimationFPS(), 4);
    EXPECT_EQ(manager.getTileAnimationData("Flag"), (TileAnimation{{"f", 1}, {"g", 2}}));
}

TEST(BuildManager, RefusesMissingAndHeadlessTablesAndReadsOneSeasonalName)
{
    test::putResource("one.tsv", "12");
    test::putResource("empty.tsv", "\nPine");
    // Just the first cell of the first line counts: Oak and Maple must both be ignored.
    test::putResource("seasons.tsv", "Pine\tOak\nMaple");
    cBuildManager manager;
    const auto throws = [](const char* text) { return ThrowsMessage<std::runtime_error>(HasSubstr(text)); };
    EXPECT_THAT([&] { manager.loadTileAnimDataFileJSON("none"); }, throws("loadTileAnimDataFile > Unable to open"));
    EXPECT_THAT([&] { manager.loadTileAnimDataFile("one.tsv"); }, throws("exactly 2 columns"));
    EXPECT_THAT([&] { manager.loadSeasonalTileSet("empty.tsv"); }, throws("doesn't contain any columns"));
    manager.loadSeasonalTileSet("seasons.tsv");
    EXPECT_THAT(manager.getSeasonalTileSet(), ElementsAre("Pine"));
}

TEST(BuildManager, FindsTheColumnsOfTheGeneralTableByTitle)
{
    // The second part of Pier stands one cell past the last title, so parts are read from the
    // Orientation column to the end of the row.
    test::putResource("tiles.tsv",
                      "Size\tIdentity\tSpritepath\tTap\tBuild\tMove\tDestroy\tUnique\tBuildType\tx\tOrientation\n"
                      "skipped\n"
                      "2\tPier\tpier.png\tY\tN\tY\tY\ty\tPath\t\t0,0,Land\t0,1,Water\n"
                      "1\tShort\n");
    cBuildManager manager;
    manager.loadTileStaticDataFile("tiles.tsv");
    // Neither the line after the titles nor the row that ends after its name may produce a kind.
    ASSERT_EQ(manager.getTileStaticDataMap().size(), 1u);
    const cTileStaticData& pier = *manager.getTileStaticData("Pier");
    EXPECT_EQ(pier.parts.at(1).terrainType, TerrainType::Water);
    // Flags need a capital Y: the "y" under Unique counts as no. Mirrorable has no column here and
    // stays false.
    EXPECT_TRUE(pier.flags.tappable && !pier.flags.buildable && !pier.flags.unique && !pier.flags.mirrorable);
}

TEST(BuildManager, MakesKindsFromCatalogueRows)
{
    cGQBuildManager manager;
    const auto load = [&](BuildType type, const char* row) { manager.loadFromBuildingDataSystem(TableRow(row), type); };
    // The row's own "Docks" overrides the Work type that the caller passes in. Draft, in the next
    // row, leaves empty the flag that Dock fills with N, and no kind is made from it.
    load(BuildType::Work, "1\t\tDock\t5\t3\tSailor\t\t\t\t\t\t\t900\t\tDocks\tB\tY\tN\t2\t0,0,Land\t1,0,Water");
    load(BuildType::Work, "2\t\tDraft\t5\t3\tSailor\t\t\t\t\t\t\t900\t\tWork\tB\tY\t\t1\t0,0,Land");
    load(BuildType::Decor, "1\t\tUrn\t5\t150,3u\t1\tBasic\tDecor\t1\t0,0,Water");
    load(BuildType::Terrain, "1\t\tGrassShore1\t10\t0\tEdges\t\t0,0,Land");
    load(BuildType::Terrain, "1\t\tGrass1\t10\t0\t\t\t0,0,Land");
    manager.prepRocketshipStaticData();

    const cTileStaticData& dock = *manager.getTileStaticData("Dock");
    EXPECT_EQ(dock.buildType, BuildType::Docks);
    // Parts after the first are named after the kind, a plus sign and their index.
    EXPECT_EQ(dock.parts.at(1).name, "Dock+1");
    EXPECT_EQ(dock.getDataStrMap()["buildtime"], "900");
    EXPECT_FALSE(manager.getTileStaticData("Draft"));

    const cTileStaticData& urn = *manager.getTileStaticData("Urn");
    EXPECT_FALSE(urn.isSet());
    EXPECT_EQ(urn.terrainType, TerrainType::Water);
    // "150,3u" splits into 150 coins and 3 utopium, kept as strings under separate keys.
    EXPECT_EQ(urn.getDataStrMap()["buildcost"], "150");
    EXPECT_EQ(urn.getDataStrMap()["utopiumcost"], "3");
    // The row says Land, yet this kind ends up on Astro.
    EXPECT_EQ(manager.getTileStaticData("Grass1")->terrainType, TerrainType::Astro);
    EXPECT_TRUE(manager.hasDecorCategory("Basic") && manager.hasTerrainCategory("Edges"));
    // Grass1 has an empty category, which must not be registered as one.
    EXPECT_FALSE(manager.hasTerrainCategory(""));

    EXPECT_EQ(manager.getRelevantBuildingDir("GrassShore1"), "buildings/terrain/");
    EXPECT_EQ(manager.getRelevantBuildingDir("Grass1"), "buildings/common/");
    // RocketShip comes from no row above; prepRocketshipStaticData makes it known. A kind that is
    // unknown, like Draft, gives an empty directory.
    EXPECT_EQ(manager.getRelevantBuildingDir("RocketShip"), "buildings/workplace/");
    EXPECT_EQ(manager.getRelevantBuildingDir("Draft"), "");
    EXPECT_EQ(manager.convertToBuildType("Tree"), BuildType::Unknown);
}

TEST(Isometric, ATouchPicksTheCellThatItLiesIn)
{
    EXPECT_EQ(iso::cellCenter(TileCell(2, 5)), engine::Vec2(184.5, 215.25));
    // Negative cells are included because rounding towards zero instead of down would pick a wrong
    // neighbor there.
    for (TileCell cell : {TileCell(0, 0), TileCell(-7, 3), TileCell(150, -40)}) {
        for (engine::Vec2 offset : {engine::Vec2(0, 0), {55, 0}, {-55, 0}, {0, 28}, {0, -28}})
            EXPECT_EQ(iso::cellAt(iso::cellCenter(cell) + offset), cell);
        // Whole grid coordinates are the corners between cells, half a cell away from the centers.
        EXPECT_EQ(iso::cellAt(iso::kGridTransform.apply(cell.toVec2())), cell) << "a corner goes to the larger cell";
    }
}

TEST(LootBag, DrawsByWeightAndCanWithholdUtopium)
{
    // The weights below add up to 101, so 101,000 draws give 1,000 expected hits for each unit of
    // weight: 90,000 for the amount 100.
    constexpr int kDraws = 101'000;
    std::map<int, int> any, coinsOnly;
    for (int i = 0; i < kDraws; ++i) {
        ++any[cLootBag().getTreeDrop(false).amount];
        ++coinsOnly[cLootBag().getTreeDrop(true).amount];
    }
    // For the heaviest entry the standard deviation is about 99 draws, so a tolerance of 300 is
    // roughly three of them.
    for (const auto& [amount, share] : {std::pair{100, 90}, {1000, 5}, {1, 4}, {3, 2}})
        EXPECT_NEAR(any[amount], share * 1000, 300) << amount;
    // The amounts 1 and 3 are the utopium drops; with the flag set they must not turn up even
    // once.
    EXPECT_THAT(coinsOnly, ElementsAre(testing::Key(100), testing::Key(1000)));
}
