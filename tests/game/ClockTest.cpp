/*
 * Moves the engine's clock forwards and back and checks that coins, building sites, splices,
 * hearts and the daily renewal neither gain nor lose time by it. `tickAfter` places the clock
 * relative to the last tick and runs one update by itself, which gives exact spans; the scripted
 * tests use `jump` and `wait` and so pass through whole frames. A third group sets the clock back
 * and starts an action before a tick has noticed, since the next tick must then leave that new
 * wait alone. Pay is judged as a difference in the user's coins.
 */
#include "engine/base/Clock.h"
#include "city/BuildTerrain.h"
#include "city/GQBuildManager.h"
#include "core/TimeModule.h"
#include "engine/scene/Director.h"
#include "playtest/Game.h"
#include "save/PacketItem.h"
#include "support/TownFixture.h"
#include "town/ArrivalCenterSystem.h"
#include "town/SplicerSystem.h"

#include <algorithm>

namespace {

class ClockTest : public test::SessionTest {
protected:
    static cBuildingSaveData& townHall() { return *game().getFirstFoundWorkplace(kTownHallName); }

    /// Lets that much time pass unseen, runs one tick and returns the coins it brought.
    static std::int64_t tickAfter(Seconds away)
    {
        const std::int64_t before = user().currentCoins;
        // Counting from the last tick rather than from now makes `away` exactly the span that the
        // update sees; zero repeats a second and a negative value is a set-back.
        engine::clock::set(user().lastTickTime + away);
        game().timeUpdate(gameTime());
        return user().currentCoins - before;
    }

    /// In a grown town, taps the idle Utopium mine, which starts its cycle.
    void startMine()
    {
        // gtest's ASSERT macros can leave only a void function, and a failure here ends this
        // helper, not the test that called it.
        ASSERT_TRUE(play("cell 6 0\nwait 0.5"));
        ASSERT_NE(mine().coinCycleStart, kNoTime);
    }
    static cBuildingSaveData& mine() { return *game().getFirstFoundWorkplace("Utopium Mine"); }
    static std::int64_t mineCycleCoins() { return mine().getCurrentCPS() * mine().getCurrentWorkingTime(); }

    /// A tap whose touch ends in the frame after the clock was set back, before that frame's tick: the host hands on a
    /// frame's touches first.
    void tapAfterSetBack(engine::Vec2 point, Seconds setBack)
    {
        const std::vector<engine::TouchPoint> finger{{0, point}};
        engine::InputDispatcher& input = engine::Director::instance().input();
        input.touchesBegan(finger);
        driver.step();
        engine::clock::advance(static_cast<double>(-setBack));
        // No frame runs after the set-back, so what the tap starts reads the new clock while the
        // last tick still holds a later time.
        input.touchesEnded(finger);
    }
    static engine::Vec2 middleOf(std::string_view path) { return playtest::find(path).worldBox().center(); }

