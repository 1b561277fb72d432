/*
 * Runs a town in simulated time and checks the figures that walk in it: workers at their
 * workplaces, animals on their ground and guests on the roads. The tests place buildings, start
 * the town, let the driver advance time and then ask the director, or look for the walker node
 * under a tile. Figures appear and leave with delays, so a check holds only after the wait before
 * it. The first test needs no town and works out single steps by geometry.
 */
#include "city/BuildTerrain.h"
#include "city/GQBuildManager.h"
#include "city/TileNode.h"
#include "engine/scene/Sprite.h"
#include "support/CityText.h"
#include "support/RunningTown.h"
#include "town/GuestNPC.h"
#include "town/MiniQuestSystem.h"
#include "town/SplicerSystem.h"
#include "town/TerrainNPC.h"

using engine::Vec2;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

class Walkers : public test::RunningTown {
protected:
    // The id must belong to a tile that exists, since the result is used unchecked; of several
    // nodes the first is taken.
    cTileNode* tileNode(const std::string& id) { return game.getBuildManager()->getTileSaveData(id)->nodes.front(); }
    // Gives null when no walker node hangs under the tile. A node can also be there with nobody
    // showing, as with a worker who is indoors.
    cNPC* walkerOn(const std::string& id) { return tileNode(id)->find<cNPC>(cNPC::kNodeName); }

    // Advances in steps of a tenth of a second and stops as soon as the condition holds, so 8
    // seconds mean at most 80 steps. The condition is tested before the first step and once more
    // at the end, so it must bear being called repeatedly.
    template <class Condition>
    bool waitFor(int seconds, Condition condition)
    {
        for (int tenths = 0; tenths < seconds * 10 && !condition(); ++tenths)
            driver.wait(0.1);
        return condition();
    }

    void settleCompensations()
    {
        // A negative id means that none is left. Marking each one as claimed is what lets the
        // search move on and the loop end.
        for (int id; (id = game.firstFoundUnclaimedCompensation()) >= 0;)
            game.setCompensation(id, true);
    }

    // Bound while the fixture is built, after its base class, so the game must already have its
    // director by then.
    cTerrainNPC& director = *game.getTerrainNPC();
};

TEST(WalkerSteps, FollowTheFrontEdgesAndStopAtTheirEnds)
{
    // A full step is 23 units long and climbs one unit for every two sideways: 20.57 across and
    // 10.29 up. From (-50, -5.75) it would reach (-70.57, 4.54), but with maxCell {0, 0} the edge
    // ends at (-61.5, 0). A maxCell of {1, 0} lengthens the left edge and not the right. Steps
    // towards the front corner stop at (0, -30.75).
    const struct {
        Vec2 from;
        bool right;
        TileCell maxCell;
        Vec2 to;
    } cases[] = {
        {{0, -30.75}, false, {0, 0}, {-20.57, -20.46}}, {{0, -30.75}, true, {0, 0}, {20.57, -20.46}},
        {{-50, -5.75}, false, {0, 0}, {-61.5, 0}},      {{-50, -5.75}, false, {1, 0}, {-70.57, 4.54}},
        {{50, -5.75}, true, {1, 0}, {61.5, 0}},         {{-10, -25.75}, true, {0, 0}, {0, -30.75}},
        {{10, -25.75}, false, {0, 0}, {0, -30.75}},
    };
    for (const auto& step : cases)
        EXPECT_LT(cNPC::findRoamTarget(step.from, step.right, step.maxCell).distance(step.to), 0.02f) << step.from.x;
}

TEST_F(Walkers, AWorkerStrollsGoesInAndComesOutAgain)
{
    place("Town Hall_1");
    employ("Clone_1", "Mechanic", "SpacePort_0");
    start();
    const auto isOut = [&] { return director.isPeepActive("Clone_1"); };

    ASSERT_TRUE(waitFor(8, isOut));
    EXPECT_TRUE(walkerOn("SpacePort_0")->child("NPC"));
    ASSERT_TRUE(waitFor(36, [&] { return !isOut(); }));
    // Going in removes the figure but keeps the walker node, which later brings the worker out
    // again.
    EXPECT_THAT(walkerOn("SpacePort_0")->children(), IsEmpty());
    EXPECT_TRUE(waitFor(8, isOut));
    // Nobody is employed at the Town Hall, so its walker exists without a figure.
    EXPECT_FALSE(walkerOn("Town Hall_1")->getDisplayNode());

    // Once its node is taken away from outside, the director must no longer report the worker as
    // active.
    walkerOn("SpacePort_0")->removeFromParent();
    EXPECT_FALSE(isOut());
}

