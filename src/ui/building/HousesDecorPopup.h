// The TV station's three deals of the day, each in limited stock. The last word of the history is the station's id.
#pragma once

#include "core/Types.h"
#include "game/GenericPopup.h"

class cHousesDecorPopup : public cGenericPopup {
public:
    static constexpr int kRefreshUtopium = 5;

    static cHousesDecorPopup* create() { return createPopup<cHousesDecorPopup>(); }
    bool init();

    void update(float dt) override;

    /// How often a tier's deal can be taken, by its index from 0 or its key from "1"; -1 for no tier.
    static int getTierStock(int index);
    static int getTierStock(const std::string& key);

private:
    bool dealsChanged() const;
    void showDeals();
    void showDeal(const std::string& key);
    void pick(const std::string& key);
    void refresh();
    void goBack();

    Seconds mShownResetTime = 0; ///< the daily reset of the deals that the boxes show
};
