#include "city/GQBuildManager.h"

#include "city/BuildTerrain.h"
#include "city/TileCost.h"
#include "core/Localized.h"
#include "game/GameManager.h"
#include "save/CityLayoutData.h"

namespace {

enum class Shortage { None, Coins, Utopium, Land, Chroma };

/// Reserves all of the cost or none of it.
Shortage reserve(cGameManager& game, const sTileCost& cost)
{
    const sPendingSpends before = game.getPendingSpends();
    const Shortage shortage = !game.incCoinsToSpend(cost.price.coins)       ? Shortage::Coins
                              : !game.incUtopiumToSpend(cost.price.utopium) ? Shortage::Utopium
                              : !game.incLandToUse(cost.land)               ? Shortage::Land
                              : !game.incChromaToSpend(cost.price.chroma)   ? Shortage::Chroma
                                                                            : Shortage::None;
    if (shortage != Shortage::None) {
        const sPendingSpends after = game.getPendingSpends();
        game.decCoinsToSpend(after.coins - before.coins);
        game.decUtopiumToSpend(after.utopium - before.utopium);
        game.decLandToUse(after.land - before.land);
    }
    return shortage;
}

void showShortage(cGameManager& game, Shortage shortage)
{
    const auto say = [&game](std::string_view key) { game.setTextDropNotif(BarStyle::Blue, localized(key)); };
    switch (shortage) {
    case Shortage::None: return;
    case Shortage::Coins: return say("Insufficient_Coin_Notif");
    case Shortage::Utopium: return say("Insufficient_Utopium_Notif");
    case Shortage::Chroma: return say("Insufficient_Chroma_Notif");
    case Shortage::Land: return game.dropLandLimitPrompt();
    }
}

bool isPlayerBuilding()
{
    const cBuildTerrain* terrain = cGameManager::getInstance()->getTerrain();
    const EditMode mode = terrain ? terrain->getCurrMode() : EditMode::None;
    return mode == EditMode::SingleBuild || mode == EditMode::MultiBuild;
}

/// What a tile of the kind reserves while it is placed. A reward's packet has paid for its building, which takes only
/// its land (always granted while the packet is busy) and gives its spirit.
std::optional<sTileCost> reservedCost(const cTileStaticData& kind)
{
    std::optional<sTileCost> cost = findTileCost(kind);
    const cBuildTerrain* terrain = cGameManager::getInstance()->getTerrain();
    if (cost && terrain && terrain->isPlacingReward())
        cost->price = {};
    return cost;
}

} // namespace

cTileSaveData* cGQBuildManager::placeNewTileAt(const cTileStaticData* kind, engine::Vec2 point, bool flip, bool free,
                                               bool arrival)
{
    if (!canPlaceTileAt(kind, point, flip))
        return nullptr;
    if (!free && isPlayerBuilding() && !reservePrice(*kind))
        return nullptr;

    cTileSaveData* tile = cBuildManager::placeNewTileAt(kind, point, flip, free, arrival);
    if (mCity) {
        mCity->addNewBuilding(tile);
        // A record that is only staged is not found yet; whoever commits it clears its flag.
        cBuildingSaveData* record = mCity->getBuildingSaveDataByName(tile->getID());
        if (record && !arrival)
            record->arrivalPending = false;
    }
    return tile;
}

bool cGQBuildManager::reservePrice(const cTileStaticData& kind)
{
    const std::optional<sTileCost> cost = reservedCost(kind);
    if (!cost)
        return true;

    cGameManager& game = *cGameManager::getInstance();
    if (isWorkplace(kind.buildType) && !mCity->doesBuildingExist(kind.name, false)) {
        game.incLandToUse(cost->land);
        return true;
    }
    // A deal is paid for where it is picked.
    if (!game.isBldgStaticDataFromHousesNDecors(kind.name)) {
        const Shortage shortage = reserve(game, *cost);
        showShortage(game, shortage);
        if (shortage != Shortage::None)
            return false;
    }
    game.incSpiritToAdd(cost->spirit);
    return true;
}

void cGQBuildManager::releasePrice(const cTileStaticData& kind)
{
    const std::optional<sTileCost> cost = reservedCost(kind);
    if (!cost)
        return;
    cGameManager& game = *cGameManager::getInstance();
    game.decCoinsToSpend(cost->price.coins);
    game.decUtopiumToSpend(cost->price.utopium);
    game.decChromaToSpend(cost->price.chroma);
    game.decLandToUse(cost->land);
    game.incSpiritToAdd(-cost->spirit);
}

cTileSaveData* cGQBuildManager::loadTileSave(const std::string& tileId, const cTileStaticData* kind, engine::Vec2 point,
                                             bool flip, TimeCounterType, Seconds)
{
    // A damaged save can list an id twice, or two tiles on one cell. The first stands.
    if (!canPlaceTileAt(kind, point, flip) || getTileNodeMultiEdit(kind, TileCell(point), flip) ||
        getTileSaveData(tileId))
        return nullptr;
    return addTile(std::make_unique<cTileSaveData>(tileId, kind, TileCell(point), flip));
}
