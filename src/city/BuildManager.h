// The registry of the tile grid: every kind of tile, every placed tile and the nodes that show them, with the state of
// the edit in progress. It decides where a tile fits and which piece a path or a pond shows.
#pragma once

#include "city/TileSaveData.h"
#include "city/TileStaticData.h"
#include "engine/base/StringMap.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class cTileNode;
class TableRow;

inline constexpr char kBuildingsFolder[] = "buildings/";
/// The ground, the grid's squares and the plain terrain tiles.
inline constexpr char kCommonTileFolder[] = "buildings/common/";

/// The pod of a wonder's mission, which turns into a part of the wonder.
inline constexpr char kVesselName[] = "Vessel";

inline std::string orBuildingsFolder(const std::string& folder)
{
    return folder.empty() ? kBuildingsFolder : folder;
}

/// One picture of a tile's animation and the number of delay units for which it stays.
struct sTileAnimationStep {
    std::string frame;
    int count = 1;

    bool operator==(const sTileAnimationStep&) const = default;
};
using TileAnimation = std::vector<sTileAnimationStep>;

/// The piece that a path shows: the text that goes before ".png" (empty for a lone tile), and whether it is mirrored.
struct sPathShape {
    std::string_view suffix;
    bool mirrored = false;

    bool operator==(const sPathShape&) const = default;
};

class cBuildManager {
public:
    using NodesByCell = std::map<TileCell, cTileNode*>;
    /// In the order +x, -x, +y, -y.
    using PathNeighbors = std::array<bool, 4>;
    /// The three by three cells around a tile, from (+1, +1) to (-1, -1) with x running first.
    using TerrainNeighbors = std::array<int, 9>;

    static std::unique_ptr<cBuildManager> create() { return std::make_unique<cBuildManager>(); }
    virtual ~cBuildManager() = default;

    // ---- Kinds ----

    /// Registers the kind under its name. One that it replaces stays alive, for tiles may still point to it.
    const cTileStaticData* addTileStaticData(std::unique_ptr<cTileStaticData> kind);
    /// Destroys every kind that was registered under the name. For temporary kinds that no placed tile uses.
    void removeTileStaticData(std::string name);
    const cTileStaticData* getTileStaticData(const std::string& name) const;
    const cTileStaticData* getTileStaticData(TileCell cell) const;
    const std::map<std::string, const cTileStaticData*>& getTileStaticDataMap() const { return mKinds; }
    /// Empty for a name that no table gave.
    std::string getTileStaticDataDisplayName(const std::string& name) const;
    const std::map<std::string, std::string>& getTileStaticDataNameMap() const { return mKindNames; }

    virtual BuildType convertToBuildType(const std::string& word) const;
    virtual TerrainType convertToTerrainType(const std::string& word) const;
    /// The folder of the kind's pictures, with its final slash.
    virtual std::string getRelevantBuildingDir(const std::string& kindName) const;

    // ---- Placed tiles ----

    cTileSaveData* getTileSaveData(const std::string& tileId) const;
    cTileSaveData* getTileSaveData(TileCell cell) const;
    const std::map<std::string, std::unique_ptr<cTileSaveData>>& getTileSaveDataMap() const { return mTiles; }
    /// Registers the tile under its id, in place of any other of that id.
    cTileSaveData* addTile(std::unique_ptr<cTileSaveData> tile);
    /// Destroys the tile. Its nodes must have left the grid.
    void removeTile(std::string tileId);
    /// False, and nothing changes, when there is no such tile or another has the new id.
    bool renameTile(const std::string& oldId, const std::string& newId);

    /// Only tests that the footprint is free: not the ground, the land or the price.
    bool canPlaceTileAt(const cTileStaticData* kind, engine::Vec2 point, bool flip) const;
    /// Registers a new tile under a fresh id; null when it is refused.
    virtual cTileSaveData* placeNewTileAt(const cTileStaticData* kind, engine::Vec2 point, bool flip, bool free,
                                          bool arrival);
    /// Registers a tile of the saved town; null when it does not fit.
    virtual cTileSaveData* loadTileSave(const std::string& tileId, const cTileStaticData* kind, engine::Vec2 point,
                                        bool flip, TimeCounterType counter, Seconds endTime);

    // ---- Nodes on the grid ----

    cTileNode* getTileNode(const std::string& nodeId) const;
    cTileNode* getTileNode(TileCell cell) const;
    std::string getTileNodeID(TileCell cell) const;
    bool hasTileNodeID(TileCell cell) const { return mGrid.contains(cell); }
    const NodesByCell& getGridNodes() const { return mGrid; }
    std::map<TileCell, std::string> getNodeIDMap() const;
    const std::map<std::string, cTileNode*>& getTileNodeMap() const { return mNodes; }
    /// Makes the node the occupant of its cell. It draws another id when its own is taken.
    void registerNode(cTileNode* node);
    void unregisterNode(const cTileNode* node);
    /// Places and redraws the tile's nodes after its cell or its flip has changed.
    void updateSaveDataTileNodes(const cTileSaveData* tile);

