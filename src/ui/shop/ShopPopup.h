// The coins shop: four packs of coins for Utopium, delivered as a reward packet.
#pragma once

#include "game/GenericPopup.h"

class cShopPopup : public cGenericPopup {
public:
    struct sPack {
        int utopium = 0;
        int coins = 0;

        bool operator==(const sPack&) const = default;
    };

    static cShopPopup* create() { return createPopup<cShopPopup>(); }
    bool init();

    /// Pack 0 to 3 at the present land level; an empty one for any other index.
    static sPack getConversionRateForIndex(int index);

private:
    void setupShopButton(int index);
    void purchase(int index);
    void onLeave() override;
};
