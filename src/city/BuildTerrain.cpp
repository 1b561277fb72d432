// The set-up of the game's terrain, and its own ways with the grid and the tile nodes.
#include "city/BuildTerrain.h"

#include "city/GQBuildManager.h"
#include "city/GQTileNode.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"
#include "game/GameManager.h"

using namespace engine;

namespace {

/// The first holds the ground, paths, homes, workplaces, trees and decor, on a page large enough for them all: the
/// town draws them in turn, from the back to the front.
constexpr std::string_view kTownSheets[] = {
    "buildings/_town_ss.plist",        "stimulate/_stimulate_ss.plist",
    "characters/_characters_ss.plist", "buildings/wonders/_wonders_ss.plist",
    "buildings/_mirrored_ss.plist",
};

} // namespace

cBuildTerrain* cBuildTerrain::create()
{
    return make<cBuildTerrain>();
}

bool cBuildTerrain::init()
{
    for (std::string_view sheet : kTownSheets)
        SpriteFrameCache::instance().addSheet(sheet);
    mGame = cGameManager::getInstance();
    initBuildMgr(mGame->getBuildManager());
    return cTerrain::init();
}

cTileNode* cBuildTerrain::createTileNode(cTileSaveData* tile, int partIndex)
{
    return cGQTileNode::create(mManager, tile, partIndex);
}

void cBuildTerrain::deleteTiles(cTileSaveData* tile)
{
    // An invalid preview has reserved nothing.
    if (isPlacedValidly(tile))
        mGame->getBuildManager()->releasePrice(*tile->getStaticData());
    cTerrain::deleteTiles(tile);
}

void cBuildTerrain::createGrid(const std::string&)
{
    cTerrain::createGrid(kCommonTileFolder);
}

void cBuildTerrain::hideGrid()
{
    if (!getRetainGrid())
        showGrid(true, false);
}

Sprite* cBuildTerrain::makeTile(TileCell cell, const FramePtr& frame, SquareKind kind)
{
    if (kind != SquareKind::TapFlash)
        return cTerrain::makeTile(cell, frame, kind);
    if (!frame || !isSquareVisible(cell))
        return nullptr;
    Sprite* flash = addSquare(cell, frame);
    flash->runAction(act::sequence(act::fadeOut(0.3f), act::delay(0.3f), act::removeSelf()));
    return flash;
}
