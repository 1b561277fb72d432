// Watches one clone's splice: a tank that fills, a countdown, and the two ways to finish at once.
#pragma once

#include "core/Types.h"
#include "game/GenericPopup.h"

class cSplicerProgressPopup : public cGenericPopup {
public:
    static cSplicerProgressPopup* create(const std::string& cloneId)
    {
        return createPopup<cSplicerProgressPopup>(cloneId);
    }
    bool init(const std::string& cloneId);

    void update(float dt) override;
    void hardwareBackBtnPressed() override;

private:
    void setUpAds();
    void toggleAdsBase();
    /// The clone's slot while it holds a splice, else `cArrivalCenterSystem::kNoSlot`.
    int findSplicingSlot() const;
    void showCountdown(int slot, Seconds left);
    void rushButtonPressed();
    void rush();
    void backButtonPressed();
    void returnToMission();

    std::string mCloneId;
    engine::Node* mRushButton = nullptr; ///< with its label; it moves when a video is on offer
};
