/*
 * Plays the start screen through short scripts: a first run, a continued town, signing in,
 * downloading a cloud save, choosing a language, loading tables, quitting, and the picture's
 * layout. A test that needs a faulty or silent service or another device installs it before its
 * first script, so the launch already meets it. The scripts then tap buttons by name, and the
 * tests read the outcome from the popup's text, the running scene or shared state such as
 * `GPGFunction::checkSave`. The last suite repeats a single layout check at several frame sizes.
 */
#include "core/LanguageFile.h"
#include "core/Localized.h"
#include "core/Settings.h"
#include "engine/io/Files.h"
#include "engine/render/Image.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "game/GameApplication.h"
#include "game/SplashScene.h"
#include "host/LocalGamesServices.h"
#include "host/Services.h"
#include "platform/GPGFunction.h"
#include "progress/MissionSystem.h"
#include "support/TownFixture.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace {

/// Signs in, and never answers a download.
class SilentCloud : public host::LocalGamesServices {
    // The callback is dropped without being called, so the caller hears neither success nor
    // failure and only its own timeout can end the wait.
    void openSnapshot(std::string, std::function<void(const host::Snapshot&)>) override {}
};

class StartScreenTest : public test::SessionTest {
protected:
    static std::string question() { return playtest::textOf(playtest::find("popup/text")); }
    static bool isInTown() { return engine::Director::instance().runningScene() == game().getGameScene(); }
};

TEST_F(StartScreenTest, AFirstRunSetsEverythingUp)
{
    ASSERT_TRUE(play("wait 0.6\ntap start_btn\nwait 3"));
    ASSERT_TRUE(isInTown());
    EXPECT_EQ(game().checkTutorial(), 0);
    EXPECT_TRUE(play("expect peep_count 2/160\nexpect land_text /30"));
    EXPECT_EQ(user().currentChroma, 100);
    EXPECT_FALSE(game().getMissionSystem()->getMissionMap().empty());
    EXPECT_TRUE(settings::kMusicOn.get());
    // The new process shares no memory with this one, so CONTINUE can only come from what the
    // first run stored.
    EXPECT_TRUE(playInNewProcess("wait 0.6\nexpect start_btn/text CONTINUE"));
}

TEST_F(StartScreenTest, AFailedSignInIsReportedToThePlayerWhoWantedToLoad)
{
    host::install<host::LocalGamesServices>().faults.signIn = true;
    ASSERT_TRUE(play("wait 0.6\ntap load_btn\nwait 0.2"));
    EXPECT_THAT(question(), testing::HasSubstr(localized("StartScreen_Error_Unexpected")));
    // The tap has to fail: while the error is up, the start button must be out of reach.
    EXPECT_FALSE(play("tap start_btn"));
}

TEST_F(StartScreenTest, ACloudThatNeverAnswersStillLetsThePlayerIn)
{
    host::install<SilentCloud>();
    // Ten seconds after the tap the download must still be shown and one second later the error,
    // which pins the timeout between the two.
    ASSERT_TRUE(play("wait 0.6\ntap start_btn\nwait 10"));
    EXPECT_TRUE(GPGFunction::checkSave);
    EXPECT_EQ(question(), localized("StartScreen_Downloading"));
    driver.wait(1);
    EXPECT_THAT(question(), testing::HasSubstr(localized("StartScreen_Error_Timeout")));
    // Yes tries again, and 12 seconds outlast the second timeout; No then gives up on the cloud
    // and enters the town.
    ASSERT_TRUE(play("tap popup/yes\nwait 12\ntap popup/no\nwait 1.5"));
    EXPECT_TRUE(isInTown());
}

TEST_F(StartScreenTest, TheSlotViewDownloadsTheWholeSave)
{
    host::install<SilentCloud>();
    // Set beforehand so that the false below must come from the tap on load, not from a value that
    // was there already.
    GPGFunction::checkSave = true;
    ASSERT_TRUE(play("wait 0.6\ntap load_btn\nwait 0.2"));
    EXPECT_FALSE(GPGFunction::checkSave);
}

TEST_F(StartScreenTest, TheDevicesLanguageIsChosenOnAFirstRun)
{
    // Only the region sets this apart from other Chinese locales, so the choice has to look beyond
    // "zh".
    struct HongKongDevice : host::Activity {
        std::string getLanguage() override { return "zh_HK"; }
    };
    host::install<HongKongDevice>();
    ASSERT_TRUE(play("wait 0.1"));
    EXPECT_EQ(currentLanguage(), Language::TraditionalChinese);
}

