// The tile pictures of previews, and the passing kinds that show a tile in a skin.
#include "game/GameManager.h"

#include "city/GQBuildManager.h"
#include "city/GQTileNode.h"

#include <set>

using namespace engine;

struct cGameManager::Previews {
    /// The temporary kinds that skin previews have registered with the build manager.
    std::set<std::string> skinKinds;
};

namespace {

/// Fills `holder` with the kind, moved and shrunk so that a footprint of several cells sits in the middle.
void showKind(cGQBuildManager* buildManager, Node* holder, const cTileStaticData* kind)
{
    constexpr float kQuarterTileWidth = 30.75f;
    constexpr float kLargeScale = 0.75f;

    if (!holder)
        return;
    holder->setVisible(true);
    holder->removeAllChildren();
    cGQTileNode* tile = kind ? cGQTileNode::create(buildManager, kind, 0, false) : nullptr;
    if (!tile)
        return;
    holder->addChild(tile);
    tile->showTerrain(false);

    if (kind->parts.size() < 2)
        return;
    if (kind->minCell.x < 0 || kind->minCell.y < 0)
        tile->setPositionY(kQuarterTileWidth / 2);
    if (kind->parts.size() > 2)
        tile->setScale(kLargeScale);
    else
        tile->setPositionX(kind->maxCell.y == 1 ? -kQuarterTileWidth : kQuarterTileWidth);
}

} // namespace

void cGameManager::setupTileDisplay(Node* holder, const std::string& kind)
{
    showKind(getBuildManager(), holder, getBuildManager()->getTileStaticData(kind));
}

void cGameManager::setupSkinnedTileDisplay(Node* holder, const std::string& kind, const std::string& skin)
{
    const cTileStaticData* preview = nullptr;
    if (const cTileStaticData* plain = getBuildManager()->getTileStaticData(kind)) {
        const std::string picture = skin.ends_with(".png") ? skin : skin + ".png";
        auto skinned =
            std::make_unique<cTileStaticData>(picture, picture, plain->terrainType, plain->buildType, sTileFlags{}, 0);
        skinned->parts =
            plain->isSet() ? plain->parts : std::vector{cTileData(plain->name + "0", plain->cell, plain->terrainType)};
        skinned->cacheMinMax();
        mPreviews->skinKinds.insert(picture);
        preview = getBuildManager()->addTileStaticData(std::move(skinned));
    }
    showKind(getBuildManager(), holder, preview);
}

void cGameManager::clearFakeStaticData()
{
    for (const std::string& name : std::exchange(mPreviews->skinKinds, {}))
        getBuildManager()->removeTileStaticData(name);
}
