// The weekly calendar and the season's page, played by taps. The clock starts on a Tuesday.
#include "core/Localized.h"
#include "engine/base/Clock.h"
#include "save/PacketItem.h"
#include "support/GrownTown.h"
#include "ui/clones/CalendarInfoPopup.h"
#include "ui/clones/CalendarPopup.h"

#include <fmt/format.h>

#include <cstdlib>
#include <ctime>

namespace {

// The helpers leave the popup state known: after openCalendar the calendar itself is in front,
// whichever page the town showed first. The two static readers take live game state, so a test
// must call them before it collects if it wants a value to compare with.
class CalendarPopupsTest : public test::GrownTownTest {
protected:
    void openCalendar()
    {
        ASSERT_TRUE(play("wait 2\ntap season_btn"));
        // The season's page may come up in place of the calendar. One step back closes it, and
        // both paths end in the same assertion.
        if (isOpen<cCalendarInfoPopup>()) {
            ASSERT_TRUE(play("key back"));
        }
        ASSERT_TRUE(isOpen<cCalendarPopup>());
    }
    // Uses the kind's number as an index, so the array must keep the order of the enumerators:
    // coins, Utopium, chroma, animals. Animals are counted over all species together, so whichever
    // species a reward brings raises the result.
    static std::int64_t balanceOf(sSeasonReward::Kind kind)
    {
        std::int64_t animals = 0;
        for (const auto& [number, count] : city().getAnimalSaveDataMap())
            animals += count;
        const std::int64_t balances[] = {user().currentCoins, user().currentUtopium, user().currentChroma, animals};
        return balances[static_cast<int>(kind)];
    }
    // Goes from the current season and reward cycle to a layout name, then picks that layout's
    // entry for the weekday. The answer depends on the clock at the moment of the call, and at()
    // throws if the weekday lies outside the layout.
    static sSeasonReward todaysReward()
    {
        cCalendarSystem& calendar = *game().getCalendar();
        const std::string name =
            calendar.getSeasonData(calendar.getCurrentSeason())->getRewardLayout(calendar.getRewardCycle());
        return calendar.getRewardLayout(name).at(static_cast<std::size_t>(calendar.getWeekday()));
    }
};

TEST_F(CalendarPopupsTest, EachDayOfAWeekPaysItsRewardOnce)
{
    openTown();
    // Cell 0 is Monday, so a clock that starts on Tuesday begins at cell 1. Cells below 5 are
    // weekdays and the rest belong to the weekend, which decides the node's name.
    for (int day = 1; day < cCalendarSystem::kDaysPerWeek; ++day) {
        const std::string cell = "calendar_base/" + std::to_string(day) + (day < 5 ? "/weekday" : "/weekend");
        openCalendar();
        const sSeasonReward reward = todaysReward();
        const std::int64_t before = balanceOf(reward.kind);
        // The tap only hands out a packet. The included steps open it, and the balance is compared
        // after that.
        ASSERT_TRUE(play("expect " + cell + "/highlight\ntap collect_btn\ninclude steps/open_packet.play\n" +
                         "tap exit_button/button"));
        EXPECT_EQ(balanceOf(reward.kind), before + reward.amount) << cell;

        // Opening the calendar a second time on the same day shows that the tick was kept and the
        // button withdrawn; only then does the clock move on by one day.
        openCalendar();
        ASSERT_TRUE(play("expect !collect_btn\nexpect " + cell + "/tick\nkey back\njump 86400"));
    }
}

TEST_F(CalendarPopupsTest, AKillRightAfterCollectingNeitherLosesNorRepeatsTheReward)
{
    earlierSession([this] {
        openTown();
        openCalendar();
        // The session ends a tenth of a second after the tap, while the packet is still unopened.
        ASSERT_TRUE(play("tap collect_btn\nwait 0.1"));
    });
    continueTown();
    // One queued packet means the reward survived the restart, and the cleared daily bonus means
    // that it is not on offer a second time.
    EXPECT_EQ(game().getPacketQueue().size(), 1U);
    EXPECT_FALSE(user().dailyBonus);
}

TEST_F(CalendarPopupsTest, AnOpenCalendarFollowsTheClockAndPaysNothingWhileItIsTurnedBack)
{
    openTown();
    openCalendar();
    // The calendar stays open across midnight, so the highlight has to move from cell 1 to cell 2
    // by itself.
    ASSERT_TRUE(play("jump 86400\nwait 2\nexpect 2/weekday/highlight\nexpect 1/weekday/darken_overlay"));

    // No wait stands between the jump and the tap, so the button is still there to be pressed and
    // the press itself has to be refused.
    ASSERT_TRUE(play("jump -600\ntap collect_btn\nwait 1\nexpect !collect_btn\nexpect !2/weekday/tick"));
    EXPECT_TRUE(game().getPacketQueue().empty());
    // Going 600 s back and 700 s forward ends about 100 s beyond the latest time seen before, and
    // the offer returns.
    EXPECT_TRUE(play("jump 700\nwait 2\nexpect collect_btn"));
}

TEST_F(CalendarPopupsTest, ADayAlreadyCollectedPaysNothingWhenTheClockReturnsToIt)
{
    openTown();
    openCalendar();
    const sSeasonReward reward = todaysReward();
    ASSERT_TRUE(play("tap collect_btn\ninclude steps/open_packet.play\ntap exit_button/button"));
    const std::int64_t collected = balanceOf(reward.kind);
    const int ticks = user().calendarWeekTicks;

    // Each trip goes back and then forward by the same span, with a wait at both ends so that the
    // game notices each change. The week's trip also leaves the current week and comes back to it.
    for (const Seconds trip : {kDay, kWeek, kDay}) {
        ASSERT_TRUE(play(fmt::format("jump -{0}\nwait 2\njump {0}\nwait 2", trip)));
        openCalendar();
        EXPECT_TRUE(play("expect !collect_btn\nexpect 1/weekday/tick\nkey back")) << trip << " s back and forth";
        EXPECT_EQ(user().calendarWeekTicks, ticks);
    }
    EXPECT_TRUE(game().getPacketQueue().empty());
    EXPECT_EQ(balanceOf(reward.kind), collected);
}

TEST_F(CalendarPopupsTest, ADayPaidInOneZoneIsNotPaidAgainInAnother)
{
    // Sunday 17 March 2024, 09:00 UTC. UTC+14 and UTC-12 lie a day apart across the date line.
    constexpr Seconds kSunday = 1'710'666'000;
    // This is 11:00 UTC on the following Sunday. An hour less is 10:00 UTC, which UTC+14 reads as
    // Monday 00:00.
    constexpr Seconds kAhead = kSunday + kWeek + 2 * kHour;
    // TZ strings count hours west of Greenwich as positive, so "EAST-14" means UTC+14 and "WEST12"
    // means UTC-12.
    const struct {
        const char* zone;
        Seconds time;
        bool offered;
    } steps[] = {
        {"UTC0", kSunday, true},
        {"EAST-14", kSunday + kHour, true},            // Monday 00:00, a new week
        {"WEST12", kSunday + 90 * kMinute, false},     // Saturday 22:30, the week before
        {"WEST12", kSunday + 4 * kHour, false},        // Sunday again, played past midnight
        {"EAST-14", kSunday + 5 * kHour, false},       // Monday, already paid
        {"EAST-14", kSunday + kDay + 5 * kHour, true}, // Tuesday
        {"WEST12", kSunday + kDay + 6 * kHour, false}, // Monday of the same week, already paid
        {"WEST12", kAhead, true},                      // the clock run ahead to Sunday 23:00
        {"EAST-14", kAhead - kHour, true},             // and set back: Monday 00:00, a week not seen yet
        {"EAST-14", kAhead - 2 * kHour, false},        // and back again, to the Sunday before
        {"EAST-14", kAhead + kDay, true},              // Tuesday
    };
    engine::clock::set(kSunday);
    openTown();
    for (const auto& step : steps) {
        setenv("TZ", step.zone, 1);
        // Makes the C library take over the changed TZ, which localtime_r need not do by itself.
        tzset();
        engine::clock::set(step.time);
        openCalendar();
        SCOPED_TRACE(fmt::format("{} {}: {}", step.zone, step.time, playtest::textOf(playtest::find("time_lbl"))));
        if (!step.offered) {
            // A refused step also has to close the calendar, since the next one opens it from the
            // town.
            EXPECT_TRUE(play("expect !collect_btn\nexpect collect_lbl \"Come back tomorrow!\"\nkey back"));
            continue;
        }
        const sSeasonReward reward = todaysReward();
        const std::int64_t before = balanceOf(reward.kind);
        ASSERT_TRUE(play("tap collect_btn\ninclude steps/open_packet.play\ntap exit_button/button"));
        EXPECT_EQ(balanceOf(reward.kind), before + reward.amount);
    }
    // The zone belongs to the whole process, so it is put back to UTC for tests that run later.
    setenv("TZ", "UTC", 1);
    tzset();
}

TEST_F(CalendarPopupsTest, TheSeasonsPageTurnsWithTheWeeksAndNamesTheEvent)
{
    openTown();
    openCalendar();
    ASSERT_TRUE(play("tap m_btn\nexpect event_lbl \"\""));
    std::set<std::string> seasons;
    // The label is read before each jump, so the set holds weeks 0 to 3, while the clock ends in
    // week 4, where the event is checked.
    for (int week = 0; week < 4; ++week) {
        seasons.insert(playtest::textOf(playtest::find("day_lbl")));
        ASSERT_TRUE(play("jump 604800\nwait 2"));
    }
    EXPECT_GE(seasons.size(), 3U);
    EXPECT_TRUE(play("expect event_lbl Easter\nkey back\nexpect event_lbl EASTER"));
}

TEST_F(CalendarPopupsTest, BeforeTheFirstSeasonThereIsNothingToCollect)
{
    // The clock goes back more than six years before the town opens, so no season has been seen by
    // then.
    ASSERT_TRUE(play("jump -200000000"));
    openTown();
    openCalendar();
    EXPECT_TRUE(play("expect time_lbl NO SEASON\nexpect !collect_btn\nexpect 6/weekend/darken_overlay"));
    EXPECT_TRUE(play("tap m_btn\nexpect day_lbl NO SEASON"));
}

} // namespace
