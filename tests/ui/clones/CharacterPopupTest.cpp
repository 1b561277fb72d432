/*
 * Plays a clone's popup by taps and compares the outcome with the town's records, the balances and
 * the message bar. Buildings and clones are saved first, then openTown loads them, so the setup
 * has to come before it. The job buttons change their meaning: they list workplaces at first and,
 * after relocate_button, the Mothership and the hotel, while a blank clone or a hotel guest gets
 * other choices in the same places. Where a result has to survive a restart, the play runs inside
 * earlierSession and is checked after continueTown.
 */
#include "ui/clones/CharacterPopup.h"

#include "city/TutorialSteps.h"
#include "support/GrownTown.h"
#include "ui/building/HotelPopup.h"
#include "ui/building/ResidencePopup.h"
#include "ui/clones/SplicerPopup.h"

#include <gmock/gmock.h>

namespace {

class CharacterPopup : public test::GrownTownTest {
protected:
    /// Opens the clone in the first bed of `home`.
    void openResident()
    {
        openTile(home);
        ASSERT_TRUE(play("tap box_0"));
    }
    void openGuestList(const std::string& hotel)
    {
        game().addPopupToMainLayer(cHotelPopup::create(hotel));
        driver.step();
    }

    // Placed while the fixture is constructed, so the residence exists before a test body adds
    // clones to it.
    const std::string home = place("Residence1");
};

TEST_F(CharacterPopup, ACloneTakesAJobAndChangesWorkplace)
{
    const std::string shop = place("Print Shop");
    const std::string cafe = place("Cafe");
    placeUnfinished("Library");
    const std::string writer = addClone("Writer", home);
    earlierSession([&] {
        openTown();
        openResident();
        ASSERT_TRUE(play("expect combo_label Librarian + Barista\nexpect job_1/status"));
        // A script that fails is the expected result here: the unfinished library is listed, but
        // its button cannot be tapped.
        EXPECT_FALSE(play("tap job_1")) << "the library is not finished";
        ASSERT_TRUE(play("tap job_0"));
        // Taking a first job closes the popup, whereas the change of workplace below leaves it
        // open with the status on the new entry.
        EXPECT_FALSE(game().getCurrentPopup());
        EXPECT_TRUE(record(shop).hasPeep(writer));

        openResident();
        ASSERT_TRUE(play("tap job_2\nexpect job_2/status\nexpect !job_0/status"));
        // Both the count and the list of occupied jobs must be cleared, or the shop would keep a
        // place for a clone that has left.
        EXPECT_EQ(record(shop).occupants, 0);
        EXPECT_TRUE(record(shop).occupiedJobs.empty());
    });
    continueTown();
    EXPECT_EQ(clone(writer).workplaceId, cafe);

    openTile(cafe);
    // The popup was reached from the cafe, yet the way back leads to the print shop, where the
    // clone now works.
    EXPECT_TRUE(play("tap box_2\ntap job_0\nkey back\nexpect title_label PRINT SHOP"));
}

TEST_F(CharacterPopup, ABlankCloneKeepsItsOptionsAfterALookAtRelocating)
{
    addClone(kNullId, home);
    openTown();
    openResident();
    // The second tap on relocate_button turns the list back, and both of the blank clone's own
    // options have to return. With no rocket standing, the second of them only reports that there
    // is no vacancy.
    ASSERT_TRUE(play(R"(tap relocate_button
        expect job_0 Mothership
        expect !job_1
        tap relocate_button
        expect !job_2
        tap job_1)"));
    EXPECT_EQ(barText(), localized("MissionControl_NoVacancy"));

    ASSERT_TRUE(play("wait 4\ntap job_0"));
    EXPECT_TRUE(isOpen<cSplicerPopup>());
    ASSERT_TRUE(play("key back\nkey back"));
    EXPECT_TRUE(isOpen<cResidencePopup>());
}

TEST_F(CharacterPopup, ABlankCloneBoardsAWaitingRocket)
{
    const std::string rocket = place("RocketShip");
    // The saved record names the rocket as the mission's pod and leaves its nine slots empty. It
    // is written before openTown, which loads it.
    setSaved("MISSIONS", "CoffeeRun," + rocket + ",-,-,-,-,-,-,-,-,-DONE:");
    const std::string blank = addClone(kNullId, home);
    openTown();
    openResident();
    ASSERT_TRUE(play("tap job_1"));
    // Boarding is a change of residence: the rocket's id replaces the home, whose record lets the
    // clone go.
    EXPECT_EQ(clone(blank).residenceId, rocket);
    EXPECT_FALSE(record(home).hasPeep(blank));
    EXPECT_FALSE(game().getCurrentPopup());
}

TEST_F(CharacterPopup, TheMothershipTakesAnyCloneButTheLastOfItsJob)
{
    const std::string second = addClone("Mayor", home);
    addClone("Baker", home);
    openTown();
    openTile(home);
    // The second bed holds the only Baker, so the Mothership refuses. The first holds a second
    // Mayor, who may go.
    ASSERT_TRUE(play("tap box_1\ntap relocate_button\ntap job_0"));
    EXPECT_EQ(barText(), localized("Character_CannotDeleteUnique"));
    EXPECT_FALSE(play("tap job_1")) << "there is no hotel";

    user().currentUtopium = 0;
    // Without Utopium the tap must not even bring up the question. With exactly 1 it does, and the
    // answer takes the balance to 0.
    ASSERT_TRUE(play("key back\ntap box_0\ntap relocate_button\ntap job_0\nwait 0.5\nexpect !yn_btns/yes\nwait 4"));
    user().currentUtopium = 1;
    ASSERT_TRUE(play("tap job_0"));
    EXPECT_EQ(barText(BarStyle::Red), localized("Character_ConfirmDelete", 1));
    answer("yes");
    EXPECT_FALSE(city().doesPeepExist(second));
    EXPECT_EQ(record(home).occupants, 1);
    // Two clones were added to the two the town already had, and one of the four has gone.
    EXPECT_EQ(user().currentPeepCount, 3);
    EXPECT_EQ(user().currentUtopium, 0);
}

TEST_F(CharacterPopup, AHeartMovesOnWhenOneOfItsPairLeaves)
{
    place("Hotel");
    const std::string leaving = addClone("Baker", home);
    const std::string staying = addClone("Poet", home);
    openTown();
    // The heart's home is drawn at random, so the draw is repeated until it falls on this
    // residence. Both clones must already live there, or the loop might not end.
    while (game().getHeartResidence() != &record(home)) {
        game().undoHeartBinding();
        game().spawnRandomHeart();
    }
    openResident();
    ASSERT_TRUE(clone(leaving).heartBound);
    ASSERT_TRUE(play("tap relocate_button\ntap job_1"));
    answer("yes");
    EXPECT_FALSE(clone(leaving).heartBound);
    EXPECT_FALSE(clone(staying).heartBound);
    // Both clones lose the bond, including the one who stayed, and the heart passes to another
    // residence instead of disappearing.
    EXPECT_EQ(game().getHeartResidence(), &record(kFirstHome));
}

TEST_F(CharacterPopup, TheTutorialLeavesOnlyTheWayToWork)
{
    const std::string mine = place("Utopium Mine");
    const std::string engineer = addClone("Engineer", home);
    openTown();
    // The step is set after the town has opened and before the popup is created, and the popup
    // then moves the tutorial on to the next step.
    user().currentTutorial = tutorial::kPickEngineer;
    game().addPopupToMainLayer(cCharacterPopup::create(engineer));
    EXPECT_EQ(game().checkTutorial(), tutorial::kAssignEngineer);
    ASSERT_TRUE(play("wait 3.5\nexpect tutorialHand\nexpect !exit_button\nexpect !relocate_button\ntap job_0"));
    EXPECT_EQ(game().checkTutorial(), tutorial::kEngineerAssigned);
    EXPECT_TRUE(record(mine).hasPeep(engineer));
}

TEST_F(CharacterPopup, AGuestChecksIntoTheHotelAndOutAgain)
{
    const std::string hotel = place("Hotel");
    const std::string bakery = place("Bakery");
    const std::string baker = addClone("Baker", home, bakery);
    earlierSession([&] {
        openTown();
        openResident();
        ASSERT_TRUE(play("tap relocate_button\ntap job_1"));
        answer("yes");
        EXPECT_EQ(user().currentUtopium, kUtopium - 1);
        // Occupants cannot be negative, so a sum of 0 shows that the clone left both home and
        // bakery.
        EXPECT_EQ(record(home).occupants + record(bakery).occupants, 0);
    });
    earlierSession([&] {
        continueTown();
        openGuestList(hotel);
        ASSERT_TRUE(play(R"(expect box_0/name_label Room 101
            expect !flip_button/button
            expect !upgrade_button
            expect !working_base
            expect !cps_text
            expect !stats_chunk_0
            expect !moredesc_label
            tap box_5
            tap relocate_button)"));
        EXPECT_FALSE(play("tap job_1")) << "a guest cannot check in";
        // For a guest the first button checks out, where a resident would see a workplace.
        ASSERT_TRUE(play("key back\ntap box_5\ntap job_0"));
        EXPECT_EQ(record(hotel).hotelGuestCount, 0);
    });
    continueTown();
    EXPECT_THAT(record(hotel).hotelSlots, testing::Each(kEmptySlot));
    // Home and workplace both come back, so the stay must have kept both, even across the restart
    // in between.
    EXPECT_TRUE(record(home).hasPeep(baker));
    EXPECT_TRUE(record(bakery).hasPeep(baker));
}

TEST_F(CharacterPopup, AFullHotelAndAFullTownRefuse)
{
    const std::string hotel = place("Hotel");
    place("Bakery");
    // A guest's residence is the hotel's id followed by the room number, and every room is taken
    // here. The two Poets added next fill the home, so nobody can check out either.
    for (int room = 0; room < kHotelRooms; ++room)
        addClone("Baker", hotel + "_" + std::to_string(room));
    addClone("Poet", home);
    addClone("Poet", home);
    openTown();
    openResident();
    ASSERT_TRUE(play("tap relocate_button\ntap job_1"));
    EXPECT_EQ(barText(), localized("Hotel_Check_In_Fail"));

    ASSERT_TRUE(play("wait 4\ntap exit_button"));
    openGuestList(hotel);
    ASSERT_TRUE(play("tap box_3\ntap job_0"));
    EXPECT_EQ(barText(), localized("Hotel_Check_Out_Fail"));

    // The Mothership needs no free bed, so this way out stays open. It empties room 3, the one
    // tapped, and lowers the count by one.
    ASSERT_TRUE(play("tap relocate_button\ntap job_0"));
    answer("yes");
    EXPECT_EQ(record(hotel).hotelSlots[3], kEmptySlot);
    EXPECT_EQ(record(hotel).hotelGuestCount, kHotelRooms - 1);
}

} // namespace
