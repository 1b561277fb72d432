/*
 * Checks the questions that the game asks of a town and the changes it makes to it, without
 * loading a save in most tests. Each test builds in a small world, houses and hires peeps, and
 * then compares the answers of city() with the records, the saved text or the log. Buildings get
 * their number from one count over all kinds, so the third one built ends in _2 whatever it is.
 * Timers and places are set on the grid's tiles, and commitGridEdits() carries them into the town.
 */
#include "progress/AchievementsManager.h"
#include "save/SaveFiles.h"
#include "support/SmallWorld.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

class City : public test::SmallWorld {
protected:
    // Puts the building's tile, not its record, under construction, and then commits so that the
    // town takes the change in.
    void startConstruction(const cBuildingSaveData* building)
    {
        grid.getTileSaveData(building->getID())->setTimeCounterType(TimeCounterType::Construction);
        city().commitGridEdits();
    }

    // Gives the town a working achievements manager. It needs the game, then its static data, then
    // the user's progress, before the town gets it. A test has to call this before the deed that
    // it wants to see rewarded.
    cAchievementsManager& achievements()
    {
        cAchievementsManager& manager = *game.getAchievements();
        manager.setGameManager(&game);
        manager.loadStaticData("staticdata/achievements_static_data.tsv");
        manager.loadFromFile();
        city().setAchievementsManager(&manager);
        return manager;
    }
};

} // namespace

TEST_F(City, UnfinishedBuildingsCountOnlyWhenAskedFor)
{
    cBuildingSaveData* site = build("Bakery", {0, 0});
    startConstruction(site);
    EXPECT_TRUE(city().doesBuildingExist("Bakery", true));
    EXPECT_FALSE(city().doesBuildingExist("Bakery", false));
    // Kinds are compared whole, so the beginning of a name finds nothing.
    EXPECT_FALSE(city().doesBuildingExist("Bake", true));

    const cBuildingSaveData* finished = build("Bakery", {1, 0});
    // Without the wish for finished ones the first record wins, though it is still a building
    // site. With it the search goes on to the second.
    EXPECT_EQ(city().getFirstFoundWorkplace("Bakery", false), site);
    EXPECT_EQ(city().getFirstFoundWorkplace("Bakery", true), finished);

    // The tile alone is changed here, without a commit, and the record already answers as
    // finished.
    grid.getTileSaveData(site->getID())->setTimeCounterType(TimeCounterType::None);
    EXPECT_EQ(city().getFirstVacantWorkplace("Bakery", true), site);
    EXPECT_FALSE(site->isUnderConstruction());

    startConstruction(build("Residence1", {2, 0}));
    cBuildingSaveData* home = build("Residence3", {3, 0});
    addPeep("null", home);
    EXPECT_EQ(city().getFirstVacantResidence(true), home);
    // One peep lives in the four beds of Residence3, which leaves 4 - 1 = 3 free. The two beds of
    // the unfinished Residence1 are in none of the three numbers.
    EXPECT_EQ(std::tuple(city().getTotalResidenceCount(false), city().getTotalResidenceCount(true),
                         city().getTotalResidenceVacancy()),
              std::tuple(1, 4, 3));
}

TEST_F(City, ListsAndCountsGoByBuildType)
{
    loadRichCity();
    EXPECT_EQ(
        std::tuple(city().getRoadsCount(), city().getTreesCount(), city().getDecorCount(), city().getWaterWaysCount()),
        std::tuple(1, 1, 1, 0));
    EXPECT_THAT(city().getListOfTerrainWaterBuilts(), ElementsAre(city().getBuildingSaveDataByName("WaterTerrain_6")));
    EXPECT_THAT(city().getUnlockedBuildingID(), ElementsAre("Town Hall", "Bakery", "Hotel"));
    EXPECT_THAT(city().getListOfMissionPods(), ElementsAre(city().getBuildingSaveDataByName("RocketShip_9")));
    EXPECT_EQ(city().getMissionPodsVacancies(false), 1);
}

TEST_F(City, AVesselIsAPodOnlyWhileItHostsAMission)
{
    cBuildingSaveData* vessel = build("Vessel");
    // A vessel that was simply built is no wonder vessel. It takes the mission started on it to
    // make it a pod.
    EXPECT_FALSE(city().getWonderVesselBuilt());
    startRocketMission(vessel->getID());
    EXPECT_THAT(city().getListOfMissionPods(), ElementsAre(vessel));
    EXPECT_EQ(city().getWonderVesselVacancies(true), 1);
}

