/*
 * Drives the game's popups and drop-down bars in a started town, by direct calls and by play
 * scripts that tap and press keys. The fixture puts a probe popup on the main layer and hands out
 * callbacks that share one counter, so a test reads from that count whether an answer ran once or
 * not at all. Closing and bar changes take game time, so the checks before a wait and those after
 * it look at different stages.
 */
#include "city/BuildTerrain.h"
#include "game/GenericPopup.h"
#include "save/PacketItem.h"
#include "support/TownFixture.h"

namespace {

// The using-declaration sits in the public part, so the tests can call these base members
// directly, whatever their access in the base.
class cProbePopup : public cGenericPopup {
public:
    static cProbePopup* create() { return createPopup<cProbePopup>(); }
    bool init()
    {
        loadPopup("popups/_quit_popup.csb");
        onTap("processing_popup/no", [this] { close(); });
        backKeyPresses({"processing_popup/ok", "processing_popup/no"});
        return true;
    }

    using cGenericPopup::ask, cGenericPopup::askUtopium, cGenericPopup::close, cGenericPopup::isAsking,
        cGenericPopup::openChild, cGenericPopup::returnTo, cGenericPopup::showIntro, cGenericPopup::whileOpen;
    Callback leaving;

private:
    void onLeave() override
    {
        if (leaving)
            leaving();
    }
};

class PopupTest : public test::SessionTest {
protected:
    void SetUp() override
    {
        startTown();
        game().addPopupToMainLayer(popup = cProbePopup::create());
    }

    static bool terrainTakesTouches() { return game().getTerrain()->isTouchEnabled(); }
    static bool isBlocked() { return !playtest::findAll("popup_touch_blocker").empty(); }
    Callback counting()
    {
        // Captures the fixture and not a count of its own: callbacks from several calls add to the
        // same number.
        return [this] { ++calls; };
    }

