/*
 * Tests the data behind the town's tiles: cells, type words, static tile data, saved tiles and
 * building records. The first four tests make their values directly and need no game. The
 * BuildingRecord tests run in the SmallWorld fixture, because who may take a bed, what a building
 * earns and how long it works depend on the peeps and unlocked features around it. Those tests
 * change the same record step by step, so the order of their calls is part of what they check.
 */
#include "city/BuildingSaveData.h"
#include "city/FeatureBlocker.h"
#include "support/SmallWorld.h"

using testing::ElementsAre;

TEST(TileCell, TruncatesPointsAndOrdersByColumnFirst)
{
    // Truncation goes towards zero and does not round down: -0.5 becomes 0 and not -1, and -3.2
    // becomes -3.
    EXPECT_EQ(TileCell(engine::Vec2{2.7f, -0.5f}), TileCell(2, 0));
    EXPECT_EQ(TileCell(engine::Vec2{-3.2f, 4.99f}), TileCell(-3, 4));
    // The lower x wins even though its y is 12 higher; y decides only when the columns are equal.
    EXPECT_LT(TileCell(1, 5), TileCell(2, -7));
    EXPECT_LT(TileCell(2, -7), TileCell(2, 3));
}

TEST(BuildType, WordsMatchExactly)
{
    EXPECT_EQ(buildTypeFromWord("ParkEstate"), BuildType::ParkEstate);
    // Case counts, so the lower-case word is not taken for Work.
    EXPECT_EQ(buildTypeFromWord("work"), BuildType::Unknown);
    EXPECT_EQ(cCityLayoutData::convertTypeToShort("Tree"), BuildType::Tree);
    // TownHall is also the name of a BuildType, yet this conversion does not know the word and
    // answers Unknown.
    for (const char* word : {"Railroad", "Skyroad", "TownHall"})
        EXPECT_EQ(cCityLayoutData::convertTypeToShort(word), BuildType::Unknown) << word;
}

TEST(TileStaticData, TakesItsAnchorFromItsPartsOrElseFromTheGivenOne)
{
    const cTileData anchor("Anchor", {7, 8}, TerrainType::Water);
    cGQTileStaticData single("Pond", "Pond.png", TerrainType::Land, BuildType::Decor, {});
    // Without parts both cell and terrain come from the anchor, which replaces the Land given to
    // the constructor.
    single.init(anchor);
    EXPECT_EQ(std::tuple(single.name, single.cell, single.terrainType),
              std::tuple("Pond", TileCell(7, 8), TerrainType::Water));

    cGQTileStaticData wide("Farm", "Farm.png", TerrainType::Land, BuildType::Work, {});
    wide.parts = {{"Farm+0", {2, 3}, TerrainType::Astro}, {"Farm+1", {1, -1}, TerrainType::Astro}};
    wide.init(anchor);
    // With parts the first one gives the cell, (2, 3), and the anchor is ignored. The terrain
    // stays the tile's own Land although the parts say Astro and the anchor Water.
    EXPECT_EQ(std::tuple(wide.cell, wide.terrainType), std::tuple(TileCell(2, 3), TerrainType::Land));
    // The bounds include the origin: the smallest x among the parts is 1, yet minCell has x 0.
    EXPECT_EQ(std::tuple(wide.minCell, wide.maxCell), std::tuple(TileCell(0, -1), TileCell(2, 3)));
}

TEST(TileSaveData, ACloneKeepsThePlaceButNotTheCountdown)
{
    // The original is a temporary that is gone after this statement, so the clone must not depend
    // on it.
    const auto copy = cTileSaveData("Farm_1", nullptr, {1, 2}, true, TimeCounterType::Construction, 99).Clone();
    EXPECT_EQ(std::tuple(copy->getID(), copy->getCoord(), copy->getFlip()), std::tuple("Farm_1", TileCell(1, 2), true));
    EXPECT_FALSE(copy->isUnderConstruction());
    EXPECT_EQ(copy->getEndTime(), kNoTime);
}