TEST_F(City, RecordsAreFoundAfterRenamingAndDeleting)
{
    cBuildingSaveData* first = build("Bench", {0, 0});
    const cBuildingSaveData* second = build("Bench", {1, 0});
    // The new name replaces the old one at once: Bench_0 can no longer be deleted, while the
    // record itself can, under its present name. The other bench must still be found by name after
    // the first has left the list.
    city().renameBuilding(first, "Statue_0");
    EXPECT_FALSE(city().deleteBuilding("Bench_0"));
    EXPECT_TRUE(city().deleteBuilding(first->getID()));
    EXPECT_FALSE(city().getBuildingSaveDataByName("Statue_0"));
    EXPECT_EQ(city().getBuildingSaveDataByName("Bench_1"), second);
    EXPECT_THAT(lineLog(), HasSubstr("Destroy building Statue_0 @ "));
}

TEST_F(City, TheDeleteModeSparesTheLastOfAKind)
{
    const std::string bakery = build("Bakery", {0, 0})->getID();
    // Empties the bakery's cell in the map of single tiles. The answer must still come from the
    // town's records, where the bakery stands.
    grid.getSingleEditTileMap()[{0, 0}] = nullptr;
    // True means that the building has to be spared. A second bakery frees the first, a lone Town
    // Hall is spared, a residence is not even when it is the only one, and an unknown name counts
    // as spared.
    EXPECT_TRUE(city().isFirstBuildingOfType(bakery));
    build("Bakery", {1, 0});
    EXPECT_FALSE(city().isFirstBuildingOfType(bakery));
    EXPECT_TRUE(city().isFirstBuildingOfType(build("Town Hall", {2, 0})->getID()));
    EXPECT_FALSE(city().isFirstBuildingOfType(build("Residence1", {0, 0})->getID()));
    EXPECT_TRUE(city().isFirstBuildingOfType("Unknown_1"));
}

TEST_F(City, MovingABuildingIsAnAchievement)
{
    const cAchievementsManager& earned = achievements();
    build("Bench", {0, 0});
    EXPECT_FALSE(earned.isAchievementUnlocked(Achievement::MovedBuilding));
    // Building the bench earned nothing. Only a tile that stands elsewhere at the commit than its
    // record says is a move.
    grid.getTileSaveData("Bench_0")->setCoord({1, 0});
    city().commitGridEdits();
    EXPECT_TRUE(earned.isAchievementUnlocked(Achievement::MovedBuilding));
}

TEST_F(City, PeepsAreNumberedHousedAndHiredOnce)
{
    cBuildingSaveData* home = build("Residence1");
    cBuildingSaveData* bakery = build("Bakery");
    cPeopleData* chef = addPeep("Chef", home);
    // The job "null" stands for no job, so there is no job data to point to.
    EXPECT_FALSE(addPeep("null", home)->jobData);
    EXPECT_THAT(home->peepSlots, ElementsAre("Clone_1", "Clone_2"));
    EXPECT_EQ(std::tuple(user.currentPeepCount, chef->displayName), std::tuple(2, "Cleo Chef"));

    EXPECT_TRUE(city().addPeepToWorkplace(chef, bakery));
    // The chef already works there, and a second hiring must not take another slot. The chef's
    // place is now taken while the baker's is still free, so the same bakery is vacant for one job
    // and not for the other.
    EXPECT_FALSE(city().addPeepToWorkplace(chef, bakery));
    EXPECT_FALSE(city().isWorkplaceVacant("Bakery", "Chef"));
    EXPECT_EQ(city().isWorkplaceVacant("Bakery", "Baker"), bakery);

    // The last holder of a job may not go. A second chef lifts that, clones without a job may go
    // at any time, and a job that nobody has gives false.
    EXPECT_FALSE(city().canPeepBeDeleted("Chef"));
    addPeep("Chef");
    EXPECT_TRUE(city().canPeepBeDeleted("Chef"));
    EXPECT_TRUE(city().canPeepBeDeleted("null"));
    EXPECT_FALSE(city().canPeepBeDeleted("Nobody"));
    // Clone_2 has no job and is therefore under no number.
    EXPECT_THAT(city().mapPeepsToJobID(), ElementsAre(testing::Pair(3, ElementsAre("Clone_1", "Clone_3"))));
    EXPECT_TRUE(city().shouldSpawnMaleOrFemale());

    EXPECT_EQ(city().getRandomPeepName(), "Cleo Chef");
    // Three clones give a list of one name, which is why the random pick above can be compared
    // with a fixed text.
    EXPECT_THAT(city().getPeepNames(), ElementsAre("Cleo Chef"));
    EXPECT_EQ(city().getRandomJobName(), "Chef");
    EXPECT_FALSE(splicer.isJobUnlocked(city().getRandomPeepForDivination()->name));
}

