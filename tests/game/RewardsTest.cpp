/*
 * Checks the queue of reward packets, how it is stored and shown, and then the releases and draws
 * that hand rewards out. The first packet stays in the queue while it is shown;
 * clearFirstPacketQueued removes it and moves on to the next. The stored text is key,type,amount
 * for each packet, with bars between packets. A test sets the queue busy to hold the showing back.
 */
#include "city/BuildTerrain.h"
#include "city/GQBuildManager.h"
#include "core/StringHelper.h"
#include "save/PacketItem.h"
#include "support/TownFixture.h"
#include "town/SplicerSystem.h"

namespace {

using RewardsTest = test::SessionTest;

TEST_F(RewardsTest, TheQueueSurvivesARestartWithoutThePacketsAlreadyPaid)
{
    earlierSession([&] {
        startTown();
        game().queuePacket({"", PacketType::Utopium, 3});
        game().queuePacket({"~shop", PacketType::Coins, 6'000'000'000});
        game().queuePacket({"Law Firm", PacketType::Building});
        game().queuePacket({"Dreamer", PacketType::SpecialJob});
        game().queuePacket({"Dreamer", PacketType::SpecialJob});
        game().queuePacket({"", PacketType::SpecialJob});
        // Six were queued, but the second Dreamer and the job without a key are refused; clearing
        // the Utopium leaves three. The coins exceed 32 bits and must come back whole.
        game().clearFirstPacketQueued();
        driver.step();
    });
    // A whole session in between, so that the queue is loaded and stored once more before it is
    // checked.
    earlierSession([&] { continueTown(); });
    continueTown();

    const std::vector<sPacketItem>& queue = game().getPacketQueue();
    ASSERT_EQ(queue.size(), 3u);
    EXPECT_EQ(queue[0].amount, 6'000'000'000);
    EXPECT_EQ(queue[1].key, "Law Firm");
    EXPECT_EQ(queue[2].type, PacketType::SpecialJob);
    EXPECT_TRUE(game().isPacketBusy());
}

TEST_F(RewardsTest, ASpecialJobWaitsInTheQueueOnceAndMayComeAgainOncePaid)
{
    startTown();
    game().setPacketBusy(true);
    game().setPacketQueueWithSaveData("Dreamer,1,0|Dreamer,1,0"); // A save may hold it twice.
    const sPacketItem dreamer("Dreamer", PacketType::SpecialJob);
    game().queuePacket(dreamer);
    game().clearFirstPacketQueued();
    game().setPacketBusy(true);
    game().queuePacket(dreamer);
    EXPECT_EQ(game().getPacketQueue().size(), 1u);
    game().clearFirstPacketQueued();
    // Clearing the last packet ended the busy state, so it is set again before more are queued.
    game().setPacketBusy(true);
    game().queuePackets(std::vector{dreamer, dreamer});
    EXPECT_EQ(game().getPacketQueue().size(), 1u);
}

TEST_F(RewardsTest, PacketsAreShownOneAtATimeInOrder)
{
    startTown();
    game().queuePacket({"", PacketType::Coins, 1, "creative_06.mp3"});
    game().queuePacket({"", PacketType::Utopium, 1, "correct_03.mp3"});
    // Asking again while the first packet is up must neither replay it nor move on.
    game().forceUIProc();
    EXPECT_EQ(timesPlayed("creative_06.mp3"), 1);
    EXPECT_EQ(timesPlayed("correct_03.mp3"), 0);
    game().clearFirstPacketQueued();
    EXPECT_EQ(timesPlayed("correct_03.mp3"), 1);
    game().clearFirstPacketQueued();
    EXPECT_FALSE(game().isPacketBusy());
}

TEST_F(RewardsTest, ARewardCancelsAnEditAndIsShownOnce)
{
    startTown();
    game().getTerrain()->setBuildSetFunc("PlainR");
    game().getTerrain()->enterModesFunc(EditMode::MultiBuild);
    game().queuePacket({"", PacketType::Coins, 1, "creative_06.mp3"});
    EXPECT_FALSE(game().getBuildManager()->isInEditMode());
    EXPECT_EQ(timesPlayed("creative_06.mp3"), 1);
    EXPECT_EQ(game().getPacketQueue().size(), 1u);
}

TEST_F(RewardsTest, DamagedQueueItemsAreSkipped)
{
    startTown();
    // The empty item, the one with two fields and the special job (type 1) without a key are
    // dropped; b and c read as 0, and the fourth field after Engineer is cut off.
    game().setPacketQueueWithSaveData("|x,4|,1,5|a,b,c|Engineer,0,1,extra");
    EXPECT_EQ(game().getPacketQueueSaveData(), "a,0,0|Engineer,0,1");
}

TEST_F(RewardsTest, PacketsThatNothingCouldPayDoNotHoldUpTheQueue)
{
    startTown();
    game().setPacketQueueWithSaveData("x,99,1|x,-3,1|x,17,0|NoSuchKind,7,0|,4,500");
    game().forceUIProc();
    EXPECT_EQ(user().currentPacketQueue, ",4,500");
    EXPECT_NE(game().getCurrentPopup(), nullptr);
}

TEST_F(RewardsTest, AMissingWorkplaceIsOfferedOnceForAllItsJobs)
{
    startTown();
    game().getSplicer()->addUnlockedJobID("Clerk");
    game().getSplicer()->addUnlockedJobID("Postie");
    game().missingBuildingDropdownCheck();
    game().missingBuildingDropdownCheck();
    // Two jobs and two checks give one packet; the space in the name is stored as ^.
    EXPECT_EQ(game().getPacketQueueSaveData(), "Post^Office,7,0");
    EXPECT_EQ(game().getTerrain()->getCurrMode(), EditMode::SingleBuild);
}

TEST_F(RewardsTest, SpecialJobsAreReleasedInStages)
{
    startTown();
    // The rows run on one town in turn, and each is processed twice, since a stage already
    // released must not release again.
    for (const auto& [jobs, released] : {std::pair{9, 0u}, {10, 1u}, {29, 1u}, {50, 3u}, {60, 4u}, {149, 5u}}) {
        unlockJobs(jobs);
        game().processUnlockSpecialJobs();
        game().processUnlockSpecialJobs();
        const std::map<std::string, int> unclaimed = game().getSplicer()->getUnclaimedJobs();
        EXPECT_EQ(unclaimed.size(), released) << jobs;
        for (const auto& [job, count] : unclaimed)
            EXPECT_EQ(count, 1) << job;
    }
    EXPECT_EQ(game().getSpecialJobsToClaim(), "Dreamer");
}

TEST_F(RewardsTest, OneRandomAnimalInFiveIsOfTheFirstTier)
{
    startTown();
    std::map<std::string, int> drawsByTier;
    for (int bundle = 0; bundle < 100; ++bundle) {
        for (const std::string& id : split(game().getNineAnimalRewardStr(), "+")) {
            const cAnimalStaticData* animal = game().getSplicer()->getAnimalStaticDataByID(id);
            ASSERT_TRUE(animal && animal->randomDraw) << id;
            ++drawsByTier[animal->tier];
        }
    }
    // 900 draws at one in five give 180; the standard deviation is 12, so 45 leaves room for
    // chance.
    EXPECT_NEAR(drawsByTier["1"], 180, 45);
    EXPECT_EQ(drawsByTier["1"] + drawsByTier["2"], 900);
}

TEST_F(RewardsTest, OnlyOneCompensationStaysClaimed)
{
    // The mark ! means claimed. Of 12 and 155 only the later keeps it, so 12 becomes the first
    // unclaimed.
    user().compensation = "12!,155!,200";
    game().loadCompensations();
    game().saveCompensations();
    EXPECT_EQ(user().compensation, "12,155!,200");
    EXPECT_EQ(game().firstFoundUnclaimedCompensation(), 12);
}

} // namespace
