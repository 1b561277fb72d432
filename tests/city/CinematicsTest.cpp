// Mission pods: placing one, and the scenes in which they leave.
#include "TerrainFixture.h"

#include "progress/MissionSystem.h"
#include "save/PacketItem.h"
#include "town/GuestNPC.h"
#include "town/TerrainNPC.h"

#include <gmock/gmock.h>

using Cinematics = test::TerrainTest;

TEST_F(Cinematics, ANewRocketIsBoundToThePreviewedMissionByItsLastingId)
{
    cMissionSystem& missions = *game().getMissionSystem();
    missions.refreshMissionListIndex(MissionType::Normal);
    const std::vector<cMissionSaveData*> running = missions.getMissionSaveOfType(MissionType::Normal);
    // front() below needs at least one running mission, so an empty list ends the case here.
    ASSERT_FALSE(running.empty());
    missions.previewMissionId = running.front()->definition.id;

    build("RocketShip", {{-1, 2}});
    // The binding goes through the mission, which notes the ID of the placed tile: 10 follows the
    // ten first buildings, numbered 0 to 9.
    EXPECT_EQ(missions.getMission({})->podTileId, "RocketShip_10");
    EXPECT_EQ(nodeAt({-1, 2}).getBuildingSprite()->find<engine::Sprite>("OVERLAY_1")->frame()->name,
              "buildings/workplace/RocketShip_Orange.png");
}

TEST_F(Cinematics, ARocketCountsDownAndLeavesBeforeItsRewardIsShown)
{
    build("RocketShip", {{-1, 2}});
    test::clearLog();
    game().rocketLaunch("RocketShip_10");
    // The reward arrives in the middle of the launch and must wait in the queue until the scene is
    // over.
    game().queuePacket({"Garage", PacketType::MissingBuilding});
    // The countdown shows one number per second: 5 at 1.5 seconds, 1 four seconds later, and by
    // 8.5 seconds it is gone.
    ASSERT_TRUE(play("wait 1.5\nexpect countdown 5\nwait 4\nexpect countdown 1\nwait 3\nexpect !countdown"));
    EXPECT_EQ(timesPlayed("CountdownBeep.mp3"), 5);
    EXPECT_EQ(kindAt({-1, 2}), "");
    // The rocket has already left its cell, but the scene still runs, so the reward may not open
    // its build mode yet.
    EXPECT_EQ(terrain().getCurrMode(), EditMode::None);

    driver.wait(2.5);
    EXPECT_FALSE(game().isCinematicPlaying());
    EXPECT_EQ(terrain().getCurrMode(), EditMode::SingleBuild);
    EXPECT_EQ(test::warnings(), std::vector<std::string>());
}

TEST_F(Cinematics, APodThatIsNotOnTheGridHoldsNothingUp)
{
    // Neither ID belongs to a tile. Both calls must return without marking a scene as running or
    // leaving the touch blocker up, since either would hold back the packets that follow.
    game().rocketLaunch("RocketShip_99");
    game().vesselDive("", "MonumentPart1");
    EXPECT_FALSE(game().isPacketBusy() || game().isCinematicPlaying());
    EXPECT_TRUE(play("expect !popup_touch_blocker"));
}

TEST_F(Cinematics, AVesselBecomesItsWonderPartAndOnlyTheLastPartIsAnnounced)
{
    for (const auto& [part, cell] : {std::pair{"MonumentPart8", TileCell(-1, 2)}, {"MonumentPart9", TileCell(-2, 2)}}) {
        // Checked at the start of both rounds, so the second check proves that part 8 brought no
        // announcement.
        EXPECT_FALSE(game().getDropNotif(BarStyle::Orange));
        zoomOut();
        build("Vessel", {cell});
        game().vesselDive(tileAt(cell)->getID(), part);
        driver.wait(12);
        // The record, its static data and the picture must change together, or the tile would look
        // like one kind and act like another.
        EXPECT_EQ(recordAt(cell).getKindName(), part);
        EXPECT_EQ(recordAt(cell).getStaticData()->name, part);
        EXPECT_EQ(pictureAt(cell), fmt::format("buildings/wonders/{}.png", part));
    }
    EXPECT_THAT(barText(BarStyle::Orange), testing::HasSubstr(localized("Monument_Completed")));
    ASSERT_TRUE(play("tap ok\nwait 0.5\nexpect !popup_touch_blocker\nexpect !fsBlocker\ncat CityLayout"));
    // The kind in the ID changes but the number stays: the second vessel, Vessel_11, is saved as
    // MonumentPart9_11.
    EXPECT_THAT(output(), testing::HasSubstr("MonumentPart9_11|"));
}

TEST_F(Cinematics, ARewardThatCameDuringADiveIsShownAfterIt)
{
    build("Vessel", {{-1, 2}});
    game().vesselDive(tileAt({-1, 2})->getID(), "MonumentPart1");
    game().queuePacket({"Garage", PacketType::MissingBuilding});
    // After 5 seconds the dive is still under way; at 12 seconds it has ended and the reward opens
    // its build mode.
    driver.wait(5);
    EXPECT_EQ(terrain().getCurrMode(), EditMode::None);
    driver.wait(7);
    EXPECT_EQ(terrain().getCurrMode(), EditMode::SingleBuild);
}

TEST_F(Cinematics, OnlyASpecialGeneGuestIsBeamedUp)
{
    // The courier comes first, in order of arrival and by name, so simply taking the first guest
    // would pick the wrong one.
    cCompensationGuestNPC::create(&recordAt({0, 2}), "a_courier");
    cSpecialGeneGuestNPC::create(&recordAt({1, 2}), "b_gene");
    driver.wait(10);
    // This ID matches no guest; the gene guest has to be found all the same.
    game().setSpecialGeneGuestId("gone");
    // The second round runs with no gene guest left and must leave the courier alone.
    for (int i = 0; i < 2; ++i) {
        game().beamUpSpecialGeneGuest();
        driver.wait(cGuestNPC::kBeamUpSeconds + 0.5);
    }
    EXPECT_TRUE(game().getTerrainNPC()->getGuestNPC("a_courier"));
    EXPECT_FALSE(game().getTerrainNPC()->getGuestNPC("b_gene"));
}
