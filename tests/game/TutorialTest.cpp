// The tutorial as players go through it. tests/scripts/tutorial.play is the straight way, step by step.
#include "city/BuildTerrain.h"
#include "city/TutorialSteps.h"
#include "core/Settings.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "game/GenericPopup.h"
#include "save/PacketItem.h"
#include "support/Overlaps.h"
#include "support/TownFixture.h"

#include <gmock/gmock.h>
#include <random>

namespace {

using engine::Vec2;

// Shared moves for the tutorial's tests: `startNewGame` gets into the town, `playToTheEnd` repeats
// a test's own turn until the tutorial ends, and `expectAWorkingTown` checks what it leaves
// behind. Most turns end in `followTheScreen`, which makes the progress.
class TutorialTest : public test::SessionTest {
protected:
    void startNewGame() { ASSERT_TRUE(play("wait 0.6\ntap start_btn\nwait 2")); }

    static engine::Rect screen() { return engine::Director::instance().visibleRect(); }

    /// Does what the screen shows, and nothing else.
    void followTheScreen()
    {
        // Given in the hand's own space and converted from there, so the tap follows the hand
        // wherever it is moved or scaled.
        constexpr Vec2 kFingertip{0, 16};
        // Buttons come before the hand, and a successful tap ends the turn; one that fails falls
        // through to the next thing to try.
        for (const char* button : {"ok", "yn_btns/yes"}) {
            if (!playtest::findAll(button).empty() && play(std::string("tap ") + button))
                return;
        }
        // In this step the open window is closed first; if its button cannot be tapped, the hand
        // is followed as usual.
        if (game().checkTutorial() == tutorial::kCollectEngineer && play("tap exit_button/button"))
            return;
        const std::vector<engine::Node*> hands = playtest::findAll("tutorialHand");
        if (hands.empty())
            return;
        // A bar's hand is off screen while the bar slides in.
        if (const Vec2 spot = hands.back()->convertToWorld(kFingertip); screen().contains(spot))
            driver.tap(spot);
    }

    /// Plays on, `pause` seconds a turn, until the tutorial is over or has plainly stopped.
    void playToTheEnd(double pause, const std::function<void()>& turn)
    {
        // Bounds a stuck tutorial: with a pause of 1 second that is 600 seconds of waiting, with
        // 0.3 it is 180, besides what the turns themselves take.
        constexpr int kMostTurns = 600;
        for (int turns = 0; game().isTutorialRunning() && turns < kMostTurns; ++turns) {
            turn();
            driver.wait(pause);
        }
        // The loop also ends when the turns run out, and this tells the two endings apart. A
        // failure here leaves only this helper, so the calling test still goes on to its next
        // line.
        ASSERT_EQ(game().checkTutorial(), kTutorialOver);
        driver.wait(1);
    }

