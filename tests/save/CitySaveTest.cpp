/*
 * Checks the text form of a town in both directions. Some tests load a text, often a damaged one,
 * and look at the records that come out of it; others build or edit on the grid and look at the
 * text that a save writes. A save also brings the records in line with the grid: staged tiles get
 * records and numbers, and tiles that have left lose theirs. While the grid is in edit mode or the
 * tutorial runs, less is written.
 */
#include "city/FeatureBlocker.h"
#include "city/TutorialSteps.h"
#include "core/Utilities.h"
#include "progress/MissionSystem.h"
#include "save/SaveFiles.h"
#include "support/CityText.h"
#include "support/SmallWorld.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

class CitySave : public test::SmallWorld {
protected:
    // Adds the line end after the peeps and after the buildings, so the last line of either needs
    // none of its own.
    void load(const std::string& peeps, const std::string& buildings, const std::string& animals = "")
    {
        city().loadDataStr(test::cityText(peeps + "\n", buildings + "\n", animals));
    }

    cBuildingSaveData& building(const char* id) { return *city().getBuildingSaveDataByName(id); }

    std::vector<std::string> ids()
    {
        std::vector<std::string> list;
        for (const cBuildingSaveData* record : city().getBuildings())
            list.push_back(record->getID());
        return list;
    }
};

} // namespace

