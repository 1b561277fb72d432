// The base of the popups that are about one placed tile, and can flip it or hand it to the terrain's edit modes.
#pragma once

#include "city/EditMode.h"
#include "game/GenericPopup.h"

class cBuildingSaveData;
class cTileSaveData;

class cPlacedTilePopup : public cGenericPopup {
protected:
    /// Call first. False when the town has no such tile.
    bool selectBuilding(const std::string& tileId);
    /// The city's record. No tile can be removed while a popup is open.
    cBuildingSaveData& building() const { return *mBuilding; }
    const std::string& buildingId() const;
    std::string kindName() const;
    /// The build manager's twin of the record.
    cTileSaveData* liveTile() const;

    /// Closes the popup and selects the tile in the terrain's move or delete mode.
    void editOnTerrain(EditMode mode);

    /// Whether flipping is unlocked and the footprint allows it.
    bool offersFlip() const;
    /// The button flips the tile unless something is in the way, and looks pressed while the tile is flipped.
    void bindFlipButton(Part button);
    /// Mirrors the tile without asking whether it fits.
    void flip();

    /// Centres the tile's picture on `holder`, in its paint if it has any.
    void showPreview(Part holder) const;

private:
    cBuildingSaveData* mBuilding = nullptr;
};