TEST_F(StartScreenTest, ADamagedLanguageFileDoesNotLeaveTheGameWithoutTexts)
{
    // The name has a digit 1 in place of the l, so it matches no language and the launch must fall
    // back to English.
    cLanguageFile::SetCurrLanguage("eng1ish");
    ASSERT_TRUE(play("wait 0.1"));
    EXPECT_EQ(cLanguageFile::GetCurrLanguage(), "english");
}

TEST_F(StartScreenTest, ATableThatSavesNeedStopsTheLaunchWhenEmptyOrCutShort)
{
    const std::string table = "staticdata/jobs_static_data.tsv";
    const std::string whole = engine::files::read(table).value_or("");
    // Starting two from the end skips the closing newline and finds the one before the last row:
    // in "h\na\nb\n", 6 bytes long, the search starts at 4 and stops at 3. An unreadable table
    // finds nothing and fails the check below.
    const std::size_t lastRow = whole.rfind('\n', whole.size() - 2);
    ASSERT_NE(lastRow, std::string::npos);
    // In turn: the header row alone, the first half of the bytes, and all rows but the last, of
    // which three bytes remain.
    const struct {
        std::string text;
        const char* fault;
    } cases[] = {
        {whole.substr(0, whole.find('\n') + 1), "is missing or has no rows"},
        {whole.substr(0, whole.size() / 2), "is cut short"},
        {whole.substr(0, lastRow + 4), "is cut short"},
    };
    for (const auto& [text, fault] : cases) {
        const std::string path = test::putResource(table, text);
        try {
            createApplication().didFinishLaunching();
            ADD_FAILURE() << "launched with " << text.size() << " bytes of " << whole.size();
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(table + " " + fault));
        }
        // Reached whether or not the launch threw, so each damaged copy is gone before the next
        // case and before the whole table is launched at the end.
        engine::files::remove(path);
    }
    EXPECT_NO_THROW(createApplication().didFinishLaunching());
}

TEST_F(StartScreenTest, TheBackKeyAsksBeforeQuitting)
{
    // The first press opens the question and the second closes it again, so the game must still be
    // running.
    ASSERT_TRUE(play("wait 0.6\nkey back\nkey back"));
    EXPECT_TRUE(playtest::findAll("processing_popup").empty());
    EXPECT_FALSE(engine::Director::instance().isEnded());
    play("key back\ntap processing_popup/yes");
    EXPECT_TRUE(engine::Director::instance().isEnded());
}

/// From the narrowest phone through a wider one to tablets.
class StartScreenShapeTest : public StartScreenTest, public testing::WithParamInterface<engine::Size> {
protected:
    // The view is shared by the whole process, so the size is set before the screen is laid out
    // and put back afterwards for the tests that follow.
    void SetUp() override { engine::View::instance().setFrameSize(GetParam()); }
    void TearDown() override { engine::View::instance().setFrameSize(engine::kDefaultFrameSize); }
};

TEST_P(StartScreenShapeTest, TheTitlePictureFillsTheScreenAndKeepsItsLogoAndButtonsWellInside)
{
    constexpr float kMargin = 48;
    ASSERT_TRUE(play("wait 0.6"));
    const engine::Rect screen = engine::View::instance().visibleRect();
    const engine::Rect picture = playtest::find("start_btn").parent()->worldBox();
    // Two opposite corners are enough, since both boxes are upright rectangles.
    EXPECT_TRUE(picture.contains({screen.left(), screen.bottom()}) && picture.contains({screen.right(), screen.top()}))
        << "a band of the screen is bare";
    for (const char* button : {"start_btn", "load_btn", "bug_btn"}) {
        const engine::Rect box = playtest::find(button).worldBox();
        EXPECT_GE(box.bottom() - screen.bottom(), kMargin) << button;
        EXPECT_GE(screen.top() - box.top(), kMargin) << button;
    }

    // The logo's letters are the only yellow at the top of the picture.
    const engine::Image shot = driver.screenshot();
    // The margin is in points but the screenshot in pixels: at 2 pixels a point, 48 points are the
    // top 96 rows.
    const int marginRows = static_cast<int>(kMargin * engine::View::instance().pixelsPerPoint());
    int yellow = 0;
    for (int y = 0; y < marginRows; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (const engine::Rgba pixel = shot.at(x, y); pixel.r > 230 && pixel.g > 200 && pixel.b < 150)
                ++yellow;
    EXPECT_EQ(yellow, 0) << "the logo lies within " << kMargin << " points of the top";
}

INSTANTIATE_TEST_SUITE_P(Screens, StartScreenShapeTest,
                         testing::Values(engine::kDefaultFrameSize, engine::Size{720, 1136}, engine::Size{852, 1136},
                                         engine::Size{768, 1024}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.width, info.param.height); });

} // namespace
