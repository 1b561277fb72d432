/*
 * Loads small achievement and credit tables next to older saved text, collects from them, and
 * checks the payout and the text written back. The saved text and the table must be in place
 * before start(), which brings the two together. Later calls then change the user's counters and
 * saved strings directly.
 */
#include "progress/AchievementsManager.h"
#include "progress/CreditsManager.h"
#include "support/RunningTown.h"

namespace {

using Achievements = test::RunningTown;
using Credits = test::RunningTown;

TEST_F(Achievements, KeepTheirRowNumbersAndTheProgressOfUnknownIds)
{
    // The blank line keeps its number, so the rows count A 1, B 2, blank 3 and C 4. B, marked x,
    // does not appear in the saved text even after it is completed.
    test::putResource("staticdata/achievements_static_data.tsv", "ID\nA\ta\t5\t-\nB\tb\t5\tx\n\nC\tc\t7\t-\n");
    user.achievements = "Gone|1|1|0,C|1|0|1,junk,A|1";
    start();
    cAchievementsManager& achievements = *game.getAchievements();
    EXPECT_EQ(achievements.getStaticDataIDByIndex(Achievement{4}), "C");
    achievements.completeAchievement(Achievement{2});

    achievements.collectAchievement("C");
    achievements.collectAchievement("C");
    achievements.collectAchievement("Gone");
    // C pays its 7 once although it is collected twice, and Gone, which has no row, pays nothing.
    EXPECT_EQ(user.currentUtopium, 7);
    EXPECT_EQ(user.achievements, "A|0|0|0,C|1|1|1,Gone|1|1|0");
}

TEST_F(Achievements, UnlockAtTheirThresholds)
{
    for (int road = 1; road <= 5; ++road)
        place("PlainR_" + std::to_string(road));
    start();
    cAchievementsManager& achievements = *game.getAchievements();
    EXPECT_TRUE(achievements.isAchievementUnlocked(Achievement::SomeRoads));
    EXPECT_EQ(std::ranges::count(achievements.getProgressList(), true, &cAchievementsSaveData::unlocked), 1);

    const std::tuple<Achievement, int*, int> cases[] = {
        {Achievement::FirstUpgrade, &user.numberOfUpgrades, 1},
        {Achievement::ManyUpgrades, &user.numberOfUpgrades, 50},
        {Achievement::MuchMining, &user.numberOfMiningOperations, 20},
        {Achievement::ManyAdoptions, &user.numberOfAnimalsAdopted, 20},
        {Achievement::LastResearch, &user.researchLabLevel, 6},
    };
    for (const auto& [achievement, counter, threshold] : cases) {
        // Each counter is tried one below its threshold and then on it: 19 mining operations must
        // not unlock, 20 must.
        for (const int value : {threshold - 1, threshold}) {
            *counter = value;
            achievements.checkConditions(achievement);
            EXPECT_EQ(achievements.isAchievementUnlocked(achievement), value == threshold) << value;
        }
    }
    // The mining counter stands at 20 by now, but checkConditions judges just the achievement it
    // is given.
    EXPECT_FALSE(achievements.isAchievementUnlocked(Achievement::FirstMining)) << "nobody asked for this one";
}

TEST_F(Credits, PayAndJoinTheSavedCollection)
{
    test::putResource("staticdata/credits_static_data.tsv", "ID\n1\t\tX\t2\t\n2\t\tX\t3\n");
    user.credits = "9";
    start();
    cCreditsManager& credits = *game.getCredits();
    credits.collectFor("2"); // Its row is too short.
    credits.collectFor("1");

    EXPECT_EQ(user.currentUtopium, 2);
    // The saved 9 has no row in the table, yet it stays in the collection.
    EXPECT_EQ(user.credits, "1,9");
    EXPECT_EQ(credits.getStaticData("1")->portrait, "credits/1C.png");
    EXPECT_EQ(credits.getStaticData("1")->quote, "");
}

} // namespace
