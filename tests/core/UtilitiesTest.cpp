/*
 * Covers the shared helpers for display text, checked sums, message popups, sound switches and
 * node transfer. Many of them work on global state such as the language table, the log, the popup
 * stack or the audio settings, so a test first sets up that state and then reads back what the
 * calls left there. Within a test the order of calls therefore matters.
 */
#include "core/Utilities.h"

#include "core/CoreFixtures.h"
#include "core/FileLogger.h"
#include "core/TimeModule.h"
#include "engine/audio/Audio.h"
#include "engine/render/View.h"
#include "engine/scene/Node.h"
#include "support/RecordingActivity.h"

#include <gmock/gmock.h>

using namespace testing;
using namespace engine;

TEST(Utilities, PrintsDurationsAndDates)
{
    test::useLanguage("english", "Time_Week\tw\nTime_Day\td\nTime_Hour\th\nTime_Min\tm\nTime_Sec\ts\n"
                                 "Time_Done\tdone\nTime_Complete\tcomplete\nDay_Tue\tMar.");
    // The second number limits how many units are shown. 90061 seconds are 1d 1h 1m 1s, and a
    // limit of 2 keeps the first two. Units that are zero are left out, a limit of 0 still shows
    // one, and the week appears only beyond seven full days.
    const std::tuple<Seconds, int, const char*> cases[] = {
        {90061, 2, "1d 1h"}, {3600, 2, "1h"},       {kWeek, 2, "7d"}, {kWeek + 1, 2, "1w 1s"},
        {3661, 0, "1h"},     {3661, 9, "1h 1m 1s"}, {0, 3, "done"}};
    for (const auto& [duration, parts, text] : cases)
        EXPECT_EQ(cUtilities::CreateTimeString(duration, parts), text);
    EXPECT_EQ(cUtilities::createTimeString(-5, 3), "complete");

    EXPECT_FALSE(cUtilities::TimeStringIsDifferent(3661, 3662, 2));
    EXPECT_TRUE(cUtilities::TimeStringIsDifferent(3661, 3662, 3));

    const Seconds time = test::kTestEpoch - kWeek;
    EXPECT_EQ(cUtilities::getLocalizeTimePrint(cTimeModule::GetTimePrint(time), time), "Mar. 5/3/2024 09:00:00\n");
    // Day, year and clock are taken from the printed text and stay blank when it holds just a
    // weekday. The month number comes from the time, so it is still there. "Mar." is the
    // translated Tuesday, not the month.
    EXPECT_EQ(cUtilities::getLocalizeTimePrint("Tuesday", time), "Mar. /3/ ");
}

TEST(Utilities, ShortensLargeAmountsWithoutRounding)
{
    // Amounts below ten million are written out in full. Above that the surplus digits are cut
    // off: 98065932109 gives 98.065b, where rounding would give 98.066b.
    const std::pair<std::int64_t, const char*> cases[] = {{0, "0"},
                                                          {-123456, "-123,456"},
                                                          {9999999, "9,999,999"},
                                                          {10000000, "10.000m"},
                                                          {1234567890, "1,234.567m"},
                                                          {98065932109, "98.065b"},
                                                          {INT64_MAX, "9,223,372.036t"}};
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(cUtilities::convertMillionthNumber(amount), text);
}

