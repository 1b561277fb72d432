/*
 * Keeps the kinds, the placed tiles and the grid's nodes in maps, and answers a lookup that finds
 * nothing with null or an empty string. Kinds and tiles are owned here, but nodes are only pointed
 * to, so a node must be unregistered before it dies. A new tile passes from canPlaceTileAt through
 * placeNewTileAt to addTile, yet it blocks its cells only once its nodes reach registerNode. A
 * change of id, cell or flip has to be followed by the matching call here, or the maps disagree
 * with the objects.
 */
#include "city/BuildManager.h"

#include "city/Footprint.h"
#include "city/RandomId.h"
#include "city/TileNode.h"
#include "core/Algorithms.h"

// ---- Kinds ----

const cTileStaticData* cBuildManager::addTileStaticData(std::unique_ptr<cTileStaticData> kind)
{
    // The raw pointer outlasts any growth of the vector, which moves the owning pointers and not
    // the kinds.
    const cTileStaticData* added = mOwnedKinds.emplace_back(std::move(kind)).get();
    return mKinds[added->name] = added;
}

// The name is taken by value because a caller may pass the kind's own name, which would die during
// the erasure.
void cBuildManager::removeTileStaticData(std::string name)
{
    mKinds.erase(name);
    std::erase_if(mOwnedKinds, [&](const auto& kind) { return kind->name == name; });
}

const cTileStaticData* cBuildManager::getTileStaticData(const std::string& name) const
{
    return name.empty() ? nullptr : valueOr(mKinds, name);
}

const cTileStaticData* cBuildManager::getTileStaticData(TileCell cell) const
{
    const cTileNode* node = getTileNode(cell);
    return node ? node->getStaticData() : nullptr;
}

std::string cBuildManager::getTileStaticDataDisplayName(const std::string& name) const
{
    return valueOr(mKindNames, name);
}

BuildType cBuildManager::convertToBuildType(const std::string& word) const
{
    // Any other type that the word stands for becomes Unknown here; an override can accept more.
    constexpr BuildType kKnown[] = {BuildType::Terrain, BuildType::Path, BuildType::Decor, BuildType::Tree};
    const BuildType type = buildTypeFromWord(word);
    return contains(kKnown, type) ? type : BuildType::Unknown;
}

TerrainType cBuildManager::convertToTerrainType(const std::string& word) const
{
    const TerrainType type = terrainTypeFromWord(word);
    return type == TerrainType::Astro ? TerrainType::Unknown : type;
}

std::string cBuildManager::getRelevantBuildingDir(const std::string&) const
{
    return kBuildingsFolder;
}

// ---- Placed tiles ----

cTileSaveData* cBuildManager::getTileSaveData(const std::string& tileId) const
{
    return valueOr(mTileIndex, tileId);
}

// Goes through the node, so a tile whose nodes are not registered cannot be found by its cell.
cTileSaveData* cBuildManager::getTileSaveData(TileCell cell) const
{
    const cTileNode* node = getTileNode(cell);
    return node ? node->getSaveData() : nullptr;
}

cTileSaveData* cBuildManager::addTile(std::unique_ptr<cTileSaveData> tile)
{
    // An older tile of the same id is destroyed by the assignment, and the index is then pointed
    // at the new one.
    auto& slot = mTiles[tile->getID()];
    slot = std::move(tile);
    return mTileIndex[slot->getID()] = slot.get();
}

void cBuildManager::removeTile(std::string tileId)
{
    // Compared before the erasure, while the pointer can still be looked up; otherwise the edit
    // would hold a destroyed tile.
    if (mSingleEditTile == getTileSaveData(tileId))
        mSingleEditTile = nullptr;
    mTileIndex.erase(tileId);
    mTiles.erase(tileId);
}

bool cBuildManager::renameTile(const std::string& oldId, const std::string& newId)
{
    if (!mTiles.contains(oldId) || (newId != oldId && mTiles.contains(newId)))
        return false;
    mTileIndex.erase(oldId);
    // Extracting keeps the tile at its address, so pointers to it stay valid. It needs its new id
    // before addTile, which files it under getID.
    std::unique_ptr<cTileSaveData> tile = std::move(mTiles.extract(oldId).mapped());
    tile->setID(newId);
    addTile(std::move(tile));
    return true;
}

bool cBuildManager::canPlaceTileAt(const cTileStaticData* kind, engine::Vec2 point, bool flip) const
{
    // One occupied cell refuses the whole footprint. Nodes put down in the current edit do not
    // count until they join the grid.
    return kind && std::ranges::none_of(footprintCells(*kind, TileCell(point), flip),
                                        [this](TileCell cell) { return hasTileNodeID(cell); });
}

