/*
 * Plays short scripts of steps against a running game and checks the events, the printed output
 * and the error text that come back. The scene tests launch a sample application in their
 * fixture's constructor. The process test uses the plain fixture and looks at what one run leaves
 * for the next, namely the files in the home directory and the clock.
 */
#include "engine/base/Clock.h"
#include "engine/io/Files.h"
#include "support/Fixtures.h"
#include "support/SampleApplication.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

class ScriptTest : public test::GameTest {
protected:
    ScriptTest() { driver.launch(application); }

    test::SampleApplication application;
};

using PlaytestProcessTest = test::GameTest;

} // namespace

TEST_F(ScriptTest, PlaysASceneAndPhotographsIt)
{
    const std::string shot = test::home() + "shot.png";
    ASSERT_TRUE(play("include steps/sample.play\nshot " + shot));

    EXPECT_THAT(application.events, ElementsAre("play", "back", "background", "foreground"));
    EXPECT_THAT(output(), AllOf(HasSubstr("button [Button] 80,325 80x30 touchable"), HasSubstr("\"Played\"")));
    EXPECT_THAT(test::warnings(), IsEmpty());
    test::SampleApplication::expectPlayedLook(engine::Image::load(shot).value());
}

TEST_F(ScriptTest, AStepThatCannotBeDoneFailsWithItsLineAndReason)
{
    const std::pair<std::string, std::string> cases[] = {
        {"tap covered", "cover took it"},
        {"tap secret", "is hidden"},
        {"tap outside", "off screen"},
        {"tap 20 340", "off screen"},
        {"tap row@4", "clipped away"},
        {"tap row@5", "4 are shown"},
        {"tap lay/button", "there is no lay/button"},
        {"expect play/label Stop", "it says \"Play\""},
        {"expect !flag", "is shown"},
        {"type hello", "no text field"},
        {"wait soon", "no number"},
        {"wait 1 2", "too many"},
        {"dance", "no such command"},
        {"include nowhere.play", "cannot read"},
    };
    for (const auto& [command, reason] : cases) {
        // A good line stands on each side of the bad one, so ":2:" shows that the line count is
        // right. The closing tap would leave an event if the script went on after the failure.
        const AssertionResult result = play("wait 0\n" + command + "\ntap play");
        EXPECT_FALSE(result) << command;
        EXPECT_THAT(result.message(), AllOf(HasSubstr(":2: " + command), HasSubstr(reason)));
    }
    EXPECT_THAT(application.events, IsEmpty());
}

TEST_F(PlaytestProcessTest, SavesAndTheClockCarryOverToTheNextProcess)
{
    const std::string text = test::putResource("save.txt", "COINS 12\n");
    ASSERT_TRUE(play("jump 100\nput Sample " + text));
    // The raw file must not show the plain text, though cat gives it back unchanged in the next
    // process.
    EXPECT_THAT(engine::files::read(test::home() + "Sample"), Optional(Not(HasSubstr("COINS"))));

    ASSERT_TRUE(playInNewProcess("cat Sample\njump 20"));
    EXPECT_EQ(output(), "COINS 12\n");
    // The jumps add up across both processes: 100 + 20 = 120.
    EXPECT_EQ(engine::clock::now(), test::kTestEpoch + 120);
    EXPECT_FALSE(playInNewProcess("cat Nothing"));
}
