// The picture of the game's tile node.
#include "city/GQTileNode.h"

#include "city/FeatureBlocker.h"
#include "city/GQBuildManager.h"
#include "city/Isometric.h"
#include "core/Algorithms.h"
#include "core/Constants.h"
#include "core/ShaderSprite.h"
#include "core/Utilities.h"
#include "engine/action/Actions.h"
#include "game/Bubbles.h"
#include "game/GameManager.h"
#include "progress/CalendarSystem.h"
#include "save/CityLayoutData.h"
#include "save/ShopOfferSystem.h"

using namespace engine;

namespace {

// The tags let flashPicture and updateSprite find or stop one action without disturbing the others
// on the same node.
constexpr int kFlashTag = 7064;
constexpr int kBlackFlashTag = 7065;
constexpr int kHighlightTag = 7080;
constexpr int kAwaitPictureTag = 7081;

constexpr char kSummerSuffix[] = "_summer";
constexpr char kSummerOverlay[] = "summerSpr";

bool containsAny(std::string_view text, std::initializer_list<std::string_view> words)
{
    return std::ranges::any_of(words, [text](std::string_view word) { return contains(text, word); });
}

} // namespace

cGQTileNode* cGQTileNode::create(cBuildManager* manager, const cTileStaticData* kind, int partIndex, bool editLook)
{
    auto* node = make<cGQTileNode>();
    return node->init(manager, kind, partIndex, editLook) ? node : nullptr;
}

cGQTileNode* cGQTileNode::create(cBuildManager* manager, cTileSaveData* tile, int partIndex)
{
    auto* node = make<cGQTileNode>();
    return node->init(manager, tile, partIndex) ? node : nullptr;
}

cBuildingSaveData* cGQTileNode::getRecord() const
{
    return mTile ? cGameManager::getInstance()->getCityLayoutSystem()->getBuildingSaveDataByName(mTile->getID())
                 : nullptr;
}

// Clears the old picture, then either draws at once or waits for the beam. On the first call for
// an arriving tile, arrivalAnimation starts and createTile is set for 0.7 seconds later. A redraw
// before then starts no second arrival and returns while the wait is pending; a later one draws at
// once.
void cGQTileNode::updateSprite()
{
    if (!mManager)
        return;
    removeBubbles();
    removeLayers();

    // The parts of a wonder come finished, and with a show of their own.
    if (mTile && mKind->buildType == BuildType::Wonder && !contains(mKind->name, kVesselName)) {
        mTile->setTimeCounterType(TimeCounterType::None);
        mTile->setEndTime(0);
    } else if (wantsArrival()) {
        makeLayers();
        // A false answer from arrivalAnimation means that nothing was started, so no wait is set
        // and the tile is drawn straight away below.
        if (!isArriving() && arrivalAnimation())
            runAction(act::after(kArrivalSeconds, [this] { createTile(); }), kAwaitPictureTag);
        if (hasAction(kAwaitPictureTag))
            return;
    }
    createTile();
}

void cGQTileNode::createTile()
{
    // A direct call may come while the delayed one is still pending, which would otherwise draw
    // the tile a second time.
    stopAction(kAwaitPictureTag);
    makeLayers();
    if (!hasValidPart())
        return;
    createGround();
    restoreBubbles();

    // Kept in a member because updatePathSprite must later leave the site alone instead of putting
    // a road or water piece in its place. In edit mode the finished building is shown.
    mShowsConstruction = isCountingDown() && !mManager->isInEditMode();
    if (mShowsConstruction) {
        createAnimSpr();
        setTileCoord(mTile->getCoord());
        updateFlipScaleX();
        return;
    }

    const std::string folder = mManager->getRelevantBuildingDir(mKind->name);
    // Only part 0 carries the building; the other parts of a larger tile draw just their ground.
    if (mPartIndex == 0)
        addBuilding(folder, getPictureName());
    // Reached while arriving only when no site is shown, as for a kind that takes no time to
    // build. The layer was hidden by arrivalAnimation, and this shows it and ends the arrival.
    if (isArriving())
        revealBuilding();
    if (mTile)
        setTileCoord(mTile->getCoord());
    updateFlipScaleX();
    // Comes after the coordinate and the flip are set, because the joined pieces look up
    // neighbours by cell and the water piece reads the sign of the node's scale.
    updatePathSprite(folder);
    if (mEditLook)
        editMode(true);
    applyPaint();
}

