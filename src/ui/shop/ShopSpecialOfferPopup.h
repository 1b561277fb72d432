// The theme sets as a row of cards: the set on the front, its items on the back, and the way to the skin gacha.
#pragma once

#include "ui/PagedPopup.h"

class cShopOffer;
class cShopOfferReward;

class cShopSpecialOfferPopup : public cPagedPopup {
public:
    static cShopSpecialOfferPopup* create() { return createPopup<cShopSpecialOfferPopup>(); }
    bool init();

private:
    void makePage(engine::Node* page, int index) override;
    void onPageTurned() override { infoPageSetup(); }
    void fillFront(const cControls& front, const cShopOffer& offer) const;
    void bindCardButtons(const cControls& card);

    /// Fills the back of the centre card with the item at the info index.
    void infoPageSetup();
    void showSkin(const cControls& back, const cShopOfferReward& skin) const;
    void showNewTile(const cControls& back, const cShopOffer& offer, const std::string& kind) const;
    void cycleInfo(int step);
    void flip();

    void onLeave() override;

    int mInfoIndex = 0;
};