TEST(Utilities, RefusedSumsKeepTheOldValueAndAreReported)
{
    const auto& errors = host::install<test::RecordingActivity>().errors;
    // Reaching the limit exactly is no overflow, so neither this sum nor the next may be reported.
    EXPECT_EQ(cUtilities::safeAdd(INT_MAX - 1, 1, "P"), INT_MAX);
    EXPECT_EQ(cUtilities::safeAdd(0, INT_MIN, "P"), INT_MIN);
    EXPECT_FALSE(cUtilities::isNegativeAndRecorded(0, "P"));
    EXPECT_THAT(errors, IsEmpty());

    EXPECT_EQ(cUtilities::safeAdd(2147483000, 1000, "P"), 2147483000);
    // The 64-bit operand picks the other overload, which the log calls "long".
    EXPECT_EQ(cUtilities::safeAdd(INT64_MIN, std::int64_t{-1}, "P"), INT64_MIN);
    EXPECT_TRUE(cUtilities::isNegativeAndRecorded(-3, "P"));
    EXPECT_EQ(cFileLogger::getInstance()->getFullLogContent(),
              "P > cUtilities::safeAdd int > Overflow:[a:2147483000] + [b:1000]; returned a\n"
              "P > cUtilities::safeAdd long > Underflow:[a:-9223372036854775808] + [b:-1]; returned a\n"
              "P > cUtilities::isNegativeAndRecorded int >  [b:-3]\n");
    ASSERT_THAT(errors, SizeIs(3));
    EXPECT_THAT(errors[2],
                FieldsAre("P > cUtilities::isNegativeAndRecorded int",
                          "Desc: [ [b:-3]], Reason: [Unexpected negative value], Suggestion: [Check stack trace.]",
                          -1));
}

TEST(Utilities, MessagePopupsStackOnceAndInOrder)
{
    // Pushing a twice neither duplicates it nor moves it to the top, so c is above a once b is
    // taken from the middle. Removing null takes off the top popup, and the last round does so on
    // an empty stack.
    Node *a = make<Node>(), *b = make<Node>(), *c = make<Node>();
    for (Node* popup : {a, b, c, a})
        cUtilities::stackMessagePopup(popup);
    cUtilities::removeMessagePopup(b);
    for (Node* top : {c, a, static_cast<Node*>(nullptr)}) {
        EXPECT_EQ(cUtilities::getTopMessagePopup(), top);
        cUtilities::removeMessagePopup(nullptr);
    }
}

TEST(Utilities, AnyVolumeButOneIsOff)
{
    const Audio& audio = Audio::instance();
    EXPECT_NE(cUtilities::playSFX("on.mp3"), 0u);
    cUtilities::setSFXVolume(0.9f);
    EXPECT_EQ(cUtilities::playSFX("off.mp3"), 0u);
    EXPECT_THAT(audio.playedEffects(), ElementsAre("audio/on.mp3"));

    cUtilities::setBGMVolume(0.9f);
    cUtilities::playTrack(2);
    EXPECT_FALSE(audio.isMusicPlaying());
    // While music is off the answer is true although nothing plays. Once it is on again, the
    // answer reflects the silence.
    EXPECT_TRUE(cUtilities::isBGMPlaying());

    cUtilities::setBGMVolume(1);
    EXPECT_FALSE(cUtilities::isBGMPlaying());
    cUtilities::nextBGM();
    EXPECT_EQ(audio.musicFile(), "audio/Small Town Far In Space.ogg");
}

TEST(Utilities, TellsALongScreen)
{
    View::instance().setFrameSize({1080, 1920});
    EXPECT_FALSE(cUtilities::isIphoneX());
    View::instance().setFrameSize({1080, 2340});
    EXPECT_TRUE(cUtilities::isIphoneX());
}

TEST(Utilities, TransferKeepsANodeWhereItIsOnScreen)
{
    // The node's origin lies at (16, 28) on screen with a scale of (-2, 4). Under the new parent
    // that corresponds to position (48, 48) and scale (-4, 8). The scales are powers of two, so
    // the boxes can be compared exactly.
    Node *from = make<Node>(), *to = make<Node>(), *node = make<Node>();
    from->setScale(2);
    from->setPosition({10, 20});
    to->setScale(0.5f);
    to->setPosition({-8, 4});
    from->addChild(node);
    node->setPosition({3, 4});
    node->setContentSize({5, 6});
    node->setScale({-1, 2});
    const Rect before = node->worldBox();

    cUtilities::TransferNodeMaintainWorldSpaceAndScale(node, to);
    EXPECT_EQ(node->parent(), to);
    EXPECT_THAT(from->children(), IsEmpty());
    EXPECT_EQ(node->worldBox(), before);
}
