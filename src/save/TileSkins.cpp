// The skins the player has unlocked, and the one that each placed tile shows.
#include "save/ShopOfferSystem.h"

#include "city/BuildingStaticData.h"
#include "city/GQBuildManager.h"
#include "city/TileNode.h"
#include "core/Algorithms.h"
#include "core/StringHelper.h"
#include "game/GameManager.h"
#include "save/UserData.h"

namespace {

// May be null: getSkinsOf and cycleTileSkin both test the result before they read from it.
const cTileSaveData* placedTile(const std::string& tileId)
{
    return cGameManager::getInstance()->getBuildManager()->getTileSaveData(tileId);
}

/// A set hands out its new tile kind once there is no skin left to collect.
bool grantsItsTile(const cShopOffer& offer)
{
    // A set whose rewards hold no AltSkin entry passes at once, and one that still lists a single
    // such entry passes only with the complete flag set.
    return offer.complete ||
           std::ranges::count(offer.rewards, cShopOfferReward::Kind::AltSkin, &cShopOfferReward::kind) == 0;
}

} // namespace

void cShopOfferSystem::loadFromFile()
{
    const std::string& saved = cUserData::getInstance()->unlockedTileSkinId;
    // The placeholder has to be skipped, or "-" would enter the set as a skin id. The offers are
    // gone through only after the last insert, so their counts see the whole set.
    if (!saved.empty() && saved != kNoSavedText)
        for (const std::string& skinId : split(saved, "|"))
            mUnlockedSkins.insert(skinId);
    for (const auto& offer : mOffers)
        getOfferSkinUnlockAndTotal(offer->id);
}

void cShopOfferSystem::saveToUser(bool force)
{
    // With nothing unlocked the user's text stays as it stands, so the placeholder is not
    // overwritten by an empty text.
    if (!mUnlockedSkins.empty())
        cUserData::getInstance()->unlockedTileSkinId = join(mUnlockedSkins, "|");
    if (force)
        cGameManager::getInstance()->ForceSaveUserData();
    else
        cGameManager::getInstance()->markUserDataDirty();
}

void cShopOfferSystem::saveToCity(bool force)
{
    if (force)
        cGameManager::getInstance()->ForceSaveCityLayout();
    else
        cGameManager::getInstance()->markCityDirty();
}

// Writes a pair for each tile that has a choice: tile t1 with skin red and t2 with blue give
// "t1,red|t2,blue". Tiles in their plain look have no entry and take no room.
std::string cShopOfferSystem::getTileSkinSaveStr() const
{
    std::vector<std::string> items;
    for (const auto& [tileId, skinId] : mChosenSkins)
        items.push_back(tileId + "," + skinId);
    return join(items, "|");
}

void cShopOfferSystem::loadTileSkinSaveStr(const std::string& text)
{
    for (const std::string& item : split(text, "|")) {
        const std::vector<std::string> fields = split(item, ",");
        // The size test guards the second field. A pair whose skin is not available is dropped, so
        // whatever isTileSkinAvailable relies on must be loaded before this runs. When a tile
        // occurs twice, the later pair wins.
        if (fields.size() >= 2 && !fields[1].empty() && isTileSkinAvailable(fields[1]))
            mChosenSkins[fields[0]] = fields[1];
    }
}

void cShopOfferSystem::unlockSkin(const std::string& skinId)
{
    mUnlockedSkins.insert(skinId);
    saveToUser(false);
    if (const cShopOffer* offer = getOfferWithTileSkin(skinId))
        getOfferSkinUnlockAndTotal(offer->id);
}

std::string cShopOfferSystem::getTileSkin(const std::string& tileId) const
{
    return valueOr(mChosenSkins, tileId);
}

// Accepts null: a missing tile, or one without static data, is looked up under an empty name, so
// callers get a list to walk in either case.
const std::vector<std::string>& cShopOfferSystem::getSkinsOf(const cTileSaveData* tile) const
{
    return getAltTileSkinsForTile(tile && tile->getStaticData() ? tile->getStaticData()->name : "");
}

// Steps through the skins in list order and then back to the plain look: with skins a and b,
// repeated calls show a, b, plain, a.
void cShopOfferSystem::cycleTileSkin(const std::string& tileId)
{
    const cTileSaveData* tile = placedTile(tileId);
    const std::vector<std::string>& skins = getSkinsOf(tile);
    if (!tile || skins.empty())
        return;

    const std::string shown = getTileSkin(tileId);
    // The last skin is handled before the search, so std::next cannot run past the list. Going
    // plain erases the entry instead of storing an empty skin. A shown skin that the list lacks
    // keeps its place.
    if (shown.empty())
        mChosenSkins[tileId] = skins.front();
    else if (shown == skins.back())
        mChosenSkins.erase(tileId);
    else if (const auto place = std::ranges::find(skins, shown); place != skins.end())
        mChosenSkins[tileId] = *std::next(place);

    if (!tile->nodes.empty())
        tile->nodes.front()->updateSprite();
    saveToCity(false);
}

bool cShopOfferSystem::doesTileHaveAvailableSkin(const std::string& tileId) const
{
    // The list is walked in order, and a skin that belongs to no offer ends the search with false.
    for (const std::string& skinId : getSkinsOf(placedTile(tileId))) {
        if (!getOfferWithTileSkin(skinId))
            return false;
        if (isTileSkinAvailable(skinId))
            return true;
    }
    return false;
}

bool cShopOfferSystem::doesTileHaveAvailableSkin(const cBuildingStaticData* kind) const
{
    if (!kind)
        return false;
    // For a kind, the first skin alone decides; the empty test must come first because front()
    // needs an element.
    const std::vector<std::string>& skins = getAltTileSkinsForTile(kind->name);
    return !skins.empty() && isTileSkinAvailable(skins.front());
}

bool cShopOfferSystem::isTileUnlockedFromOffer(const std::string& tileKind) const
{
    const cShopOffer* offer = getOfferWithNewTileID(tileKind);
    // A kind that no offer names is not locked by this system, so it counts as unlocked.
    return !offer || grantsItsTile(*offer);
}

bool cShopOfferSystem::isTileIDFromThemeSet(const std::string& id) const
{
    const cShopOffer* offer = getOfferWithNewTileID(id);
    // A missing offer counts against the tile here, whereas isTileUnlockedFromOffer lets it pass.
    return doesTileHaveAvailableSkin(id) || (offer && grantsItsTile(*offer));
}
