// The arcade machine that sells one random building skin that the player does not own yet.
#pragma once

#include "game/GenericPopup.h"

class cGachaPopup : public cGenericPopup {
public:
    /// A skin id and the tile kind it dresses; both empty when there is none to draw.
    using SkinPair = std::pair<std::string, std::string>;

    static cGachaPopup* create() { return createPopup<cGachaPopup>(); }
    bool init();

    static SkinPair getRandomSkinPair();
    static SkinPair getLockedRandomSkinPair();

private:
    enum class Payment { Utopium, Chroma };

    void showMachine();
    void showPlayButtons();
    void previewTick();
    void play(Payment payment);
    void goBack();
    void onLeave() override;

    std::string mLastShownSkin;
};
