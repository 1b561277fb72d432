/*
 * Checks the arrival center's popup while clones arrive, are rushed for utopium, are spliced or
 * are removed. The tests change the first slot directly, let the game step or wait, and then
 * compare the popup's nodes with the slot and the saved user data. Homes and clones are placed
 * before openTown(), since they decide whether a clone is on its way when the popup opens.
 */
#include "ui/building/ArrivalCenterPopup.h"

#include "core/Localized.h"
#include "core/TimeModule.h"
#include "support/GrownTown.h"
#include "town/SplicerSystem.h"
#include "town/TerrainNPC.h"
#include "ui/clones/CharacterPopup.h"
#include "ui/clones/SplicerProgressPopup.h"

#include <gmock/gmock.h>

namespace {

using Status = sArrivalCenterSlot::StatusEnum;

class ArrivalCenterPopup : public test::GrownTownTest {
protected:
    // Returns the live slot, so a test can set its end time, status or clone and the popup picks
    // that up on a later step.
    static sArrivalCenterSlot& firstSlot() { return *game().getArrivalCenter()->getCloneSlot(0); }

    void openWithCloneDueIn(Seconds left)
    {
        place("Residence1");
        openTown();
        driver.wait(2);
        openTile(kArrivalCenter);
        ASSERT_EQ(firstSlot().status, Status::Arriving);
        // Replaces the remaining time, so the rush price is known: with 1300 seconds left, the
        // popup asks for 3 utopium.
        firstSlot().endTime = gameTime() + left;
        driver.step();
    }
};

TEST_F(ArrivalCenterPopup, ARushedCloneCanBeVisitedAndSpliced)
{
    openWithCloneDueIn(1300);
    ASSERT_TRUE(
        play("expect slot0/arriving_icon\nexpect slot2/lock_icon\nexpect rush_btn/text 3\ntap rush_btn/button"));
    // Declining must cost nothing and leave the rush on offer; the balance below is down by 3
    // once, after the yes.
    answer("no");
    ASSERT_TRUE(play("tap rush_btn/button"));
    answer("yes");
    EXPECT_EQ(user().currentUtopium, kUtopium - 3);

    ASSERT_TRUE(play("expect slot0/unemployed\ntap slot0/button"));
    EXPECT_TRUE(isOpen<cCharacterPopup>());
    ASSERT_TRUE(play("key back"));
    ASSERT_TRUE(isOpen<cArrivalCenterPopup>());

    game().getSplicer()->startSplicing(0, "Engineer");
    ASSERT_TRUE(play("wait 0.1\nexpect !slot0/unemployed\nexpect slot0/splicing_icon\ntap slot0/button"));
    EXPECT_TRUE(isOpen<cSplicerProgressPopup>());
    ASSERT_TRUE(play("key back"));
    EXPECT_TRUE(isOpen<cArrivalCenterPopup>());
}

TEST_F(ArrivalCenterPopup, TheRushCanBeAskedForAgainAfterAShortBalance)
{
    setSaved("CURRENT_UTOPIUM", "1");
    openWithCloneDueIn(700);
    ASSERT_TRUE(play("tap rush_btn/button\nwait 4"));
    EXPECT_EQ(firstSlot().status, Status::Arriving);

    // The price falls with the time left. A balance of 1 is too little at 700 seconds, but after
    // the jump of 200 it is enough and ends at 0.
    ASSERT_TRUE(play("jump 200\nwait 1\ntap rush_btn/button"));
    answer("yes");
    EXPECT_EQ(firstSlot().status, Status::Arrived);
    EXPECT_EQ(user().currentUtopium, 0);
}

TEST_F(ArrivalCenterPopup, TheQuestionGoesUnpaidWhenTheLastCloneArrivesByItself)
{
    addClone("Driver", place("Residence1"));
    openTown();
    driver.wait(2);
    openTile(kArrivalCenter);
    firstSlot().endTime = gameTime() + 2;
    ASSERT_TRUE(play("tap rush_btn/button\nwait 6\nexpect !yn_btns/yes\nexpect !rush_btn/button"));
    EXPECT_EQ(user().currentUtopium, kUtopium);
    // The doubled backslash puts the two characters \n into the script; a real line break would
    // start a new command there.
    EXPECT_TRUE(play("expect desc_label " + std::string("New clones need free beds.\\nBuild more homes!")));
    EXPECT_TRUE(play("tap l_btn\nexpect !slot0\nexpect tech_chunk " + localized("SpacePort_NoStats")));
}

TEST_F(ArrivalCenterPopup, AGuestHidesTheCountdownOnlyWhenNoSpliceIsLeft)
{
    place("PlainR");
    setSaved("COMPENSATION", "155");
    openWithCloneDueIn(1000);
    ASSERT_FALSE(game().getTerrainNPC()->getGuestNPCs().empty());
    EXPECT_THAT(playtest::textOf(playtest::find("desc_label")), testing::StartsWith("The next clone"));

    for (const std::string& job : game().getSplicer()->getLockedJobs())
        game().getSplicer()->addUnlockedJobID(job);
    ASSERT_TRUE(play("key back"));
    openTile(kArrivalCenter);
    EXPECT_TRUE(play("expect desc_label " + localized("MissionControl_CompleteMissions")));
}

TEST_F(ArrivalCenterPopup, ACrewCloneThatNoMissionWantsLeavesItsSlotInTheSaveToo)
{
    const std::string rocket = place("RocketShip");
    setSaved("MISSIONS", "CoffeeRun," + rocket + ",-,-,-,-,-,-,-,-,-DONE:");
    const std::string stray = addClone(kNullId, rocket);
    openTown();
    openTile(kArrivalCenter);
    firstSlot().status = Status::Arrived;
    firstSlot().clone = city().getPeepData(stray);
    ASSERT_TRUE(firstSlot().clone);
    // Writes the stray clone into the saved slots first, so its absence at the end shows that the
    // removal updated the save as well.
    game().getArrivalCenter()->saveToUserData();

    driver.step();
    EXPECT_FALSE(city().doesPeepExist(stray));
    EXPECT_FALSE(firstSlot().clone);
    EXPECT_THAT(user().currentAcSlots, testing::Not(testing::HasSubstr(stray)));
}

} // namespace
