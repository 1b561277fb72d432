// What a tile node shows: its layers, the ground, the building and its animation, and the looks of the edit modes.
#include "city/TileNode.h"

#include "city/BuildManager.h"
#include "city/Isometric.h"
#include "core/ShaderSprite.h"
#include "engine/action/Actions.h"
#include "engine/render/SpriteFrame.h"

using namespace engine;

namespace {

constexpr int kGroundTag = 7066;
constexpr int kFlashTag = 7065;
constexpr float kHalfFlash = 0.3f;
constexpr std::uint8_t kEditOpacity = 150;
constexpr Color kUnselectableColor{166, 166, 166};
constexpr Color kInvalidColor{255, 0, 0};
constexpr std::string_view kPictureEnding = ".png";
constexpr std::string_view kTwinSuffix = "_flip";

// Goes down the whole subtree, so sprites attached to other sprites are reached as well. Sprites
// with another program keep it.
void dropWhiteShader(Node& node)
{
    for (Node* child : node.children()) {
        if (auto* sprite = dynamic_cast<NormalSprite*>(child); sprite && sprite->shaderName() == kWhiteShader)
            sprite->setDefaultShader();
        dropWhiteShader(*child);
    }
}

// One round takes 0.2 seconds. Its last step goes to an absolute position, so small errors of the
// relative steps do not add up. As `home` is fixed when the action is made, a node that moves
// needs a new jiggle.
Action jiggleAround(Vec2 home)
{
    return act::forever(
        act::sequence(act::moveBy(0.05f, {2, 0}), act::moveBy(0.1f, {-2, 0}), act::moveTo(0.05f, home)));
}

} // namespace

// ---- Picture ----

void cTileNode::makeLayers()
{
    if (!mTerrainLayer)
        addChild(mTerrainLayer = make<Node>());
    // The higher order keeps the building in front of its own ground.
    if (!mBuildingLayer)
        addChild(mBuildingLayer = make<Node>(), 1);
}

void cTileNode::removeLayers()
{
    removeChild(mTerrainLayer);
    removeChild(mBuildingLayer);
    // The sprites live in the building layer, so their pointers are cleared along with the
    // layers'; otherwise later calls would reach pictures that have been removed.
    mTerrainLayer = mBuildingLayer = nullptr;
    mBuildingSprite = mAnimationSprite = nullptr;
}

void cTileNode::updateSprite()
{
    // Everything is rebuilt, so an animation starts over and sprite pointers fetched earlier no
    // longer belong to the node. Lasting state has to live in the node's fields, from which
    // createTile() restores it.
    removeLayers();
    removeAllChildren();
    createTile();
}

void cTileNode::createTile()
{
    // The layers are made even for an invalid part, which then stays empty.
    makeLayers();
    if (!hasValidPart())
        return;
    addGround("GroundTileBig.png", "GrassTerrain.png");
    if (mPartIndex == 0) {
        addBuilding(mManager->getRelevantBuildingDir(mKind->name), mKind->spritePath);
        if (mBuildingSprite && isCountingDown())
            mBuildingSprite->setColor(kBlack);
    }
    // Placing comes before the path piece, which is chosen by the neighbours of the cell set here.
    // A node without a tile stands at (0, 0).
    setTileCoord(mTile ? mTile->getCoord() : TileCell());
    updateFlipScaleX();
    updatePathSprite({});
    // The edit look comes last because it tints and fades the pictures made above.
    if (mEditLook)
        editMode(true);
}

void cTileNode::addGround(std::string_view side, std::string_view top)
{
    const auto lay = [this](std::string_view picture, const char* name, Vec2 anchor, float y) {
        NormalSprite* sprite = NormalSprite::create(kCommonTileFolder + std::string(picture));
        if (!sprite)
            return;
        sprite->setTag(kGroundTag);
        sprite->setAnchor(anchor);
        sprite->setPositionY(y);
        prepNormalSpr(sprite);
        mTerrainLayer->addChild(sprite, 0, name);
    };
    // The anchor of a spread footprint is drawn out of turn, and its side would cover the ground in front of it.
    if (mPartIndex != 0 || getOwnZOrderType() != ZOrderType::Spread)
        lay(side, "underSpr", kAnchorCenter, iso::kHalfHeight);
    // The picture's bottom middle rests on the front corner of the cell, half a cell height below
    // the node's origin.
    lay(top, "terrainSpr", kAnchorFoot, -iso::kHalfHeight);
}

