/*
 * Checks which notifications the game schedules when it is left, and with what delay. A test
 * arranges the town's state, then delaysOf sends the game to the background, collects the delays
 * from the recording activity and brings the game back. Coming back must cancel them all, so one
 * test can ask several times and each answer reflects the state of that moment.
 */
#include "city/GQBuildManager.h"
#include "core/Localized.h"
#include "core/Settings.h"
#include "core/TimeModule.h"
#include "support/RecordingActivity.h"
#include "support/TownFixture.h"
#include "town/ArrivalCenterSystem.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class NotificationsTest : public test::TownTest {
protected:
    /// Leaves the game and gives the delays of the notifications with that text; of all, for an empty one.
    std::vector<Seconds> delaysOf(const std::string& text)
    {
        driver.enterBackground();
        std::vector<Seconds> delays;
        for (const auto& [delay, scheduled] : device.notifications) {
            if (text.empty() || scheduled == text)
                delays.push_back(delay);
        }
        // Sorted, so that expectations do not depend on the order of scheduling.
        std::ranges::sort(delays);
        driver.enterForeground();
        EXPECT_THAT(device.notifications, IsEmpty());
        return delays;
    }

    // Writes the timer straight into the tile of the first building of that kind, which must stand
    // in the town, without going through the build menu.
    static void startConstruction(const char* kind, Seconds duration)
    {
        cTileSaveData* tile = game().getBuildManager()->getTileSaveData(game().getFirstFoundWorkplace(kind)->getID());
        tile->setTimeCounterType(TimeCounterType::Construction);
        tile->setEndTime(gameTime() + duration);
    }

    test::RecordingActivity& device = host::install<test::RecordingActivity>();
};

TEST_F(NotificationsTest, RemindersWaitForTheEndOfTheTutorial)
{
    EXPECT_THAT(delaysOf({}), testing::IsSupersetOf({kDay, 2 * kDay, kWeek}));
    user().currentTutorial = 5;
    EXPECT_THAT(delaysOf({}), IsEmpty());
}

TEST_F(NotificationsTest, TheLastLongConstructionIsAnnouncedAsAllDone)
{
    const std::string allDone = localized("LocalNotif_AllBuildingsDone");
    const std::string hallDone = localized("LocalNotif_BuildingDone", localized("Town Hall_DisplayName"));
    // 599 seconds are too short to count, so the hall is the only long construction and is
    // announced by its name.
    startConstruction("SpacePort", 599);
    startConstruction("Town Hall", 700);
    EXPECT_THAT(delaysOf(hallDone), ElementsAre(700));
    EXPECT_THAT(delaysOf(allDone), IsEmpty());

    // Now two long ones run. The later one, at 1200 seconds, is told as "all done", and the count
    // below makes sure that it is not announced by name as well.
    startConstruction("Residence1", 1200);
    EXPECT_THAT(delaysOf(allDone), ElementsAre(1200));
    EXPECT_EQ(std::ranges::count(delaysOf({}), 1200), 1);

    settings::kBuildingNotif.set(false);
    EXPECT_THAT(delaysOf(hallDone), IsEmpty());
}

TEST_F(NotificationsTest, DailyGiftsAndIdleWorkplaces)
{
    EXPECT_THAT(delaysOf(localized("LocalNotif_UtopiumMineReady")), IsEmpty());
    // While the gift can be had there is no reminder; once it is taken, one comes at the next
    // local noon.
    game().setCanGetUtopium(false);
    EXPECT_THAT(delaysOf(localized("LocalNotif_UtopiumMineReady")), ElementsAre(timeUntilLocalNoon()));

    cBuildingSaveData& townHall = *game().getFirstFoundWorkplace(kTownHallName);
    townHall.coinCycleStart = gameTime() - 10;
    townHall.upgradeLevel = 3; // An upgraded workplace works longer shifts.
    // Level 3 works three shifts in a row and 10 seconds have passed: a working time of 600 would
    // give 3 * 600 - 10 = 1790.
    EXPECT_THAT(delaysOf(localized("LocalNotif_TownIdle")), ElementsAre(3 * townHall.workplaceData->workingTime - 10));
}

TEST_F(NotificationsTest, ASpliceIsAnnouncedOnlyWhenNoSlotCouldTakeAnother)
{
    using Status = sArrivalCenterSlot::StatusEnum;
    cArrivalCenterSystem& center = *game().getArrivalCenter();
    *center.getCloneSlot(0) = {.status = Status::Splicing, .endTime = gameTime() + 90};
    EXPECT_THAT(delaysOf(localized("LocalNotif_SpliceDone")), ElementsAre(90));
    *center.getCloneSlot(1) = {.status = Status::Arrived};
    // The splice in slot 0 still runs, but the arrived clone in slot 1 is enough to drop the
    // announcement.
    EXPECT_THAT(delaysOf(localized("LocalNotif_SpliceDone")), IsEmpty());
}

} // namespace