    cProbePopup* popup = nullptr;
    int calls = 0;
};

TEST_F(PopupTest, TheHistoryTravelsForwardAndBack)
{
    cProbePopup* child = cProbePopup::create();
    popup->openChild(child, "TOWNHALL");
    cProbePopup* grandchild = cProbePopup::create();
    child->openChild(grandchild, "HOTEL");
    EXPECT_EQ(grandchild->getPopupHistory(), "TOWNHALL|HOTEL");
    EXPECT_EQ(grandchild->getFirstPopupHistory(), "TOWNHALL");
    EXPECT_EQ(grandchild->getLastPopupHistory(), "HOTEL");

    cProbePopup* parent = cProbePopup::create();
    // Going back drops the last key and gives the new parent the rest, so TOWNHALL|HOTEL becomes
    // TOWNHALL.
    grandchild->returnTo(parent);
    driver.wait(0.2);
    EXPECT_EQ(parent->getPopupHistory(), "TOWNHALL");
    EXPECT_EQ(game().getPopupLayer()->children(), std::vector<engine::Node*>{parent});
    EXPECT_FALSE(terrainTakesTouches());
    parent->popBackHistory();
    parent->popBackHistory();
    EXPECT_EQ(parent->getPopupHistory(), "");
}

TEST_F(PopupTest, ClosingAFormerPopupDisturbsNothing)
{
    cProbePopup* next = cProbePopup::create();
    game().addPopupToMainLayer(next);
    game().exitPopup(popup);
    driver.wait(0.2);
    EXPECT_EQ(game().getCurrentPopup(), next);
    EXPECT_FALSE(terrainTakesTouches());

    next->close();
    // The terrain must get its touches back even when the scene's own actions are stopped in the
    // middle of the close.
    game().getGameScene()->stopAllActions();
    EXPECT_FALSE(terrainTakesTouches());
    driver.wait(0.2);
    EXPECT_TRUE(terrainTakesTouches());
}

TEST_F(PopupTest, CallbacksFallSilentOnceThePopupHasLeft)
{
    const Callback callback = popup->whileOpen(counting());
    callback();
    // Taken off without close(): the callback must go quiet at once, and stay so after two more
    // frames.
    popup->removeFromParent();
    EXPECT_EQ(game().getCurrentPopup(), nullptr);
    callback();
    driver.step(2);
    callback();
    EXPECT_EQ(calls, 1);
}

TEST_F(PopupTest, TheBackKeyAnswersTheBarThenThePopupThenAsksToQuit)
{
    popup->ask("Sure?", {}, counting());
    // The back key answers the question through its second callback and leaves the popup open; the
    // next press closes the popup.
    ASSERT_TRUE(play("key back"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(game().getCurrentPopup(), popup);
    ASSERT_TRUE(play("key back"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(game().getCurrentPopup(), nullptr);
    EXPECT_TRUE(play("key back\nexpect processing_popup/text Leave Kelvara for now?\ntap processing_popup/no"));
}

TEST_F(PopupTest, APromptChargesOnceAfterItsAction)
{
    std::int64_t seen = 0;
    // The action reads 25 because it runs before the charge; afterwards 25 - 25 leaves 0, which
    // the later requests for 1 and -1 meet.
    ASSERT_TRUE(popup->askUtopium(25, [&] { seen = user().currentUtopium; }));
    EXPECT_TRUE(isBlocked());
    ASSERT_TRUE(play("wait 0.3\nexpect notif_label Spend 25 Utopium?\ntap yn_btns/yes"));
    EXPECT_FALSE(play("tap yn_btns/yes"));
    EXPECT_EQ(seen, 25);
    EXPECT_TRUE(play("expect utopium_count 0"));
    EXPECT_FALSE(isBlocked());

    EXPECT_FALSE(popup->askUtopium(1, counting()));
    EXPECT_FALSE(playtest::findAll("get_more").empty());
    EXPECT_FALSE(popup->askUtopium(-1, counting()));
    EXPECT_FALSE(popup->isAsking());
    EXPECT_EQ(calls, 0);
}

TEST_F(PopupTest, APromptThatGoesUnansweredReleasesItsBlockers)
{
    const Callback routes[] = {[] { game().dropNotice("Other news", BarStyle::Red); },
                               [] { game().removeDropNotif(BarStyle::Red); }, [&] { popup->close(); },
                               [] {
                                   game().queuePacket({"", PacketType::Coins, 1});
                               }};
    for (const Callback& route : routes) {
        // Asked of the game and not of the popup, so the last route still gets its prompt after
        // the third has closed the popup.
        ASSERT_TRUE(game().dropUtopiumPrompt(5, counting(), counting()));
        route();
        // The touch blocker must go at once, while the bar itself has 0.3 seconds to leave.
        EXPECT_FALSE(isBlocked());
        driver.wait(0.3);
        EXPECT_TRUE(playtest::findAll("yn_btns/yes").empty());
        EXPECT_TRUE(playtest::findAll("notif_bars/*/fsBlocker").empty());
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(user().currentUtopium, 25);
}

TEST_F(PopupTest, AnIntroReadsEveryTextOrLeavesWithItsPopup)
{
    const std::size_t parts = popup->children().size();
    popup->showIntro("ComeBackNotification", counting());
    // Ten texts, one ok each. Were the back key to turn a page as well, the tenth would pass in
    // the fifth round and the sixth would find calls at 1.
    for (int text = 1; text <= 10; ++text) {
        ASSERT_EQ(calls, 0);
        ASSERT_TRUE(play("wait 0.3\nkey back\ntap notif_bars/*/ok"));
    }
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(isBlocked());
    EXPECT_EQ(popup->children().size(), parts);

    popup->showIntro("ComeBackNotification", counting());
    EXPECT_TRUE(isBlocked());
    popup->close();
    driver.wait(0.3);
    EXPECT_FALSE(isBlocked());
    EXPECT_EQ(game().getDropNotif(BarStyle::Orange), nullptr);
    EXPECT_EQ(calls, 1);
}

TEST_F(PopupTest, NoticesLeaveByThemselvesAndQuestionsStay)
{
    game().dropNotice("Done");
    game().dropNotif("Sure?", counting(), {}, 1, BarStyle::Red);
    game().dropNotif("News", counting(), {}, 1, BarStyle::Grey);
    driver.wait(4);
    EXPECT_EQ(game().getDropNotif(BarStyle::Blue), nullptr);
    EXPECT_EQ(game().getDropNotif(BarStyle::Grey), nullptr);
    EXPECT_TRUE(playtest::findAll("yn_btns/yes").empty());
    EXPECT_TRUE(play("tap yn_btns/no"));
}

TEST_F(PopupTest, APassingNoticeNeitherHidesAQuestionNorTakesTheTapsBeneathIt)
{
    ASSERT_TRUE(popup->askUtopium(1, counting()));
    game().dropNotice("News");
    ASSERT_TRUE(play("wait 0.3\ntap yn_btns/yes\nwait 0.3"));
    EXPECT_EQ(calls, 1);

    popup->close();
    game().dropNotice("More news");
    EXPECT_TRUE(play("wait 0.3\nexpect notif_label More news\ntap header_plus\nwait 0.3\nexpect coin/btn"));
}

TEST_F(PopupTest, APopupThatAsksForRewardsOnLeavingGetsEachShownOnce)
{
    // Queueing the packet makes the popup leave, and its leaving asks for the queue again from
    // inside that step; the reward must still sound once.
    popup->leaving = [] { game().forceUIProc(); };
    game().queuePacket({"", PacketType::Coins, 5, "correct_03.mp3"});
    EXPECT_TRUE(popup->hasLeft());
    EXPECT_EQ(timesPlayed("correct_03.mp3"), 1);
}

} // namespace