void cTileNode::addBuilding(const std::string& folder, const std::string& picture)
{
    mBuildingFolder = folder;
    mBuildingPicture = picture;
    // The new sprite starts with the plain picture. Were this left true from before,
    // showLetteringFor() would take a mirrored tile for done and skip its twins.
    mShowsTwins = false;
    mBuildingSprite = NormalSprite::create(folder + picture);
    if (!mBuildingSprite)
        return;
    // Coats of paint are its children, and take on its looks.
    mBuildingSprite->setCascadeColor(true);
    mBuildingSprite->setCascadeOpacity(true);
    mAnimationSprite = createAnimSpriteForBaseSprite(picture, folder);
    for (NormalSprite* sprite : {mBuildingSprite, mAnimationSprite}) {
        if (!sprite)
            continue;
        prepNormalSpr(sprite);
        sprite->setAnchor(kAnchorFoot);
        setToBuildingPosition(sprite);
        mBuildingLayer->addChild(sprite, sprite == mAnimationSprite ? 1 : 0);
    }
}

void cTileNode::setToBuildingPosition(Node* sprite) const
{
    constexpr float kLargePictureMargin = 10;
    const TileCell min = mKind->minCell;
    const TileCell max = mKind->maxCell;
    // Finds how far the picture's foot lies below the anchor. A single cell gives 0, so the foot
    // is one half-height down, level with the ground's. A footprint from (0, 0) to (1, 1) gives 1:
    // two half-heights and the margin. Cells before the anchor count only when both minima are
    // negative: (-1, -1) to (1, 1) gives 1 + 3 = 4, so five half-heights and the margin.
    const int rowsBelow = std::max(max.x, max.y) + 3 * std::abs(std::max(min.x, min.y));
    sprite->setPosition({0, (rowsBelow + 1) * -iso::kHalfHeight - (rowsBelow > 0 ? kLargePictureMargin : 0)});
}

std::string cTileNode::getAnimationFrameName(const std::string& step, const std::string& folder) const
{
    return orBuildingsFolder(folder) + step;
}

NormalSprite* createTileAnimationSprite(const cBuildManager& manager, const std::string& picture,
                                        const std::function<std::string(const std::string&)>& frameName)
{
    const TileAnimation& steps = manager.getTileAnimationData(picture);
    if (steps.empty() || steps.front().count < 1)
        return nullptr;

    Animation animation{{}, manager.getTileAnimDelayPerUnit()};
    // A step is held by repeating its frame, as all frames share one delay. Counts of 3 and 1 give
    // A, A, A, B. A step whose picture is not found is left out, and a negative count adds
    // nothing.
    for (const sTileAnimationStep& step : steps)
        if (const FramePtr frame = findPicture(frameName(step.frame)))
            animation.frames.insert(animation.frames.end(), std::max(step.count, 0), frame);
    if (animation.frames.empty())
        return nullptr;

    // The sprite's own picture uses up one showing of the first frame.
    NormalSprite* sprite = NormalSprite::createWithSpriteFrame(animation.frames.front());
    // A, A, A, B becomes A, A, B. If just one showing was listed, nothing is left to play and the
    // sprite stays still.
    animation.frames.erase(animation.frames.begin());
    if (!animation.frames.empty())
        sprite->runAction(act::forever(act::animate(std::move(animation))));
    return sprite;
}

NormalSprite* cTileNode::createAnimSpriteForBaseSprite(const std::string& picture, const std::string& folder) const
{
    // The name goes through a virtual method, so a derived node can choose other frames for the
    // same table row.
    return createTileAnimationSprite(*mManager, picture,
                                     [&](const std::string& step) { return getAnimationFrameName(step, folder); });
}

