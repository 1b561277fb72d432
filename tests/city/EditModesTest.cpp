// Building, moving and deleting: what each pays on "yes", restores on "no" and keeps over a restart.
#include "TerrainFixture.h"

#include "core/Algorithms.h"
#include "progress/MissionSystem.h"
#include "save/PacketItem.h"
#include "save/SaveFiles.h"

using EditModes = test::TerrainTest;
using EditSessions = test::TerrainSessionTest;

TEST_F(EditModes, ANewGameGetsTheFirstTownAndItsTwoClonesForFree)
{
    // IDs are the kind and a running number. Many cases below rely on these ten, numbered 0 to 9,
    // when they expect the next building to be number 10.
    std::vector<std::string> ids;
    for (const cBuildingSaveData* record : city().getBuildings()) {
        ids.push_back(record->getID());
        // The grid and the city's records are separate lists, and each cell must lead to the same
        // ID in both.
        EXPECT_EQ(tileAt(record->getCoord())->getID(), record->getID());
        // The first town has to be usable at once, without construction or arrival shows.
        EXPECT_FALSE(record->isUnderConstruction() || record->arrivalPending);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"SpacePort_0", "Residence1_1", "Town Hall_2", "Fountain3_3", "PlainR_4",
                                             "PlainR_5", "PlainR_6", "Tree3_7", "Tree4_8", "Tree5_9"}));
    EXPECT_EQ(recordAt({-2, 3}).occupants, 2);
    EXPECT_EQ(city().getFirstPeepData("Mayor")->workplaceId, "Town Hall_2");
    EXPECT_EQ(city().getFirstPeepData("Mechanic")->workplaceId, "SpacePort_0");
    EXPECT_EQ(user().currentLandCount, kFirstLand);
    EXPECT_EQ(terrain().debugDb(), std::vector<std::string>()) << "kinds without a picture";
}

TEST_F(EditModes, ASingleBuildingJumpsToEachTapAndIsPaidOnce)
{
    const int spirit = user().currentSpiritCount;
    beginBuilding("Bench");
    EXPECT_FALSE(offersYes());
    // An invalid cell still shows the preview, but "yes" is withheld as long as it stands there.
    tap({{0, 0}});
    EXPECT_FALSE(offersYes()) << "on the arrival center";
    tap({{-1, 0}}); // Only takes the invalid preview away.
    // The preview goes from cell to cell and ends on the last one. No coins move until the answer.
    tap({{-1, 0}, {-1, 0}, {-1, 2}});
    EXPECT_EQ(user().currentCoins, kCoins);
    answer("yes");

    EXPECT_EQ(tileAt({-1, 2})->getID(), "Bench_10");
    // Ten first buildings and one bench: the cells visited on the way must leave no record and no
    // tile behind.
    EXPECT_EQ(city().getBuildings().size(), 11u);
    EXPECT_EQ(manager().getTileSaveDataMap().size(), 11u);
    EXPECT_EQ(user().currentCoins, kCoins - 3000);
    EXPECT_EQ(user().currentLandCount, kFirstLand + 1);
    EXPECT_EQ(user().currentSpiritCount, spirit + 1);
    EXPECT_FALSE(manager().isInEditMode());
}

TEST_F(EditModes, MultiBuildPaysForWhatIsLeftStandingAndNoTakesAllBack)
{
    beginBuilding("PlainR", EditMode::MultiBuild);
    tap({{-1, 2}, {-2, 2}});
    // A save in the middle of an edit must not turn the previews into real buildings that "no" can
    // no longer take back.
    game().ForceSaveCityLayout();
    answer("no");
    EXPECT_EQ(city().getBuildings().size(), 10u);
    EXPECT_EQ(manager().getTileSaveDataMap().size(), 10u);

    beginBuilding("PlainR", EditMode::MultiBuild);
    // A second tap on the same cell takes the piece away again, and with nothing left there is
    // nothing to confirm.
    tap({{-1, 2}, {-1, 2}});
    EXPECT_FALSE(offersYes());
    // The third road is placed and removed, so two are paid for, at 500 each.
    tap({{-1, 2}, {-2, 2}, {-3, 2}, {-3, 2}});
    answer("yes");
    EXPECT_EQ(user().currentCoins, kCoins - 2 * 500);
    EXPECT_EQ(kindAt({-2, 2}), "PlainR");
    EXPECT_EQ(kindAt({-3, 2}), "");
}

