// The node on which the town is drawn and touched: a camera that zooms and pans, the grid of squares that marks where
// one can build, and the four edit modes. An edit is a transaction: taps change the grid at once, and `exitModes` keeps
// or undoes them all.
#pragma once

#include "city/EditMode.h"
#include "city/TileCell.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

#include <functional>
#include <map>
#include <set>
#include <string>

namespace engine {
class Sprite;
}
class cBuildManager;
class cTileNode;
class cTileSaveData;
class cTileStaticData;

class cTerrain : public engine::Node {
public:
    using EditCallback = std::function<void()>;
    using PlacedCallback = std::function<void(cTileNode*, TileCell)>;

    /// What `makeTile` makes. The colours are marks for debugging.
    enum class SquareKind { Grid, Red, Green, Blue, Cyan, Yellow, Magenta, White, TapFlash = 10 };

    /// As a duration: as long as the way takes at the camera's usual speed.
    static constexpr float kAtGlideSpeed = -1;
    static constexpr float kMinZoom = 0.2f;
    static constexpr float kMaxZoom = 3;

    // ---- Set-up and tile nodes (Terrain.cpp) ----

    static cTerrain* create();
    virtual bool init();
    /// Keeps the first one that it is given.
    void initBuildMgr(cBuildManager* manager);
    /// The parent of everything that stands in the town.
    engine::Node* getScrollNode() const { return mScrollNode; }
    /// Redraws every placed tile.
    void refreshTerrain();

    // ---- Camera (TerrainCamera.cpp) ----

    /// `cell` is in grid units.
    void panToTile(engine::Vec2 cell, float seconds);
    void panZoomToTile(engine::Vec2 cell, float zoom, float seconds);
    /// Centres the view on the placed tiles, zoomed to `closest`, or further out until they fit side by side.
    void frameTown(float closest);
    /// `delta` is in screen points.
    void scrollBy(engine::Vec2 delta);
    /// Changes the zoom by half of `step`, within its limits.
    void zoomBy(float step);
    engine::Vec2 getCameraScale() const { return mZoomNode->scale(); }
    engine::Vec2 getPanPosition() const { return mScrollNode->position(); }
    /// The three setters know no limits.
    void setCameraScale(float scale) { mZoomNode->setScale(scale); }
    void setCameraScale(engine::Vec2 scale) { mZoomNode->setScale(scale); }
    void setPanPosition(engine::Vec2 position) { mScrollNode->setPosition(position); }
    bool getIsScrollable() const { return mScrollable; }
    void setIsScrollable(bool scrollable) { mScrollable = scrollable; }

    // ---- Touch (TerrainTouch.cpp) ----

    bool isTouchEnabled() const;
    /// Switching off forgets the fingers that are down.
    void setTouchEnabled(bool enabled);
    /// Acts as a tap on the cell does in the present mode.
    void onTap(TileCell cell);
    void onTap(int x, int y) { onTap(TileCell(x, y)); }
    TileCell getTileCoordTouched(const engine::Touch& touch) const { return getCellAt(touch.location); }
    /// The offset is in the scroll node's space.
    TileCell getTileCoordTouchedwithOffset(const engine::Touch& touch, float dx, float dy) const;
    /// Where the centre of the cell lies on the screen.
    engine::Vec2 getWorldPosition(TileCell cell) const;

    // ---- Grid (TerrainGrid.cpp) ----

    bool isCoordInGrid(TileCell cell) const;
    bool isSquareVisible(TileCell cell) const;
    /// While set, the grid is neither rebuilt nor hidden.
    void setRetainGrid(bool retain) { mRetainGrid = retain; }
    bool getRetainGrid() const { return mRetainGrid; }
    /// Makes the cell blink until the grid is next rebuilt.
    void createFlashingTile(engine::Vec2 cell);
    engine::Sprite* getFlashingTile() const;
    void removeFlashingTile();

    // ---- Edit modes (TerrainEditing.cpp) ----

    EditMode getCurrMode() const { return mMode; }
    /// Chooses the kind that the build modes place. False when it is unknown or has no picture.
    bool setBuildSet(const std::string& kindName);
    const cTileStaticData* getBuildSetStaticData() const { return mBuildSet; }
    /// Whether the kind's picture exists in the folder.
    static bool buildingSpriteSafetyTest(const cTileStaticData* kind, const std::string& folder);
    /// With a tile, `Delete` removes it at once and any other mode picks it up to be moved.
    virtual bool enterModes(EditMode mode, cTileSaveData* tile = nullptr);
    virtual bool exitModes(bool confirm);
    virtual void processSingleBuildMode(TileCell cell);
    virtual void processMultiBuildMode(TileCell cell);
    virtual void processMoveMode(TileCell cell);
    virtual void processDeleteMode(TileCell cell);

