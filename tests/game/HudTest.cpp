/*
 * Checks what the screen over and around the town shows: the sky and its backdrop, notices, popups
 * and skin previews. A picture scan that looks for a solid shape runs on each sky, where it must
 * succeed, and on its backdrop, where it must fail. The other tests change the game's state and
 * then inspect nodes found by path or the game's own records.
 */
#include "city/GQBuildManager.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "progress/AchievementsManager.h"
#include "support/RecordingActivity.h"
#include "support/TownFixture.h"

#include <algorithm>
#include <set>

namespace {

using HudTest = test::TownTest;

/// Whether some square of the picture, `side` texels across, differs wholly from the texels `gap` rows above it: a
/// body such as a planet, and not a star or a haze.
bool holdsABody(const engine::Image& picture, int side, int gap)
{
    constexpr int kContrast = 48;
    const auto differs = [&](int x, int y) {
        const engine::Rgba a = picture.at(x, y), b = picture.at(x, y - gap);
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > kContrast;
    };
    // For each column, how many texels in a row up to this one differ.
    std::vector<int> heights(static_cast<std::size_t>(picture.width));
    // Starting at `gap` keeps the row compared with inside the picture.
    for (int y = gap; y < picture.height; ++y) {
        int run = 0;
        for (int x = 0; x < picture.width; ++x) {
            int& height = heights[static_cast<std::size_t>(x)];
            height = differs(x, y) ? height + 1 : 0;
            // `run` counts neighbouring columns whose streak is at least `side` high. With a side
            // of 3, three such columns in a row end a 3 by 3 square at this texel, so one pass
            // finds it.
            run = height >= side ? run + 1 : 0;
            if (run >= side)
                return true;
        }
    }
    return false;
}

TEST_F(HudTest, TheBarsBesideTheTownShowEachSkyWithoutItsPlanet)
{
    constexpr int kSkies = 6;
    constexpr float kBodyPoints = 4;
    constexpr float kGapPoints = 12;
    const auto holdsAPlanet = [&](const engine::FramePtr& frame) {
        const std::optional<engine::Image> picture = engine::Image::load(frame->name);
        if (!picture)
            throw std::runtime_error("cannot read " + frame->name);
        // Sizes in points keep the scan alike at any resolution: 1000 texels over 500 points give
        // 2 a point, so a side of 8 and a gap of 24.
        const float texelsPerPoint = static_cast<float>(picture->width) / frame->size.width;
        return holdsABody(*picture, static_cast<int>(kBodyPoints * texelsPerPoint),
                          static_cast<int>(kGapPoints * texelsPerPoint));
    };
    std::set<int> seen;
    // The choice is random, so repeats are skipped, and the limit of 200 draws ends the loop if a
    // sky never comes up.
    for (int draws = 0; std::ssize(seen) < kSkies && draws < 200; ++draws) {
        game().randomBGSprite();
        if (!seen.insert(user().spaceBgIndex).second)
            continue;
        const auto& sky = dynamic_cast<const engine::Sprite&>(playtest::find("space_background"));
        EXPECT_TRUE(holdsAPlanet(sky.frame())) << sky.frame()->name;
        ASSERT_TRUE(engine::Director::instance().backdrop());
        EXPECT_FALSE(holdsAPlanet(engine::Director::instance().backdrop()))
            << engine::Director::instance().backdrop()->name;
    }
    EXPECT_EQ(std::ssize(seen), kSkies);
}

TEST_F(HudTest, RebuildingTheSkyLeavesOneWaveOfStars)
{
    const engine::Node& sky = playtest::find("space_background");
    const std::size_t stars = sky.children().size();
    game().createStarsBackground();
    game().createStarsBackground();
    driver.step(2);
    // Two rebuilds must still leave one action, or stars would come in several waves at once.
    EXPECT_EQ(sky.actionCount(), 1);
    EXPECT_GE(sky.children().size(), stars);

    user().spaceBgIndex = 2;
    game().createStarsBackground();
    // This sky has no stars; after the wait those of the earlier one must be gone.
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
        // Both were completed together, so the second title can show only after the first one's
        // time is up.
        driver.wait(4.6);
    }
    EXPECT_FALSE(game().isBreakingNewsLive());
}

TEST_F(HudTest, OnlyYesToTheRateQuestionOpensTheStore)
{
    auto& device = host::install<test::RecordingActivity>();
    for (const char* answer : {"no", "yes"}) {
        // On the second pass this also shows that "no" recorded no time.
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
    // The two spellings name one skin, so they share a single added kind.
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
