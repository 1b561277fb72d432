// The table of theme sets, the skins the player has unlocked and the skin chosen for each placed tile.
#pragma once

#include "save/ShopOffer.h"

#include <map>
#include <memory>
#include <set>

class cTileSaveData;
class cBuildingStaticData;
class TableRow;

struct sUnlockCount {
    int unlocked = 0;
    int total = 0;

    bool operator==(const sUnlockCount&) const = default;
};

class cShopOfferSystem {
public:
    static std::unique_ptr<cShopOfferSystem> create();

    // ---- The table (ShopOfferSystem.cpp). Lookups give null for what it lacks.

    /// Loads the game's table.
    void init();
    /// Throws when the file is missing.
    void loadStaticData(const std::string& path);

    /// In table order.
    const std::vector<std::unique_ptr<cShopOffer>>& getOffers() const { return mOffers; }
    const cShopOffer* getOffer(const std::string& id) const;
    const cShopOffer* getOffer(int index) const;
    const cShopOffer* getOfferWithTileSkin(const std::string& skinId) const;
    const cShopOffer* getOfferWithNewTileID(const std::string& tileKind) const;
    /// By skin id, or by the tile kind that is unlocked.
    const cShopOfferReward* getReward(const std::string& key) const;
    const std::vector<std::string>& getAltTileSkinsForTile(const std::string& tileKind) const;
    /// Every skin id with the tile kind it belongs to.
    const std::map<std::string, std::string>& getTileKindsBySkin() const { return mTileKindBySkin; }

    /// Counts the offer's skins, and marks it complete when all are unlocked.
    sUnlockCount getOfferSkinUnlockAndTotal(const std::string& offerId);
    /// Counts the complete offers.
    sUnlockCount getThemeSetsUnlockAndTotal() const;

    // ---- The player's skins (TileSkins.cpp)

    /// Reads the unlocked skins from the user data. Call before the city is loaded.
    void loadFromFile();
    /// With `force` these save at once; without, they set the dirty flag.
    void saveToUser(bool force);
    void saveToCity(bool force);
    std::string getTileSkinSaveStr() const;
    void loadTileSkinSaveStr(const std::string& text);

    /// Grants a skin, recounts its offer and asks for a user save.
    void unlockSkin(const std::string& skinId);
    const std::set<std::string>& getUnlockedSkins() const { return mUnlockedSkins; }
    bool isTileSkinAvailable(const std::string& skinId) const { return mUnlockedSkins.contains(skinId); }
    /// The skin that a placed tile shows; empty for its default look.
    std::string getTileSkin(const std::string& tileId) const;
    /// Gives a placed tile its next look and redraws it.
    void cycleTileSkin(const std::string& tileId);
    /// Whether a skin of the placed tile's kind is unlocked.
    bool doesTileHaveAvailableSkin(const std::string& tileId) const;
    /// Whether the first skin of the kind is unlocked.
    bool doesTileHaveAvailableSkin(const cBuildingStaticData* kind) const;
    /// False while the kind waits for its theme set to be completed.
    bool isTileUnlockedFromOffer(const std::string& tileKind) const;
    /// Whether a menu entry (a kind name or a tile id) earns the theme-set badge.
    bool isTileIDFromThemeSet(const std::string& id) const;

private:
    cShopOffer* addOffer(const TableRow& row);
    void addTileUnlock(cShopOffer* offer, const std::string& tileKind);
    void addSkin(cShopOffer* offer, const std::string& skinId, const std::string& tileKind);
    void addReward(cShopOffer* offer, const std::string& key, cShopOfferReward reward);
    const std::vector<std::string>& getSkinsOf(const cTileSaveData* tile) const;

    std::vector<std::unique_ptr<cShopOffer>> mOffers;
    std::vector<std::unique_ptr<cShopOfferReward>> mRewards;
    std::map<std::string, cShopOffer*> mOfferById;
    std::map<std::string, const cShopOfferReward*> mRewardByKey;
    std::map<std::string, std::vector<std::string>> mSkinsByTileKind;
    std::map<std::string, const cShopOffer*> mOfferBySkin;
    std::map<std::string, const cShopOffer*> mOfferByNewTile;
    std::map<std::string, std::string> mTileKindBySkin;
    std::set<std::string> mUnlockedSkins;
    std::map<std::string, std::string> mChosenSkins; ///< By tile id.
};
