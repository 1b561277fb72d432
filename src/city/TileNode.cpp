// A tile node's life, its place on the grid and its countdown.
#include "city/TileNode.h"

#include "city/BuildManager.h"
#include "city/Footprint.h"
#include "city/Isometric.h"
#include "city/RandomId.h"
#include "core/ShaderSprite.h"
#include "core/TimeModule.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr float kTickSeconds = 1;
constexpr Seconds kPlainConstructionTime = 5;

/// Everything that a node shows lies within this box, its walkers, bubbles and beams included.
constexpr Rect kReach{{-260, -130}, {520, 860}};

} // namespace

cTileNode* cTileNode::create(cBuildManager* manager, const cTileStaticData* kind, int partIndex, bool editLook)
{
    auto* node = make<cTileNode>();
    return node->init(manager, kind, partIndex, editLook) ? node : nullptr;
}

cTileNode* cTileNode::create(cBuildManager* manager, cTileSaveData* tile, int partIndex)
{
    auto* node = make<cTileNode>();
    return node->init(manager, tile, partIndex) ? node : nullptr;
}

cTileNode* cTileNode::create(const cTileNode& other)
{
    auto* node = make<cTileNode>();
    node->init(other);
    return node;
}

bool cTileNode::init(cBuildManager* manager, const cTileStaticData* kind, int partIndex, bool editLook)
{
    if (!kind)
        return false;
    mManager = manager;
    mKind = kind;
    mPartIndex = partIndex;
    mEditLook = editLook;
    // The id is built from the kind and the part index, and createTile() reads the other fields
    // too, so all of them must be set before these two calls.
    drawNodeID();
    createTile();
    return true;
}

bool cTileNode::init(cBuildManager* manager, cTileSaveData* tile, int partIndex)
{
    if (!tile)
        return false;
    // The tile and its flip come before the shared init(), because the createTile() it calls reads
    // the tile's cell and orientation.
    mTile = tile;
    mFlipped = tile->getFlip();
    if (!init(manager, tile->getStaticData(), partIndex, false))
        return false;
    // One node per tile drives the construction, so the other parts neither mark the tile nor ask
    // for updates. The end time is not set here; onEditEnded() does that.
    if (partIndex == 0) {
        tile->setTimeCounterType(TimeCounterType::Construction);
        scheduleUpdate(kTickSeconds);
    }
    return true;
}

void cTileNode::init(const cTileNode& other)
{
    // The kind is not copied. hasValidPart() is therefore false for the copy, and drawNodeID(),
    // which reads the kind's name, must not be called on it.
    mNodeId = other.mNodeId;
    mAnchorCell = other.mAnchorCell;
    mCell = other.mCell;
    mTile = other.mTile;
    mManager = other.mManager;
}

void cTileNode::drawNodeID()
{
    mNodeId = drawRandomId(mKind->name + "_" + std::to_string(mPartIndex));
}

void cTileNode::onExit()
{
    removeLayers();
    removeAllChildren();
    // With the tile gone, isCountingDown() is false, and isConstructionDue() stops there before it
    // reaches the null manager.
    mManager = nullptr;
    mTile = nullptr;
}

void cTileNode::drawTree(DrawContext& context, const DrawState& state)
{
    if (state.toWorld.apply(kReach).intersects(context.visible))
        Node::drawTree(context, state);
}

// ---- Place ----

bool cTileNode::isOnScreen() const
{
    return toWorld().apply(kReach).intersects(Director::instance().visibleRect());
}

cTileNode::ZOrderType cTileNode::getzOrderType(TileCell maxCell, int partCount)
{
    // Three parts with a maxCell.y of 1 count as a Block, and with 0 or 2 as Spread. Any count
    // other than two or three is a Block.
    if (partCount == 2)
        return ZOrderType::Pair;
    return partCount == 3 && maxCell.y != 1 ? ZOrderType::Spread : ZOrderType::Block;
}

cTileNode::ZOrderType cTileNode::getOwnZOrderType() const
{
    return mKind && mKind->isSet() ? getzOrderType(mKind->maxCell, std::ssize(mKind->parts)) : ZOrderType::None;
}

bool cTileNode::hasValidPart() const
{
    return mKind && (!mKind->isSet() || (mPartIndex >= 0 && mPartIndex < std::ssize(mKind->parts)));
}

void cTileNode::setTileCoord(TileCell anchorCell)
{
    // A placed tile's own flip overrides the node's, so the parts agree on their orientation.
    if (mTile)
        mFlipped = mTile->getFlip();
    mAnchorCell = mCell = anchorCell;
    // Part 0 stays on the anchor. With an anchor of (10, 4), a part whose oriented offset is (0,
    // 1) stands on (10, 5).
    if (mPartIndex > 0 && hasValidPart() && mKind->isSet())
        mCell = anchorCell + orientedOffset(mKind->parts[mPartIndex].cell, mFlipped);

    // The jiggle ends each round at a fixed home and would pull the node back to its old cell, so
    // it stops before the move and starts again around the new position. The depth comes after the
    // move because it is worked out from the position.
    stopAction(kJiggleTag);
    setPosition(iso::cellCenter(mCell));
    updateDepth();
    if (mEditSelected)
        showEditSelected(true);
}