void cTileNode::showLetteringFor(bool mirrored)
{
    const std::string plain = mBuildingFolder + mBuildingPicture;
    const std::string twin = withSuffix(plain, kTwinSuffix);
    // Without a twin of the building's picture nothing is swapped, not even the animation. The
    // flag then stays as it was, in step with what is shown.
    if (!mBuildingSprite || mirrored == mShowsTwins || !SpriteFrameCache::instance().frame(twin))
        return;
    mShowsTwins = mirrored;
    mBuildingSprite->setPicture(mirrored ? twin : plain);
    if (!mAnimationSprite)
        return;

    // The running animation holds its list of frames, so changing sides takes a new sprite. A
    // frame without a twin keeps its plain picture, so one animation may mix both.
    NormalSprite* moving = createTileAnimationSprite(*mManager, mBuildingPicture, [&](const std::string& step) {
        const std::string frame = getAnimationFrameName(step, mBuildingFolder);
        const std::string frameTwin = withSuffix(frame, kTwinSuffix);
        return mirrored && SpriteFrameCache::instance().frame(frameTwin) ? frameTwin : frame;
    });
    if (!moving)
        return;
    prepNormalSpr(moving);
    moving->setAnchor(kAnchorFoot);
    // Position and order are copied while the old sprite is still in place; it is removed only
    // once its successor is in the layer.
    moving->setPosition(mAnimationSprite->position());
    mBuildingLayer->addChild(moving, mAnimationSprite->localZ());
    mBuildingLayer->removeChild(mAnimationSprite);
    mAnimationSprite = moving;
}

void cTileNode::updatePathSprite(const std::string& folder)
{
    if (!mBuildingSprite || mKind->buildType != BuildType::Path)
        return;
    const sPathShape shape = mManager->getPathType(mCell, BuildType::Path);
    // An empty suffix leaves the path's own picture in place.
    if (!shape.suffix.empty())
        showPathPiece(orBuildingsFolder(folder) + withSuffix(mKind->spritePath, shape.suffix), shape.mirrored);
}

void cTileNode::showPathPiece(const std::string& frame, bool mirrored)
{
    // The mirroring is on the sprite, apart from the node's own scale, so the ground does not turn
    // with the path piece.
    mBuildingSprite->setScaleX(mirrored ? -1 : 1);
    mBuildingSprite->setPicture(frame);
}

std::string cTileNode::withSuffix(std::string picture, std::string_view suffix)
{
    // "Road.png" has 8 characters, so the suffix goes in at 4 and "_flip" gives "Road_flip.png".
    // The ending itself is not checked. The minimum keeps the position from wrapping around for
    // names shorter than 4, which get the suffix in front.
    return picture.insert(picture.size() - std::min(picture.size(), kPictureEnding.size()), suffix);
}

std::vector<Node*> cTileNode::getPictures(bool ground) const
{
    std::vector<Node*> pictures;
    for (const Node* layer : {mBuildingLayer, ground ? mTerrainLayer : nullptr})
        if (layer)
            pictures.insert(pictures.end(), layer->children().begin(), layer->children().end());
    return pictures;
}

void cTileNode::showTerrain(bool show)
{
    if (mTerrainLayer)
        mTerrainLayer->setVisible(show);
}

void cTileNode::showBuilding(bool show)
{
    for (NormalSprite* sprite : {mBuildingSprite, mAnimationSprite})
        if (sprite)
            sprite->setVisible(show);
}

void cTileNode::centerBuildingSprite()
{
    // Shifts the node so that the building, not the node's origin, ends up at the old x. With the
    // node at 100 and the sprite at 12, the node moves to 88.
    if (mBuildingSprite)
        setPositionX(position().x - mBuildingSprite->position().x);
}

void cTileNode::setOpacity(std::uint8_t opacity)
{
    setBuildingOpacity(opacity);
    // The ground sprites keep their opacity; only what is attached to them fades with the
    // building.
    if (mTerrainLayer)
        for (const Node* ground : mTerrainLayer->children())
            for (Node* detail : ground->children())
                detail->setOpacity(opacity);
}

