/*
 * Checks conversions between UTC seconds, local wall clock time and text. The results depend on
 * two pieces of global state, the TZ variable of the process and the engine clock, so a test sets
 * what it needs before it calls the module. Expected values are offsets from one fixed midnight,
 * which keeps the arithmetic readable.
 */
#include "core/TimeModule.h"

#include "engine/base/Clock.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// In POSIX zone strings the sign counts westwards: EST5 is five hours behind UTC and IST-5:30 is
// five and a half ahead. M3.2.0 is the second Sunday of March.
constexpr const char* kZoneWest = "EST5EDT,M3.2.0,M11.1.0";
constexpr const char* kZoneEast = "IST-5:30";

constexpr Seconds kMarch10 = 1710028800; // 2024, 00:00 UTC; the western zone springs forward at 07:00 UTC.

// The zone belongs to the whole process, so the destructor puts UTC back for the tests that
// follow.
class TimeModule : public testing::Test {
protected:
    ~TimeModule() override { useZone("UTC"); }

    static void useZone(const char* zone)
    {
        setenv("TZ", zone, 1);
        tzset();
    }

    cTimeModule clock;
};

} // namespace

TEST_F(TimeModule, LocalTimeFollowsTheZoneAndDaylightSaving)
{
    // The last two rows are one second apart, yet the local clock jumps from 01:59:59 to 03:00:00
    // and the offset from -5 to -4 hours. The time to noon is a difference of wall clock readings:
    // 12:00:00 less 01:59:59 is 10 hours and 1 second.
    const struct {
        const char* zone;
        Seconds now;
        Seconds offset;
        const char* printed;
        Seconds untilNoon;
    } cases[] = {
        {kZoneEast, kMarch10 + 20 * kHour, 330 * kMinute, "Mon Mar 11 01:30:00 2024\n", 630 * kMinute},
        {kZoneWest, kMarch10, -5 * kHour, "Sat Mar  9 19:00:00 2024\n", 17 * kHour},
        {kZoneWest, kMarch10 + 7 * kHour - 1, -5 * kHour, "Sun Mar 10 01:59:59 2024\n", 10 * kHour + 1},
        {kZoneWest, kMarch10 + 7 * kHour, -4 * kHour, "Sun Mar 10 03:00:00 2024\n", 9 * kHour},
    };
    for (const auto& [zone, now, offset, printed, untilNoon] : cases) {
        SCOPED_TRACE(printed);
        useZone(zone);
        engine::clock::set(now);
        EXPECT_EQ(gameTime(), now);
        EXPECT_EQ(localTime(), now + offset);
        EXPECT_EQ(clock.GetTimePrint(now), printed);
        EXPECT_EQ(timeUntilLocalNoon(), untilNoon);
        EXPECT_EQ(clock.GetTime(clock.GetDayInMonth(now), clock.GetMonth(now), clock.GetYear(now), clock.GetHour(now),
                                clock.GetMinute(now), clock.GetSecond(now)),
                  now);
        // The first call gets a time already shifted to local, the second gets plain UTC. Their
        // counts differ by one day modulo 7, as between weeks starting on Monday and on Sunday.
        EXPECT_EQ((clock.GetDayInWeek(localTime(), true) + 1) % 7, clock.GetDayInWeek(now, false));
    }
}

TEST_F(TimeModule, CountsDownToNoonAndToMonday)
{
    EXPECT_EQ(clock.GetTimeTillEndOfNoon(kMarch10 + 12 * kHour - 1), 1);
    EXPECT_EQ(clock.GetTimeTillEndOfNoon(kMarch10 + 12 * kHour), kDay);
    EXPECT_EQ(clock.GetTimeTillEndOfNoon(kMarch10 + kDay - 1), 43201);
    // The epoch was a Thursday, so the next Monday is 4 days or 345600 seconds away, and the
    // previous one lies 3 days before zero.
    EXPECT_EQ(clock.GetTimeTillEndOfWeek(0), 345600);
    EXPECT_EQ(clock.GetTimeTillEndOfWeek(kMarch10 + kDay - 1), 1);
    EXPECT_EQ(clock.GetTimeTillEndOfWeek(kMarch10 + kDay), kWeek);
    EXPECT_EQ(clock.GetStartOfWeekTime(0), -259200);
    EXPECT_EQ(clock.GetStartOfWeekTime(kMarch10 + kHour), kMarch10 - 6 * kDay);
}

TEST_F(TimeModule, ReadsIsoTimesAsLocal)
{
    useZone(kZoneEast);
    for (const char* text : {"2024-03-10T05:30:07", "2024-03-10T05:30:07Z", "2024-3-10T5:30:7.123Z"})
        EXPECT_EQ(clock.Convert_ISO8601_ToEpoch(text), kMarch10 + 7) << text;
    // Refused text gives a time more than a thousand years before the epoch, not zero.
    for (const char* text : {"2024-03-10T05:30:07+08:00", "2024-03-10 05:30:07", "2024-03-10T05:30:07.Z", ""})
        EXPECT_LT(clock.Convert_ISO8601_ToEpoch(text), -kDay * 365 * 1000) << text;
}

TEST_F(TimeModule, PrintsDurationsAndSurvivesAbsurdTimes)
{
    // A larger unit starts only above its own length: 3600 still prints in minutes, 3601 in hours.
    const std::pair<Seconds, const char*> cases[] = {{60, "60S"},           {3600, "60M 00S"}, {3601, "1H 00M 01S"},
                                                     {kDay, "24H 00M 00S"}, {86401, "1 Day"},  {259200, "3 Days"}};
    for (const auto& [duration, text] : cases)
        EXPECT_EQ(clock.GetDurationPrint(duration), text);
    EXPECT_EQ(clock.GetTimePrint(INT64_MAX), "Thu Jan  1 00:00:00 1970\n");
}

TEST_F(TimeModule, MovesATimeToTheGivenFields)
{
    // Minute 30 and weekday 3 are given, and a star keeps the present value. Sunday 01:00:05 thus
    // becomes Wednesday 01:30:00, with the seconds cleared.
    EXPECT_EQ(clock.GetNearestTimeInstance({"30", "*", "*", "*", "3"}, kMarch10 + kHour + 5),
              kMarch10 + 3 * kDay + 90 * kMinute);
    EXPECT_EQ(clock.GetNearestTimeInstance({"*"}, kMarch10), 0);
}

TEST_F(TimeModule, FollowsAServerOnlyForwards)
{
    const Seconds ahead = test::kTestEpoch + 100;
    // Had this later time been taken over, the first round below would fail, because the clock
    // does not go back.
    EXPECT_FALSE(clock.HandleNetworkCallback("Other", std::to_string(ahead + 1), ""));
    for (const std::string& status : {std::to_string(ahead), std::to_string(ahead - 1), std::string(kHttpFail)}) {
        EXPECT_TRUE(clock.HandleNetworkCallback("TimeModuleUpdate", status, ""));
        EXPECT_EQ(clock.GetTime(), ahead);
    }
}