TEST_F(City, ADeletedPeepLeavesItsPresentHomeEvenAfterItsFirstWasPulledDown)
{
    cBuildingSaveData* oldHome = build("Residence1", {0, 0});
    cBuildingSaveData* newHome = build("Residence3", {1, 0});
    cBuildingSaveData* bakery = build("Bakery", {2, 0});
    cPeopleData* chef = addPeep("Chef", oldHome);
    city().addPeepToWorkplace(chef, bakery);
    city().deleteBuilding(oldHome->getID());
    // Stale_9 is no peep of this town. It takes a bed before the chef does, and the count must
    // still come down to 0.
    newHome->addPeep("Stale_9", false);
    newHome->addPeep(chef->id, false);
    saveCity();

    city().deletePeep(chef);
    EXPECT_EQ(std::tuple(newHome->occupants, bakery->occupants, bakery->occupiedJobs.size()), std::tuple(0, 0, 0u));
    // Nothing is saved by the test after the deletion, so it is deletePeep that has to bring the
    // file up to date.
    EXPECT_THAT(readSaveFile(kCitySaveFile), Not(HasSubstr(chef->id)));
}

TEST_F(City, TheHotelFillsFromItsLastRoomAndHoldsSix)
{
    const cAchievementsManager& earned = achievements();
    cBuildingSaveData* home = build("Residence1");
    cBuildingSaveData* bakery = build("Bakery");
    cPeopleData* chef = addPeep("Chef", home);
    city().addPeepToWorkplace(chef, bakery);
    // There is no hotel yet. Later the second request fails for another reason: the chef is
    // already a guest.
    EXPECT_FALSE(city().movePeepToHotel(chef->id));

    const cBuildingSaveData* hotel = build("Hotel");
    EXPECT_TRUE(city().movePeepToHotel(chef->id));
    EXPECT_FALSE(city().movePeepToHotel(chef->id));
    // The hotel is the third building, Hotel_2, and its rooms run from 0 to 5, so the first guest
    // gets Hotel_2_5. Moving in gives up both the bed and the job.
    EXPECT_EQ(std::tuple(chef->residenceId, chef->workplaceId, home->occupants, bakery->occupants),
              std::tuple("Hotel_2_5", "null", 0, 0));

    // Guests two to six fill the remaining five rooms, and the sixth earns the achievement. The
    // seventh is turned away, which must not take the achievement back.
    for (int guest = 2; guest <= 7; ++guest) {
        EXPECT_EQ(city().movePeepToHotel(addPeep("null")->id), guest <= 6);
        EXPECT_EQ(earned.isAchievementUnlocked(Achievement::FullHotel), guest >= 6);
    }
    city().deletePeep(chef);
    EXPECT_EQ(std::tuple(hotel->hotelSlots[5], hotel->hotelGuestCount), std::tuple("empty", 5));
}