    /// Runs when an edit is confirmed.
    void setSaveToFileCallback(EditCallback callback) { mSaveCallback = std::move(callback); }
    EditCallback getSaveToFileCallback() const { return mSaveCallback; }
    /// Runs when an edit is cancelled.
    void setRevertChangesCallback(EditCallback callback) { mRevertCallback = std::move(callback); }
    EditCallback getRevertChangesCallback() const { return mRevertCallback; }

    // ---- Debugging (TerrainDebug.cpp) ----

    /// Reads a few cells far outside any town as edit commands.
    void debugTiles(TileCell command);
    /// Logs every kind that has no picture, and returns their names.
    std::vector<std::string> debugDb() const;

protected:
    void onExit() override;

    virtual cTileNode* createTileNode(cTileSaveData* tile, int partIndex);
    /// Makes the tile's nodes at `cell` and hands each to `onPlaced`.
    void placeTiles(cTileSaveData* tile, TileCell cell, const PlacedCallback& onPlaced);
    /// Removes the tile's nodes and destroys it.
    virtual void deleteTiles(cTileSaveData* tile);
    void deleteTile(cTileNode* node);

    /// `tile` is null on empty ground.
    virtual void onBuildingTapped(cTileSaveData* tile, engine::TouchPhase phase);
    /// Tried on the cells around a tap before the tap itself; true uses the tap up.
    virtual bool onBuildingTappedForTreeNWork(cTileSaveData* tile, engine::TouchPhase phase);
    TileCell getCellAt(engine::Vec2 worldPoint) const;
    engine::Vec2 getLastTouchPoint() const { return mGesture.last; }
    engine::Vec2 getTouchStartPoint() const { return mGesture.start; }

    virtual void createGrid(const std::string& folder);
    virtual void hideGrid();
    /// Shows the squares near the town, or all of them when `nearTownOnly` is off or nothing is placed.
    void showGrid(bool nearTownOnly, bool includeOccupied);
    virtual engine::Sprite* makeTile(TileCell cell, const engine::FramePtr& frame, SquareKind kind);
    engine::Sprite* addSquare(TileCell cell, const engine::FramePtr& frame);

    bool placeValid(TileCell cell);
    void placeInvalid(TileCell cell);
    /// Shows a registered tile as put down in this edit.
    void putDownNewTile(cTileSaveData* tile);
    /// The tiles, each once and in the order of their cells, that own the nodes.
    static std::vector<cTileSaveData*> getTilesOf(const std::map<TileCell, cTileNode*>& nodes);

    /// The invalid preview, the tile being moved or the first one marked for deletion; null when there is none.
    cTileSaveData* getTileInHand() const;
    static bool isPlacedValidly(const cTileSaveData* tile);

    cBuildManager* mManager = nullptr;

private:
    struct Gesture {
        int fingers = 0;
        int previousFingers = 0;
        bool pinching = false;
        bool dragged = false;
        float pinchDistance = 0;
        engine::Vec2 start{-1, -1};
        engine::Vec2 last{-1, -1};
    };

    std::vector<cTileNode*> getAllTileNodes() const;

    void initMultiTouch();
    void deinitMultiTouch();
    void onTouchesBegan(std::span<const engine::Touch> touches);
    void onTouchesMoved(std::span<const engine::Touch> touches);
    void onTouchesEnded(std::span<const engine::Touch> touches);
    void onTouchesCancelled(std::span<const engine::Touch> touches);
    bool tapNearby(const engine::Touch& touch);
    void liftFingers(int count);
    void forgetFingers();

    void stopCamera();
    void updateScrollBoundaries();
    engine::Vec2 clampPan(engine::Vec2 position) const;
    engine::Vec2 getPanTarget(engine::Vec2 cell) const;

    /// Widens the seeds over every placed tile and a margin, and keeps the result as the grid's bounds.
    void getTerrainMinMax(TileCell& min, TileCell& max);
    void updateGridBounds();
    std::set<TileCell> getShowGridCoords(bool includeOccupied) const;

    bool dropInvalidPreview();
    void pickUp(cTileSaveData* tile);
    void putDownTileInHand();
    void moveTileInHand(TileCell cell, bool valid);
    void returnToBackup(cTileSaveData* tile);
    void finishEdit(bool confirm);
    void finishMove(bool confirm);
    void commitEditedNodes();

    engine::Node* mZoomNode = nullptr;
    engine::Node* mScrollNode = nullptr;
    engine::Vec2 mMinPan;
    engine::Vec2 mMaxPan;
    bool mScrollable = true;

    std::shared_ptr<engine::MultiTouchListener> mTouchListener;
    Gesture mGesture;

    std::map<TileCell, engine::Sprite*> mSquares;
    TileCell mGridMin;
    TileCell mGridMax; ///< excluded
    engine::Weak<engine::Sprite> mFlashingTile;
    bool mRetainGrid = false;

    EditMode mMode = EditMode::None;
    const cTileStaticData* mBuildSet = nullptr;
    EditCallback mSaveCallback;
    EditCallback mRevertCallback;
};