TEST_F(Walkers, AWalkerGoesInOnTimeAfterTheClockIsSetBack)
{
    employ("Clone_1", "Mechanic", "SpacePort_0");
    start();
    const auto isOut = [&] { return director.isPeepActive("Clone_1"); };

    ASSERT_TRUE(waitFor(8, isOut));
    // The date moves back a year while the worker is outside. A return time kept as a date would
    // then lie a year ahead, far beyond the 36 seconds allowed.
    jump(-365 * kDay);
    EXPECT_TRUE(waitFor(36, [&] { return !isOut(); }));
}

TEST_F(Walkers, AKeptEditGivesANewWorkplaceItsOneWalker)
{
    start();
    user.addCoins(1'000'000);
    build("Utopium Mine");
    // Called twice, because a repeated exit from editing must not add a second walker to a
    // workplace that has one.
    director.editExitHandler();
    director.editExitHandler();

    for (const char* kind : {"Utopium Mine", "SpacePort"}) {
        const cBuildingSaveData* workplace = city.getFirstFoundWorkplace(kind, false);
        ASSERT_TRUE(workplace) << kind;
        EXPECT_EQ(std::ranges::count(tileNode(workplace->getID())->children(), cNPC::kNodeName, &engine::Node::name),
                  1);
    }
}

TEST_F(Walkers, AnimalsKeepToTheirGroundAndToTheNumberOwned)
{
    place("Tree3_1");
    place("WaterTerrain_2");
    start();
    // Each line gives an animal id and the number owned: two of animal 1, one of animal 11, and
    // five of an id for which no animal is expected to appear.
    city.loadDataStr(test::cityText("", "", "1,2,N\n11,1,N\n9999,5,N\n"));
    constexpr int kTabby = 1;
    constexpr int kGoldfish = 11;

    driver.wait(1.5);
    // The animals come one after another: after 1.5 seconds one of the three is there, and ten
    // seconds later all of them.
    EXPECT_EQ(director.getAnimalNPCs(kTabby).size() + director.getAnimalNPCs(kGoldfish).size(), 1u);
    driver.wait(10);
    ASSERT_THAT(director.getAnimalNPCs(kTabby), SizeIs(2));
    ASSERT_THAT(director.getAnimalNPCs(kGoldfish), SizeIs(1));
    EXPECT_EQ(director.getAnimalNPCs(kTabby)[1]->parent(), tileNode("Tree3_1"));
    EXPECT_EQ(director.getAnimalNPCs(kGoldfish)[0]->parent(), tileNode("WaterTerrain_2"));
    EXPECT_TRUE(walkerOn("WaterTerrain_2")->find("NPC/animal"));

    // The figure does not vanish at once; the long wait gives it time to leave, after which its
    // walker node must be gone as well.
    city.removeAnimal("Goldfish");
    driver.wait(40);
    EXPECT_THAT(director.getAnimalNPCs(kGoldfish), IsEmpty());
    EXPECT_FALSE(walkerOn("WaterTerrain_2"));
}

TEST_F(Walkers, ALandAnimalHopsOnBoughtGrass)
{
    place("GrassTerrain_1");
    start();
    city.loadDataStr(test::cityText("", "", "1,1,N\n"));
    constexpr int kTabby = 1;
    ASSERT_TRUE(waitFor(12, [&] { return !director.getAnimalNPCs(kTabby).empty(); }));
    EXPECT_EQ(director.getAnimalNPCs(kTabby)[0]->parent(), tileNode("GrassTerrain_1"));
}

