// Rewarded videos. A popup registers what to do after a video and after a failure, then asks for one to be shown; the
// outcome is acted on from the frame update, and each registration is used at most once.
#pragma once

#include "core/Types.h"
#include "host/Ads.h"

#include <functional>
#include <map>

class cAdsSystem : public host::AdsListener {
public:
    using Callback = std::function<void()>;
    enum class State { Idle, Showing, Rewarded, Failed };

    void init();
    void update(float dt);

    State getState() const { return mState; }
    /// While not idle, rewards, music and the save on leaving wait.
    bool isIdle() const { return mState == State::Idle; }

    /// A popup passes these through `whileOpen`: they stay registered after it has left.
    void setAfterAdsCallback(Callback callback) { mAfterAds = std::move(callback); }
    void setExceptionCallback(Callback callback) { mOnFailure = std::move(callback); }
    const Callback& getAfterAdsCallback() const { return mAfterAds; }
    const Callback& getExceptionCallback() const { return mOnFailure; }

    bool hasUnityAds() const;
    /// Shows a video when one is ready, and plays the tap sound itself. `item` names the offer for the analytics.
    /// False when no after-ads callback is registered.
    bool showUnityAds(const std::string& item);
    /// The action of the splicer's watch-ad button.
    void showUnityAdsPressed() { showUnityAds("splicer_popup"); }
    static std::string getZoneString() { return "rewardedVideo"; }

    void rewardForAds(const std::string& placement);
    void exceptionHandlingForAds(const std::string& placement);
    void adFinished(const std::string& placement, host::AdFinishState state) override;
    void adFailed(host::AdError error, const std::string& message) override;

    // Counting videos by zone, in the user data's "ADS" text. No limit is set and no multiplier is offered.

    void postInit() { loadFile(); }
    void initLimits() {}
    void timeUpdate(Seconds /*now*/) {}
    bool adsLimitReached(const std::string& /*zone*/) const { return false; }
    bool isAdsResMultOngoing() const;
    void useAds(const std::string& zone);
    void resetAdsUsage();
    void loadFile();
    void saveToFile() const;

private:
    static constexpr float kRewardDelay = 0.5f;

    /// Goes back to idle with no callback registered, and then runs `outcome`, which may register new ones.
    void finish(Callback outcome);

    Callback mAfterAds;
    Callback mOnFailure;
    State mState = State::Idle;
    float mRewardDelay = kRewardDelay;
    std::map<std::string, int> mUsage;
    std::map<std::string, int> mLimits;
    Seconds mMultiplierEnd = 0;
};