    static constexpr char kGrownTownInView[] = "include steps/grown_town.play\ndrag 150 300 250 300\nwait 1";
    static constexpr std::int64_t kGrownTownCoins = 50'000'000;
};

TEST_F(ClockTest, AWorkplaceEarnsForEverySecondOfItsCycleAndNoMore)
{
    startTown();
    const std::int64_t rate = townHall().getCurrentCPS();
    const Seconds cycle = townHall().getCurrentWorkingTime();
    ASSERT_GT(rate, 0);
    // Starting the cycle at the last tick makes the next second the first to be paid.
    townHall().coinCycleStart = user().lastTickTime;

    EXPECT_EQ(tickAfter(1), rate);
    EXPECT_EQ(tickAfter(0), 0);
    EXPECT_EQ(tickAfter(99), 99 * rate);
    // The hour runs past the end of the cycle; 1 + 99 seconds are already paid, so the remaining
    // cycle - 100 are all that is left to earn.
    EXPECT_EQ(tickAfter(kHour), (cycle - 100) * rate);
    EXPECT_EQ(townHall().coinCycleStart, kNoTime);
    EXPECT_EQ(tickAfter(1), 0);
    EXPECT_FALSE(playtest::findAll("terrainNotif").empty());

    // A cycle that claims to start in the future is dropped without pay.
    townHall().coinCycleStart = gameTime() + kHour;
    EXPECT_EQ(tickAfter(1), 0);
    EXPECT_EQ(townHall().coinCycleStart, kNoTime);

    EXPECT_EQ(tickAfter(-kHour), 0);
    EXPECT_TRUE(game().didUserTimeTravel());
}

TEST_F(ClockTest, AClockSetBackPaysNoSecondOfACycleTwice)
{
    struct Case {
        int worked;
        int setBack;
    };
    // The last is set back past the cycle's start: the cycle still keeps the seconds it had left.
    constexpr Case kCases[] = {{200, 100}, {290, 280}, {200, 280}};

    ASSERT_TRUE(play(kGrownTownInView));
    for (const auto [worked, setBack] : kCases) {
        const std::int64_t before = user().currentCoins;
        startMine();
        // Seconds worked before the set-back still count, so the cycle needs only the rest, with 5
        // s to spare: after 200 s of work, that is the cycle's length less 195.
        const Seconds rest = mine().getCurrentWorkingTime() - worked + 5;
        ASSERT_TRUE(play(fmt::format("wait {}\njump -{}\nwait {}", worked, setBack, rest)));
        EXPECT_EQ(user().currentCoins - before, mineCycleCoins()) << worked << " s, set back " << setBack << " s";
        EXPECT_EQ(mine().coinCycleStart, kNoTime);
    }
}

TEST_F(ClockTest, AClockSetRightAfterRunningAheadLetsTheTownEarnOn)
{
    ASSERT_TRUE(play(kGrownTownInView));
    std::int64_t before = user().currentCoins;
    startMine();
    // The jump outlasts the cycle, which ends with its full pay and nothing beyond it.
    ASSERT_TRUE(play("wait 100\njump 7200\nwait 3"));
    EXPECT_EQ(user().currentCoins - before, mineCycleCoins());
    EXPECT_EQ(mine().coinCycleStart, kNoTime);

    ASSERT_TRUE(play("jump -7200\nwait 2"));
    EXPECT_EQ(mine().coinCycleStart, kNoTime);
    EXPECT_TRUE(game().didUserTimeTravel());
    // The clock now reads earlier than a time already ticked, and new cycles must still pay in
    // full.
    for (int cycle = 0; cycle < 2; ++cycle) {
        before = user().currentCoins;
        startMine();
        ASSERT_TRUE(play(fmt::format("wait {}", mine().getCurrentWorkingTime() + 5)));
        EXPECT_EQ(user().currentCoins - before, mineCycleCoins());
        EXPECT_EQ(mine().coinCycleStart, kNoTime);
    }
}

TEST_F(ClockTest, ARestartWithTheClockSetBackPaysNoSecondTwice)
{
    earlierSession([&] {
        ASSERT_TRUE(play(kGrownTownInView));
        ASSERT_EQ(user().currentCoins, kGrownTownCoins);
        startMine();
        ASSERT_TRUE(play("wait 200\nbackground"));
    });
    // The clock goes back between the sessions, so no running tick can notice the step; only the
    // saved state can show it.
    ASSERT_TRUE(play("jump -100\ninclude steps/continue.play\nwait 400"));
    EXPECT_EQ(user().currentCoins - kGrownTownCoins, mineCycleCoins());
    EXPECT_EQ(mine().coinCycleStart, kNoTime);
}

TEST_F(ClockTest, TimeAwayIsPaidAfterARestart)
{
    earlierSession([&] {
        startTown();
        townHall().coinCycleStart = user().lastTickTime;
        ASSERT_TRUE(play("background"));
    });
    engine::clock::advance(kHour);
    continueTown();
    driver.wait(1);
    EXPECT_EQ(user().currentCoins, 14000 + townHall().getCurrentCPS() * (townHall().getCurrentWorkingTime() - 1));
}

TEST_F(ClockTest, NothingIsPaidForTheTimeBeforeACycle)
{
    startTown();
    townHall().coinCycleStart = gameTime();
    // With the last tick at zero the span since it is enormous, and only the cycle's start can
    // limit the pay.
    user().lastTickTime = 0;
    user().latestTime = 0;
    // The clock ends nine seconds after the start, and the starting second is paid too, which
    // makes ten.
    EXPECT_EQ(tickAfter(gameTime() + 9), 10 * townHall().getCurrentCPS());
}

TEST_F(ClockTest, ALargeCatchUpDoesNotWrap)
{
    startTown();
    cBuildingStaticData rich = *townHall().workplaceData;
    // At a base of a million coins a second, 5000 s bring about 5,000,000,000, more than 32 bits
    // can hold (4,294,967,295). The day-long cycle does not end within that span.
    rich.baseCPS = 1'000'000;
    rich.workingTime = kDay;
    const cBuildingStaticData* plain = std::exchange(townHall().workplaceData, &rich);
    townHall().coinCycleStart = user().lastTickTime;
    EXPECT_EQ(tickAfter(5000), std::int64_t{5000} * townHall().getCurrentCPS());
    EXPECT_GT(user().currentCoins, 5'000'000'000);
    // `rich` is a local, so the building must get its old data back before the test returns.
    townHall().workplaceData = plain;
}

TEST_F(ClockTest, TheDayIsRenewedAtNoon)
{
    startTown();
    const Seconds noon = test::kTestEpoch + 3 * kHour;
    EXPECT_EQ(user().dailyResetTime, noon);
    game().setCanGetUtopium(false);

    // `tickAfter` adds the last tick's time, which is taken off here to land on noon less one
    // second.
    tickAfter(noon - 1 - user().lastTickTime);
    EXPECT_FALSE(game().getCanGetUtopium());
    tickAfter(2);
    EXPECT_TRUE(game().getCanGetUtopium());
    EXPECT_EQ(user().dailyResetTime, noon + kDay);
}

TEST_F(ClockTest, TheDailyGiftCountsDownToTheRenewalThatKeptItsTimeLeftAcrossAClockSetRight)
{
    ASSERT_TRUE(play(kGrownTownInView));
    // Past noon and back: the day was renewed ahead of time, and the renewal after it keeps the 23 h it had left.
    ASSERT_TRUE(play("jump 14400\nwait 3\njump -14400\nwait 2"));
    // 13:00 is past noon, so the next renewal lay 23 h ahead; back at 09:00 those 23 h lead to
    // 08:00 the next day.
    EXPECT_EQ(user().dailyResetTime, test::kTestEpoch + 23 * kHour);
    // By the time the text is read the clock stands 14 s past the epoch, so the gift shows 23 h
    // less 14 s.
    ASSERT_TRUE(play("cell 6 0\nwait 1\ncell 6 0\nwait 1\ntap special_button/button\nwait 3\n"
                     "expect special_button/text 22h 59m 46s"));
}

TEST_F(ClockTest, TheDailyRenewalKeepsItsTimeLeftAcrossAClockSetBack)
{
    // From 09:00, three hours before noon: the clock set back to 07:00, to 21:00, and across a noon, to 11:30 and to
    // 10:00, where the next noon of the clock as it reads then is nearer than the renewal was; then to 08:00 the day
    // before. Each time the clock is set right again, which finds the renewal due at once where it was set back by its
    // time left or more, as any wait would be, and the day after it is renewed at the true noon.
    constexpr Seconds kSetBacks[] = {12 * kHour, 21 * kHour + 30 * kMinute, 23 * kHour, 25 * kHour, 2 * kHour};
    ASSERT_TRUE(play(kGrownTownInView));
    const Seconds noon = test::kTestEpoch + 3 * kHour;
    const auto left = [] { return user().dailyResetTime - user().lastTickTime; };
    for (const Seconds setBack : kSetBacks) {
        ASSERT_EQ(user().dailyResetTime, noon);
        const Seconds before = left();
        // Play time does not follow the jumps, so it measures the seconds that passed where the
        // clock cannot.
        const Seconds played = user().playTime;
        ASSERT_TRUE(play(fmt::format("jump -{}\nwait 2", setBack)));
        EXPECT_EQ(left(), before - (user().playTime - played)) << "set back " << setBack << " s";

        game().setCanGetUtopium(false);
        ASSERT_TRUE(play(fmt::format("jump {}\nwait 2", setBack)));
        // Only the 2 h step is shorter than the nearly 3 h left. Its renewal moves from 12:00 to
        // 10:00, an hour ahead of the corrected clock, so a further jump of what is left makes it
        // due.
        if (setBack < before) {
            EXPECT_EQ(user().dailyResetTime, noon - setBack);
            EXPECT_FALSE(game().getCanGetUtopium());
            ASSERT_TRUE(play(fmt::format("jump {}\nwait 2", left())));
        }
        EXPECT_TRUE(game().getCanGetUtopium()) << "set back " << setBack << " s";
        EXPECT_EQ(user().dailyResetTime, noon) << "set back " << setBack << " s";
    }
}

TEST_F(ClockTest, ADailyRenewalDueWhenTheClockIsSetBackStillComes)
{
    ASSERT_TRUE(play(kGrownTownInView));
    game().setCanGetUtopium(false);
    user().dailyResetTime = localTime();
    // A set-back of 23 h leads from 09:00 to 10:00 the day before. The renewal already due is
    // still made, and the next falls on that day's noon, 21 h before the epoch.
    ASSERT_TRUE(play("jump -82800\nwait 2"));
    EXPECT_TRUE(game().getCanGetUtopium());
    EXPECT_EQ(user().dailyResetTime, test::kTestEpoch - 21 * kHour);
}

TEST_F(ClockTest, AWaitBegunBeforeAnyFrameSeesTheClockSetBackTakesItsFullTime)
{
    ASSERT_TRUE(play(kGrownTownInView));
    cSplicerSystem& splicer = *game().getSplicer();
    const cJobStaticData* job = splicer.getJobStaticDataByName("Librarian");
    ASSERT_NE(job, nullptr);
    game().undoHeartBinding(); // The heart shown is taken.
    game().setNextHeartTime(0);

    // A splice and a heart's cooldown begin on the clock as it reads after a set-back, before a frame or a tick.
    engine::clock::advance(-kDay);
    ASSERT_TRUE(splicer.startSplicing(2, job));
    const Seconds spliceTime = splicer.getSplicingDuration(2);
    game().startHeartCooldown();
    const Seconds nextHeart = game().getNextHeartTime();
    ASSERT_GT(nextHeart, gameTime());

    // This is the first tick to meet the set-back. Waits begun before it are shifted with the
    // clock, but these two already count from the new time; shifting them as well would take a day
    // off each.
    game().timeUpdate(gameTime());
    EXPECT_EQ(splicer.getSlot(2).endTime - gameTime(), spliceTime);
    EXPECT_EQ(game().getNextHeartTime(), nextHeart);
}

TEST_F(ClockTest, ASiteConfirmedBeforeAnyFrameSeesTheClockSetBackTakesItsFullTime)
{
    // A cottage shown on its cell, for a yes to place it.
    ASSERT_TRUE(play(std::string(kGrownTownInView) +
                     "\ncell 1 -2\nwait 1\ntap build_button\nwait 1\ntap btn0/button\nwait 1\ntap btn0/button\n"
                     "wait 1\ntap build_button\nwait 1\ncell 1 -2\nwait 1"));
    engine::clock::advance(-kDay);
    // Leaving the mode with true stands for the yes. Calling it directly keeps any frame from
    // running between the set-back and the placing.
    game().getTerrain()->exitModes(true);

    const cTileSaveData* site = game().getBuildManager()->getTileSaveData(TileCell(1, -2));
    ASSERT_NE(site, nullptr);
    EXPECT_TRUE(site->isUnderConstruction());
    EXPECT_EQ(site->getEndTime() - gameTime(), game().getBuildingTime("Residence1"));
    ASSERT_TRUE(play("wait 2"));
    EXPECT_TRUE(site->isUnderConstruction());
}

TEST_F(ClockTest, AShiftBegunByATapBeforeAnyFrameSeesTheClockSetBackRunsInFull)
{
    ASSERT_TRUE(play(kGrownTownInView));
    for (const Seconds setBack : {kMinute, kDay}) {
        ASSERT_EQ(mine().coinCycleStart, kNoTime);
        const std::int64_t before = user().currentCoins;
        tapAfterSetBack(playtest::cellPosition(6, 0), setBack);
        ASSERT_NE(mine().coinCycleStart, kNoTime) << setBack;
        // Two seconds before the end the shift must still run, and the 5 s after that carry it 3 s
        // past its end.
        ASSERT_TRUE(play(fmt::format("wait {}", mine().getCurrentWorkingTime() - 2)));
        EXPECT_NE(mine().coinCycleStart, kNoTime) << "set back " << setBack << " s";
        ASSERT_TRUE(play("wait 5"));
        EXPECT_EQ(user().currentCoins - before, mineCycleCoins()) << "set back " << setBack << " s";
        EXPECT_EQ(mine().coinCycleStart, kNoTime);
    }
}

TEST_F(ClockTest, ARushTappedBeforeAnyFrameSeesTheClockSetBackCostsTheTimeLeft)
{
    struct Case {
        const char* what;
        const char* open; ///< shows the countdown and its rush button
        const char* button;
        int (*price)();
        const char* close = "";
    };
    const Case cases[] = {
        {"the clone on its way", "cell 4 0\nwait 1", "rush_btn/button",
         [] {
             cArrivalCenterSystem& center = *game().getArrivalCenter();
             for (int index = 0; index < cArrivalCenterSystem::kSlotCount; ++index)
                 if (const sArrivalCenterSlot& slot = *center.getCloneSlot(index);
                     slot.status == sArrivalCenterSlot::StatusEnum::Arriving)
                     return game().getTimeRushCost(slot.endTime + 1 - gameTime());
             return 0;
         },
         "key back\nwait 1"},
        {"the cottage", "include steps/cottage.play\ncell 0 -2\nwait 1", "speedup_btn/button",
         [] {
             return game().getConstructionRushCost(city().getBuildingSaveDataByName("Residence1_71")->getEndTime() -
                                                   gameTime());
         }},
        {"the splice", "wait 700\ninclude steps/librarian.play\ntap SpliceButton\nwait 1", "speed_up_button",
         [] { return game().getTimeRushCost(static_cast<Seconds>(game().getSplicer()->getSplicingRemainingTime(0))); }},
    };
    ASSERT_TRUE(play(kGrownTownInView));
    for (const Case& rush : cases) {
        ASSERT_TRUE(play(rush.open)) << rush.what;
        // Must come before the tap: the set-back moves the clock a day away from the end time, and
        // the cost expected is that of the true time left.
        const int price = rush.price();
        const int utopium = user().currentUtopium;
        tapAfterSetBack(middleOf(rush.button), kDay);
        ASSERT_TRUE(play("wait 0.5\ntap yn_btns/yes\nwait 1")) << rush.what;
        EXPECT_EQ(utopium - user().currentUtopium, price) << rush.what;
        ASSERT_TRUE(play(rush.close)) << rush.what;
    }
    EXPECT_FALSE(city().getBuildingSaveDataByName("Residence1_71")->isUnderConstruction());
}

TEST_F(ClockTest, OneTreeAtATimeOffersLoot)
{
    startTown();
    std::set<const cBuildingSaveData*> offered;
    for (int second = 0; second < 2000; ++second) {
        game().updateTreeTimers();
        const auto trees = city().getListOfTreeBuilts();
        // Bubble and offer must agree: one bubble while a loot tree is set, otherwise none.
        ASSERT_EQ(std::ranges::count(trees, true, &cBuildingSaveData::treeBubble), game().getLootTree() ? 1 : 0);
        if (game().getLootTree())
            offered.insert(game().getLootTree());
    }
    EXPECT_EQ(offered.size(), 3u);
}

TEST_F(ClockTest, HeartsNeedLandAndGoWithTheirResidence)
{
    startTown();
    // One short of the threshold, which `useLand(1)` below then reaches.
    user().currentLandCount = kHeartsFromLand - 1;
    driver.wait(5);
    EXPECT_EQ(game().getHeartResidence(), nullptr);

    game().useLand(1);
    driver.wait(1.1);
    ASSERT_NE(game().getHeartResidence(), nullptr);
    city().deleteBuilding(game().getHeartResidence()->getID());
    EXPECT_EQ(game().getHeartResidence(), nullptr);
    game().undoHeartBinding();
}

TEST_F(ClockTest, TheEleventhHeartPaysAndLeavesTheFixedOnes)
{
    startTown();
    game().useLand(10);
    user().researchLabLevel = 2;
    user().currentHeartCount = 9;
    game().addHeart();
    // Ten hearts are shown as eight ordinary and two fixed ones, since the lab is at level 2.
    EXPECT_EQ(playtest::findAll("hearts_base/*/heart").size(), 8u);

    game().addHeart();
    // The eleventh is not added to the count; it sets off the payout.
    EXPECT_EQ(user().currentHeartCount, 10);
    // While the hearts pay out, the button takes no tap.
    EXPECT_FALSE(play("tap town_hall_btn"));
    driver.wait(2);
    EXPECT_EQ(user().currentHeartCount, 2);
    EXPECT_EQ(playtest::findAll("hearts_base/*/fixed_heart").size(), 2u);
    EXPECT_EQ(game().getPacketQueue().size(), 1u);
}

} // namespace
