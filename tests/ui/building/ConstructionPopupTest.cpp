/*
 * Checks the popup of a building under construction: rushing it for utopium, shortening the wait
 * with videos, and letting the countdown run out while a question is open. The end of the work is
 * kept both in the saved record and in the live tile, so the helpers set and read the two
 * together. Videos finish or fail when a test says so, through the ads system.
 */
#include "ui/building/ConstructionPopup.h"
#include "city/BuildTerrain.h"
#include "city/FeatureBlocker.h"
#include "city/GQBuildManager.h"
#include "core/TimeModule.h"
#include "host/Services.h"
#include "platform/AdsSystem.h"
#include "support/GrownTown.h"
#include "support/ManualAds.h"

namespace {

class ConstructionPopupTest : public test::GrownTownTest {
protected:
    void SetUp() override { openTown(); }

    void openSite(Seconds left)
    {
        // The build time is twice what is left, so the site opens half built.
        record(site).setEndTime(gameTime() + left);
        record(site).setBuildTime(2 * left);
        liveTile().setEndTime(gameTime() + left);
        openTile(site);
    }

    void endVideo()
    {
        // Reports a watched video as the ad service would, then gives the popup time to act on it.
        game().getAdsSystem()->adFinished("rewardedVideo", host::AdFinishState::Completed);
        driver.wait(0.6);
    }

    cTileSaveData& liveTile() const { return *game().getBuildManager()->getTileSaveData(site); }
    bool isFinished() const { return !record(site).isUnderConstruction() && !liveTile().isUnderConstruction(); }

    // Members are initialised before SetUp runs, so the ads service and the unfinished site are
    // both in place when the town opens.
    test::ManualAds& ads = host::install<test::ManualAds>();
    const std::string site = placeUnfinished("Arcade");
};

TEST_F(ConstructionPopupTest, ARushCostsWhatWasAskedAndBringsTheBuildingsFeature)
{
    ads.ready = false;
    // Just over an hour is left, for which the button asks 3. The ten seconds waited below take it
    // under the hour and the button to 2, yet the question already asked still costs 3.
    openSite(kHour + 5);
    ASSERT_TRUE(play("expect !ads_base\nexpect !tutorial_text\nexpect speedup_btn/text 3\ntap speedup_btn"));
    answer("no");
    EXPECT_FALSE(isFinished());

    ASSERT_TRUE(play("tap speedup_btn\nwait 10\nexpect speedup_btn/text 2"));
    answer("yes");
    EXPECT_TRUE(isFinished());
    EXPECT_EQ(user().currentUtopium, kUtopium - 3);
    EXPECT_TRUE(isUnlocked(Feature::Arcade) && user().hasShopNewGlow);
    EXPECT_FALSE(game().getCurrentPopup());
}

TEST_F(ConstructionPopupTest, EachVideoTakesAnHourOffAndHoldsThePopup)
{
    openSite(kHour + 100);
    const Seconds end = record(site).getEndTime();
    // Neither the exit button nor the back key may close the popup while a video is running.
    ASSERT_TRUE(play("wait 1\ntap watch_ad\ntap exitBtn\nkey back"));
    ASSERT_TRUE(isOpen<cConstructionPopup>());
    game().getAdsSystem()->adFailed(host::AdError::ShowFailed, {});
    ASSERT_TRUE(play("wait 0.1\ntap watch_ad"));
    EXPECT_EQ(record(site).getEndTime(), end);

    endVideo();
    EXPECT_EQ(record(site).getEndTime(), end - kHour);
    EXPECT_EQ(liveTile().getEndTime(), end - kHour);
    // About 100 seconds were left after the first video, so a second hour carries the site past
    // its end.
    ASSERT_TRUE(play("tap watch_ad"));
    endVideo();
    EXPECT_TRUE(isFinished());
    EXPECT_EQ(user().currentUtopium, kUtopium);
}

TEST_F(ConstructionPopupTest, TheEndOfTheCountdownWithdrawsTheQuestion)
{
    // The 7 seconds waited outlast the 5 that are left, so the building finishes with the question
    // unanswered: it must vanish, free the terrain for touches and charge nothing.
    openSite(5);
    ASSERT_TRUE(play("tap speedup_btn\nwait 7\nexpect !yn_btns/yes\nexpect !popup_touch_blocker"));
    EXPECT_TRUE(isFinished() && game().getTerrain()->isTouchEnabled());
    EXPECT_FALSE(game().getCurrentPopup());
    EXPECT_EQ(user().currentUtopium, kUtopium);
}

} // namespace
