/*
 * Runs the town's calendar through chosen local times and checks the day, season, event and bonus
 * it arrives at. Each test runs once per time zone, with the same local dates and the same
 * expected results. The fixture sets the zone and writes the calendar table first, then the test
 * sets the clock and calls start(), and later updates move the time on.
 */
#include "progress/CalendarSystem.h"

#include "core/TimeModule.h"
#include "engine/base/Clock.h"
#include "support/RunningTown.h"

#include <chrono>
#include <cstdlib>

using namespace std::chrono;
using Event = cCalendarSystem::RealEventType;

namespace {

struct Zone {
    const char* name;
    const char* tz;
    // Counts seconds ahead of UTC. A POSIX zone string has the opposite sign, so "EEE-9" goes with
    // plus nine hours.
    Seconds offset;

    friend std::ostream& operator<<(std::ostream& out, const Zone& zone) { return out << zone.name; }
};

class Calendar : public test::RunningTown, public testing::WithParamInterface<Zone> {
protected:
    Calendar()
    {
        setenv("TZ", GetParam().tz, 1);
        tzset();
        // The Easter row covers two weeks from 4/1. The Halloween row is marked Y and its week
        // from 3/12 must leave the March dates below without an event. The row with a single cell
        // must not stop the load.
        test::putResource("staticdata/calendar.tsv",
                          "Calendar\nSeasons\nThaw\tA,B\nSwell\tB,A\nHarvest\tA,B\nFrost\tA,B\n"
                          "END\nReal Events\nEaster\tN\tHarvest\t4/1\t2\n"
                          "Halloween\tY\tFrost\t3/12\t1\nBroken\nEND\n"
                          "Reward Layout\nA\tChroma,5\tGold,7\tGift\nB\nEND\n");
    }

    static void setLocalTime(year_month_day date, Seconds sinceMidnight)
    {
        // Local time less the offset gives UTC: midnight on 17 March in the East zone is 15:00 UTC
        // on the 16th.
        engine::clock::set(sys_days{date}.time_since_epoch().count() * kDay + sinceMidnight - GetParam().offset);
    }

    /// Clears what a new day raises, then runs the step at that time.
    void updateAt(year_month_day date, Seconds sinceMidnight)
    {
        // Both flags are lowered first, so one that is up afterwards was raised by this very
        // update.
        user.dailyBonus = user.hasCalendarGlow = false;
        setLocalTime(date, sinceMidnight);
        calendar.update(0);
    }

    cCalendarSystem& calendar = *game.getCalendar();
};

INSTANTIATE_TEST_SUITE_P(Zones, Calendar,
                         testing::Values(Zone{"Utc", "UTC0", 0}, Zone{"East", "EEE-9", 9 * kHour},
                                         Zone{"West", "WWW8", -8 * kHour}));

TEST_P(Calendar, DaysAndSeasonsTurnAtLocalMidnight)
{
    setLocalTime(2024y / March / 16, kHour);
    start();
    EXPECT_EQ(calendar.getCurrentSeason(), SeasonType::Frost);
    EXPECT_EQ(calendar.getCurrentEvent(), Event::None);
    user.calendarWeekTicks = 0b11;

    updateAt(2024y / March / 16, kDay - 1);
    EXPECT_FALSE(user.dailyBonus);
    updateAt(2024y / March / 17, 0);
    EXPECT_TRUE(user.dailyBonus);
    EXPECT_FALSE(user.hasCalendarGlow);
    EXPECT_EQ(calendar.getDayOfMonth(), 17);
    // 17 March 2024 is a Sunday, so weekdays count from Monday as 0.
    EXPECT_EQ(calendar.getWeekday(), 6);
    updateAt(2024y / March / 17, 1);
    EXPECT_FALSE(user.dailyBonus) << "one bonus a day";

    updateAt(2024y / March / 18, 0);
    EXPECT_TRUE(user.hasCalendarGlow);
    EXPECT_EQ(user.calendarWeekTicks, 0);
    EXPECT_EQ(calendar.getCurrentSeason(), SeasonType::Thaw);
}

TEST_P(Calendar, AnEventOnAMondayRunsFromThatMonday)
{
    start();
    // Seasons change weekly, and from Thaw on 18 March the round alone would reach Frost on 8
    // April. The event holds Harvest through both its weeks, and on the 15th the round is back at
    // Thaw.
    const struct {
        year_month_day date;
        Seconds time;
        Event event;
        SeasonType season;
        int cycle;
    } cases[] = {
        {2024y / March / 31, kDay - 1, Event::None, SeasonType::Swell, 0},
        {2024y / April / 1, 0, Event::Easter, SeasonType::Harvest, 0},
        {2024y / April / 14, kDay - 1, Event::Easter, SeasonType::Harvest, 1},
        {2024y / April / 15, 0, Event::None, SeasonType::Thaw, 1},
    };
    for (const auto& day : cases) {
        updateAt(day.date, day.time);
        SCOPED_TRACE(calendar.getDayOfMonth());
        EXPECT_EQ(calendar.getCurrentEvent(), day.event);
        EXPECT_EQ(calendar.getCurrentSeason(), day.season);
        EXPECT_EQ(calendar.getRewardCycle(), day.cycle);
    }
}

TEST_P(Calendar, ARestartGivesABonusOnlyOnAnotherDayEvenFourWeeksLater)
{
    setLocalTime(2023y / February / 6, 12 * kHour);
    user.lastLocalTime = localTime() - kHour;
    user.dailyBonus = false;
    start();
    EXPECT_FALSE(user.dailyBonus);

    // Exactly 28 days on, the weekday, the day of the month and the place in the four-week season
    // round are all the same, so none of them can tell the two days apart.
    setLocalTime(2023y / March / 6, 12 * kHour);
    calendar.refresh();
    calendar.update(0);
    EXPECT_TRUE(user.dailyBonus);
}

TEST_P(Calendar, ANewGameHasASeasonAtOnce)
{
    setLocalTime(2024y / February / 1, 12 * kHour); // A Thursday the 1st, as is time 0.
    start();
    EXPECT_EQ(calendar.getCurrentSeason(), SeasonType::Swell);

    const std::vector<sSeasonReward> week = calendar.getRewardLayout("A");
    ASSERT_EQ(week.size(), 7u);
    EXPECT_EQ(week[0].kind, sSeasonReward::Kind::Chroma);
    EXPECT_EQ(week[1].kind, sSeasonReward::Kind::Coins);
    EXPECT_EQ(week[1].amount, 7);
}

} // namespace