TEST_F(Walkers, GuestsSpreadOverTheRoadsAndStayUntilBeamedUp)
{
    place("PlainR_1");
    place("PlainR_2");
    start();
    settleCompensations();
    game.getSplicer()->addUnclaimedJobID("Dreamer", 1);
    game.getSplicer()->addUnclaimedJobID("Salesman", 1);

    // Guests hold back while the terrain is in an edit mode, although two unclaimed jobs are
    // waiting. After the mode ends both roads must have one within 2 seconds.
    game.getTerrain()->enterModes(EditMode::Move);
    driver.wait(3);
    EXPECT_THAT(director.getGuestNPCs(), IsEmpty());
    game.getTerrain()->exitModes(false);

    ASSERT_TRUE(waitFor(2, [&] { return walkerOn("PlainR_1") && walkerOn("PlainR_2"); }));
    const std::vector<std::string> ids = director.getSpecialGeneGuestIDs();
    ASSERT_THAT(ids, SizeIs(2));
    cGuestNPC* guest = director.getGuestNPC(ids[0]);
    driver.wait(0.5);
    // The guest exists before it can be seen: it and its icon stay hidden during the arrival. A
    // minute later it is still there, fully opaque.
    EXPECT_EQ(guest->opacity(), 0);
    EXPECT_FALSE(guest->getIcon()->isVisible());
    driver.wait(60);
    EXPECT_EQ(guest->opacity(), 255);
    EXPECT_TRUE(guest->getIcon()->isVisible());

    // The icon hangs under the town and not under the guest or its road, so that it is drawn last.
    // It therefore has to follow the guest's position and be removed separately.
    const engine::Node* road = guest->parent();
    const engine::Node* town = road->parent();
    EXPECT_EQ(town->childrenInDrawOrder().back()->name(), "notif_spr") << "no building may hide it";
    EXPECT_NEAR(guest->getIcon()->worldPosition().x, guest->worldPosition().x, 1);
    const std::size_t withIcon = town->children().size();
    const std::size_t withGuest = road->children().size();
    game.getSplicer()->removeUnclaimedJobID("Dreamer", 1);
    guest->beamUp();
    // Beaming up takes time, so the counts are compared 2 seconds after it ends. The road loses
    // the guest and keeps no beam; the town loses the icon.
    driver.wait(cGuestNPC::kBeamUpSeconds + 2);
    EXPECT_THAT(director.getSpecialGeneGuestIDs(), testing::ElementsAre(ids[1]));
    EXPECT_EQ(road->children().size(), withGuest - 1) << "the beam must go too";
    EXPECT_EQ(town->children().size(), withIcon - 1);
}

TEST_F(Walkers, TheQuestGuestShowsAGiftAndComesBackAfterADismissal)
{
    place("PlainR_1");
    place("MissionControl_2");
    start();
    settleCompensations();
    cMiniQuestSystem* quests = game.getMiniQuestSystem();
    // Fetches the guest anew on each call, because a dismissal replaces it with another object.
    const auto icon = [&] { return director.getMiniQuestGuest()->getIcon()->frame()->name; };

    driver.wait(2);
    // The request is ignored during the arrival, so the guest is still there for the icon checks
    // below.
    quests->setToBeDismissed(true);
    EXPECT_FALSE(quests->isToBeDismissed()) << "it is still beaming down";
    driver.wait(3);
    EXPECT_THAT(icon(), testing::EndsWith("notif_specialpurchase.png"));
    quests->incrementQty(MiniQuestID::MissionControl);
    EXPECT_THAT(icon(), testing::EndsWith("Notif-Gift.png"));
    EXPECT_FALSE(director.getMiniQuestGuest()->find("NPC/leg_l")->isVisible());

    // A weak pointer becomes empty when its node is destroyed, which proves that the guest found
    // after the wait is a new one.
    const engine::Weak<cNPC> first = director.getMiniQuestGuest();
    quests->setToBeDismissed(true);
    driver.wait(7);
    EXPECT_FALSE(first);
    ASSERT_TRUE(director.getMiniQuestGuest());

    // A stage beyond those the quest has leaves nothing to offer, so the guest goes and no other
    // follows.
    quests->getQuest(MiniQuestID::MissionControl)->stageIndex = 99;
    driver.wait(5);
    EXPECT_FALSE(director.getMiniQuestGuest());
    EXPECT_FALSE(director.getRoadNPC("PlainR_1"));
}

TEST_F(Walkers, AQuestGuestWithNothingToOfferGoesEvenBeforeItHasAppeared)
{
    place("PlainR_1");
    start();
    cMiniQuestGuestNPC* guest = cMiniQuestGuestNPC::create(city.getBuildingSaveDataByName("PlainR_1"), "MiniQuest_");
    ASSERT_FALSE(guest->getDisplayNode());
    director.updateMiniQuestNPCNotifSpr();
    // An update of zero seconds lets the director decide without any time passing, so the guest
    // still has no figure when its dismissal begins.
    director.update(0);
    EXPECT_TRUE(director.isDismissingMiniQuestGuest());

    driver.wait(cGuestNPC::kBeamUpSeconds + 0.1);
    EXPECT_FALSE(director.getMiniQuestGuest());
}

} // namespace
