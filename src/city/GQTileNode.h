// The game's tile node. It adds skins, seasons, paint, joined roads and ponds to the picture, plays the beam that
// brings a new tile, shows its construction site and finishes it when the countdown ends.
#pragma once

#include "city/TileNode.h"

class cBuildingSaveData;

/// The picture of a step of a tile animation; "-" is a step that shows nothing.
std::string animationFrameName(const std::string& step, const std::string& folder);

class cGQTileNode : public cTileNode {
public:
    /// A node for display, outside the grid. Null without a kind.
    static cGQTileNode* create(cBuildManager* manager, const cTileStaticData* kind, int partIndex, bool editLook);
    /// A node of a placed tile. Making part 0 puts the tile under construction. Null when the tile has no kind.
    static cGQTileNode* create(cBuildManager* manager, cTileSaveData* tile, int partIndex);

    // ---- Picture (GQTileNode.cpp) ----

    void updateSprite() override;
    void updatePathSprite(const std::string& folder) override;
    /// `kArrivalCenterFlashColor` switches a lasting highlight on or off; any other colour flashes once and redraws.
    void flashColor(engine::Color color) override;
    /// Rejoins every road and waterway, whose look depends on the features that a finished building may have brought.
    static void refreshPlainPaths();

    // ---- Arrival and construction (GQTileNodeConstruction.cpp) ----

    /// False when the tile has no arrival to play, or is playing it already.
    bool arrivalAnimation();
    void update(float dt) override;
    /// The countdown stops on the tile and its record, and the features that the building brings are unlocked. The
    /// coin pass calls it at the end of the construction, between the stretches that it pays at each rate.
    void takeInCompletion() override;
    void showCompletionTakenIn() override;

protected:
    void createTile() override;
    std::string getAnimationFrameName(const std::string& step, const std::string& folder) const override;
    void prepNormalSpr(NormalSprite* sprite) const override;
    void startCountdown() override;
    bool needsUpdates() const override;

private:
    /// The picture of a new tile is made when the beam has opened.
    static constexpr float kArrivalSeconds = 0.7f;

    /// The city's record of this tile; null for a display node and for a tile that is not confirmed yet.
    cBuildingSaveData* getRecord() const;
    std::string getPictureName() const;
    void createGround();
    /// Makes the construction site the building sprite.
    void createAnimSpr();
    void applyPaint();
    void restoreBubbles();
    void removeBubbles();
    void updateWaterSprite();
    void updateRoadSprite(const std::string& folder);
    void flashPicture(engine::Node* picture, engine::Color color);

    bool wantsArrival() const;
    void addArrivalBeams();
    void raiseGround();
    void dropConstructionSite();
    void revealBuilding();
    /// The finished building's picture, notice and tutorial step, once the coin pass has taken the completion in.
    void showCompletion();

    bool mShowsConstruction = false;
    bool mCompletionToShow = false;
};
