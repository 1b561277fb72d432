/*
 * Exercises the desktop activity, analytics, games services and ads through their public
 * interfaces and checks what they leave in files or report to callbacks. One helper reads a file
 * below the test home, another takes a snapshot through open, commit and read. The games services
 * answer on another thread, so their results may be looked at only after waitUntilIdle. The ads
 * test plays in a live scene, because what matters there is which taps get through.
 */
#include "engine/io/Files.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "host/DesktopActivity.h"
#include "host/InterludeAds.h"
#include "host/LocalAnalytics.h"
#include "host/LocalGamesServices.h"
#include "support/Fixtures.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

using namespace host;
using namespace testing;

namespace {

// A file that is missing reads as an empty one, so an expected "" does not tell the two apart.
std::string journal(const char* file)
{
    return engine::files::read(test::home() + file).value_or("");
}

/// Opens a snapshot, writes to it if there is something to write, and reads it.
std::optional<std::string> visit(GamesServices& services, std::string name, std::string contents = {})
{
    // The callbacks write to this local by reference, so the function must not return before
    // waitUntilIdle. It stays empty if the snapshot is not opened or cannot be read. Empty
    // `contents` mean "only read", so this helper cannot commit an empty snapshot.
    std::optional<std::string> read;
    services.openSnapshot(std::move(name), [&](const Snapshot& snapshot) {
        if (contents.empty())
            read = services.readSnapshotBlocking(snapshot);
        else
            services.commitSnapshot(snapshot, contents,
                                    [&, snapshot](bool) { read = services.readSnapshotBlocking(snapshot); });
    });
    services.waitUntilIdle();
    return read;
}

using InterludeAdsTest = test::PlayedSceneTest;

} // namespace

TEST(DesktopActivityTest, ReportsTheLocaleAndTheVersion)
{
    DesktopActivity activity;
    // The encoding after the dot and the modifier after the at sign are cut off. "C" names no
    // language and falls back to en_US.
    for (const auto& [locale, language] :
         {std::pair{"zh_CN.UTF-8", "zh_CN"}, {"de_DE@euro", "de_DE"}, {"C.UTF-8", "en_US"}}) {
        setenv("LC_ALL", locale, 1);
        EXPECT_EQ(activity.getLanguage(), language);
    }
    EXPECT_THAT(activity.getVersionInfoStr(),
                MatchesRegex(R"(platform: \[Linux\] versionCode: \[[0-9]+\] version: \[[0-9.]+\])"));
}

TEST(DesktopActivityTest, KeepsNotificationsUntilTheyAreCancelled)
{
    DesktopActivity activity;
    activity.scheduleNotification("Your clone\nhas arrived", 60, 0);
    // The line holds the due time, the present plus 60 seconds, and the text with its line break
    // turned into a space, as a break would split the entry.
    EXPECT_EQ(journal(activity.kNotificationsFile), fmt::format("{}\tYour clone has arrived\n", test::kTestEpoch + 60));
    activity.cancelAllNotifications();
    EXPECT_EQ(journal(activity.kNotificationsFile), "");
}

TEST(LocalAnalyticsTest, TheLogKeepsOnlyTheNewestWholeLines)
{
    LocalAnalytics analytics;
    // A thousand lines of more than 400 bytes make over 400,000, at least twice the bound checked
    // below, so the log has to be trimmed on the way.
    for (int i = 0; i < 1000; ++i)
        analytics.logEvent("view_item", {{"filler", std::string(400, 'x')}, {"item_id", std::to_string(i)}});
    const std::string log = journal(analytics.kFile);
    EXPECT_LT(log.size(), 200'000u);
    // A log cut in the middle of a line would not start with a time stamp.
    EXPECT_THAT(log, AllOf(StartsWith(fmt::format("{}\tview_item\t", test::kTestEpoch)), EndsWith("item_id=999\n")));
}

TEST(LocalGamesServicesTest, SnapshotsNeedASignInAndSurviveAFailedCommit)
{
    LocalGamesServices services;
    std::vector<AuthStatus> results;
    // Runs on a thread of the services. The test reads `results` only after `visit` has waited for
    // them.
    services.setAuthHandler([&, main = std::this_thread::get_id()](AuthOperation, AuthStatus status) {
        EXPECT_NE(std::this_thread::get_id(), main);
        results.push_back(status);
    });

    services.faults.signIn = true;
    services.startAuthorization();
    EXPECT_EQ(visit(services, "Save"), std::nullopt);
    services.faults.signIn = false;
    services.startAuthorization();
    EXPECT_EQ(visit(services, "Save"), "");
    EXPECT_THAT(results, ElementsAre(AuthStatus::NotAuthorized, AuthStatus::Valid));

    EXPECT_EQ(visit(services, "Save", "first"), "first");
    // A name that would lead out of the snapshot folder is refused, so nothing is read back
    // either.
    EXPECT_EQ(visit(services, "../Save", "escaped"), std::nullopt);
    services.faults.commit = true;
    // The failed commit leaves the earlier contents in place.
    EXPECT_EQ(visit(services, "Save", "second"), "first");
    services.faults.commit = false;

    // A folder where a snapshot is drafted stops no commit: it is cleared, or set aside where it holds something.
    const std::string draft = services.snapshotPath("Save") + engine::files::kWriteDraftEnd;
    engine::files::createDirectory(draft);
    engine::files::write(draft + "/note", "mine");
    EXPECT_EQ(visit(services, "Save", "third"), "third");
    EXPECT_EQ(engine::files::read(draft + engine::files::kSetAsideEnd + "/note"), "mine");
    engine::files::createDirectory(draft);
    EXPECT_EQ(visit(services, "Save", "fourth"), "fourth");
}

TEST_F(InterludeAdsTest, CoversTheSceneAndFinishesOnce)
{
    struct : AdsListener {
        void adFinished(const std::string& placement, AdFinishState) override { finished.push_back(placement); }
        std::vector<std::string> finished;
    } listener;
    // Lies in the scene that the ad covers: a tap reaches it only before the ad opens or after it
    // has closed.
    auto* button = engine::make<engine::Button>();
    button->setName("button");
    button->setFixedSize({40, 40});
    button->setPosition({213, 284});
    scene.addChild(button, 1000);

    InterludeAds ads;
    ads.setListener(&listener);
    ads.init();
    ads.show("rewardedVideo");
    EXPECT_FALSE(ads.isReady("rewardedVideo"));
    ASSERT_TRUE(play("wait 1.5\nexpect ad_interlude 2"));
    EXPECT_FALSE(play("tap button"));
    EXPECT_THAT(listener.finished, IsEmpty());

    // By now the ad has ended by itself. The single entry below shows that its finish was reported
    // once.
    EXPECT_TRUE(play("wait 10\ntap button"));
    EXPECT_THAT(listener.finished, ElementsAre("rewardedVideo"));
    EXPECT_TRUE(ads.isReady("rewardedVideo"));
}