TEST_F(EditModes, ARefusedDecorLeavesNothingReserved)
{
    // Enough for one bench at 3000 but not for two, so the second tap is refused and 1000 coins
    // remain.
    user().currentCoins = 4000;
    const int spirit = user().currentSpiritCount;
    beginBuilding("Bench", EditMode::MultiBuild);
    tap({{-1, 2}, {-2, 2}});
    EXPECT_EQ(barText(), localized("Insufficient_Coin_Notif"));
    answer("yes");
    EXPECT_EQ(user().currentCoins, 1000);
    // The refused bench must not count towards spirit either, though it was tried on the grid.
    EXPECT_EQ(user().currentSpiritCount, spirit + 1);
    EXPECT_EQ(kindAt({-2, 2}), "");
}

TEST_F(EditModes, TheBarReturnsAfterTheLandNoticeHasPushedItAway)
{
    // Leaves room for exactly one more piece of land, so the second bench triggers the notice.
    user().currentLandLimit = kFirstLand + 1;
    beginBuilding("Bench", EditMode::MultiBuild);
    tap({{-1, 2}, {-2, 2}});
    EXPECT_EQ(barText(), localized("LandLimitReached_Notif"));
    // The notice takes the place of the bar with the answers; waiting lets it go, and "yes" must
    // work again.
    driver.wait(4);
    answer("yes");
    EXPECT_EQ(user().currentCoins, kCoins - 3000);
}

TEST_F(EditModes, OnlyAFurtherCopyOfAFinishedWorkplaceCostsUtopium)
{
    // build() also sees the construction through, while place() leaves the building under
    // construction. The surcharge of 20 utopium needs a finished first copy.
    build("Garage", {{-1, 2}});
    EXPECT_EQ(user().currentUtopium, kUtopium);
    build("Garage", {{-2, 2}});
    EXPECT_EQ(user().currentUtopium, kUtopium - 20);
}

TEST_F(EditModes, CancellingAMoveReturnsEveryTileEvenAfterTheyTradedPlaces)
{
    terrain().enterModes(EditMode::Move);
    tap({{-1, 1}, {-2, 1}, {-2, 3}, {-1, 1}}); // The house takes the fountain's place.
    EXPECT_TRUE(offersYes());
    tap({{-2, 1}, {-2, 3}}); // The fountain takes the house's.
    tap({{0, 0}, {0, 2}});   // The arrival center is lifted, and does not fit on the road.
    answer("no");

    // Looks each tile up twice, by cell and by ID. After the swaps a cell could still point to the
    // tile that stood there during the edit.
    for (const cBuildingSaveData* record : city().getBuildings())
        EXPECT_EQ(tileAt(record->getCoord()), manager().getTileSaveData(record->getID())) << record->getID();
    EXPECT_EQ(kindAt({-1, 1}), "Fountain3");
    EXPECT_EQ(kindAt({1, 1}), "SpacePort");
    // Counts the nodes of all parts; a node lost or left behind by the swaps would change the
    // number.
    EXPECT_EQ(manager().getNodeIDMap().size(), 16u);
}

TEST_F(EditModes, AMovedTileMustFitWithAllItsParts)
{
    terrain().enterModes(EditMode::Move);
    // The first tap lifts the building by one of its parts, the second sets its origin on that
    // same cell, which pushes its far parts onto the road.
    tap({{1, 1}, {1, 1}});
    EXPECT_FALSE(offersYes()) << "its back parts lie on the road";
    tap({{1, 0}});
    answer("yes");
    EXPECT_EQ(kindAt({2, 1}), "SpacePort");
    EXPECT_EQ(kindAt({0, 0}), "");
    // The lookup goes through the part on (2, 1), but the record holds the origin, (1, 0).
    EXPECT_EQ(recordAt({2, 1}).getCoord(), TileCell(1, 0));
}

TEST_F(EditModes, AFlippedTileOccupiesItsMirroredCells)
{
    // Unflipped, the school covers (-2, 0) and (-1, 0). Flipping exchanges the x and y offsets of
    // its second part, which then needs (-2, 1), where the bench stands.
    build("School", {{-2, 0}});
    build("Bench", {{-2, 1}});
    cTileSaveData* school = tileAt({-1, 0});
    EXPECT_FALSE(terrain().canFlip(school));
    terrain().enterModes(EditMode::Delete);
    tap({{-2, 1}});
    answer("yes");
    ASSERT_TRUE(terrain().canFlip(school));

    school->setFlip(true);
    // Until this call the grid still lists the old cells; it frees (-1, 0) and claims (-2, 1).
    manager().updateSaveDataTileNodes(school);
    EXPECT_EQ(tileAt({-2, 1}), school);
    EXPECT_EQ(tileAt({-1, 0}), nullptr);
    EXPECT_EQ(nodeAt({-2, 0}).scaleX(), -1);
}