void cGQTileNode::createGround()
{
    constexpr std::string_view kGrass = "GrassTerrain.png";
    constexpr std::string_view kWater = "WaterTerrain.png";
    // In a set each part has its own ground; otherwise the kind's ground serves. createTile checks
    // the part index before it calls this.
    switch (mKind->isSet() ? mKind->parts[mPartIndex].terrainType : mKind->terrainType) {
    case TerrainType::Land: return addGround("GroundTileBig.png", kGrass);
    case TerrainType::Water: return addGround("GroundTileBig.png", kWater);
    case TerrainType::Astro:
        return addGround("GroundTileRoad.png", mKind->buildType == BuildType::Wonder ? kWater : kGrass);
    case TerrainType::Unknown: return;
    }
}

std::string cGQTileNode::getPictureName() const
{
    const cGameManager* game = cGameManager::getInstance();
    // Skins belong to placed tiles, by their id, so a display node shows the plain picture of its
    // kind.
    const std::string skin = mTile ? game->getShopOfferSystem()->getTileSkin(mTile->getID()) : "";
    const std::string picture = skin.empty() ? mKind->spritePath : skin + ".png";

    constexpr std::size_t kEnding = std::string_view(".png").size();
    // At least two characters must stand before ".png". "A.png" has 5 characters, fewer than 6, so
    // its base is empty and it gets no season; "Oak.png" gives "Oak". A skin goes through the same
    // seasonal test as the kind's own picture.
    const std::string base = picture.size() >= kEnding + 2 ? picture.substr(0, picture.size() - kEnding) : "";
    if (base.empty() || !mManager->getSeasonalTileSet().contains(base))
        return picture;
    return withSuffix(picture, cCalendarSystem::getSeasonStr(game->getCalendar()->getCurrentSeason()));
}

void cGQTileNode::createAnimSpr()
{
    // The foot of the site lies at y = 5 - 30.75 = -25.75 in the building layer.
    constexpr Vec2 kSitePosition{5, 5 - iso::kHalfHeight};
    mBuildingSprite = createAnimSpriteForBaseSprite("ConstructionYard", "stimulate/");
    // Without the animation the tile keeps its ground and has no building sprite, which
    // updatePathSprite checks for.
    if (!mBuildingSprite)
        return;
    mBuildingSprite->setAnchor(kAnchorFoot);
    mBuildingSprite->setPosition(kSitePosition);
    mBuildingLayer->addChild(mBuildingSprite, 1);
}

std::string animationFrameName(const std::string& step, const std::string& folder)
{
    return step == "-" ? std::string(kCommonTileFolder) + "Blank.png" : orBuildingsFolder(folder) + step;
}

std::string cGQTileNode::getAnimationFrameName(const std::string& step, const std::string& folder) const
{
    return animationFrameName(step, folder);
}

void cGQTileNode::prepNormalSpr(NormalSprite* sprite) const
{
    // arrivalAnimation sets this shader name, so frames made during the arrival are drawn with the
    // white shader as well.
    if (mShaderName == kWhiteShader) {
        sprite->setShader(kWhiteShader);
        sprite->setOpacity(255);
    }
}

void cGQTileNode::applyPaint()
{
    // Paint is stored by tile id and applies to the building, which only part 0 of a placed tile
    // draws.
    if (!mTile || mPartIndex != 0)
        return;
    cGameManager* game = cGameManager::getInstance();
    if (game->getCityLayoutSystem()->hasResidenceColor(mTile->getID()))
        game->paintResidence(mTile, mTile->getID(), false);
    game->colorRocket(mTile);
}

// ---- Bubbles ----

void cGQTileNode::restoreBubbles()
{
    if (!mTile || mPartIndex != 0)
        return;
    cGameManager* game = cGameManager::getInstance();
    // Compared by id, since the city's record and the node's tile are separate objects. A null
    // record matches nothing.
    const auto isThisTile = [this](const cBuildingSaveData* record) {
        return record && record->getID() == mTile->getID();
    };
    // The heart comes first: a tile that is both shows no tree notice. The tree's notice is also
    // held back while the white shader is in use.
    if (isThisTile(game->getHeartResidence()))
        game->createTerrainNotif(game->getHeartResidence(), "heart_notif");
    else if (isThisTile(game->getLootTree()) && mShaderName != kWhiteShader)
        game->createTerrainNotif(game->getLootTree(), "tree_notif");
}

void cGQTileNode::removeBubbles()
{
    const bool arrivalCenter = mKind->buildType == BuildType::ArrivalCenter;
    for (std::string_view name : arrivalCenter ? bubble::kOfArrivalCenter : bubble::kOfBuildings)
        removeChildNamed(name);
}

// ---- Joined pieces ----

void cGQTileNode::updatePathSprite(const std::string& folder)
{
    // A display node stands nowhere, and so has no neighbours.
    if (!mTile || !mBuildingSprite || mShowsConstruction)
        return;
    // Terrain joins as water and path kinds as roads; other kinds keep the picture that createTile
    // gave them.
    if (mKind->buildType == BuildType::Terrain)
        updateWaterSprite();
    else if (isPathKind(mKind->buildType))
        updateRoadSprite(orBuildingsFolder(folder));
}