TEST_F(CitySave, ReadsEveryField)
{
    loadRichCity();

    const cPeopleData& baker = *city().getPeepData("Clone_2");
    EXPECT_EQ(
        std::tuple(baker.residenceId, baker.male, baker.level, baker.jobData->id, baker.workplaceId, baker.special),
        std::tuple("Residence1_1", true, 2, "4", "Bakery_2", "Bench_4"));
    EXPECT_THAT(city().getPeepData("Clone_1")->availableWorkplaces, ElementsAre("Bakery", "Hotel"));

    const cBuildingSaveData& bakery = building("Bakery_2");
    EXPECT_EQ(std::tuple(bakery.getCoord(), bakery.coinCycleStart, bakery.upgradeLevel, bakery.occupants),
              std::tuple(TileCell(4, -5), 4'102'444'700, 7, 2));
    EXPECT_THAT(bakery.occupiedJobs, ElementsAre("Chef", "Baker"));
    EXPECT_THAT(bakery.revealedJobs, ElementsAre(true, false));
    EXPECT_TRUE(bakery.upgradeBoost && bakery.businessBoost && bakery.themeSeen);
    EXPECT_TRUE(building("Town Hall_0").isUnderConstruction());
    EXPECT_EQ(building("Town Hall_0").getEndTime(), 4'102'444'800);
    EXPECT_TRUE(building("Residence1_1").getFlip());
    // Clone_3 sits in the room with index 4, counted from 0, and is the one guest that
    // hotelGuestCount has to find.
    EXPECT_THAT(building("Hotel_3").hotelSlots, ElementsAre("empty", "empty", "empty", "empty", "Clone_3", "empty"));
    EXPECT_EQ(building("Hotel_3").hotelGuestCount, 1);

    std::vector<BuildType> types;
    // The records keep the order of the lines in the text, which is what lets the save write them
    // back in the same order.
    for (const cBuildingSaveData* record : city().getBuildings())
        types.push_back(record->buildType);
    using enum BuildType;
    EXPECT_THAT(types, ElementsAre(TownHall, Residence, Work, Hotel, Decor, Tree, Terrain, Road, Rocketship));

    EXPECT_EQ(city().getAnimalSaveDataMap(), (std::map<int, int>{{2, 0}, {12, 3}}));
    EXPECT_EQ(city().getResidenceColor("Residence1_1"), (sResidenceBuildingColorData{{255, 0, 10}, {1, 2, 3}}));
    EXPECT_TRUE(isUnlocked(Feature::EnterpriseUpgrade));
    EXPECT_EQ(offers.getTileSkin("Bakery_2"), "BakeryNeon");
}

TEST_F(CitySave, WritesBackExactlyWhatItRead)
{
    loadRichCity();
    // Puts the loaded buildings on the grid first, since a save compares the records with the
    // tiles. The text must survive that comparison down to the last character.
    spawnAll();
    EXPECT_EQ(saveCity(), test::kRichCity);
    EXPECT_THAT(grid.getConstructionList(), ElementsAre("Town Hall_0"));
}

TEST_F(CitySave, WritesATownBuiltInPlay)
{
    cBuildingSaveData* home = build("Residence1", {-2, 3});
    cBuildingSaveData* bakery = build("Bakery", {1, 2});
    city().addPeepToWorkplace(addPeep("Baker", home, true), bakery);
    bakery->startCoinGeneration();
    bakery->businessBoost = true;
    home->storedFlag = true;
    city().addAnimal("Tabby");
    // After the place come the number of slots and how many are taken, 2 and 1 in both lines. The
    // baker's slot is the second one of the bakery because the first belongs to the chef, hence
    // empty,Clone_1. The cottage and the bakery share one count, so they are number 0 and 1.
    EXPECT_EQ(saveCity(),
              "PEEPDATASTART 2\n"
              "Clone_1|Residence1_0|1|1|Baker|Bakery_1|null|Bob Baker\n"
              "BUILDINGSTART\n"
              "Residence1_0|-2|3|2|1|0|0|-1|-1|1|1|Clone_1,empty\n"
              "Bakery_1|1|2|2|1|0|0|-1|1710234000|0|1|empty,Clone_1|0,0|0|1|0\n"
              "ANIMALSTART\n1,1,N\nRESIDENCECOLORSTART\nENTERPRISE_UPGRADE\n0\nTILESKIN_START\n\nCITYENDSAVE\n");
}

TEST_F(CitySave, TheTutorialsTownIsNotKept)
{
    loadRichCity();
    user.currentTutorial = 2;
    // ExecuteSave writes nothing where there is no file yet, so a blank one is put there first.
    cUtilities::WriteToFile(kCitySaveFile, "");
    city().ExecuteSave();
    const std::string text = readSaveFile(kCitySaveFile);
    // Peeps and buildings are left out with their headings, while the upgrade and the tile skins
    // stay. A text like this loads as an empty town.
    EXPECT_EQ(text, "ANIMALSTART\nRESIDENCECOLORSTART\nENTERPRISE_UPGRADE\n1\nTILESKIN_START\nBakery_2,BakeryNeon\n");

    game.getCityLayoutSystem(true)->loadDataStr(text);
    EXPECT_THAT(ids(), IsEmpty());
}

TEST_F(CitySave, OnlyTheTutorialsOwnHouseWaitsForItsCountdown)
{
    // The house is under construction with an end time of 500, long past by the test's clock.
    load("", "Residence1_10|0|0|2|0|0|1|500|-1|0|1|empty,empty");
    EXPECT_THAT(saveCity(), HasSubstr("Residence1_10|0|0|2|0|0|1|500|")) << "a cottage past the tutorial";
    EXPECT_THAT(grid.getConstructionList(), ElementsAre("Residence1_10"));

    // At this step of the tutorial the same house is not in the construction list, though its end
    // time is unchanged. Once that time is cleared, the next save ends the construction.
    user.currentTutorial = tutorial::kRushHouse;
    saveCity();
    EXPECT_THAT(grid.getConstructionList(), IsEmpty());
    building("Residence1_10").setEndTime(kNoTime);
    saveCity();
    EXPECT_EQ(building("Residence1_10").getTimeCounterType(), TimeCounterType::None);
}

TEST_F(CitySave, PeepLinesDecideWhoWorksWhereAndTheBedlessAreRehoused)
{
    // The lines end in three different ways. B_1 has one field too many, which does no harm, and
    // Short_3 has one too few, which drops it.
    load("B_1|Residence1_1|0|1|Baker|Bakery_2|null|-|extra\r\n"
         "A_2|Gone_9|0|1|Baker|Bakery_2|null|-\r"
         "C_4|Residence3_0|1|1|Baker|Bakery_8|null|-\n"
         "Short_3|Residence1_1|0|1|Chef|Bakery_2|null",
         "Residence3_0|0|0|4|0|0|0|-1|-1|0|1|\n"
         "Residence1_1|0|1|2|2|0|0|-1|-1|0|1|Short_3,A_2\n"
         "Bakery_2|0|2|2|2|0|0|-1|-1|0|1|Short_3,A_2|1");
    EXPECT_FALSE(city().doesPeepExist("Short_3"));
    // The bakery's own line claims Short_3 and A_2, but the peeps' lines count. B_1 comes first
    // and gets the baker's slot, so A_2, also a baker, finds it taken. The single flag 1 is filled
    // up with a false for the second job.
    EXPECT_THAT(building("Bakery_2").peepSlots, ElementsAre("empty", "B_1"));
    EXPECT_THAT(building("Bakery_2").revealedJobs, ElementsAre(true, false));
    // Neither a home nor a workplace that the text lost is kept.
    EXPECT_EQ(city().getPeepData("A_2")->workplaceId, "null");
    EXPECT_EQ(city().getPeepData("C_4")->workplaceId, "null");
    // A_2's home does not exist, and B_1 is not among the names in the home that it claims. Both
    // move to the free beds of Residence3_0, where C_4 lives by its own line.
    for (const char* id : {"A_2", "B_1", "C_4"}) {
        EXPECT_EQ(city().getPeepData(id)->residenceId, "Residence3_0");
        EXPECT_TRUE(building("Residence3_0").hasPeep(id));
    }
    EXPECT_EQ(building("Residence1_1").occupants, 0);
}

TEST_F(CitySave, WithoutAFreeBedAClonesLostHomeLeavesItHomeless)
{
    load("A_1|Gone_9|0|1|null|null|null|-\n"
         "B_2|Residence1_1|0|1|null|null|null|-\n"
         "C_3|Residence1_1|0|1|null|null|null|-\n"
         "D_4|Hotel_8_2|0|1|null|null|null|-\n"
         "E_5|Hotel_3_1|0|1|null|null|null|-",
         "Residence1_1|0|1|2|2|0|0|-1|-1|0|1|B_2,C_3\n"
         "Hotel_3|6|6|1|0|0|0|-1|-1|0|1|empty|0|0|0|0");
    // Residence1_1 has two beds and both are held, so A_1 gets none, and neither does D_4, whose
    // hotel does not exist. E_5 keeps its room although the hotel's line names no guest.
    EXPECT_EQ(city().getPeepData("A_1")->residenceId, "");
    EXPECT_EQ(city().getPeepData("D_4")->residenceId, "");
    EXPECT_EQ(city().getPeepData("E_5")->residenceId, "Hotel_3_1");
    EXPECT_THAT(building("Residence1_1").peepSlots, ElementsAre("B_2", "C_3"));
}

TEST_F(CitySave, DropsUnknownKindsAndPodsWithoutAMissionButKeepsWonders)
{
    // The kind of a wonder is known only once its static data is loaded. Without this the last
    // line would go the way of Nonsense_1.
    grid.loadWonderStaticData("MonumentPart1");
    std::string lines = "Bench_5|1|1\n";
    for (const char* id : {"Nonsense_1", "RocketShip_2", "Vessel_3", "MonumentPart1_4", ""})
        lines += id + std::string("|8|9|0|0|0|0|-1|-1|0|1|\n");
    load("", lines, "7\n8,-3,Y\n9,2");
    EXPECT_THAT(ids(), ElementsAre("MonumentPart1_4"));
    // The dropped pods leave their place behind for the mission system.
    EXPECT_THAT(game.getMissionSystem()->vesselPositions, ElementsAre(engine::Vec2{8, 9}));
    EXPECT_EQ(city().getAnimalSaveDataMap(), (std::map<int, int>{{8, 0}, {9, 2}}));
    EXPECT_TRUE(city().isAnimalRecipeUnlocked(8));
}

TEST_F(CitySave, ASaveGivesStagedTilesTheNextFreeNumbers)
{
    load("", "PlainR_0|0|0|0|0|0|0|-1|-1|0|1|");
    spawnAll();
    const cTileSaveData* road = stage("PlainR", {1, 0});
    // Staged and taken away again before any save, the bench must use up no number and leave no
    // record.
    grid.removeTile(stage("Bench", {5, 5})->getID());
    stage("PlainR", {2, 0});
    // Also where there is no file to write, or the tutorial would not find its house.
    city().ExecuteSave();
    EXPECT_FALSE(saveFileExists(kCitySaveFile));
    EXPECT_THAT(ids(), ElementsAre("PlainR_0", "PlainR_1", "PlainR_2"));

    saveCity();
    EXPECT_THAT(ids(), ElementsAre("PlainR_0", "PlainR_1", "PlainR_2"));
    EXPECT_EQ(grid.getTileSaveData("PlainR_1"), road);
    // Two roads are new. The loaded one is not counted, and the second save must not count the two
    // again.
    EXPECT_EQ(user.currentBuildingCount, 2);
    EXPECT_THAT(lineLog(), HasSubstr("cCityLayoutData::writeData > PlainR_0 already exist"));
    EXPECT_THAT(lineLog(), HasSubstr("Create building PlainR_2 [2, 0] @ "));
}

TEST_F(CitySave, ASaveDuringAnEditCommitsNothing)
{
    build("Bench", {1, 1});
    const std::string before = saveCity();

    grid.editMode(true);
    grid.getTileSaveData("Bench_0")->setCoord({9, 9});
    stage("Bakery", {2, 2});
    // Neither the bench's new place nor the staged bakery may reach the file before the edit is
    // committed.
    EXPECT_EQ(saveCity(), before);

    city().commitGridEdits();
    EXPECT_THAT(saveCity(), testing::AllOf(HasSubstr("Bench_0|9|9|"), HasSubstr("Bakery_1|2|2|")));

    stage("Bench", {3, 3});
    grid.editMode(false);
    // Reverting throws the staged bench away, so the following save, now out of edit mode, must
    // not give it a number.
    city().revertChanges();
    EXPECT_THAT(saveCity(), Not(HasSubstr("Bench_2")));
}

TEST_F(CitySave, DropsTilesThatLeftTheGridButNotThoseThatNeverStoodOnIt)
{
    load("", "Bench_0|0|0|0|0|0|0|-1|-1|0|1|\nBench_1|1|0|0|0|0|0|-1|-1|0|1|\nBench_2|2|0|0|0|0|0|-1|-1|0|1|");
    spawnAll();
    // Bench_0 goes before any save has seen it on the grid, so its record is kept. Bench_1 was
    // there at the first save and is gone at the second, so its record is dropped.
    grid.removeTile("Bench_0");
    saveCity();
    grid.removeTile("Bench_1");
    saveCity();
    EXPECT_THAT(ids(), ElementsAre("Bench_0", "Bench_2"));
    // One record was dropped and loading counts nothing, so the count goes from 0 to -1.
    EXPECT_EQ(user.currentBuildingCount, -1);
}