TEST_F(City, AnAnimalStaysUnlockedWhenTheLastOneIsSpent)
{
    saveCity();
    // -1 tells an animal that the town never had from one whose count has come down to 0.
    EXPECT_EQ(city().getAnimalCount("Catdog"), -1);
    for (const char* name : {"Catdog", "Manx", "Unicorn"})
        city().addAnimal(name);
    EXPECT_TRUE(game.isCityDirty());
    // Three names give two lines, since one of them is no animal that the game's data holds. The
    // lines go by number and not by the order of adding.
    EXPECT_THAT(saveCity(), HasSubstr("ANIMALSTART\n3,1,N\n12,1,N\nRES"));

    city().removeAnimal("Catdog");
    // One more than there are: the count would fall to -1, which means never owned, so it is put
    // back to 0 with a note in the log. The line stays in the save and the tier stays unlocked.
    city().removeAnimal("Catdog");
    EXPECT_EQ(city().getAnimalCount("Catdog"), 0);
    EXPECT_THAT(lineLog(), HasSubstr("Reseting to 0."));
    EXPECT_TRUE(city().areAnimalsOfTierUnlocked(2));
    EXPECT_FALSE(city().areAnimalsOfTierUnlocked(1));

    city().unlockAnimalRecipe(12);
    EXPECT_TRUE(game.isCityDirty());
    EXPECT_THAT(saveCity(), HasSubstr("12,0,Y\n"));
}

TEST_F(City, LevelsBeyondTheLandTableGetItsLastRow)
{
    const sLandUpgrade* first = city().getLandUpgrade(1);
    EXPECT_EQ(std::tuple(first->price, first->land, first->utopium), std::tuple(1000, 2, 3));
    // Level 10 lies past the end of the table and gets the price of its last row. A negative level
    // gets no row at all.
    EXPECT_EQ(city().getLandUpgrade(10)->price, 5000);
    EXPECT_FALSE(city().getLandUpgrade(-1));
}

TEST_F(City, AHeartNeedsTwoWorkersInOnePairOfBeds)
{
    cBuildingSaveData* home = build("Residence3");
    for (const char* job : {"null", "Chef", "Baker"})
        addPeep(job, home);
    // Beds count in pairs, 0 with 1 and 2 with 3. The chef in bed 1 and the baker in bed 2 are
    // neighbours but no pair, so the answer is -1. The mayor in bed 3 completes the second pair,
    // and 3 comes back.
    EXPECT_EQ(city().canResidenceSpawnHeart(home->getID()), -1);
    addPeep("Mayor", home);
    EXPECT_EQ(city().canResidenceSpawnHeart(home->getID()), 3);
}

TEST_F(City, TheBusinessCenterRestartsOnlyStaffedIdleWorkplaces)
{
    cBuildingSaveData* running = build("Town Hall");
    cBuildingSaveData* idle = build("Bakery");
    const cBuildingSaveData* unstaffed = build("Hotel");
    city().addPeepToWorkplace(addPeep("Mayor"), running);
    city().addPeepToWorkplace(addPeep("Chef"), idle);
    city().addPeepToWorkplace(addPeep("Mechanic"), build("SpacePort"));
    // A start ten seconds back makes a needless restart visible, since that would move it to the
    // present.
    running->coinCycleStart = test::kTestEpoch - 10;
    EXPECT_EQ(std::tuple(city().getCurrentCPS(), city().getMaxCPS()), std::tuple(3, 7));

    city().ActivateBusinessCenterBoost();
    // The running cycle keeps its start, the staffed idle one starts now, and the one without
    // workers still has no time.
    EXPECT_EQ(std::tuple(running->coinCycleStart, idle->coinCycleStart, unstaffed->coinCycleStart),
              std::tuple(test::kTestEpoch - 10, test::kTestEpoch, kNoTime));
    EXPECT_TRUE(idle->businessBoost);
    EXPECT_EQ(user.lastTickTime, test::kTestEpoch);
}

TEST_F(City, DealsChangeWithEachDrawAndKeepTheirCounts)
{
    city().loadHousesDecorStaticData("staticdata/housesNdecor.tsv");
    // Holds an empty entry and a count that is no number. The empty entry keeps its place between
    // the bars, and x is read as 0. Using one deal of H1 turns its 2 into 3.
    user.housesDecorDeals = "H1,2||H4,x";
    city().loadHousesDecorDeals();
    city().expendHousesDecorDeal("H1", 1);
    EXPECT_EQ(user.housesDecorDeals, "H1,3||H4,0");
    EXPECT_TRUE(game.isUserDataDirty());

    // Each draw offers three deals and must differ from the one before. H1 had been used three
    // times, and comes back in the second draw with 0.
    for (const char* expected : {"H2,0|H3,0|H4,0", "H1,0|H3,0|H4,0", "H2,0|H3,0|H4,0"}) {
        city().scrambleHousesDecorDeals();
        EXPECT_EQ(user.housesDecorDeals, expected);
    }
}
