// The countdown of one building under construction, and the two ways to cut it short: Utopium, or a video.
#pragma once

#include "core/Types.h"
#include "game/GenericPopup.h"

class cBuildingSaveData;

class cConstructionPopup : public cGenericPopup {
public:
    static cConstructionPopup* create(const std::string& tileId) { return createPopup<cConstructionPopup>(tileId); }
    bool init(const std::string& tileId);

    void update(float dt) override;

private:
    /// Null once the building is finished or gone.
    cBuildingSaveData* getSite() const;

    void setUpAds();
    /// Shows or hides the video offer. Without it the rush button stands in the middle.
    void toggleAdsBase();
    void registerWithAds();
    void watchVideo();
    void guideTutorial();

    void rush(bool viaAd);
    void takeHourOff(cBuildingSaveData& site);
    void finishNow();
    void setCountdown(cBuildingSaveData& site, Seconds endTime);
    void afterRushProc(const cBuildingSaveData& site);

    std::string mTileId;
};
