/*
 * Checks how quests count, pay, change stage and are listed, on a small table of the test's own
 * instead of the baked one. `user.miniQuest` keeps the progress as entries of id, stage, count and
 * stamp, and tests that need some fill it in before `start()`.
 */
#include "town/MiniQuestSystem.h"

#include "support/RunningTown.h"

using testing::ElementsAre;
using testing::IsEmpty;
using enum MiniQuestID;

namespace {

class MiniQuests : public test::RunningTown {
protected:
    MiniQuests()
    {
        // A row without a name adds a stage to the quest above. `L3-5` splits into the condition
        // `L3` and the target 5. The row with just `9` gives no stage, so Park ends after two.
        test::putResource("staticdata/miniquest.tsv", "Quest\tTarget\tReward\tPicture\n"
                                                      "S: Park\t2\tU-3\tpark.png\n"
                                                      "\tL3-5\t-\n"
                                                      "\t9\n"
                                                      "MissionControl\t1\tChr-7\n"
                                                      "Calendar\t1\tU-1\n"
                                                      "\t1\tU-2\n"
                                                      "Town Hall\t1\tU-4\n"
                                                      "SpiritDiscount\t10\tC-1\n");
    }

    cMiniQuest& quest(MiniQuestID id) { return *quests.getQuest(id); }

    cMiniQuestSystem& quests = *game.getMiniQuestSystem();
};

TEST_F(MiniQuests, CountUpToTheTargetPayAndMoveOnToTheEnd)
{
    place("Park_1");
    start();
    quests.incrementQty(MissionControl); // Its building is not in town.
    quests.incrementQty(Park);
    EXPECT_FALSE(quests.hasFulfillable());
    quests.incrementQty(Park);
    // This third step goes past the target of 2 and is not counted, so the entry stays `0:0:2:`.
    quests.incrementQty(Park);
    EXPECT_EQ(user.miniQuest, "0:0:2:|2:0:0:|3:0:0:|6:0:0:|7:0:0:");
    ASSERT_TRUE(quest(Park).isFulfilled());

    quest(Park).collect();
    EXPECT_TRUE(game.isMiniQuestRewardPending());
    EXPECT_EQ(quest(Park).getStage()->condition, "L3");
    EXPECT_EQ(quest(Park).getStage()->target, 5);

    quest(Park).collect();
    EXPECT_THAT(rewards(), ElementsAre("~mission,5,3"));
    EXPECT_TRUE(quest(Park).isAllOver());
    EXPECT_THAT(quests.getAvailableList(), IsEmpty());
}

TEST_F(MiniQuests, WeeklyOnesNeedTheirLevelAndReturnEachWeek)
{
    place("Town Hall_1");
    start();
    for (const auto& [level, offered] : {std::pair{4, 0u}, {5, 1u}, {7, 1u}, {8, 2u}}) {
        user.currentLevel = level;
        EXPECT_EQ(quests.getAvailableList().size(), offered) << level;
    }

    quest(Calendar).collect();
    quest(TownHall).collect();
    // The clock starts on a Tuesday, so five days reach the Sunday of the same week and one more
    // the next week. Calendar then moves on to its second stage; Town Hall has one and repeats it.
    jump(5 * kDay); // Sunday
    EXPECT_THAT(quests.getAvailableList(), IsEmpty());
    jump(kDay);
    EXPECT_THAT(quests.getAvailableList(), ElementsAre(Calendar, TownHall));
    EXPECT_EQ(quest(Calendar).stageIndex, 1);
    EXPECT_EQ(quest(TownHall).stageIndex, 0);
}

TEST_F(MiniQuests, AWeekAlreadyPaidIsNotPaidAgainWhenTheClockReturnsToIt)
{
    place("Town Hall_1");
    user.currentLevel = 8;
    start();
    quest(Calendar).collect();
    quest(TownHall).collect();
    // The jumps add up: a week back, the paid week again, then its Sunday.
    for (const Seconds jumped : {-kWeek, kWeek, kWeek - 2 * kDay}) {
        jump(jumped);
        EXPECT_THAT(quests.getAvailableList(), IsEmpty()) << jumped;
    }
    jump(kDay); // the next Monday
    EXPECT_THAT(quests.getAvailableList(), ElementsAre(Calendar, TownHall));
}

TEST_F(MiniQuests, AreOfferedFulfilledFirstThenWeeklyFirst)
{
    for (const char* building : {"Park_1", "MissionControl_2", "Town Hall_3"})
        place(building);
    user.currentLevel = 8;
    start();
    quests.incrementQty(MissionControl);
    quests.incrementQty(TownHall);
    // Town Hall is fulfilled and weekly, Mission Control just fulfilled, Calendar just weekly and
    // Park neither.
    EXPECT_THAT(quests.getAvailableList(), ElementsAre(TownHall, MissionControl, Calendar, Park));
}

TEST_F(MiniQuests, TheSpiritQuestFollowsAnExpansionOnce)
{
    place("Park_1");
    // The stamp `Expand` in Park's entry makes the spirit quest ready, and collecting clears it,
    // so an expansion pays once.
    user.miniQuest = "0:1:0:Expand";
    start();
    user.currentSpiritCount = 0;
    EXPECT_TRUE(quest(SpiritDiscount).isReady());
    EXPECT_FALSE(quest(SpiritDiscount).isFulfilled());
    user.currentSpiritCount = user.currentSpiritLimit / 2;
    EXPECT_TRUE(quest(SpiritDiscount).isFulfilled());
    EXPECT_EQ(quest(SpiritDiscount).stageCount, 37);

    quest(SpiritDiscount).collect();
    EXPECT_THAT(rewards(), ElementsAre("~mission,4,500000"));
    EXPECT_EQ(quest(Park).weeklyStamp, "");
}

TEST_F(MiniQuests, SkipOrRepairDamagedEntries)
{
    // A negative stage becomes 0 with its count kept, the entry cut short starts afresh, unknown
    // ones are dropped and the absent 7 is added. The overflowing stamp is dropped too, which
    // leaves Town Hall ready.
    user.miniQuest = "0:1:4:|2:-5:1:|3:1|42:1:1:||junk:0:0:|6:0:0:-99999999999999999999";
    start();
    EXPECT_TRUE(quest(TownHall).isWeeklyReady());
    quests.saveToFile();
    EXPECT_EQ(user.miniQuest, "0:1:4:|2:0:1:|3:0:0:|6:0:0:|7:0:0:");
}

} // namespace
