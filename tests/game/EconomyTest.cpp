/*
 * Checks the city's prices, waits and limits against tables of numbers. The tests write the user's
 * counters directly and then ask the game, whose answers follow the counters as they stand at the
 * call, so these must be set first. Several rows sit on both sides of a step to fix which side the
 * boundary belongs to.
 */
#include "city/GQBuildManager.h"
#include "engine/scene/Node.h"
#include "save/PacketItem.h"
#include "support/TownFixture.h"

namespace {

class EconomyTest : public test::TownTest {
protected:
    static void setSpirit(int count, int limit)
    {
        user().currentSpiritCount = count;
        user().currentSpiritLimit = limit;
    }
};

using Cases = std::initializer_list<std::pair<int, int>>;

TEST_F(EconomyTest, SpiritDiscountsPricesUpToThreeQuarters)
{
    // The discount is 75 percent times count over limit: 9 of 12 gives 56.25, and the price comes
    // to one coin under 13,125. A count above the limit is taken as full, and a limit of zero
    // gives no discount.
    const struct {
        int count, limit;
        const char* percent;
        int landPrice; // of 30,000
    } cases[] = {{0, 12, "0.00%", 30000}, {9, 12, "56.25%", 13124}, {40, 12, "75.00%", 7500}, {3, 0, "0.00%", 30000}};
    for (const auto& row : cases) {
        setSpirit(row.count, row.limit);
        EXPECT_EQ(game().getSpiritDiscountPercent(), row.percent);
        EXPECT_EQ(game().getLandUpgradeCost(), row.landPrice);
    }

    setSpirit(40, 12);
    EXPECT_EQ(game().getCoinScaledToCity(50, 0), 3750);
    // The second argument is a lower bound that wins over the discounted 3750.
    EXPECT_EQ(game().getCoinScaledToCity(50, 500'000), 500'000);
    EXPECT_EQ(game().getFractionOfLevelUpExpense(200, 0), 150);
    EXPECT_EQ(game().getArrivalTime(500), 450);
}

TEST_F(EconomyTest, StepTables)
{
    setSpirit(0, 8);
    for (const auto& [jobs, time] : Cases{{2, 60}, {3, 26}, {21, 80}, {22, 100}, {49, 505}, {50, 596}, {160, 1800}})
        EXPECT_EQ(game().getArrivalTime(jobs), time) << jobs;
    for (const auto& [left, cost] : Cases{{0, 1}, {599, 1}, {600, 2}})
        EXPECT_EQ(game().getTimeRushCost(left), cost) << left;
    // Here 1800 s still belong to the cheaper step, whereas 600 s above already cost more. Overdue
    // time costs the least price.
    for (const auto& [left, cost] : Cases{{-5, 1}, {1800, 1}, {1801, 2}})
        EXPECT_EQ(game().getConstructionRushCost(left), cost) << left;
    // The table starts at level -1; outside it the cost is 0.
    for (const auto& [level, cost] : Cases{{-1, 10}, {6, 120}, {7, 0}, {-2, 0}})
        EXPECT_EQ(game().getResearchLabCost(level), cost) << level;
    for (const auto& [level, limit] : Cases{{4, 18}, {5, 21}, {10, 39}, {15, 75}, {20, 141}, {23, 195}, {24, 213}}) {
        user().currentLevel = level;
        EXPECT_EQ(game().getMaxSpirit(), limit) << level;
    }
}

TEST_F(EconomyTest, WaitsGrowWithTheJobsUnlocked)
{
    setSpirit(0, 8);
    ASSERT_EQ(game().getBuildManager()->getTileStaticData("Garage")->getDataStrMap()["buildtime"], "15000");
    // Splicing takes ten seconds a job, but 30 at two jobs, and building climbs to the 15000 s
    // from the static data.
    const struct {
        int jobs, building, splicing;
    } cases[] = {{2, 60, 30}, {20, 67, 200}, {21, 103, 210}, {44, 991, 440}, {90, 5861, 900}, {103, 15000, 1030}};
    for (const auto& row : cases) {
        unlockJobs(row.jobs);
        EXPECT_EQ(game().getBuildingTime("Garage"), row.building) << row.jobs;
        EXPECT_EQ(game().getSplicingTime(), row.splicing) << row.jobs;
    }
    EXPECT_EQ(game().getBuildingTime("Fountain3"), 0);
    EXPECT_EQ(game().getBuildingTime("No such kind"), 0);
}

TEST_F(EconomyTest, LandIsRefusedBeyondTheLimitExceptForAReward)
{
    user().currentLandCount = 29;
    EXPECT_FALSE(game().useLand(2));
    EXPECT_TRUE(play("wait 0.3\nexpect notif_label You have run out of land."));
    EXPECT_TRUE(game().useLand(1));
    EXPECT_TRUE(play("expect current_land_text 30"));
    EXPECT_EQ(game().getLandWatchCurrentLandText()->color(), (engine::Color{255, 0, 0}));
    EXPECT_FALSE(playtest::findAll("hearts_base").empty());

    EXPECT_FALSE(game().incLandToUse(1));
    // A busy packet marks land that comes as a reward, which may pass the limit of 30.
    game().setPacketBusy(true);
    EXPECT_TRUE(game().incLandToUse(1));
    EXPECT_TRUE(game().useLand(1));
}

TEST_F(EconomyTest, ALevelUpHoldsItsPacketUntilTheShowIsOver)
{
    game().expandLandProcedure();
    driver.wait(1);
    // The packet waits in the queue, unopened, while the animation runs.
    EXPECT_EQ(game().getPacketQueueSaveData(), "1,2,0");
    EXPECT_EQ(game().getCurrentPopup(), nullptr);
    EXPECT_FALSE(playtest::findAll("levelup_anim_base").empty());
    driver.wait(1.5);
    EXPECT_TRUE(playtest::findAll("levelup_anim_base").empty());

    game().expandLand();
    EXPECT_EQ(user().currentLevel, 2);
    EXPECT_EQ(user().currentSpiritLimit, 12);
    EXPECT_TRUE(play("expect land_text /40\nexpect utopium_count 26"));
}

TEST_F(EconomyTest, ReservationsStayWithinTheBalance)
{
    user().currentChroma = 8;
    EXPECT_TRUE(game().incChromaToSpend(3));
    // 5 of the 8 are still free. The refused 6 reserves nothing, or the 5 below would not fit.
    EXPECT_FALSE(game().incChromaToSpend(6));
    EXPECT_TRUE(game().incChromaToSpend(5));
    // Giving back more than is reserved stops at zero.
    game().decChromaToSpend(100);
    EXPECT_EQ(game().getPendingSpends().chroma, 0);
}

} // namespace