void cGQTileNode::updateWaterSprite()
{
    const std::string& picture = mKind->spritePath;
    // These pictures never join. They must be ruled out before the water test below, since
    // "waterwayConnector" also contains "water".
    if (containsAny(picture, {"Grass", "grass", "snow", "SpecialTerrain", "Shore", "waterwayConnector"}))
        return;

    const SpriteFrameCache& frames = SpriteFrameCache::instance();
    std::string folder = "buildings/terrain/";
    FramePtr frame;
    // Only water looks for a piece that fits its neighbours. If that frame is missing, the name
    // ending in nine zeros is used from the water folder; for other pictures the same name is
    // taken from the terrain folder itself.
    if (containsAny(picture, {"Water", "water"})) {
        folder += "water/";
        frame = frames.frame(folder + "water_" + mManager->getPlainTerrainType(getCell()) + ".png");
    }
    // The banks face the neighbours, whichever way the tile is flipped.
    showPathPiece(frame ? frame->name : folder + "water_000000000.png", scaleX() < 0);
}

void cGQTileNode::updateRoadSprite(const std::string& folder)
{
    const sPathShape shape = mManager->getPathType(getCell(), mKind->buildType);
    // An empty suffix means that there is no joined piece to show, so the present picture stays.
    if (shape.suffix.empty())
        return;
    const std::string piece = folder + withSuffix(mKind->spritePath, shape.suffix);
    const std::string summerPiece = withSuffix(piece, kSummerSuffix);
    const bool summer = isUnlocked(Feature::Nursery);
    // Summer changes the two plain roads differently: "PlainR" swaps its piece for the summer one,
    // while "PlainW" keeps its piece and gets the summer one as an overlay.
    showPathPiece(summer && contains(mKind->spritePath, "PlainR") ? summerPiece : piece, shape.mirrored);

    // The road is redrawn whenever it is rejoined, so the old overlay goes first; otherwise they
    // would pile up, or stay when no longer wanted.
    mBuildingLayer->removeChildNamed(kSummerOverlay);
    if (Sprite* overlay = summer && contains(mKind->spritePath, "PlainW") ? Sprite::create(summerPiece) : nullptr) {
        overlay->setPosition({0, 20});
        // Read after showPathPiece, so that the overlay is mirrored like the piece it belongs to.
        overlay->setScaleX(mBuildingSprite->scaleX());
        mBuildingLayer->addChild(overlay, 0, kSummerOverlay);
    }
}

void cGQTileNode::refreshPlainPaths()
{
    // Tiles are picked by "Plain" in their id. One without nodes has nothing to redraw, and
    // front() on an empty list would be undefined.
    for (const auto& [id, tile] : cGameManager::getInstance()->getBuildManager()->getTileSaveDataMap())
        if (contains(id, "Plain") && !tile->nodes.empty())
            tile->nodes.front()->updatePathSprite("buildings/paths/");
}

// ---- Flashes ----

void cGQTileNode::flashColor(Color color)
{
    // The flash acts on whole pictures, so colour and opacity must reach their children as well.
    cUtilities::setRecursiveCascadeColorEnabled(this, true);
    cUtilities::setRecursiveCascadeOpacityEnabled(this, true);
    for (Node* picture : getPictures(getOwnZOrderType() == ZOrderType::Spread))
        flashPicture(picture, color);
}

void cGQTileNode::flashPicture(Node* picture, Color color)
{
    // Read before the loop below stops the highlight, or the switch could never turn off.
    const bool highlighted = picture->hasAction(kHighlightTag);
    // Works as a toggle: the first call starts an endless flash, the second stops it and leaves
    // the picture white. Both cancel any single flash in progress.
    if (color == kArrivalCenterFlashColor) {
        for (int tag : {kHighlightTag, kFlashTag, kBlackFlashTag})
            picture->stopAction(tag);
        picture->setColor(kWhite);
        if (!highlighted)
            picture->runAction(act::forever(flashAction(color)), kHighlightTag);
        return;
    }

    // A new flash replaces an ordinary one, but is ignored during a highlight or a black flash.
    picture->stopAction(kFlashTag);
    if (highlighted || picture->hasAction(kBlackFlashTag))
        return;
    // A flash stopped halfway leaves its tint behind, so the next one starts from white.
    picture->setColor(kWhite);
    // Black has its own tag so that the test above can recognise it and let it finish.
    picture->runAction(act::sequence(flashAction(color), act::call([this] { endFlash(); })),
                       color == kBlack ? kBlackFlashTag : kFlashTag);
}
