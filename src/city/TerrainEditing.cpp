// The edit modes: what a tap does in each, and how an edit is kept or undone.
#include "city/Terrain.h"

#include "city/BuildManager.h"
#include "city/TileNode.h"
#include "engine/render/SpriteFrame.h"

#include <algorithm>

namespace {

// Runs an edit from `enterModes` through one `process...` call per tap to `exitModes`. Two maps of
// the manager carry the state: the single-edit map holds the invalid preview, the tile being moved
// or the tiles marked for deletion, and the multi-edit map holds the tiles put down so far. On
// leaving, `finishEdit` settles both maps by mode, and `commitEditedNodes` then registers what is
// left in the multi-edit map.
constexpr char kInvalidPreviewId[] = "InvalidPosition";

// Entries are matched by owner and not by cell, so one call takes out the whole tile, even if its
// nodes have moved since they were added.
void removeNodes(cBuildManager::NodesByCell& nodes, const cTileSaveData* tile)
{
    std::erase_if(nodes, [tile](const auto& entry) { return entry.second->getSaveData() == tile; });
}

void addNodes(cBuildManager::NodesByCell& nodes, const cTileSaveData* tile)
{
    for (cTileNode* node : tile->nodes)
        nodes[node->getCell()] = node;
}

void showSelected(const cTileSaveData* tile, bool selected)
{
    for (cTileNode* node : tile->nodes) {
        node->editMode(selected);
        node->showEditSelected(selected);
    }
}

} // namespace

bool cTerrain::setBuildSet(const std::string& kindName)
{
    // The choice is stored even when the result is false, so a failed call does not keep the
    // previous kind.
    mBuildSet = mManager->getTileStaticData(kindName);
    return buildingSpriteSafetyTest(mBuildSet, mManager->getRelevantBuildingDir(kindName));
}

bool cTerrain::buildingSpriteSafetyTest(const cTileStaticData* kind, const std::string& folder)
{
    return kind && engine::SpriteFrameCache::instance().frame(orBuildingsFolder(folder) + kind->spritePath);
}

std::vector<cTileSaveData*> cTerrain::getTilesOf(const std::map<TileCell, cTileNode*>& nodes)
{
    // The result is a separate list, so a caller may delete the tiles, which changes the edit
    // maps, while walking it. A tile that covers four cells is listed once.
    std::vector<cTileSaveData*> tiles;
    std::set<const cTileSaveData*> seen;
    for (const auto& [cell, node] : nodes)
        if (seen.insert(node->getSaveData()).second)
            tiles.push_back(node->getSaveData());
    return tiles;
}

cTileSaveData* cTerrain::getTileInHand() const
{
    const auto& inHand = mManager->getSingleEditTileMap();
    return inHand.empty() ? nullptr : inHand.begin()->second->getSaveData();
}

bool cTerrain::isPlacedValidly(const cTileSaveData* tile)
{
    // One node speaks for the tile, because validity is set on all its nodes together.
    return tile && !tile->nodes.empty() && tile->nodes.front()->isPositionValid();
}

bool cTerrain::enterModes(EditMode mode, cTileSaveData* tile)
{
    // Only the step out of `None` starts the manager's edit; a change from one mode to another
    // continues the same edit.
    if (mMode == EditMode::None)
        mManager->editMode(true);
    mMode = mode;
    if (tile) {
        // The tile goes at once instead of being marked, and no grid is shown. The mode stays
        // `Delete` until `exitModes`.
        if (mode == EditMode::Delete) {
            deleteTiles(tile);
            return false;
        }
        // This pins the edit to one tile: once it is in hand, `pickUp` refuses to swap it for
        // another.
        mManager->setSingleEditSaveData(tile);
        mMode = EditMode::Move;
    }
    // Laid before the tile is lifted, so that its own place keeps its squares.
    createGrid({});
    showGrid(true, true);
    if (tile)
        processMoveMode(tile->getCoord());
    return true;
}

// ---- Building ----

void cTerrain::putDownNewTile(cTileSaveData* tile)
{
    placeTiles(tile, tile->getCoord(), [&](cTileNode* node, TileCell) {
        tile->nodes.push_back(node);
        node->editMode(true);
    });
    addNodes(mManager->getMultiEditTileMap(), tile);
}

bool cTerrain::placeValid(TileCell cell)
{
    cTileSaveData* tile = mManager->placeNewTileAt(mBuildSet, cell.toVec2(), mManager->getEditFlip(), false, true);
    if (tile)
        putDownNewTile(tile);
    return tile;
}

