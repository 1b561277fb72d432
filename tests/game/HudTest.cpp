#include "city/GQBuildManager.h"
#include "engine/scene/Node.h"
#include "progress/AchievementsManager.h"
#include "support/RecordingActivity.h"
#include "support/TownFixture.h"

namespace {

using HudTest = test::TownTest;

TEST_F(HudTest, RebuildingTheSkyLeavesOneWaveOfStars)
{
    const engine::Node& sky = playtest::find("space_background");
    const std::size_t stars = sky.children().size();
    game().createStarsBackground();
    game().createStarsBackground();
    driver.step(2);
    EXPECT_EQ(sky.actionCount(), 1);
    EXPECT_GE(sky.children().size(), stars);

    user().spaceBgIndex = 2;
    game().createStarsBackground();
    driver.wait(11);
    EXPECT_TRUE(sky.children().empty());
}

TEST_F(HudTest, AchievementsAreAnnouncedOneAfterAnother)
{
    cAchievementsManager& achievements = *game().getAchievements();
    achievements.completeAchievement(Achievement::FullSpirit);
    achievements.completeAchievement(Achievement::AnimalTier1);
    for (const Achievement shown : {Achievement::FullSpirit, Achievement::AnimalTier1}) {
        EXPECT_EQ(playtest::textOf(playtest::find("notif_label2_copy")),
                  achievements.getStaticDataByIndex(shown)->getDisplayTitle());
        driver.wait(4.6);
    }
    EXPECT_FALSE(game().isBreakingNewsLive());
}

TEST_F(HudTest, OnlyYesToTheRateQuestionOpensTheStore)
{
    auto& device = host::install<test::RecordingActivity>();
    for (const char* answer : {"no", "yes"}) {
        EXPECT_EQ(user().lastRateMyAppTime, 0);
        game().toggleRateMyAppBox(true);
        ASSERT_TRUE(play(std::string("tap processing_popup/") + answer));
        EXPECT_TRUE(playtest::findAll("processing_popup").empty());
    }
    EXPECT_EQ(device.storeVisits, 1);
}

TEST_F(HudTest, TwoPreviewsOfOneSkinAreClearedTogether)
{
    const std::size_t kinds = game().getBuildManager()->getTileStaticDataMap().size();
    for (const char* skin : {"Garage", "Garage.png"}) {
        auto* holder = engine::make<engine::Node>();
        game().setupSkinnedTileDisplay(holder, "Garage", skin);
    }
    EXPECT_EQ(game().getBuildManager()->getTileStaticDataMap().size(), kinds + 1);
    driver.step();
    game().clearFakeStaticData();
    EXPECT_EQ(game().getBuildManager()->getTileStaticDataMap().size(), kinds);
}

} // namespace
