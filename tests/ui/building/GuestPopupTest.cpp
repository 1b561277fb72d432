/*
 * Follows a guest from the town's road to the packet it hands over, for three kinds of gift: an
 * unclaimed gene, a compensation and the prize of a mini quest. A test sets up the reason for the
 * visit, greets the guest by tapping its button, then collects and opens the packet. Where a gift
 * must come once, this happens in an earlier session, and the continued town is checked for what
 * was kept and for nothing being paid again.
 */
#include "ui/building/GuestPopup.h"

#include "city/BuildTerrain.h"
#include "engine/ui/Widget.h"
#include "save/PacketItem.h"
#include "support/GrownTown.h"
#include "town/MiniQuestSystem.h"
#include "town/SplicerSystem.h"
#include "town/TerrainNPC.h"

namespace {

class GuestPopup : public test::GrownTownTest {
protected:
    static constexpr char kGene[] = "Yeti";
    static constexpr double kBeamSeconds = 6;

    void greetGuest()
    {
        // The road is brought into view first, because the guest is greeted by a tap on the
        // screen.
        game().getTerrain()->panToTile(record(mRoad).getCoord().toVec2(), 0);
        driver.wait(kBeamSeconds);
        ASSERT_EQ(guests().size(), 1u);
        driver.tap(*guests().begin()->second->getDisplayNode()->child("button"));
        ASSERT_TRUE(isOpen<cGuestPopup>());
    }
    void collectAndOpenPacket()
    {
        ASSERT_TRUE(play("tap big_button"));
        // Exactly one packet may come of the press; a gift paid twice would show up here.
        EXPECT_EQ(game().getPacketQueue().size(), 1u);
        ASSERT_TRUE(play("include steps/open_packet.play\ntap exit_button/button"));
        // Waits as long as a guest needs to appear, so a popup left behind or opened late would be
        // noticed.
        driver.wait(kBeamSeconds);
        EXPECT_EQ(game().getCurrentPopup(), nullptr);
    }
    static std::map<std::string, cGuestNPC*> guests() { return game().getTerrainNPC()->getGuestNPCs(); }

    // Placed while the fixture is built, hence before a test opens the town.
    const std::string mRoad = place("PlainR");
};

TEST_F(GuestPopup, ASpecialGeneIsHandedOverOnce)
{
    earlierSession([this] {
        openTown();
        game().getSplicer()->addUnclaimedJobID(kGene, 1);
        greetGuest();
        collectAndOpenPacket();
        EXPECT_TRUE(guests().empty());
    });
    // Reads the state back from the save: the job stays unlocked and the gene is no longer
    // waiting, so no second guest has cause to bring it.
    continueTown();
    EXPECT_TRUE(game().getSplicer()->isJobUnlocked(kGene));
    EXPECT_FALSE(game().getSplicer()->hasUnclaimedJobID(kGene));
}

TEST_F(GuestPopup, AGuestWithNoGeneLeftUnlocksNothingAndLeaves)
{
    openTown();
    game().getSplicer()->addUnclaimedJobID(kGene, 1);
    greetGuest();
    // Takes the gene away while the popup is already open, so the press finds nothing left to hand
    // over.
    game().getSplicer()->removeUnclaimedJobID(kGene, 1);
    ASSERT_TRUE(play("tap big_button\nwait 6"));
    EXPECT_EQ(game().getSplicer()->getUnlockedJobs().size(), 2u);
    EXPECT_TRUE(game().getPacketQueue().empty());
    EXPECT_TRUE(guests().empty());
}

TEST_F(GuestPopup, DoesNotCoverARewardThatArrivedWhileTheGuestWasPressed)
{
    openTown();
    game().getSplicer()->addUnclaimedJobID(kGene, 1);
    driver.wait(kBeamSeconds);
    ASSERT_EQ(guests().size(), 1u);
    game().queuePacket({"", PacketType::Coins, 5});
    // The release is sent straight to the button with the packet already queued, as when a reward
    // arrives between press and release.
    guests().begin()->second->getDisplayNode()->find<engine::Widget>("button")->releaseUpEvent();
    EXPECT_FALSE(isOpen<cGuestPopup>());
}

TEST_F(GuestPopup, ACompensationIsPaidOnce)
{
    // Saved before the town opens, so that the session starts with the compensation due.
    setSaved("COMPENSATION", "155");
    earlierSession([this] {
        openTown();
        greetGuest();
        EXPECT_TRUE(play("expect bottom_label A gift of 50 Utopium"));
        collectAndOpenPacket();
        EXPECT_TRUE(guests().empty());
    });
    continueTown();
    // Gives a second guest time to appear; the balance must still show a single gift of 50.
    driver.wait(kBeamSeconds);
    EXPECT_EQ(user().currentUtopium, kUtopium + 50);
    EXPECT_TRUE(guests().empty());
}

TEST_F(GuestPopup, OnlyAFulfilledQuestPays)
{
    place("Park");
    place("Altar");
    earlierSession([this] {
        openTown();
        // One step fulfils the Altar quest (1 of 1), while the Park quest stays at 0 of 2.
        game().getMiniQuestSystem()->incrementQty(MiniQuestID::Altar);
        greetGuest();
        ASSERT_TRUE(play("expect !left_button\nexpect bottom_label Animals spliced: 1 of 1\ntap right_button"));
        ASSERT_TRUE(play("expect !right_button\nexpect bottom_label Decorations placed: 0 of 2"));
        // Presses the unfulfilled quest's button by its position. Had it paid, the single packet
        // expected after the Altar's prize would be one of two.
        driver.tap(playtest::find("big_button").worldPosition());
        ASSERT_TRUE(play("tap left_button"));
        collectAndOpenPacket();
    });
    continueTown();
    EXPECT_EQ(user().currentUtopium, kUtopium + 3);
    // The paid quest moves on to its next stage and the other stays at its first.
    EXPECT_EQ(game().getMiniQuestSystem()->getQuest(MiniQuestID::Altar)->stageIndex, 1);
    EXPECT_EQ(game().getMiniQuestSystem()->getQuest(MiniQuestID::Park)->stageIndex, 0);
}

} // namespace