void cTerrain::placeInvalid(TileCell cell)
{
    // Previews share one ID, so there must be just one at a time. Both build modes see to that by
    // dropping the old one before they place anything.
    cTileSaveData* tile =
        mManager->addTile(std::make_unique<cTileSaveData>(kInvalidPreviewId, mBuildSet, cell, mManager->getEditFlip()));
    placeTiles(tile, cell, [&](cTileNode* node, TileCell) {
        tile->nodes.push_back(node);
        node->showPositionValidity(false);
    });
    showSelected(tile, true);
    addNodes(mManager->getSingleEditTileMap(), tile);
}

bool cTerrain::dropInvalidPreview()
{
    cTileSaveData* preview = getTileInHand();
    // With no preview this is null, which `deleteTiles` ignores. Afterwards the pointer only tells
    // whether there was one and must not be followed.
    deleteTiles(preview);
    return preview;
}

void cTerrain::processSingleBuildMode(TileCell cell)
{
    // A tap that clears an invalid preview is used up by that; the next tap places again.
    if (dropInvalidPreview() || !mBuildSet)
        return;
    const auto& placed = mManager->getMultiEditTileMap();
    if (placed.empty()) {
        if (!placeValid(cell))
            placeInvalid(cell);
    } else if (cTileSaveData* preview = placed.begin()->second->getSaveData(); preview->getCoord() != cell) {
        // The old copy goes first, so that it is not there when the new place is tried. If that
        // place is refused, nothing stays placed and the next tap starts afresh.
        deleteTiles(preview);
        placeValid(cell);
    }
}

void cTerrain::processMultiBuildMode(TileCell cell)
{
    if (dropInvalidPreview() || !mBuildSet)
        return;
    // A tap on a tile of this edit takes it away again. If the new footprint merely runs into such
    // a tile, the result is an invalid preview, and `placeValid` is not even tried.
    const cTileNode* inTheWay = mManager->getTileNodeMultiEdit(mBuildSet, cell, mManager->getEditFlip());
    if (inTheWay && mManager->tappedOnMultiEditTiles(inTheWay->getSaveData(), cell))
        deleteTiles(inTheWay->getSaveData());
    else if (inTheWay || !placeValid(cell))
        placeInvalid(cell);
}

// ---- Deleting ----

void cTerrain::processDeleteMode(TileCell cell)
{
    const cTileNode* node = mManager->getTileNode(cell);
    if (!node)
        return;
    // The tapped node decides for its whole tile, so a second tap takes the mark off. Nothing is
    // deleted before `exitModes(true)`.
    const bool select = !node->isEditSelected();
    showSelected(node->getSaveData(), select);
    if (select)
        addNodes(mManager->getSingleEditTileMap(), node->getSaveData());
    else
        removeNodes(mManager->getSingleEditTileMap(), node->getSaveData());
}

// ---- Moving ----

void cTerrain::processMoveMode(TileCell cell)
{
    const cTileSaveData* inHand = getTileInHand();
    cTileSaveData* tapped = mManager->getTileSaveData(cell);
    if (!inHand)
        return pickUp(tapped);

    // On a blocked place, a tap on another tile swaps it with the one in hand, but only if the
    // latter stands validly. Otherwise the tile in hand moves there and shows as invalid.
    if (!mManager->canPlaceTileAt(inHand->getStaticData(), cell.toVec2(), inHand->getFlip()))
        return tapped && isPlacedValidly(inHand) ? pickUp(tapped) : moveTileInHand(cell, false);

    // Tiles put down earlier in this edit were unregistered by `pickUp`, so they get a check of
    // their own. Tapping one swaps it in; merely overlapping one makes the move invalid.
    const cTileNode* inTheWay = mManager->getTileNodeMultiEdit(inHand->getStaticData(), cell, inHand->getFlip());
    if (!inTheWay || !mManager->tappedOnMultiEditTiles(inTheWay->getSaveData(), cell))
        moveTileInHand(cell, !inTheWay);
    else if (isPlacedValidly(inHand))
        pickUp(inTheWay->getSaveData());
}

void cTerrain::pickUp(cTileSaveData* tile)
{
    if (!tile || (getTileInHand() && mManager->getSingleEditSaveData()))
        return;
    // The old tile must leave the hand before the new one enters, since putting down clears the
    // whole single-edit map. The new tile may be registered or come from the multi-edit map, so it
    // is taken out of both.
    putDownTileInHand();
    for (const cTileNode* node : tile->nodes)
        mManager->unregisterNode(node);
    removeNodes(mManager->getMultiEditTileMap(), tile);
    addNodes(mManager->getSingleEditTileMap(), tile);
    showSelected(tile, true);
}