cTileSaveData* cBuildManager::placeNewTileAt(const cTileStaticData* kind, engine::Vec2 point, bool flip, bool, bool)
{
    if (!canPlaceTileAt(kind, point, flip))
        return nullptr;
    std::string id = drawRandomId(kind->name);
    while (mTiles.contains(id))
        id = drawRandomId(kind->name);
    return addTile(std::make_unique<cTileSaveData>(std::move(id), kind, TileCell(point), flip));
}

// The base class refuses every saved tile; loading a town needs an override.
cTileSaveData* cBuildManager::loadTileSave(const std::string&, const cTileStaticData*, engine::Vec2, bool,
                                           TimeCounterType, Seconds)
{
    return nullptr;
}

// ---- Nodes on the grid ----

cTileNode* cBuildManager::getTileNode(const std::string& nodeId) const
{
    return valueOr(mNodes, nodeId);
}

cTileNode* cBuildManager::getTileNode(TileCell cell) const
{
    return valueOr(mGrid, cell);
}

std::string cBuildManager::getTileNodeID(TileCell cell) const
{
    const cTileNode* node = getTileNode(cell);
    return node ? node->getNodeID() : std::string();
}

std::map<TileCell, std::string> cBuildManager::getNodeIDMap() const
{
    std::map<TileCell, std::string> ids;
    for (const auto& [cell, node] : mGrid)
        ids.emplace(cell, node->getNodeID());
    return ids;
}

// The loop ends once the id's entry is this very node, so registering twice does no harm. An entry
// under an earlier cell is not removed, so a node that moves must be unregistered first.
void cBuildManager::registerNode(cTileNode* node)
{
    // The nodes of a whole town draw their ids before any is registered, so two can have drawn the same.
    while (mNodes.try_emplace(node->getNodeID(), node).first->second != node)
        node->drawNodeID();
    mGrid[node->getCell()] = node;
}

void cBuildManager::unregisterNode(const cTileNode* node)
{
    // Another node may hold the same id while this one was never registered, and its entries must
    // stay.
    if (getTileNode(node->getNodeID()) != node)
        return;
    mNodes.erase(node->getNodeID());
    if (getTileNode(node->getCell()) == node)
        mGrid.erase(node->getCell());
    else // It has moved since it was registered.
        std::erase_if(mGrid, [node](const auto& entry) { return entry.second == node; });
}

void cBuildManager::updateSaveDataTileNodes(const cTileSaveData* tile)
{
    if (!tile)
        return;
    // A flipped tile's parts stand on other cells than before, and the grid must know them there.
    std::vector<cTileNode*> onGrid;
    // Only nodes found on the grid are noted for return; the others get their new cell without
    // occupying it. Each leaves before its cell changes, which spares unregisterNode the search
    // through the whole grid.
    for (cTileNode* node : tile->nodes) {
        if (getTileNode(node->getNodeID()) == node)
            onGrid.push_back(node);
        unregisterNode(node);
        node->setTileCoord(tile->getCoord());
    }
    for (cTileNode* node : onGrid)
        registerNode(node);
    // Redrawing waits until all parts are registered, so that a sprite which consults the grid
    // sees the finished layout.
    for (cTileNode* node : tile->nodes)
        node->updateSprite();
}

// ---- The edit in progress ----

void cBuildManager::editMode(bool on)
{
    // Starting again during an edit replaces the backup with the tiles as they stand now.
    mEditBackup.clear();
    if (on)
        for (const auto& [id, tile] : mTiles)
            mEditBackup.push_back(tile->Clone());
    mInEditMode = on;
}

void cBuildManager::restoreEditSaveBackup()
{
    // Every placed tile is about to be destroyed, so no pointer to one may be kept. The backup
    // itself is only cloned, so it can be restored again until editMode clears it.
    mSingleEditTile = nullptr;
    mTileIndex.clear();
    mTiles.clear();
    for (const auto& backup : mEditBackup)
        addTile(backup->Clone());
}

cTileNode* cBuildManager::getTileNodeMultiEdit(const cTileStaticData* kind, TileCell cell, bool flip) const
{
    if (!kind || !kind->isSet())
        return valueOr(mMultiEditNodes, cell);
    // For a set, the first occupied cell in footprint order decides which node is returned.
    for (TileCell covered : footprintCells(*kind, cell, flip))
        if (cTileNode* node = valueOr(mMultiEditNodes, covered))
            return node;
    return nullptr;
}

bool cBuildManager::tappedOnMultiEditTiles(const cTileSaveData* tile, TileCell cell) const
{
    // Asks the tile's own nodes and not the grid, so it also works for nodes that are not
    // registered.
    return tile && std::ranges::any_of(tile->nodes, [cell](const cTileNode* node) { return node->getCell() == cell; });
}
