// Shows one footprint part of one tile: the ground under it and, on part 0, the tile's picture. It places itself on
// the grid, keeps its drawing order and has the looks of the edit modes. Its origin is the centre of its cell.
#pragma once

#include "city/TileCell.h"
#include "core/Types.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace engine {
class Sprite;
}
class cBuildManager;
class cTileSaveData;
class cTileStaticData;
class NormalSprite;

/// The moving parts that the tile animation table gives a picture, such as sails, turning as in the town; null when
/// the picture has none. `frameName` gives the full name of a frame of the table.
NormalSprite* createTileAnimationSprite(const cBuildManager& manager, const std::string& picture,
                                        const std::function<std::string(const std::string&)>& frameName);

class cTileNode : public engine::Node {
public:
    /// How the parts of a footprint are ordered among their neighbours.
    enum class ZOrderType {
        None,
        Block,  ///< the anchor is the front cell
        Pair,   ///< two cells
        Spread, ///< three cells that do not form a corner; the anchor follows the others' depth
    };

    /// A node for display, outside the grid. Null without a kind.
    static cTileNode* create(cBuildManager* manager, const cTileStaticData* kind, int partIndex, bool editLook);
    /// A node of a placed tile. Making part 0 puts the tile under construction. Null when the tile has no kind.
    static cTileNode* create(cBuildManager* manager, cTileSaveData* tile, int partIndex);
    /// A bare copy: the same id, cell and tile, and no picture.
    static cTileNode* create(const cTileNode& other);

    bool init(cBuildManager* manager, const cTileStaticData* kind, int partIndex, bool editLook);
    bool init(cBuildManager* manager, cTileSaveData* tile, int partIndex);
    void init(const cTileNode& other);

    /// Null for a display node.
    cTileSaveData* getSaveData() const { return mTile; }
    const cTileStaticData* getStaticData() const { return mKind; }
    /// Changes nothing else: redraw afterwards.
    void forceSetStaticData(const cTileStaticData* kind) { mKind = kind; }
    int getPartIndex() const { return mPartIndex; }
    const std::string& getNodeID() const { return mNodeId; }
    /// The kind's name, the part index and five random letters. The node must not be registered meanwhile.
    void drawNodeID();

    // ---- Place ----

    /// The cell that this part stands on.
    TileCell getCell() const { return mCell; }
    /// Stands the node on its part of a tile anchored at `anchorCell`.
    void setTileCoord(TileCell anchorCell);
    bool isFlipped() const { return mFlipped; }
    /// With `flip`, shows the other orientation. Mirror the placed tile first.
    void flipTile(bool flip);
    void updateFlipScaleX();
    static ZOrderType getzOrderType(TileCell maxCell, int partCount);
    void updateBuildingZOrder();
    /// Whether anything that it shows can be in view.
    bool isOnScreen() const;

    // ---- Picture ----

    /// Draws the node again from the tile's present state.
    virtual void updateSprite();
    /// Shows the piece that joins a path to its neighbours.
    virtual void updatePathSprite(const std::string& folder);
    /// Null on the other parts than 0.
    NormalSprite* getBuildingSprite() const { return mBuildingSprite; }
    /// The moving parts drawn over the building; null when it has none.
    NormalSprite* getAnimationSprite() const { return mAnimationSprite; }
    void showTerrain(bool show);
    void showBuilding(bool show);
    void centerBuildingSprite();
    /// Fades the pictures; the node's own opacity stays.
    void setOpacity(std::uint8_t opacity) override;

    virtual void tapCallback();
    virtual void flashColor(engine::Color color);
    /// The program that the next redraw gives to the pictures; empty for the standard one.
    void setShaderName(std::string name) { mShaderName = std::move(name); }
    const std::string& getShaderName() const { return mShaderName; }
    /// Lights the node up white and back.
    void flashWhite();

    // ---- Looks of the edit modes ----

    void editMode(bool on);
    void showPositionValidity(bool valid);
    /// Selecting needs the edit look.
    void showEditSelected(bool selected);
    void showUnselectable(bool unselectable);
    bool isPositionValid() const { return mPositionValid; }
    bool isEditSelected() const { return mEditSelected; }
    bool isUnselectable() const { return mUnselectable; }