void cTerrain::putDownTileInHand()
{
    const cTileSaveData* tile = getTileInHand();
    if (!tile)
        return;
    mManager->getSingleEditTileMap().clear();
    showSelected(tile, false);
    addNodes(mManager->getMultiEditTileMap(), tile);
    mManager->updateSaveDataTileNodes(tile);
}

void cTerrain::moveTileInHand(TileCell cell, bool valid)
{
    // There must be a tile in hand. It is fetched before the map is cleared, as the map is the
    // only way to find it.
    cTileSaveData* tile = getTileInHand();
    tile->setCoord(cell);
    mManager->updateSaveDataTileNodes(tile);
    // The map is keyed by cell, so it is filled anew after the move; otherwise the old cells would
    // still lead to the tile.
    mManager->getSingleEditTileMap().clear();
    addNodes(mManager->getSingleEditTileMap(), tile);
    for (cTileNode* node : tile->nodes)
        node->showPositionValidity(valid);
}

// ---- Leaving ----

bool cTerrain::exitModes(bool confirm)
{
    const bool wasEditing = mMode != EditMode::None;
    // This needs `mMode` as it was during the edit, so the mode is reset only near the end. Nodes
    // are registered before the callback runs, which therefore finds the edit settled.
    finishEdit(confirm);
    commitEditedNodes();
    mManager->editMode(false);
    if (wasEditing)
        for (cTileNode* node : getAllTileNodes())
            node->onEditEnded();

    // A copy is called, so the callback may replace the stored one while it runs. It is called
    // even if no mode was on.
    if (const EditCallback callback = confirm ? mSaveCallback : mRevertCallback)
        callback();

    mMode = EditMode::None;
    mBuildSet = nullptr;
    mManager->setSingleEditSaveData(nullptr);
    createGrid({});
    hideGrid();
    return true;
}

void cTerrain::finishEdit(bool confirm)
{
    switch (mMode) {
    case EditMode::None: return;
    case EditMode::SingleBuild:
    case EditMode::MultiBuild:
        dropInvalidPreview();
        // When confirmed, the new tiles simply stay in the multi-edit map, from which
        // `commitEditedNodes` registers them.
        if (!confirm)
            for (cTileSaveData* tile : getTilesOf(mManager->getMultiEditTileMap()))
                deleteTiles(tile);
        return;
    case EditMode::Move: return finishMove(confirm);
    case EditMode::Delete:
        // The marks are taken out of the map first, so it ends up empty whether the tiles are
        // deleted or merely deselected.
        for (cTileSaveData* tile : getTilesOf(std::exchange(mManager->getSingleEditTileMap(), {})))
            confirm ? deleteTiles(tile) : showSelected(tile, false);
        return;
    }
}

void cTerrain::finishMove(bool confirm)
{
    auto& putDown = mManager->getMultiEditTileMap();
    cTileSaveData* inHand = getTileInHand();
    // Say A is lifted from (2, 2) and hangs invalidly at (5, 5). It goes back to (2, 2), but if B
    // was put down there meanwhile, `confirm` turns false and B is returned as well.
    if (confirm && inHand && !isPlacedValidly(inHand)) {
        returnToBackup(inHand);
        // Another tile of this edit may have taken its place. Then only undoing all of it leaves no overlap.
        confirm = !mManager->getTileNodeMultiEdit(inHand->getStaticData(), inHand->getCoord(), inHand->getFlip());
    }
    if (!confirm) {
        // The map is emptied before tiles return, so that each is entered under its old cells and
        // no entry for an abandoned cell remains.
        for (cTileSaveData* tile : getTilesOf(std::exchange(putDown, {}))) {
            returnToBackup(tile);
            addNodes(putDown, tile);
        }
        if (inHand)
            returnToBackup(inHand);
    }
    // This hands the last tile to the multi-edit map, the only one that `commitEditedNodes` reads.
    putDownTileInHand();
}

void cTerrain::returnToBackup(cTileSaveData* tile)
{
    const auto& backups = mManager->getEditSaveBackup();
    const auto backup = std::ranges::find(backups, tile->getID(), &cTileSaveData::getID);
    // A tile without a backup stays where it is.
    if (backup == backups.end())
        return;
    tile->setCoord((*backup)->getCoord());
    tile->setFlip((*backup)->getFlip());
    for (cTileNode* node : tile->nodes)
        node->setTileCoord(tile->getCoord());
}

void cTerrain::commitEditedNodes()
{
    for (const auto& [cell, node] : std::exchange(mManager->getMultiEditTileMap(), {})) {
        node->editMode(false);
        mManager->registerNode(node);
    }
}
