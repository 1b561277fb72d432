/*
 * Loads small catalogue tables, one family of buildings at a time, and checks the records that
 * come out, by name, for staff, times, land and price. Semicolons separate the cells in the rows
 * given to putTable, and each table opens with an empty line in place of the titles. One case also
 * connects a build manager, to see which catalogue entries are passed on to the grid. The last
 * case covers a file that cannot be opened and a number that cannot be parsed.
 */
#include "city/BuildingDataSystem.h"
#include "support/SmallWorld.h"

#include <fmt/format.h>

using test::putTable;
using testing::ElementsAre;

TEST(BuildingCatalogues, WorkplacesStopAtTheLastRowTheGameReads)
{
    std::string rows = "\n1;;Bakery;5;4;Chef;;Baker;;;;;600;;Work;F&B;Y;Y;2";
    // With Bakery as row 1, these fill rows 2 to 170. Row 169 is the last one read, so Shop169
    // exists and Shop170 does not.
    for (int row = 2; row <= 170; ++row)
        rows += fmt::format("\n{0};;Shop{0};1;1;;;;;;;;1;;Work;;Y;Y;1", row);
    cBuildingDataSystem catalogues;
    catalogues.loadWorkplaceBuildingStaticData(putTable("work.tsv", rows));

    const cBuildingStaticData* bakery = catalogues.getWorkplaceBuildingStaticDataByName("Bakery");
    ASSERT_TRUE(bakery);
    // The empty cell between the two jobs is skipped and does not become a nameless job.
    EXPECT_THAT(bakery->jobs, ElementsAre("Chef", "Baker"));
    // The working time is written as 5 and stored as 300, a factor of 60, while the build time of
    // 600 is taken as it stands.
    EXPECT_EQ(std::tuple(bakery->capacity, bakery->workingTime, bakery->baseCPS, bakery->buildTime, bakery->landCells),
              std::tuple(2, 300, 4, 600, 2));
    EXPECT_TRUE(catalogues.getWorkplaceBuildingStaticDataByName("Shop169"));
    EXPECT_FALSE(catalogues.getWorkplaceBuildingStaticDataByName("Shop170"));
}

TEST(BuildingCatalogues, EachTableHasItsOwnWayToWriteAPrice)
{
    cBuildingDataSystem catalogues;
    // Homes name the currency in the cell after the amount. A second number is utopium beside
    // Coins, but chroma with UtopiumChroma, where the first is the utopium.
    catalogues.loadResidentBuildingStaticData(putTable("homes.tsv", R"(
1;A;2;0;Residence;Y;Y;300;Chroma;2;0,0,Land;1,0,Astro
2;B;2;0;Residence;Y;Y;5,2;UtopiumChroma;0
3;C;2;0;Residence;Y;Y;100,5;Coins;0
4;Short;2
)"));
    // Decor marks currencies by suffix: none for coins, u for utopium, c for chroma. A occurs
    // twice, and the later row replaces the earlier one with its price of 9.
    catalogues.loadDecorStaticData(
        putTable("decor.tsv", "\n1;;A;0;9;1;Old\n2;;A;0;150,3u;1;/none\r\n3;;B;0;2c;1;Park"));
    // In a tree's price the last character is taken as the unit, so "20g" gives 20 coins, but a
    // bare "20" gives 2. An empty price is free.
    catalogues.loadTreeStaticData(putTable("trees.tsv", "\n1;;A;20g,1u;1\n2;;B;20;1\n3;;C;;1"));

    // The prices are listed as coins, utopium, chroma.
    const std::pair<sPrice, sPrice> prices[] = {
        {catalogues.getResidentBuildingStaticDataByName("A")->price, {0, 0, 300}},
        {catalogues.getResidentBuildingStaticDataByName("B")->price, {0, 5, 2}},
        {catalogues.getResidentBuildingStaticDataByName("C")->price, {100, 5, 0}},
        {catalogues.getDecorStaticDataByName("A")->price, {150, 3, 0}},
        {catalogues.getDecorStaticDataByName("B")->price, {0, 0, 2}},
        {catalogues.getTreeStaticDataByName("A")->price, {20, 1, 0}},
        {catalogues.getTreeStaticDataByName("B")->price, {2, 0, 0}},
        {catalogues.getTreeStaticDataByName("C")->price, {}},
    };
    for (const auto& entry : prices)
        EXPECT_EQ(entry.first, entry.second) << "case " << &entry - prices;
    // Of A's two parts one lies on Land and the other on Astro; just the first counts as land.
    EXPECT_EQ(catalogues.getResidentBuildingStaticDataByName("A")->landCells, 1);
    EXPECT_EQ(catalogues.getResidentBuildingStaticDataMap().size(), 3u);
    // "/none" stands for no category, also with the carriage return at the end of its line.
    EXPECT_EQ(catalogues.getDecorStaticDataByName("A")->category, "");
}

TEST(BuildingCatalogues, OnlyPathsWithAKnownNameReachTheGrid)
{
    cGQBuildManager grid;
    cBuildingDataSystem catalogues;
    // The manager must be set before loading, because the kinds are passed on while the table is
    // read.
    catalogues.setBuildMgr(&grid);
    catalogues.loadPathStaticData(
        putTable("paths.tsv", "\n1;PlainW;5;0;Waterways;Y;Y;1;0,0,Astro\n2;Odd;5;0;Road;Y;Y;1;0,0,Astro"));
    EXPECT_EQ(catalogues.getPathStaticDataMap().size(), 2u);
    EXPECT_THAT(grid.getTileStaticDataMap(), ElementsAre(testing::Key("PlainW")));
}

TEST(BuildingCatalogues, AMissingFileOrNumberIsAnError)
{
    cBuildingDataSystem catalogues;
    EXPECT_THAT(
        [&] { catalogues.loadTerrainStaticData("nowhere.tsv"); },
        testing::ThrowsMessage<std::runtime_error>("cBuildingManager::loadTreeStaticData > Unable to open file!"));

    const std::string path = putTable("homes.tsv", "\n1;A;2;0;Residence;Y;Y;1;;0\n2;B;two;0;Residence;Y;Y;1;;0");
    EXPECT_THROW(catalogues.loadResidentBuildingStaticData(path), std::invalid_argument);
    // Rows are stored as they are read, so A stays in the catalogue although B stops the load.
    EXPECT_TRUE(catalogues.getResidentBuildingStaticDataByName("A"));
}
