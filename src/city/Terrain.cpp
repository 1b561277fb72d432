// The terrain's set-up, and the making and removing of tile nodes.
#include "city/Terrain.h"

#include "city/BuildManager.h"
#include "city/Footprint.h"
#include "city/TileNode.h"

using namespace engine;

// Nests two nodes, the outer one for zoom and the inner one for pan, and turns tile records into
// nodes under the inner one. `init` runs before `initBuildMgr` can, so its first grid has no
// squares. Placing leaves the book-keeping to a callback, while removal clears the manager's
// entries for a node before the node goes.
cTerrain* cTerrain::create()
{
    auto* terrain = make<cTerrain>();
    return terrain->init() ? terrain : nullptr;
}

bool cTerrain::init()
{
    setName("terrain");
    initMultiTouch();
    addChild(mZoomNode = make<Node>(), 1);
    mZoomNode->addChild(mScrollNode = make<Node>());
    createGrid({});
    hideGrid();
    setPanPosition({1, 1});
    setCameraScale(kMinZoom);
    return true;
}

void cTerrain::initBuildMgr(cBuildManager* manager)
{
    if (!mManager)
        mManager = manager;
}

void cTerrain::onExit()
{
    deinitMultiTouch();
}

void cTerrain::refreshTerrain()
{
    for (cTileNode* node : getAllTileNodes())
        node->updateSprite();
}

std::vector<cTileNode*> cTerrain::getAllTileNodes() const
{
    std::vector<cTileNode*> nodes;
    for (const auto& [id, tile] : mManager->getTileSaveDataMap())
        nodes.insert(nodes.end(), tile->nodes.begin(), tile->nodes.end());
    return nodes;
}

cTileNode* cTerrain::createTileNode(cTileSaveData* tile, int partIndex)
{
    return cTileNode::create(mManager, tile, partIndex);
}

void cTerrain::placeTiles(cTileSaveData* tile, TileCell cell, const PlacedCallback& onPlaced)
{
    if (!tile || !tile->getStaticData())
        return;
    // Parts are numbered in the order in which `footprintCells` yields the cells, so that order
    // decides which part lands where.
    int partIndex = 0;
    for (TileCell target : footprintCells(*tile->getStaticData(), cell, tile->getFlip())) {
        cTileNode* node = createTileNode(tile, partIndex++);
        mScrollNode->addChild(node, node->localZ() + 1);
        onPlaced(node, target);
    }
}

void cTerrain::deleteTiles(cTileSaveData* tile)
{
    if (!tile)
        return;
    // The list is emptied before its nodes go, and the tile itself goes last, since its ID is
    // still needed.
    for (cTileNode* node : std::exchange(tile->nodes, {}))
        deleteTile(node);
    mManager->removeTile(tile->getID());
}

void cTerrain::deleteTile(cTileNode* node)
{
    if (!node)
        return;
    mManager->unregisterNode(node);
    // Both maps hold plain pointers, so an entry left here could outlive its node.
    for (auto* edited : {&mManager->getMultiEditTileMap(), &mManager->getSingleEditTileMap()})
        std::erase_if(*edited, [node](const auto& entry) { return entry.second == node; });
    node->removeFromParent();
}
