/*
 * Takes the ads system through videos that finish, fail or are not ready, and checks the music,
 * the packet queue and the callbacks around them. ManualAds never ends a video by itself here: a
 * test calls adFinished or adFailed and then lets game time pass, since a reward is paid with a
 * delay.
 */
#include "platform/AdsSystem.h"
#include "core/Settings.h"
#include "engine/audio/Audio.h"
#include "host/Services.h"
#include "save/PacketItem.h"
#include "support/ManualAds.h"
#include "support/TownFixture.h"

namespace {

class AdsSystemTest : public test::SessionTest {
protected:
    void SetUp() override { startTown(); }

    static cAdsSystem& ads() { return *game().getAdsSystem(); }
    static bool isMusicPlaying() { return engine::Audio::instance().isMusicPlaying(); }
    static void finishVideo() { ads().adFinished("rewardedVideo", host::AdFinishState::Skipped); }

    void showVideo()
    {
        ads().setAfterAdsCallback([this] { ++rewards; });
        ads().setExceptionCallback([this] { ++failures; });
        ASSERT_TRUE(ads().showUnityAds("test"));
    }

    // Installed while the fixture is constructed, which is before SetUp starts the town, so the
    // game meets this service from the beginning.
    test::ManualAds& service = host::install<test::ManualAds>();
    int rewards = 0;
    int failures = 0;
};

TEST_F(AdsSystemTest, AVideoHoldsMusicAndRewardsAndPaysOnce)
{
    EXPECT_FALSE(ads().showUnityAds("test"));
    service.ready = false;
    // With no video ready the call still returns true, yet the system stays idle.
    showVideo();
    EXPECT_TRUE(ads().isIdle());

    service.ready = true;
    showVideo();
    game().queuePacket({"", PacketType::Coins, 1});
    driver.wait(2);
    finishVideo();
    driver.wait(0.4);
    // Music, packets and reward are held for more than 0.4 seconds after the finish and released
    // by 0.6.
    EXPECT_FALSE(isMusicPlaying() || game().isPacketBusy() || rewards);
    driver.wait(0.2);
    EXPECT_TRUE(isMusicPlaying() && game().isPacketBusy());

    // A second finish for the same video must not pay again.
    finishVideo();
    driver.wait(1);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsSystemTest, MusicSwitchedOffStaysSilentAfterAVideo)
{
    ASSERT_TRUE(isMusicPlaying());
    settings::kMusicOn.set(false); // as the settings' switch does
    cGameManager::applySoundSettings();
    showVideo();
    finishVideo();
    driver.wait(1);
    EXPECT_EQ(rewards, 1);
    // Silence may mean stopped music or music at volume 0.
    EXPECT_FALSE(isMusicPlaying() && engine::Audio::instance().musicVolume() > 0);
}

TEST_F(AdsSystemTest, AnErrorEndsTheVideo)
{
    showVideo();
    ads().adFailed(host::AdError::ShowFailed, "");
    driver.step();
    EXPECT_EQ(std::pair(rewards, failures), std::pair(0, 1));
    EXPECT_TRUE(ads().isIdle() && isMusicPlaying());
}

TEST_F(AdsSystemTest, AFinishThatNobodyAwaitsEndsTheVideo)
{
    showVideo();
    ads().setAfterAdsCallback({});
    finishVideo();
    EXPECT_TRUE(ads().isIdle() && isMusicPlaying());
}

TEST_F(AdsSystemTest, TheRewardMayRegisterForTheNextVideo)
{
    showVideo();
    // The callback replaces itself while it runs. The first finish only registers the new one and
    // the second calls it, hence one reward.
    ads().setAfterAdsCallback([this] { ads().setAfterAdsCallback([this] { ++rewards; }); });
    for (int video = 0; video < 2; ++video) {
        finishVideo();
        driver.wait(1);
    }
    EXPECT_EQ(rewards, 1);
}

} // namespace
