/*
 * Common ground for popups about one placed building. It works with two records: the saved
 * building, chosen once by selectBuilding, and the live tile, looked up by id at each use and
 * possibly null. Flipping writes to both and then refreshes the tile's nodes.
 */
#include "ui/building/PlacedTilePopup.h"

#include "city/BuildTerrain.h"
#include "city/FeatureBlocker.h"
#include "city/GQBuildManager.h"
#include "city/TileNode.h"
#include "core/ShaderSprite.h"
#include "engine/ui/Button.h"
#include "game/Bubbles.h"
#include "game/GameManager.h"
#include "save/CityLayoutData.h"

using namespace engine;

// Must succeed before the other methods are called, since they use the building without a null
// check.
bool cPlacedTilePopup::selectBuilding(const std::string& tileId)
{
    mBuilding = game()->getCityLayoutSystem()->getBuildingSaveDataByName(tileId);
    return mBuilding != nullptr;
}

const std::string& cPlacedTilePopup::buildingId() const
{
    return mBuilding->getID();
}

std::string cPlacedTilePopup::kindName() const
{
    return std::string(mBuilding->getKindName());
}

cTileSaveData* cPlacedTilePopup::liveTile() const
{
    return game()->getBuildManager()->getTileSaveData(buildingId());
}

void cPlacedTilePopup::editOnTerrain(EditMode mode)
{
    close();
    // The mode is set before the tap, so that the tap on the building's own cell falls under it.
    game()->getTerrain()->enterModes(mode);
    game()->getTerrain()->onTap(mBuilding->getCoord());
}

bool cPlacedTilePopup::offersFlip() const
{
    const cTileStaticData* kind = mBuilding->getStaticData();
    // Kinds made of exactly two parts get no flip, nor does a building without static data.
    return isUnlocked(Feature::SchoolOfMagic) && kind && kind->parts.size() != 2;
}

void cPlacedTilePopup::bindFlipButton(Part button)
{
    Button* bound = onTap(button, [this] {
        if (liveTile() && game()->getTerrain()->canFlip(liveTile()))
            flip();
        else
            game()->dropNotice("Cannot flip! There is obstruction");
    });
    if (!bound)
        return;
    // Every frame, because a tap on any button lets go of all the others.
    bound->schedule("flipped", 0, [this, bound](float) {
        if (mBuilding->getFlip())
            bound->setHighlighted(true);
    });
}

void cPlacedTilePopup::flip()
{
    cTileSaveData* tile = liveTile();
    if (!tile)
        return;
    mBuilding->setFlip(!mBuilding->getFlip());
    // The live tile copies the saved value instead of toggling its own, so the two cannot drift
    // apart.
    tile->setFlip(mBuilding->getFlip());
    if (!tile->nodes.empty())
        tile->nodes.front()->removeChildNamed(bubble::kGain);
    // Comes after both flips, so that the nodes are updated with the new direction.
    game()->getBuildManager()->updateSaveDataTileNodes(tile);
    game()->markCityDirty();
}

void cPlacedTilePopup::showPreview(Part holder) const
{
    Node* base = part(holder);
    game()->setupTileDisplay(base, kindName());
    auto* preview = base && !base->children().empty() ? dynamic_cast<cTileNode*>(base->children().front()) : nullptr;
    if (!preview || !preview->getBuildingSprite())
        return;
    // Centres the sprite vertically on the holder's origin: if its middle lies at 30 in the
    // holder's coordinates, the preview moves down by 30.
    const Vec2 middle = base->convertToLocal(preview->getBuildingSprite()->worldBox().center());
    preview->setPositionY(preview->position().y - middle.y);
    if (game()->getCityLayoutSystem()->hasResidenceColor(buildingId()))
        game()->paintResidence(liveTile(), kindName(), false, preview);
}