    // Checks both sides of the ending: the mine is staffed and earning, and nothing of the
    // tutorial is left to block play, be it a hand, a popup or a terrain that ignores touches.
    void expectAWorkingTown()
    {
        const cBuildingSaveData* mine = game().getFirstFoundWorkplace("Utopium Mine");
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(mine->occupants, 1);
        EXPECT_GT(mine->coinCycleStart, 0);
        EXPECT_EQ(city().getPeepList().size(), 3u);
        EXPECT_EQ(user().currentUtopium, 25);
        EXPECT_TRUE(settings::kTutorialComplete.get());
        EXPECT_THAT(playtest::findAll("tutorialHand"), testing::IsEmpty());
        EXPECT_EQ(game().getCurrentPopup(), nullptr);
        EXPECT_TRUE(game().getTerrain()->isTouchEnabled());
        EXPECT_THAT(test::warnings(), testing::IsEmpty());
    }
};

TEST_F(TutorialTest, FollowingTheHandLeadsToTheEnd)
{
    startNewGame();
    playToTheEnd(1, [this] {
        // Checked before the tap, which may move the tutorial on and change both the hands and the
        // step named in the message.
        EXPECT_LE(playtest::findAll("tutorialHand").size(), 1u) << "at step " << game().checkTutorial();
        followTheScreen();
    });
    expectAWorkingTown();
}

/// The steps in which the player lets the clock run out in place of doing what the narrator asks.
class PatientTutorialTest : public TutorialTest, public testing::WithParamInterface<std::vector<int>> {};

TEST_P(PatientTutorialTest, WaitingFinishesItToo)
{
    startNewGame();
    playToTheEnd(1, [this] {
        // The step is looked up anew each turn, so the player idles only while a listed step lasts
        // and follows the screen again after it.
        const bool patient = std::ranges::count(GetParam(), game().checkTutorial());
        // An "ok" is tapped even in a listed step, since what is tested is waiting out the
        // request, not leaving a message open.
        if (!patient || !playtest::findAll("ok").empty())
            followTheScreen();
    });
    expectAWorkingTown();
}

INSTANTIATE_TEST_SUITE_P(Steps, PatientTutorialTest,
                         testing::Values(std::vector{tutorial::kTapHouseSite, tutorial::kMineUnderConstruction},
                                         std::vector{tutorial::kRushHouse, tutorial::kCloneArrives,
                                                     tutorial::kMineUnderConstruction}));

// The parameter seeds the stray taps.
class WildTutorialTest : public TutorialTest, public testing::WithParamInterface<unsigned> {};

TEST_P(WildTutorialTest, StrayTapsCannotDerailIt)
{
    startNewGame();
    std::mt19937 dice(GetParam());
    // All draws share `dice`, so places and pauses form one sequence fixed by the seed, and a
    // failing seed can be run again with the same taps.
    const auto between = [&](float low, float high) { return std::uniform_real_distribution(low, high)(dice); };
    playToTheEnd(0.3, [&] {
        // The step is read before each tap because a stray one may itself advance the tutorial;
        // from the farewell on, no more are made. The turn then ends with one proper move, so that
        // progress does not hang on luck.
        for (int tap = 0; tap < 12 && game().checkTutorial() != tutorial::kFarewell; ++tap) {
            driver.tap({between(screen().left(), screen().right()), between(screen().bottom(), screen().top())});
            driver.wait(between(0, 0.1f));
        }
        followTheScreen();
    });
    expectAWorkingTown();
}

// The end of the range is left out, so the seeds are 1, 2 and 3.
INSTANTIATE_TEST_SUITE_P(Seeds, WildTutorialTest, testing::Range(1u, 4u));

/// On a narrow and a wide phone.
class NarratedPopupTest : public TutorialTest, public testing::WithParamInterface<engine::Size> {
protected:
    void SetUp() override { engine::View::instance().setFrameSize(GetParam()); }
    void TearDown() override { engine::View::instance().setFrameSize(engine::kDefaultFrameSize); }

    std::string atThisStep() const { return fmt::format("at step {}", game().checkTutorial()); }

    /// No word of the current popup lies under the narrator or its bar.
    void expectEveryWordInSight() const
    {
        // With no narrator or no popup nothing can overlap, and the turn passes unchecked.
        const engine::Node* bar = game().getDropNotif(BarStyle::Orange);
        const cGenericPopup* popup = game().getCurrentPopup();
        if (!bar || !popup)
            return;
        // Compares every shown picture of the bar with every shown text, so a failure names the
        // very pair that collides.
        for (const engine::Sprite* picture : test::shown<engine::Sprite>(*bar))
            for (const engine::Text* text : test::shown<engine::Text>(*popup))
                EXPECT_FALSE(text->worldBox().intersects(picture->worldBox()))
                    << '"' << text->string() << "\" lies under " << picture->path() << ' ' << atThisStep();
    }

