/*
 * Checks how clones arrive, find a bed, are spliced for a job and come back from a save, by moving
 * the game clock and reading the three slots. `jump` passes time at once and `tick` then lets the
 * arrival centre catch up. Houses, clones and saved slots are mostly prepared before `start()`,
 * which reads the saved slots.
 */
#include "town/ArrivalCenterSystem.h"

#include "core/TimeModule.h"
#include "support/RunningTown.h"
#include "town/SplicerSystem.h"

using testing::ElementsAre;
using testing::IsEmpty;
using enum sArrivalCenterSlot::StatusEnum;

namespace {

class ArrivalCenter : public test::RunningTown {
protected:
    sArrivalCenterSlot& slot(int index) { return *center.getCloneSlot(index); }
    auto statuses() { return std::array{slot(0).status, slot(1).status, slot(2).status}; }
    void tick() { center.timeUpdate(gameTime()); }

    cArrivalCenterSystem& center = *game.getArrivalCenter();
};

TEST_F(ArrivalCenter, FillsTheFreeBedsOneCloneAtATimeOnItsOwnTimer)
{
    place("Residence1_1");
    start();
    driver.wait(1.5);
    // The house has two beds for the three slots. One clone is on its way, the next waits for its
    // turn, and the third slot has no bed to offer.
    EXPECT_THAT(statuses(), ElementsAre(Arriving, Waiting, Closed));
    EXPECT_EQ(center.getFirstEmptyCloneSlot(), cArrivalCenterSystem::kNoSlot);

    driver.wait(game.getArrivalTime() - 1);
    EXPECT_EQ(city.getPopulationCount(), 0);
    driver.wait(4);
    EXPECT_THAT(statuses(), ElementsAre(Arrived, Arriving, Closed));
    EXPECT_TRUE(center.isAnyCloneWithoutJob());

    driver.wait(2 * game.getArrivalTime());
    EXPECT_THAT(statuses(), ElementsAre(Arrived, Arrived, Closed));
    EXPECT_THAT(city.getBuildingSaveDataByName("Residence1_1")->peepSlots, ElementsAre("Clone_1", "Clone_2"));
}

TEST_F(ArrivalCenter, CatchesUpOnTimeAwayAndEachCloneSleepsWhereItSays)
{
    place("Residence1_1");
    place("Residence1_2");
    start();
    tick();
    jump(kDay);
    tick();

    ASSERT_THAT(statuses(), ElementsAre(Arrived, Arrived, Arrived));
    for (const auto& [id, clone] : city.getPeepList())
        EXPECT_TRUE(city.getBuildingSaveDataByName(clone->residenceId)->hasPeep(id)) << id;
}

TEST_F(ArrivalCenter, TimesTheFirstCloneStillToComeFromTheChain)
{
    place("Residence2_1");
    start();
    tick();
    const Seconds first = slot(0).endTime;
    const Seconds interval = game.getArrivalTime();
    // Arrivals are due at `first`, `first + interval` and `first + 2 * interval`. This jump ends
    // just after the second, and the third must keep its place in the chain instead of being timed
    // from the catch-up.
    jump(2 * interval + 5);
    tick();

    EXPECT_THAT(statuses(), ElementsAre(Arrived, Arrived, Arriving));
    EXPECT_EQ(slot(2).endTime, first + 2 * interval);
}

TEST_F(ArrivalCenter, WaitsBegunRightAfterAClockSetBackTakeTheirFullTime)
{
    place("Residence1_1");
    start();
    game.timeUpdate(gameTime());

    // The next tick finds the clock set back; before it, a clone is timed on its way and a house is bought.
    jump(-kDay);
    driver.wait(1.1);
    ASSERT_EQ(slot(0).status, Arriving);
    const Seconds arrival = slot(0).endTime - gameTime();
    EXPECT_GT(arrival, game.getArrivalTime() - 2);
    user.currentCoins = 1'000'000;
    const cBuildingSaveData* site = build("Residence1");
    ASSERT_TRUE(site->isUnderConstruction());
    const Seconds construction = site->getEndTime() - gameTime();
    EXPECT_GT(construction, 0);

    // Both waits were timed on the clock as it stands after the jump, so this update must leave
    // what remains of them alone. Moving them by the lost day would show here.
    game.timeUpdate(gameTime());
    EXPECT_EQ(slot(0).endTime - gameTime(), arrival);
    EXPECT_EQ(site->getEndTime() - gameTime(), construction);
}

TEST_F(ArrivalCenter, NobodyArrivesOnceTheHouseIsGone)
{
    place("Residence1_1");
    start();
    tick();
    city.deleteBuilding("Residence1_1");
    jump(kHour);
    tick();
    EXPECT_THAT(statuses(), ElementsAre(Closed, Closed, Closed));
    EXPECT_EQ(city.getPopulationCount(), 0);

    // A rushed clone comes even without a free bed, and then has no residence.
    center.rushCloneArrived(1);
    EXPECT_EQ(slot(1).clone->residenceId, "");
}

TEST_F(ArrivalCenter, ASpliceUnlocksTheJobAndQueuesItsCard)
{
    place("Residence1_1");
    start();
    center.rushCloneArrived(0);
    cSplicerSystem* splicer = game.getSplicer();
    ASSERT_TRUE(splicer->startSplicing(0, "Engineer"));
    tick();
    EXPECT_EQ(slot(0).status, Splicing);

    jump(splicer->getSplicingDuration(0) + 1);
    tick();
    EXPECT_EQ(slot(0).status, Spliced);
    EXPECT_EQ(slot(0).clone->job, "Engineer");
    EXPECT_TRUE(center.awaitingJobAssignment(splicer->getJobStaticDataByName("Engineer")));
    EXPECT_THAT(user.currentUnlockedJobs, testing::HasSubstr("|Engineer|"));
    EXPECT_THAT(rewards(), ElementsAre("Clone_1,0,0"));

    // This frees the slot, while the clone itself stays in the city.
    center.deletePeep(slot(0).clone);
    EXPECT_EQ(center.getCloneSlotIndex("Clone_1"), cArrivalCenterSystem::kNoSlot);
    EXPECT_TRUE(city.doesPeepExist("Clone_1"));
}

TEST_F(ArrivalCenter, LeavesTheSaveAloneUntilItHasReadIt)
{
    // An entry holds the clone, the status, two times and the job. These times lie 10 seconds
    // before `kTestEpoch` and 500 after it, so the splice is unfinished at the start and done an
    // hour later.
    const std::string saved = "-,0,0,-1,0|-,0,0,-1,0|Clone_7,4,1710233990,1710234500,3";
    user.currentAcSlots = saved;
    employ("Clone_7", "null");
    driver.wait(3);
    ASSERT_EQ(user.currentAcSlots, saved);

    start();
    center.saveToUserData();
    EXPECT_EQ(user.currentAcSlots, saved);
    jump(kHour);
    tick();
    EXPECT_EQ(city.getPeepData("Clone_7")->job, "Engineer");
}

TEST_F(ArrivalCenter, RepairsDamagedSlots)
{
    employ("Clone_1", "null");
    start();
    // The cases share one city and run in order. The abandoned splice has to come last, because it
    // removes `Clone_1`, which the cases before it need.
    const std::pair<std::string, std::string> cases[] = {
        {"Clone_1,3", "-,0,0,-1,0"},                 // too short
        {"Clone_1,9,0,-1,0", "-,0,0,-1,0"},          // no such status
        {"Nobody,5,0,-1,0", "-,0,0,-1,0"},           // no such clone
        {"Clone_1,4,5,6,9999", "Clone_1,3,0,-1,0"},  // no such job
        {"Clone_1,3,x,y,z,more", "Clone_1,3,0,0,0"}, // no numbers
        {"Clone_1,4,5,99999999999,0", "-,0,0,-1,0"}, // abandoned
    };
    for (const auto& [damaged, repaired] : cases) {
        // The two bars add two empty slots, which come back written out in full.
        user.currentAcSlots = damaged + "||";
        center.loadFromUserData();
        tick();
        center.saveToUserData();
        EXPECT_EQ(user.currentAcSlots, repaired + "|-,0,0,-1,0|-,0,0,-1,0") << damaged;
    }
    EXPECT_FALSE(city.doesPeepExist("Clone_1"));
    EXPECT_THAT(rewards(), IsEmpty());
}

TEST_F(ArrivalCenter, HousesReleasesOrRemovesSplicedClonesAtStart)
{
    place("Residence1_1");
    employ("Clone_1", "Mayor");
    employ("Clone_2", "Mechanic", "SpacePort_0");
    employ("Clone_3", "Mayor");
    user.currentAcSlots = "Clone_1,5,0,-1,0|Clone_2,5,0,-1,0|Clone_3,5,0,-1,0";
    // The house has two beds. `Clone_1` keeps its slot and gets one; `Clone_2` already has a
    // workplace, so its slot is released and it gets the other; `Clone_3` finds none and is
    // removed.
    start();
    center.fixSlotPeepAlreadyInOtherBuildings();

    EXPECT_THAT(statuses(), ElementsAre(Spliced, Closed, Closed));
    EXPECT_THAT(city.getBuildingSaveDataByName("Residence1_1")->peepSlots, ElementsAre("Clone_1", "Clone_2"));
    EXPECT_FALSE(city.doesPeepExist("Clone_3"));
}

TEST_F(ArrivalCenter, InTheTutorialOnlyTheArrivalStepBringsAClone)
{
    place("Residence1_1");
    start();
    // Step 6 holds arrivals back although a bed is free. Step 7 lets a clone come, and its arrival
    // moves the tutorial on to 8.
    user.currentTutorial = 6;
    tick();
    EXPECT_FALSE(center.isAnyCloneArriving());

    user.currentTutorial = 7;
    tick();
    jump(game.getArrivalTime() + 1);
    tick();
    EXPECT_EQ(slot(0).status, Arrived);
    EXPECT_EQ(user.currentTutorial, 8);
}

TEST_F(ArrivalCenter, AJobNeedsLandOnlyForAWorkplaceNotYetBuilt)
{
    start();
    const auto needsLand = [&](const char* job) {
        return center.landLimitReached(game.getSplicer()->getJobStaticDataByName(job));
    };
    EXPECT_FALSE(needsLand("Clerk"));
    user.currentLandCount = user.currentLandLimit;
    EXPECT_TRUE(needsLand("Clerk"));
    EXPECT_FALSE(needsLand("Mechanic"));
}

TEST_F(ArrivalCenter, LandThatOtherNewJobsWorkplacesNeedIsNotFree)
{
    start();
    const auto needsLand = [&](const char* job) {
        return center.landLimitReached(game.getSplicer()->getJobStaticDataByName(job));
    };
    // One plot is free. The Driver's garage claims it as soon as splicing starts, so the Clerk
    // finds none, while the Driver is not held up by the plot counted for its own garage.
    user.currentLandCount = user.currentLandLimit - 1;
    ASSERT_FALSE(needsLand("Clerk"));

    ASSERT_TRUE(game.getSplicer()->startSplicing(0, "Driver"));
    EXPECT_TRUE(needsLand("Clerk"));
    EXPECT_FALSE(needsLand("Driver"));
    ASSERT_TRUE(game.getSplicer()->getCompletedSplicingDataAndClearSystem(0, true));
    EXPECT_TRUE(needsLand("Clerk")) << "the garage is still to be built";

    // Two plots are free now, one owed to the garage and one to the Clerk's post office. The
    // Postie shares that office and needs no more; the Engineer would need a third.
    user.currentLandCount -= 1;
    ASSERT_TRUE(game.getSplicer()->startSplicing(1, "Clerk"));
    EXPECT_FALSE(needsLand("Postie")) << "the post office it works in is owed once";
    EXPECT_TRUE(needsLand("Engineer"));
}

} // namespace
