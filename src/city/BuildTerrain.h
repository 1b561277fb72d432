// The game's terrain. It puts the saved town (or a new one) on the grid, wraps the edit modes with their bar, prices
// and tutorial gates, and decides what a tap on a building does.
#pragma once

#include "city/Terrain.h"
#include "city/TileSaveData.h"
#include "game/GameTypes.h"

class cBuildingSaveData;
class cCityLayoutData;
class cGameManager;

class cBuildTerrain : public cTerrain {
public:
    // ---- Set-up (BuildTerrain.cpp) ----

    /// Not initialised yet: give it the city and the build manager, then call `init`.
    static cBuildTerrain* create();
    void setCityData(cCityLayoutData* city) { mCity = city; }
    /// Loads the town's sprite sheets too.
    bool init() override;
    /// A hook for experiments, called once the game scene stands.
    void testCase() {}
    /// The show on the arrival center's pad that brings a clone.
    void createACArrivalAnimation(bool male);

    // ---- The town at start (BuildTerrainSpawning.cpp) ----

    /// Puts the city's buildings on the grid, or lays out a new town when it has none.
    void spawnOnLoadBuilts();
    /// Whether this start laid out a new town, as it does in place of a city that is lost.
    bool isFirstTownLaidOut() const { return mFirstTownLaidOut; }

    // ---- Edit modes (BuildTerrainEditing.cpp) ----

    bool setBuildSetFunc(const std::string& kindName) { return setBuildSet(kindName); }
    bool enterModesFunc(EditMode mode, cTileSaveData* tile = nullptr) { return enterModes(mode, tile); }
    bool enterModes(EditMode mode, cTileSaveData* tile = nullptr) override;
    /// Also takes the edit's bar away.
    bool exitModes(bool confirm) override;
    void forceCancel() { exitModes(false); }
    void processSingleBuildMode(TileCell cell) override;
    void processMultiBuildMode(TileCell cell) override;
    void processMoveMode(TileCell cell) override;
    void processDeleteMode(TileCell cell) override;
    /// Whether the edit places the building that the first reward packet brings.
    bool isPlacingReward() const { return mEditIsForPacket && isEnteredForPacket(getCurrMode()); }
    /// Whether the tile's mirrored footprint is free.
    bool canFlip(const cTileSaveData* tile) const;
    /// The tutorial's building steps take one placement each; this allows the next.
    void allowTutorialPlacement() { mTutorialPlaced = false; }

protected:
    cTileNode* createTileNode(cTileSaveData* tile, int partIndex) override;
    void deleteTiles(cTileSaveData* tile) override;
    void createGrid(const std::string& folder) override;
    /// Leaves the free squares around the town showing.
    void hideGrid() override;
    engine::Sprite* makeTile(TileCell cell, const engine::FramePtr& frame, SquareKind kind) override;

    void onBuildingTapped(cTileSaveData* tile, engine::TouchPhase phase) override;
    bool onBuildingTappedForTreeNWork(cTileSaveData* tile, engine::TouchPhase phase) override;

private:
    void spawnFirstTimeBuilts();
    void settleFirstClones();
    void spawnOnLoadBuiltsSpawnTile(const cBuildingSaveData& record);
    void recountLandAndSpirit();

    // The edit's bar (BuildTerrainEditBar.cpp)
    void openEditBar();
    void closeEditBar();
    /// Shows the bar and the buttons that the edit's state calls for.
    void refreshEditBar();
    void showPacketBar();
    void showQuestionBar();
    /// Gives the bar the text for the edit's state, in place of a refusal that it may show.
    void showUsualQuestion();
    bool isShowing(BarStyle style, const engine::Node* bar) const;
    void answerEditBar(bool confirm);
    bool canConfirm() const;
    const char* getQuestionKey() const;
    /// The text key of the reason why the marked tiles cannot be deleted; null when they can.
    const char* findDeletionObstacle() const;

    bool isEnteredForPacket(EditMode mode) const;
    void payForEdit();
    void takeLand(int amount);
    void advanceTutorialOnPlacement();
    void recordPlacedBuilding();
    void recordPlacedTiles();
    void demolishSelection();
    void resumeRewards(bool forPacket);
    void reopenDeals();

    // Taps (BuildTerrainTaps.cpp)
    void onGroundTapped(engine::TouchPhase phase);
    void onTutorialGroundTapped(TileCell cell);
    void tapConstructionSite(const cTileSaveData& tile);
    void tapArrivalCenterInTutorial();
    void tapFinishedTile(const cTileSaveData& tile);
    void tapTree(const cTileSaveData& tile);
    void tapWorkplace(const cTileSaveData& tile);

    cGameManager* mGame = nullptr;
    cCityLayoutData* mCity = nullptr;
    engine::Weak<engine::Node> mQuestionBar;
    engine::Weak<engine::Node> mPacketBar; ///< Names the building of a reward until it has found a place.
    bool mEditIsForPacket = false;
    bool mTutorialPlaced = false;
    bool mFirstTownLaidOut = false;
};