    // ---- Construction ----

    /// True while the beam that brings a new tile plays.
    bool isArriving() const { return tag() == kArrivalTag; }
    void endArrival();
    /// The terrain has left an edit mode: redraws, and starts the countdown of a tile that was just placed.
    void onEditEnded();
    void update(float dt) override;
    /// Whether the tile's construction ended before `now`; an edit holds it until the terrain leaves the mode.
    bool isConstructionDue(Seconds now) const;
    /// Ends the construction on the tile at once, so that what the tile changes in the town counts from here.
    virtual void takeInCompletion();
    /// Shows now what a completion taken in leaves for the tile's next update, for a game that may end before one.
    virtual void showCompletionTakenIn() {}

protected:
    static constexpr int kArrivalTag = 1004;
    static constexpr engine::Vec2 kAnchorFoot{0.5f, 0};

    void onExit() override;
    void drawTree(engine::DrawContext& context, const engine::DrawState& state) override;

    virtual void createTile();
    /// A sprite that plays the picture's row of the animation table; null when there is nothing to play.
    NormalSprite* createAnimSpriteForBaseSprite(const std::string& picture, const std::string& folder) const;
    /// The frame that a step of an animation names.
    virtual std::string getAnimationFrameName(const std::string& step, const std::string& folder) const;
    /// Called with each sprite of the picture.
    virtual void prepNormalSpr(NormalSprite* /*sprite*/) const {}
    virtual void startCountdown();
    /// Whether `update` has anything left to do.
    virtual bool needsUpdates() const;

    /// Makes the two layers where they are missing.
    void makeLayers();
    void removeLayers();
    bool hasValidPart() const;
    ZOrderType getOwnZOrderType() const;
    /// Lays the platform's side and the ground's top.
    void addGround(std::string_view side, std::string_view top);
    /// Makes the building sprite and, when the picture has one, its animation.
    void addBuilding(const std::string& folder, const std::string& picture);
    void setToBuildingPosition(engine::Node* sprite) const;
    /// Shows another piece of a path.
    void showPathPiece(const std::string& frame, bool mirrored);
    /// The children of the building layer, and with `ground` those of the terrain layer.
    std::vector<engine::Node*> getPictures(bool ground = true) const;
    bool isCountingDown() const;
    static void stopCountdown(cTileSaveData& tile);
    void endFlash();
    static engine::Action flashAction(engine::Color color);
    /// Tints `layer` from black back to white, for pictures that the white program lights up meanwhile. Then they
    /// take the standard program again: with no tint it changes nothing on screen, but it would turn a later tint
    /// inside out, and it would keep the pictures out of their neighbours' batches. Run it under `kWhiteTintTag`.
    static engine::Action tintBackFromWhite(float seconds, engine::Node& layer);
    static constexpr int kWhiteTintTag = 7067;
    /// Gives the standard program back to the pictures of the layers that no longer tint back from white.
    void settleWhiteLook();
    /// `picture` with `suffix` put before its ".png".
    static std::string withSuffix(std::string picture, std::string_view suffix);
    /// A mirrored tile shows the twins of its pictures that have their words written backwards, so that they read
    /// forwards; a picture without words has no twin.
    void showLetteringFor(bool mirrored);

    cBuildManager* mManager = nullptr;
    cTileSaveData* mTile = nullptr;
    const cTileStaticData* mKind = nullptr;
    engine::Node* mTerrainLayer = nullptr;
    engine::Node* mBuildingLayer = nullptr;
    NormalSprite* mBuildingSprite = nullptr;
    NormalSprite* mAnimationSprite = nullptr;
    std::string mShaderName;
    int mPartIndex = 0;
    bool mEditLook = false;
    bool mFlipped = false;
    std::string mBuildingFolder;
    std::string mBuildingPicture;
    bool mShowsTwins = false;

private:
    static constexpr int kJiggleTag = 7068;

    void updateDepth();
    void colorPictures(engine::Color color);
    void setBuildingOpacity(std::uint8_t opacity);

    std::string mNodeId;
    TileCell mAnchorCell;
    TileCell mCell;
    bool mUnselectable = false;
    bool mPositionValid = true;
    bool mEditSelected = false;
};
