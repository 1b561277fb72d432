#include "ui/TileShowcase.h"

#include "city/Isometric.h"
#include "city/TileNode.h"
#include "city/TileStaticData.h"
#include "core/ShaderSprite.h"
#include "game/GameManager.h"

#include <algorithm>

using namespace engine;

namespace {

/// Beyond this the art turns soft.
constexpr float kLargestScale = 1.3f;
/// A cell of ground with the platform under it, round the cell's centre.
constexpr Rect kPlot{{-2 * iso::kHalfHeight, -1.6f * iso::kHalfHeight},
                     {4 * iso::kHalfHeight, 2.8f * iso::kHalfHeight}};

} // namespace

void showcaseTile(Node* box, const std::string& kind, const std::string& skin)
{
    if (skin.empty())
        cGameManager::getInstance()->setupTileDisplay(box, kind);
    else
        cGameManager::getInstance()->setupSkinnedTileDisplay(box, kind, skin);
    auto* tile = box && !box->children().empty() ? dynamic_cast<cTileNode*>(box->children().front()) : nullptr;
    const Sprite* picture = tile ? tile->getBuildingSprite() : nullptr;
    if (!picture || !picture->frame())
        return;

    // A lone piece of path is little to look at without its ground.
    const bool onGround = isPathKind(tile->getStaticData()->buildType);
    tile->showTerrain(onGround);
    const Rect drawn = onGround ? kPlot : picture->toParent().apply(picture->frame()->trimmed);

    // A one-cell tile is centred on its cell, since its shadow falls to one side.
    const Vec2 middle{tile->getStaticData()->parts.size() > 1 ? drawn.center().x : 0, drawn.center().y};
    const float width = drawn.size.width + 2 * std::abs(drawn.center().x - middle.x);
    const Size room = box->contentSize();
    const float scale = std::min({kLargestScale, room.width / width, room.height / drawn.size.height});
    tile->setScale(scale);
    tile->setPosition(Vec2{room.width / 2, room.height / 2} - middle * scale);
}
