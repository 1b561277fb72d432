// The shipped content, played by the bot from an empty folder. The game is restarted every few days.
#include "bot/Bot.h"

#include "city/BuildingDataSystem.h"
#include "core/Algorithms.h"
#include "engine/base/Random.h"
#include "engine/io/Files.h"
#include "playtest/Failure.h"
#include "progress/AchievementsManager.h"
#include "progress/MissionSystem.h"
#include "support/TownFixture.h"
#include "town/SplicerSystem.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace {

namespace files = engine::files;

// Runs the bot over many short sessions and reports the day on which a goal was first met.
// playUntil plays the tutorial in a session of its own, then starts one session after another
// until the goal is noted, the last day is passed or something fails. Sessions share nothing in
// memory that the test relies on: the winning day and the list of deeds travel through note files.
// A test therefore judges a run by the returned day and by the deeds read back at the end.
class BotTest : public test::SessionTest {
protected:
    static constexpr int kDaysASession = 3;
    // Up to this many missing achievements are named in the day's line; above it only their number
    // is printed.
    static constexpr std::size_t kFewLeft = 8;

    /// The day on which `isWon` first held, or 0.
    int playUntil(const std::function<bool()>& isWon, int lastDay)
    {
        earlierSession([&] { EXPECT_TRUE(play("include tutorial.play\nbackground")); });
        // Sessions start on days 1, 4, 7 and so on, and are not cut short by the last day: with 15
        // the last one covers days 13 to 15, while with 365 it starts on day 364 and may run
        // through day 366.
        for (int day = 1; day <= lastDay && !HasFailure(); day += kDaysASession) {
            earlierSession([&] { playSession(day, isWon); });
            // The note exists only once the goal has been met, so a missing file means that play
            // goes on.
            if (const std::optional<std::string> wonOn = files::read(notePath("won")))
                return std::stoi(*wonOn);
        }
        return 0;
    }

    static int jobs() { return game().getSplicer()->getNoOfJobsUnlocked(); }
    static int wonderParts() { return game().getMissionSystem()->getWondersDoneCount(); }
    static std::string deeds() { return files::read(notePath("deeds")).value_or(""); }

    static std::vector<std::string> missingAchievements()
    {
        std::vector<std::string> missing;
        for (const auto& [id, achievement] : game().getAchievements()->getAchievementsStaticDataMap()) {
            if (!game().getAchievements()->isAchievementUnlocked(id))
                missing.push_back(id);
        }
        return missing;
    }

    // Counts kinds, not buildings: each entry of the workplace catalogue that is not of the plain
    // "Work" type and has no building in town.
    static int missingSpecialBuildings()
    {
        const auto isMissing = [](const auto& kind) {
            return kind.second->typeWord != "Work" && !city().doesBuildingExist(kind.first, false);
        };
        return static_cast<int>(
            std::ranges::count_if(game().getBuildingData()->getWorkplaceBuildingStaticDataMap(), isMissing));
    }

private:
    /// What one session tells the next, and the test.
    static std::string notePath(const std::string& name) { return test::home() + "bot_" + name; }

    void playSession(int firstDay, const std::function<bool()>& isWon)
    {
        // The first day goes into the seed, so each session draws different numbers, yet the same
        // session draws the same ones on every run.
        engine::seedRandom(test::kTestSeed + static_cast<std::uint32_t>(firstDay));
        continueTown();
        // Created only after the town is loaded, because the constructor takes references to its
        // data.
        test::Bot bot(driver);
        try {
            for (int day = firstDay; day < firstDay + kDaysASession; ++day) {
                // Days count from 1, so day 1 begins at the epoch itself and day 4 three days
                // later.
                bot.playDay(test::kTestEpoch + (day - 1) * kDay);
                printDay(day);
                if (isWon()) {
                    EXPECT_TRUE(files::write(notePath("won"), std::to_string(day)));
                    break;
                }
            }
        } catch (const playtest::Failure& failure) {
            // A stuck bot is turned into a test failure here instead of leaving the session, so
            // the deeds are still written below, and playUntil stops at its next check.
            fmt::print(stderr, "{}\n", failure.what());
            ADD_FAILURE();
        }
        // The file is rewritten with the earlier sessions' deeds in front, since the bot knows
        // only its own.
        EXPECT_TRUE(files::write(notePath("deeds"), deeds() + bot.deeds()));
        driver.enterBackground();
    }

    static void printDay(int day)
    {
        const std::vector<std::string> missing = missingAchievements();
        fmt::print("day {}: {} jobs, level {}, land {}/{}, discount {}, {} coins, {}/s, {} Utopium, {} Chroma, "
                   "{} special buildings to go, {} animals, {} wonder parts, {} achievements to go{}\n",
                   day, jobs(), user().currentLevel, user().currentLandCount, user().currentLandLimit,
                   game().getSpiritDiscountPercent(), user().currentCoins, city().getMaxCPS(), user().currentUtopium,
                   user().currentChroma, missingSpecialBuildings(), city().getAnimalSaveDataMap().size(), wonderParts(),
                   missing.size(), missing.size() <= kFewLeft ? " " + join(missing, " ") : "");
        // Lets each day show at once in a long run, even when the output goes to a pipe or a file.
        std::fflush(stdout);
    }
};

TEST_F(BotTest, ThirtyJobsAreNeitherAWallNorAFreeRide)
{
    constexpr int kJobs = 30;
    constexpr int kSoonestDay = 3;
    constexpr int kLatestDay = 15;
    // One comparison guards both ends: day 1 or 2 is too soon, and a goal not reached in time
    // gives 0, which is also below 3.
    EXPECT_GE(playUntil([] { return jobs() >= kJobs; }, kLatestDay), kSoonestDay);
}

// Too long for every run: docs/content.md has the command.
TEST_F(BotTest, DISABLED_PlaysTheWholeGame)
{
    constexpr int kLatestDay = 365;
    const auto isWon = [] {
        return game().getSplicer()->getLockedJobs().empty() && missingSpecialBuildings() == 0 &&
               missingAchievements().empty() &&
               wonderParts() == std::ssize(game().getMissionSystem()->getMissionsOfType(MissionType::Wonder));
    };
    EXPECT_GT(playUntil(isWon, kLatestDay), 0);
    fmt::print("{}", deeds());
    // A deed line names the mission's type and any rise that it asked for, so these words show
    // that each sort was completed at least once.
    for (const char* type : {"Normal", "Epic", "Unique", "Wonder", "BaseCPS", "BaseLand"})
        EXPECT_THAT(deeds(), testing::HasSubstr(type));
    // noteRise writes these words when a mission's target was already met at the moment the bot
    // took it.
    EXPECT_THAT(deeds(), testing::Not(testing::HasSubstr("free ride")));
}

} // namespace
