// The entrance of the shop, which leads to the coin packs and to the theme sets.
#pragma once

#include "game/GenericPopup.h"

class cShopFrontPopup : public cGenericPopup {
public:
    enum class ShopFrontPurpose { Coins = 0, SpecialOffers = 1, Gacha = 3 };

    static cShopFrontPopup* create() { return createPopup<cShopFrontPopup>(); }
    bool init();

    /// Hidden at first.
    void setBackBtnVisible(bool visible);
    void btnPressed(ShopFrontPurpose purpose);

private:
    void goBack();
    void onLeave() override;
};