    // ---- The edit in progress ----

    /// Starting takes a backup of where every tile stands; ending drops it.
    void editMode(bool on);
    bool isInEditMode() const { return mInEditMode; }
    const std::vector<std::unique_ptr<cTileSaveData>>& getEditSaveBackup() const { return mEditBackup; }
    /// Replaces the placed tiles by copies of the backup. They have no nodes.
    void restoreEditSaveBackup();
    bool getEditFlip() const { return mEditFlip; }
    void setEditFlip(bool flip) { mEditFlip = flip; }
    /// The one tile that the edit is bound to, or null.
    cTileSaveData* getSingleEditSaveData() const { return mSingleEditTile; }
    void setSingleEditSaveData(cTileSaveData* tile) { mSingleEditTile = tile; }
    /// The nodes put down in this edit. They join the grid when it ends.
    NodesByCell& getMultiEditTileMap() { return mMultiEditNodes; }
    /// The nodes in hand: the invalid preview, the tile being moved or the tiles marked for deletion.
    NodesByCell& getSingleEditTileMap() { return mSingleEditNodes; }
    /// The first node put down in this edit that the kind would cover at the cell. A null kind covers the cell alone.
    cTileNode* getTileNodeMultiEdit(const cTileStaticData* kind, TileCell cell, bool flip) const;
    /// Whether one of the tile's nodes stands on the cell.
    bool tappedOnMultiEditTiles(const cTileSaveData* tile, TileCell cell) const;

    // ---- Neighbours (BuildManagerNeighbors.cpp) ----

    PathNeighbors getPathNeighbors(TileCell cell, BuildType type) const;
    sPathShape getPathType(TileCell cell, BuildType type) const;
    static sPathShape getPathType(PathNeighbors neighbors);
    TerrainNeighbors getPlainTerrainNeighbors(TileCell cell) const;
    /// Nine digits that name the picture of a water tile.
    std::string getPlainTerrainType(TileCell cell) const;
    static std::string getPlainTerrainType(TerrainNeighbors neighbors);

    // ---- Tables (BuildManagerTables.cpp). A loader throws std::runtime_error when its file is missing or unfit. ----

    void loadTileStaticDataFile(const std::string& path);
    void loadTileAnimDataFile(const std::string& path);
    void loadTileAnimDataFileJSON(const std::string& path);
    void loadSeasonalTileSet(const std::string& path);

    /// By picture name; empty for a picture that stands still.
    const TileAnimation& getTileAnimationData(const std::string& picture) const;
    const std::map<std::string, TileAnimation>& getTileAnimationDataMap() const { return mAnimations; }
    float getTileAnimationFPS() const { return mAnimationFps; }
    float getTileAnimDelayPerUnit() const { return 2 / mAnimationFps; }
    const std::set<std::string>& getSeasonalTileSet() const { return mSeasonalTiles; }

protected:
    /// Registers a kind that a table or the game defines, with its footprint. One part or none make one cell.
    void addCatalogueKind(std::unique_ptr<cTileStaticData> kind, std::vector<cTileData> parts);
    /// Reads `count` cells of the form "x,y,ground", from `firstColumn` on.
    std::vector<cTileData> readParts(const TableRow& row, const std::string& kindName, int count,
                                     std::size_t firstColumn) const;

private:
    /// The kind on the grid at the cell or, failing that, the one put down there in this edit.
    const cTileStaticData* findKindAt(TileCell cell) const;
    void setAnimationFps(int fps);

    std::vector<std::unique_ptr<cTileStaticData>> mOwnedKinds;
    std::map<std::string, const cTileStaticData*> mKinds;
    std::map<std::string, std::string> mKindNames;
    std::map<std::string, std::unique_ptr<cTileSaveData>> mTiles;
    engine::StringMap<cTileSaveData*> mTileIndex; ///< The same tiles: the town's clock looks each up every second.
    NodesByCell mGrid;
    std::map<std::string, cTileNode*> mNodes;

    std::vector<std::unique_ptr<cTileSaveData>> mEditBackup;
    NodesByCell mMultiEditNodes;
    NodesByCell mSingleEditNodes;
    cTileSaveData* mSingleEditTile = nullptr;
    bool mEditFlip = false;
    bool mInEditMode = false;

    std::map<std::string, TileAnimation> mAnimations;
    std::set<std::string> mSeasonalTiles;
    float mAnimationFps = 10;
};
