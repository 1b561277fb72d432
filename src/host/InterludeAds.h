// Rewarded ads without an advertiser: a few seconds of stars over the running scene, and then the reward.
#pragma once

#include "host/Ads.h"

namespace host {

class InterludeAds : public Ads {
public:
    static constexpr const char* kPlacement = "rewardedVideo";
    static constexpr int kSeconds = 3;

    void setListener(AdsListener* listener) override { mListener = listener; }
    void init() override;
    bool isReady(std::string_view placement) const override;
    void show(std::string_view placement) override;

private:
    void finish();

    AdsListener* mListener = nullptr;
    bool mInitialized = false;
    bool mShowing = false;
};

} // namespace host
