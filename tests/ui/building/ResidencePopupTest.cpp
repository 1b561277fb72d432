/*
 * Checks the popup of a home: its beds, its removal, the heart that can be earned there and the
 * paint on its walls. Clones are added before the town opens, since who lives in a home decides
 * what its boxes show and whether it can be deleted. The heart tests share a helper that waits for
 * the heart to settle in the first home, and they differ in how long and how steadily the button
 * is held.
 */
#include "ui/building/ResidencePopup.h"

#include "city/BuildTerrain.h"
#include "city/GQBuildManager.h"
#include "city/TileNode.h"
#include "core/ShaderSprite.h"
#include "support/GrownTown.h"

namespace {

class ResidencePopup : public test::GrownTownTest {
protected:
    /// Opens the first home with the town's heart in it.
    void openHeartHome()
    {
        openTown();
        // Gives the town enough land for hearts to appear; the wait lets one find its home.
        user().currentLandCount = kHeartsFromLand;
        driver.wait(5);
        // Compares addresses, so it must be this very home's record and not an equal one.
        ASSERT_EQ(game().getHeartResidence(), &record(kFirstHome));
        openTile(kFirstHome);
    }
};

TEST_F(ResidencePopup, ShowsItsBedsAndRefusesToEvict)
{
    const std::string townhouse = place("Residence3");
    const std::string tower = place("Residence2");
    addClone("Baker", townhouse);
    // Five clones, one of them without a job, take boxes 0 to 4 of the tower and leave box_5
    // empty.
    for (const char* job : {"Poet", "Driver", "Cook", "Wizard", kNullId})
        addClone(job, tower);
    openTown();
    openTile(tower);
    ASSERT_TRUE(play("expect box_5/empty_slot\nkey back"));
    openTile(townhouse);
    // One clone lives here: box_2 is a free bed, box_3 a spare room and there is no fifth box. The
    // last tap tries to delete the house, which is refused with a notice while Baker lives in it.
    ASSERT_TRUE(play(R"(expect box_2/empty_slot
        expect box_3/spare_room
        expect !box_4
        expect !heart_button
        tap box_0
        expect job_label Baker
        tap back_button
        expect title_label TOWNHOUSE
        tap l_btn)"));
    EXPECT_EQ(barText(), localized("Building_Removal_Occupied"));
    EXPECT_TRUE(isOpen<cResidencePopup>());
}

TEST_F(ResidencePopup, AnEmptyHouseCanBeDeleted)
{
    const std::string home = place("Residence1");
    openTown();
    openTile(home);
    ASSERT_TRUE(play("tap l_btn"));
    answer("yes");
    EXPECT_FALSE(city().getBuildingSaveDataByName(home));
}

TEST_F(ResidencePopup, AHeartIsEarnedOnlyWhenHeldUntilFull)
{
    openHeartHome();
    // Held for 1.5 seconds the heart is not yet full; 1.8 seconds are enough further down.
    ASSERT_TRUE(play("hold heart_button/button 1.5"));
    EXPECT_EQ(user().currentHeartCount, 0);

    // A press while the failed heart shrinks starts nothing.
    ASSERT_TRUE(play("hold heart_button/button 2"));
    EXPECT_EQ(user().currentHeartCount, 0);

    ASSERT_TRUE(play("hold heart_button/button 1.8\nexpect !heart_button/button"));
    EXPECT_EQ(user().currentHeartCount, 1);
    // Earning the heart frees the mayor and leaves the town without a heart home until the next
    // one comes, within the 13 seconds waited below.
    EXPECT_FALSE(clone(kMayor).heartBound);
    EXPECT_FALSE(game().getHeartResidence());
    driver.wait(13);
    EXPECT_TRUE(game().getHeartResidence());
}

TEST_F(ResidencePopup, AHeartGrowsOnAfterTheFingerSlipsOff)
{
    openHeartHome();
    const engine::Vec2 button = playtest::find("heart_button/button").worldBox().center();
    // The finger goes down on the button and is dragged 150 units away. The heart must grow on
    // without it, and a later tap collects it.
    driver.drag(button, button + engine::Vec2{0, 150});
    ASSERT_TRUE(play("wait 2\nexpect heart_text\ntap heart_button/button"));
    EXPECT_EQ(user().currentHeartCount, 1);
}

TEST_F(ResidencePopup, HeartsGoOnWhenThePopupClosesDuringTheFlash)
{
    openHeartHome();
    // The back key comes while the full heart is still flashing. The heart must count all the
    // same, and the next one must find a home.
    ASSERT_TRUE(play("hold heart_button/button 1.8\nkey back\nwait 12"));
    EXPECT_EQ(user().currentHeartCount, 1);
    EXPECT_TRUE(game().getHeartResidence());
}

TEST_F(ResidencePopup, PaintSurvivesARestartUntilItIsReset)
{
    earlierSession([&] {
        openTown();
        openTile(kFirstHome);
        ASSERT_TRUE(play("tap m_btn\nexpect !building_base/*/OVERLAY_1\ntap paint_btn"));
        // Kept as a copy, so the second coat of paint cannot change the colour it is compared
        // with.
        const sResidenceBuildingColorData first = city().getResidenceColor(kFirstHome);
        ASSERT_TRUE(play("tap paint_btn"));
        EXPECT_NE(city().getResidenceColor(kFirstHome), first);
        // The overlay sprite takes the first colour of the saved pair.
        EXPECT_EQ(playtest::find("building_base/*/OVERLAY_1").color(), city().getResidenceColor(kFirstHome).first);
        EXPECT_FALSE(play("tap l_btn")) << "someone lives here";
    });
    continueTown();
    EXPECT_TRUE(city().hasResidenceColor(kFirstHome));
    openTile(kFirstHome);
    // The first tap on m_btn opens the painting of a home that is already painted, the second
    // resets it. The overlay goes with the saved colour, and the popup is still open after the
    // back key.
    ASSERT_TRUE(play("tap m_btn\nexpect paint_btn\ntap m_btn\nexpect !OVERLAY_1\nkey back"));
    EXPECT_FALSE(city().hasResidenceColor(kFirstHome));
    EXPECT_TRUE(isOpen<cResidencePopup>());
}

} // namespace