void cTileNode::updateDepth()
{
    const ZOrderType type = getOwnZOrderType();
    float z = (mEditLook ? 1 : 0) + iso::depthAt(position().y);
    // The wing of a larger building reaches behind the neighbour that stands in the anchor's own row.
    if (type == ZOrderType::Pair || type == ZOrderType::Block)
        z -= 1;
    // Adds one step of depth per hundred columns: nothing at column 99, 2 at column 250.
    if (type == ZOrderType::Pair)
        z += std::trunc(static_cast<float>(mCell.x) / 100);
    setLocalZ(static_cast<int>(z));

    if (type != ZOrderType::Spread || !mTile || mTile->nodes.empty())
        return;
    // Each part of a spread footprint sets the anchor's depth from its own, so the last one placed
    // decides. With z at 40, the anchor goes to 38 while a timed construction runs and to 41
    // otherwise.
    float anchorZ = isCountingDown() && mTile->getEndTime() > 0 ? z - 2 : z + 1;
    if (mPartIndex == 0 && mKind->minCell.x == 0)
        anchorZ = z - iso::kHalfHeight / 2;
    mTile->nodes.front()->setLocalZ(static_cast<int>(anchorZ));
}

void cTileNode::flipTile(bool flip)
{
    if (!flip)
        return;
    // For a placed tile, setTileCoord() reads the flip from the tile again and replaces this
    // toggle, which is why the tile has to be mirrored first.
    mFlipped = !mFlipped;
    updateFlipScaleX();
    setTileCoord(mAnchorCell);
}

void cTileNode::updateFlipScaleX()
{
    if (!mKind || !mTile || !mKind->flags.mirrorable)
        return;
    const float direction = mTile->getFlip() ? -1 : 1;
    setScaleX(direction);
    showLetteringFor(mTile->getFlip());
    // The ground is mirrored back, so that the whole platform is lit from one side.
    if (mTerrainLayer)
        for (Node* ground : mTerrainLayer->children())
            ground->setScaleX(direction);
}

void cTileNode::updateBuildingZOrder()
{
    if (!mBuildingSprite)
        return;
    // The building must clear the highest of the tile's parts, not just its own. Parts at 28 and
    // 30 put the building at 31 and its animation at 32.
    float top = globalZ();
    if (mTile)
        for (const cTileNode* node : mTile->nodes)
            top = std::max(top, node->globalZ());
    mBuildingSprite->setLocalZ(static_cast<int>(top) + 1);
    if (mAnimationSprite)
        mAnimationSprite->setLocalZ(static_cast<int>(top) + 2);
}

// ---- Construction ----

bool cTileNode::isCountingDown() const
{
    return mTile && mTile->isUnderConstruction();
}

void cTileNode::stopCountdown(cTileSaveData& tile)
{
    tile.setEndTime(kNoTime);
    tile.setTimeCounterType(TimeCounterType::None);
}

bool cTileNode::isConstructionDue(Seconds now) const
{
    // The countdown test comes first because it also proves that the tile is not null. The
    // comparison is strict: an end time of 105 is not yet due at 105.
    return isCountingDown() && !mManager->isInEditMode() && mTile->getEndTime() < now;
}

void cTileNode::takeInCompletion()
{
    // The countdown must stop before the redraw, since createTile() paints the building of a tile
    // under construction black.
    stopCountdown(*mTile);
    updateSprite();
}

void cTileNode::endArrival()
{
    setTag(0);
    mShaderName.clear();
    settleWhiteLook();
}

void cTileNode::onEditEnded()
{
    unscheduleUpdate();
    updateSprite();
    // Part 0 counts for the whole tile, and only for as long as it has to: a large town is mostly idle.
    if (mPartIndex != 0)
        return;
    // A countdown that already has an end time keeps it, so leaving a later edit mode does not
    // restart it.
    if (isCountingDown() && mTile->getEndTime() == kNoTime)
        startCountdown();
    if (needsUpdates()) {
        // The direct call takes in a construction that fell due during the edit without waiting
        // for the next scheduled update.
        scheduleUpdate();
        update(0);
    }
}

void cTileNode::startCountdown()
{
    mTile->setEndTime(gameTime() + kPlainConstructionTime);
}

bool cTileNode::needsUpdates() const
{
    return isCountingDown();
}

void cTileNode::update(float)
{
    if (isConstructionDue(gameTime()))
        takeInCompletion();
    // Asked after the completion is taken in, so the update that finishes the construction can
    // also be the last.
    if (!needsUpdates())
        unscheduleUpdate();
}
