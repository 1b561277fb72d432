/*
 * Checks the town hall's popup: the figures it gives for the town, the pages of its book of hints
 * and the buttons that lead to other popups and back.
 */
#include "ui/building/TownHallPopup.h"

#include "support/GrownTown.h"

namespace {

using TownHallPopup = test::GrownTownTest;

// The unfinished home adds neither a home nor beds, so the 2 homes are the one the town already
// has and the finished Residence1.
TEST_F(TownHallPopup, CountsOnlyFinishedHomes)
{
    place("Residence1");
    placeUnfinished("Residence1");
    openTown();
    openTile(kTownHall);
    EXPECT_TRUE(play("expect desc_label Clones: 2\\nBeds: 4\\nHomes: 2"));
}

TEST_F(TownHallPopup, TheBookHasTenHints)
{
    openTown();
    openTile(kTownHall);
    ASSERT_TRUE(play("tap help_button\nexpect hint_no_label Hint #1\nexpect !left/button"));
    // Nine taps lead from hint 1 to hint 10, where the right button is gone; one tap to the left
    // then shows hint 9.
    for (int page = 1; page < 10; ++page)
        ASSERT_TRUE(play("tap right/button"));
    EXPECT_TRUE(play("expect !right/button\ntap left/button\nexpect hint_no_label Hint #9\ntap exit_button/button"));
    EXPECT_EQ(game().getCurrentPopup(), nullptr);
}

TEST_F(TownHallPopup, EveryDoorLeadsBack)
{
    openTown();
    openTile(kTownHall);
    for (const std::string door :
         {"help_button", "shop_button", "settings_button", "bug_report_button", "boxes/box_0/button"}) {
        SCOPED_TRACE(door);
        ASSERT_TRUE(play("tap " + door + "\nwait 0.5"));
        // Proves that the door led somewhere, as otherwise the check after the back key would pass
        // without a trip.
        EXPECT_FALSE(isOpen<cTownHallPopup>());
        ASSERT_TRUE(play("key back\nwait 0.5"));
        ASSERT_TRUE(isOpen<cTownHallPopup>());
    }
}

} // namespace