    /// No bar is drawn over the narrator.
    void expectTheNarratorUncovered() const
    {
        const engine::Node* narrator = game().getDropNotif(BarStyle::Orange);
        if (!narrator)
            return;
        // Later children are drawn on top, so only those after the narrator can cover it: if it is
        // second of three, just the third is examined. It is a child of this parent, so the search
        // finds it and stepping one past is valid.
        const std::vector<engine::Node*>& bars = narrator->parent()->childrenInDrawOrder();
        const std::vector<const engine::Sprite*> below = test::shown<engine::Sprite>(*narrator);
        for (auto over = std::ranges::find(bars, narrator) + 1; over < bars.end(); ++over)
            for (const engine::Sprite* picture : test::shown<engine::Sprite>(**over))
                for (const engine::Sprite* covered : below)
                    EXPECT_FALSE(test::overlapOnScreen(picture->worldBox(), covered->worldBox()))
                        << picture->path() << " lies over " << covered->path() << ' ' << atThisStep();
    }

    /// The note beside the popup covers only the dimmed town.
    void expectTheNoteOffTheFrame() const
    {
        const cGenericPopup* popup = game().getCurrentPopup();
        // Without a popup both parts stay null, and the check below is skipped, as it is for a
        // popup that lacks either part or hides its note.
        const engine::Node* note = popup ? popup->findPart("tutorial_note/backing") : nullptr;
        const engine::Node* frame = popup ? popup->findPart("bgsprite") : nullptr;
        if (note && frame && note->isShown()) {
            EXPECT_FALSE(test::overlapOnScreen(note->worldBox(), frame->worldBox())) << atThisStep();
        }
    }
};

TEST_P(NarratedPopupTest, TheNarratorAndThePopupLeaveEachOtherAndTheHudInSight)
{
    startNewGame();
    // All checks look at the screen as it stands before the turn's tap, so each state is examined
    // before it is left.
    playToTheEnd(1, [this] {
        expectEveryWordInSight();
        expectTheNarratorUncovered();
        expectTheNoteOffTheFrame();
        if (const cGenericPopup* popup = game().getCurrentPopup())
            test::expectFooterClearOf(*popup, atThisStep());
        followTheScreen();
    });
}

INSTANTIATE_TEST_SUITE_P(Screens, NarratedPopupTest,
                         testing::Values(engine::kDefaultFrameSize, engine::Size{852, 1136}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.width, info.param.height); });

TEST_F(TutorialTest, ARestartHalfWayBeginsItAgain)
{
    earlierSession([this] {
        startNewGame();
        // The comparison relies on step numbers rising as the tutorial goes on; 200 turns bound it
        // if it sticks.
        for (int turns = 0; game().checkTutorial() < tutorial::kMeetSplicer && turns < 200; ++turns) {
            followTheScreen();
            driver.wait(1);
        }
        // Fails both when the turns ran out early and when the step was jumped over.
        EXPECT_EQ(game().checkTutorial(), tutorial::kMeetSplicer);
        driver.enterBackground();
    });
    startNewGame();
    // The step reached earlier must not carry over: the new session starts from the welcome and
    // can still be finished.
    EXPECT_EQ(game().checkTutorial(), tutorial::kWelcome);
    playToTheEnd(1, [this] { followTheScreen(); });
    expectAWorkingTown();
}

TEST_F(TutorialTest, TheTownGrowsOnAfterARestart)
{
    // Played in another process, so the town continued here rests on the saves alone.
    ASSERT_TRUE(playInNewProcess("include tutorial.play"));
    continueTown();
    // Taken before the second job, since the test asks only that the limit grows, not by how much.
    const int landLimit = user().currentLandLimit;
    ASSERT_TRUE(play("include steps/second_job.play"));

    EXPECT_EQ(game().checkTutorial(), kTutorialOver);
    const cBuildingSaveData* postOffice = game().getFirstFoundWorkplace("Post Office");
    ASSERT_NE(postOffice, nullptr);
    EXPECT_THAT(postOffice->occupiedJobs, testing::ElementsAre("Clerk"));
    EXPECT_GT(user().currentLandLimit, landLimit);
    EXPECT_THAT(game().getPacketQueue(), testing::IsEmpty());
    EXPECT_THAT(test::warnings(), testing::IsEmpty());
}

} // namespace