TEST_F(EditModes, DeletingSparesWhatTheTownNeedsAndGivesLandBack)
{
    build("Garage", {{-1, 2}});
    const int spirit = user().currentSpiritCount;
    terrain().enterModes(EditMode::Delete);
    // Two deletable tiles are marked first, to see that a refused one blocks the confirmation even
    // beside valid choices.
    tap({{-1, 1}, {2, 3}});
    for (const auto& [cell, reason] : {std::pair{TileCell(-2, 3), "Building_Removal_Occupied"},
                                       std::pair{TileCell(-1, 2), "Building_Removal_FirstInstance"}}) {
        tap({cell});
        EXPECT_EQ(barText(), localized(reason));
        EXPECT_FALSE(offersYes());
        // Tapping the refused building again unmarks it, so that the next reason is tested by
        // itself.
        tap({cell});
    }
    answer("no");
    EXPECT_EQ(city().getBuildings().size(), 11u);

    terrain().enterModes(EditMode::Delete);
    tap({{-1, 1}, {2, 3}, {2, 2}});
    answer("yes");
    EXPECT_EQ(city().getBuildings().size(), 8u);
    EXPECT_EQ(kindAt({-1, 1}), "");
    // One piece of land came with the garage and two go with the deletions: three buildings
    // vanish, but one of them used no land.
    EXPECT_EQ(user().currentLandCount, kFirstLand + 1 - 2);
    EXPECT_EQ(user().currentSpiritCount, spirit - 2);
    // Deleting pays nothing back.
    EXPECT_EQ(user().currentCoins, kCoins);
}

TEST_F(EditModes, ARewardThatInterruptsAnEditIsKept)
{
    beginBuilding("Bench");
    tap({{-1, 2}});
    // The packet breaks off the open edit: the preview and its bar go, but the reward itself must
    // stay in the queue.
    game().queuePacket({"", PacketType::Coins, 500});
    driver.wait(0.5);
    EXPECT_EQ(terrain().getCurrMode(), EditMode::None);
    EXPECT_EQ(kindAt({-1, 2}), "");
    EXPECT_FALSE(game().getDropNotif(BarStyle::Blue));
    EXPECT_EQ(game().getPacketQueue().size(), 1u);
}

TEST_F(EditModes, ARewardedBuildingCannotBeDeclinedAndEndsItsPacket)
{
    // The town is already at its land limit, which would stop a normal building; a reward may go
    // one beyond it.
    user().currentLandLimit = kFirstLand;
    game().queuePacket({"Garage", PacketType::MissingBuilding});
    game().queuePacket({"Cafe", PacketType::MissingBuilding});
    EXPECT_EQ(barText(BarStyle::Grey), "GARAGE");
    tap({{-1, 2}});
    // A reward has no "no" button, since declining would lose the building.
    EXPECT_TRUE(play("wait 0.3\nexpect !yn_btns/no"));
    answer("yes");

    EXPECT_EQ(kindAt({-1, 2}), "Garage");
    EXPECT_EQ(user().currentLandCount, kFirstLand + 1);
    // Confirming ends the first packet and opens the second one straight away.
    EXPECT_EQ(game().getPacketQueue().size(), 1u);
    EXPECT_EQ(terrain().getBuildSetStaticData()->name, "Cafe");
}

TEST_F(EditModes, ARewardedBuildingOfAnyCatalogueIsPlacedFreeInAPoorTown)
{
    // With a finished garage in town, the garage given below is a further copy, the case that
    // would otherwise cost utopium.
    build("Garage", {{-1, 2}});
    user().currentCoins = user().currentUtopium = user().currentChroma = 0;
    // No money and no free land: any check that treats a gift like a purchase would refuse it.
    user().currentLandLimit = user().currentLandCount;
    const int spirit = user().currentSpiritCount;

    struct Gift {
        const char* kind;
        PacketType type;
        TileCell cell;
        int land;
    };
    using enum PacketType;
    // The last number is the land that the kind uses; roads and terrain use none.
    constexpr Gift kGifts[] = {
        {"Tree3", Building, {-2, 2}, 1},         {"Residence1", Building, {-3, 2}, 1},
        {"Bench", MissingBuilding, {-1, -1}, 1}, {"PlainR", MissingBuilding, {-2, 0}, 0},
        {"Garage", Building, {-3, 1}, 1},        {"GrassTerrain", MissingBuilding, {-4, 1}, 0},
    };
    for (const Gift& gift : kGifts) {
        const int land = user().currentLandCount;
        game().queuePacket({gift.kind, gift.type});
        // A Building packet has to be opened and closed on screen before placing starts; a
        // MissingBuilding goes straight to the grid.
        if (gift.type == Building) {
            ASSERT_TRUE(play("include steps/open_packet.play\ntap exit_button/button\nwait 0.5"));
        }
        tap({gift.cell});
        answer("yes");
        EXPECT_EQ(kindAt(gift.cell), gift.kind);
        EXPECT_EQ(user().currentLandCount, land + gift.land) << gift.kind;
        EXPECT_TRUE(game().getPacketQueue().empty()) << gift.kind;
    }
    EXPECT_EQ(std::tuple(user().currentCoins, user().currentUtopium, user().currentChroma), std::tuple(0, 0, 0));
    EXPECT_EQ(user().currentSpiritCount, spirit + 1) << "the bench's";
}

