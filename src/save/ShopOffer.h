// A theme set ("offer") and its rewards: alternate skins for tile kinds, and new tile kinds.
#pragma once

#include "engine/base/Color.h"

#include <string>
#include <vector>

class cShopOfferReward {
public:
    enum class Kind { AltSkin = 1, TileUnlock = 2 };

    cShopOfferReward(std::string rewardKey, Kind rewardKind, std::string tileKind);

    Kind kind;
    std::string key;  ///< The skin id, or "UnlockTile-" and the tile kind.
    std::string tile; ///< The tile kind that the skin belongs to, or that is unlocked.
};

class cShopOffer {
public:
    /// "C" and "NC" in the table.
    enum class Kind { Other = 0, C = 1, NC = 2 };

    cShopOffer(std::string offerId, std::string textKey, const std::string& iconSuffix, Kind offerKind);

    /// Takes "red,green,blue" and ignores anything else.
    void setColor(const std::string& rgb);
    void addReward(const cShopOfferReward* reward);
    const cShopOfferReward* getReward(const std::string& key) const;

    std::string id;
    std::string text; ///< The set's text key, which also names its art.
    std::string icon; ///< A picture name.
    Kind kind;
    std::vector<const cShopOfferReward*> rewards;
    engine::Color color = engine::kBlack;
    bool complete = false; ///< Every skin of the set is unlocked.
};