void cTileNode::setBuildingOpacity(std::uint8_t opacity)
{
    for (Node* picture : getPictures(false))
        picture->setOpacity(opacity);
}

void cTileNode::colorPictures(Color color)
{
    for (Node* picture : getPictures())
        picture->setColor(color);
}

// ---- Flashes ----

Action cTileNode::flashAction(Color color)
{
    return act::sequence(act::tintTo(kHalfFlash, color), act::tintTo(kHalfFlash, kWhite));
}

void cTileNode::tapCallback()
{
    flashColor({255, 192, 203});
}

void cTileNode::flashColor(Color color)
{
    for (Node* picture : getPictures()) {
        // A flash cut short would leave a half-tinted picture. Stopping it and going back to white
        // lets quick taps each start a full flash instead of running over one another.
        picture->stopAction(kFlashTag);
        picture->setColor(kWhite);
        picture->runAction(flashAction(color), kFlashTag);
    }
}

void cTileNode::flashWhite()
{
    // The name must be set before the redraw that applies it, and the flash must follow the
    // redraw, which replaces the pictures it runs on.
    setShaderName(std::string(kWhiteShader));
    updateSprite();
    flashColor(kBlack);

    // A part that shows only ground takes no part in the flash, and must not keep the program after it.
    if (getPictures(false).empty())
        runAction(act::after(2 * kHalfFlash, [this] { endFlash(); }));
}

Action cTileNode::tintBackFromWhite(float seconds, Node& layer)
{
    // The callback holds a reference to the layer, so the action must not outlive it. The program
    // is dropped only when the tint is back at white.
    return act::sequence(act::tintTo(seconds, kWhite), act::call([&layer] { dropWhiteShader(layer); }));
}

void cTileNode::settleWhiteLook()
{
    for (Node* layer : {mTerrainLayer, mBuildingLayer})
        if (layer && !layer->hasAction(kWhiteTintTag))
            dropWhiteShader(*layer);
}

void cTileNode::endFlash()
{
    mShaderName.clear();
    updateSprite();
}

// ---- Looks of the edit modes ----

void cTileNode::editMode(bool on)
{
    if (on) {
        showEditSelected(mEditSelected);
        showPositionValidity(mPositionValid);
        mEditLook = true;
    } else if (mEditLook) {
        showEditSelected(false);
        // Cleared before setTileCoord(), which would otherwise still add the edit look's extra
        // step of depth. That call also returns the node to the cell stored in the tile, dropping
        // a move that was shown but not stored.
        mEditLook = false;
        showPositionValidity(true);
        if (mTile) {
            updateFlipScaleX();
            setTileCoord(mTile->getCoord());
        }
    } else {
        // A node without the edit look keeps its colours and opacity, such as the black of a
        // building under construction.
        return;
    }
    showTerrain(!on);
    setBuildingOpacity(on ? kEditOpacity : 255);
}

void cTileNode::showPositionValidity(bool valid)
{
    mPositionValid = valid;
    // Validity and unselectability tint the same pictures, so whichever was set last is the one
    // seen.
    colorPictures(valid ? kWhite : kInvalidColor);
}

void cTileNode::showUnselectable(bool unselectable)
{
    mUnselectable = unselectable;
    colorPictures(unselectable ? kUnselectableColor : kWhite);
}

void cTileNode::showEditSelected(bool selected)
{
    // Only selecting is refused here; deselecting goes through without the edit look and so can
    // still end a jiggle.
    if (selected && !mEditLook)
        return;
    mEditSelected = selected;
    if (hasAction(kJiggleTag)) {
        stopAction(kJiggleTag);
        // A jiggle can be stopped up to 2 units off, and a new one would take that spot as its
        // home.
        setPosition(iso::cellCenter(mCell));
    }
    if (selected)
        runAction(jiggleAround(position()), kJiggleTag);
}