using BuildingRecord = test::SmallWorld;

TEST_F(BuildingRecord, AResidenceTakesOnlyListedPeepsWhoLiveThere)
{
    addPeep("Chef")->residenceId = "Residence3_7";
    addPeep("Chef")->residenceId = "Elsewhere_1";
    const auto home = cBuildingSaveData::create(cTileSaveData("Residence3_7", nullptr, {}, false),
                                                {4, BuildType::Residence, "Clone_1,empty,Clone_2,Gone_9,Clone_1", 9},
                                                cBuildingSaveData::sStaffing{});
    // Clone_1 lives here and keeps the first slot. Clone_2 lives elsewhere, Gone_9 was never
    // added, and the second Clone_1 is a repeat beyond the four slots, so the rest read empty.
    EXPECT_THAT(home->peepSlots, ElementsAre("Clone_1", "empty", "empty", "empty"));
    EXPECT_EQ(home->occupants, 1);
    EXPECT_THAT(home->hotelSlots, testing::IsEmpty());
}

TEST_F(BuildingRecord, BedsFillInOrderAndNeverTwiceWithOnePeep)
{
    cBuildingSaveData* home = build("Residence1");
    for (const char* id : {"A", "", "A", "B", "C"})
        home->addPeep(id, false);
    // A takes the first bed, the empty ID and the second A are refused, B takes the second bed,
    // and C finds none left.
    EXPECT_THAT(home->peepSlots, ElementsAre("A", "B"));

    home->removePeep(home->peepSlots[0], "");
    // The first bed is free now, but B already has the other one, so offering B again must change
    // nothing.
    home->addPeep("B", false);
    EXPECT_THAT(home->peepSlots, ElementsAre("empty", "B"));
    EXPECT_EQ(home->occupants, 1);
}

TEST_F(BuildingRecord, EarnsByLevelsAndDoublesWhenFullWithABank)
{
    cBuildingSaveData* bakery = build("Bakery");
    cFeatureBlocker::getInstance()->unlockFeature(Feature::Bank);
    cPeopleData* baker = addPeep("Baker");
    baker->level = 3;
    bakery->addPeep(baker->id, true);
    // The baker skips the free first slot, so a slot is chosen by its job and not just by being
    // empty.
    EXPECT_THAT(bakery->peepSlots, ElementsAre("empty", baker->id));
    // Level 3 times a rate of 4 gives 12. The Bank is already unlocked, but one slot is empty, so
    // nothing doubles.
    EXPECT_EQ(bakery->getCurrentCPS(), 3 * 4);

    bakery->addPeep(addPeep("Chef")->id, true);
    // The chef adds one level and fills the last slot: 4 levels times 4 is 16, doubled to 32.
    EXPECT_EQ(bakery->getCurrentCPS(), (3 + 1) * 4 * 2);
}

TEST_F(BuildingRecord, TheUpgradeBoostStaysAndTheBusinessBoostLastsOneCycle)
{
    cBuildingSaveData* bakery = build("Bakery");
    bakery->upgradeLevel = 2;
    cFeatureBlocker::getInstance()->unlockFeature(Feature::EnterpriseUpgrade);
    bakery->startCoinGeneration();
    // Set after the start, so the boost applies to the cycle already running.
    bakery->businessBoost = true;
    EXPECT_EQ(bakery->coinCycleStart, test::kTestEpoch);
    EXPECT_EQ(bakery->getCurrentWorkingTime(), 480);

    cFeatureBlocker::getInstance()->lockFeature(Feature::EnterpriseUpgrade);
    bakery->startCoinGeneration();
    // The new start ends the business boost and the time falls from 480 to 240. The upgrade's
    // share stays although its feature was locked before this start.
    EXPECT_EQ(bakery->getCurrentWorkingTime(), 240);
    EXPECT_EQ(build("Bench")->getCurrentWorkingTime(), kNoTime);
}