TEST_F(EditModes, APlacedRewardIsSavedTogetherWithTheEndOfItsPacket)
{
    user().currentLandLimit = kFirstLand;
    game().ExecuteGameSave();
    game().queuePacket({"Garage", PacketType::MissingBuilding});
    tap({{-1, 2}});
    // Looks into the files themselves, not the state in memory: first whether the city has the
    // garage, then whether the user still has its packet.
    const auto saved = [] {
        return std::pair(contains(readSaveFile(kCitySaveFile), "Garage_"),
                         contains(readSaveFile(kUserSaveFile), "Garage,7"));
    };
    game().ExecuteGameSave();
    // While the preview is open, the save holds the packet and not the building.
    ASSERT_EQ(saved(), std::pair(false, true));

    // A kill before the end of the frame must find the building and its packet in the same state.
    terrain().exitModes(true);
    // Confirming alone writes neither file. The next save then changes both, so the garage is
    // neither lost nor given twice.
    EXPECT_EQ(saved(), std::pair(false, true));
    game().ExecuteGameSave();
    EXPECT_EQ(saved(), std::pair(true, false));
}

TEST_F(EditSessions, ACottageNumberedLikeTheTutorialsHouseSurvivesAKillUnderConstruction)
{
    earlierSession([&] {
        openTown();
        place("Residence1", {{-1, 2}});
        // The case depends on exactly this ID; with another number the restart would not meet the
        // clash named in the title.
        ASSERT_EQ(tileAt({-1, 2})->getID(), "Residence1_10");
        game().ForceSaveCityLayout();
    });
    continueTown();

    ASSERT_EQ(kindAt({-1, 2}), "Residence1");
    EXPECT_TRUE(tileAt({-1, 2})->isUnderConstruction());
    // The price was paid before the kill and must be neither returned nor taken again on loading.
    EXPECT_EQ(user().currentCoins, kCoins - 6000);
}

TEST_F(EditSessions, ConfirmedEditsSurviveAKillAndAnOpenOneDoesNot)
{
    earlierSession([&] {
        openTown();
        build("PlainR", {{-1, 2}, {-2, 2}});
        game().paintResidence(tileAt({-2, 3}), "Residence1_1", true);
        terrain().enterModes(EditMode::Move);
        tap({{-1, 1}, {-2, 1}});
        answer("yes");
        terrain().enterModes(EditMode::Delete);
        tap({{2, 3}});
        answer("yes");
        // place() leaves the school under construction, so the restart has to bring back an
        // unfinished building.
        place("School", {{-2, 0}});
        beginBuilding("Bench");
        tap({{-1, -1}});
        // Saves while the bench is still a preview; the restart must find its cell empty.
        game().ForceSaveCityLayout();
    });
    continueTown();

    EXPECT_EQ(kindAt({-2, 2}), "PlainR");
    EXPECT_EQ(kindAt({-2, 1}), "Fountain3");
    EXPECT_EQ(kindAt({2, 3}), "");
    EXPECT_EQ(kindAt({-1, -1}), "");
    // Just the two roads cost coins, 500 each.
    EXPECT_EQ(user().currentCoins, kCoins - 1000);
    // The deletion gives back one piece of land and the school takes two; the roads take none.
    EXPECT_EQ(user().currentLandCount, kFirstLand - 1 + 2);
    EXPECT_EQ(nodeAt({-2, 3}).getBuildingSprite()->child("OVERLAY_2")->color(),
              city().getResidenceColor("Residence1_1").second);
    EXPECT_TRUE(tileAt({-1, 0})->isUnderConstruction());
    // The work goes on after loading, but the arrival show is not played a second time.
    EXPECT_FALSE(nodeAt({-2, 0}).isArriving());

    zoomOut();
    place("Bench", {{-1, -1}});
    // The new number is the count of loaded buildings: 10 first ones, plus 2 roads, minus 1
    // deleted, plus the school makes 12. The unconfirmed bench does not count.
    EXPECT_EQ(tileAt({-1, -1})->getID(), "Bench_12") << "numbered on from the buildings that were loaded";
}
