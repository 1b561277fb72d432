/*
 * Repaints a placed residence or clears its paint, and keeps three things in step: the saved
 * colour, the tile on the terrain and the preview. Each change is made first, then the preview is
 * rebuilt from the result and the city marked as changed. Moving and deleting are handed to the
 * terrain's edit modes.
 */
#include "ui/building/PaintPopup.h"

#include "city/TileNode.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "save/CityLayoutData.h"
#include "ui/building/ResidencePopup.h"

using namespace engine;

bool cPaintPopup::init(const std::string& residenceId)
{
    // The order matters: building() can be used only once selectBuilding has found something.
    if (!selectBuilding(residenceId) || !building().residenceData || !loadPopup("residence_ui/paint_ui.csb"))
        return false;

    setString("title_label", building().residenceData->getDisplayName());
    setText("subtitle_label", kindName() + "_Motto");
    setText("paint_btn/text", "ResidencePopup_paint");
    onTap("paint_btn", [this] { paint(); });
    onTap("exit_button/button", [this] { close(); });
    onTap("back_button/button", [this] { returnTo(cResidencePopup::create(buildingId())); });
    backKeyPresses({"back_button/button", "exit_button/button"});
    bindPageButtons();
    makePreview();
    return true;
}

void cPaintPopup::bindPageButtons()
{
    const cControls buttons = within("page_buttons");
    buttons.setText("l_text", "ResidencePopup_delete");
    buttons.setText("m_text", "PaintPopup_reset");
    buttons.setText("r_text", "ResidencePopup_move");
    buttons.onTap("m_btn", [this] { resetPaint(); });
    buttons.onTap("r_btn", [this] { editOnTerrain(EditMode::Move); });

    Button* remove = buttons.onTap("l_btn", [this] { editOnTerrain(EditMode::Delete); });
    // A residence with occupants cannot be deleted from here, so its button is disabled.
    if (remove && building().occupants > 0) {
        remove->setEnabled(false);
        remove->setBright(false);
        remove->setColor(kWhite);
    }
}

void cPaintPopup::paint()
{
    game()->paintResidence(liveTile(), buildingId(), true);
    makePreview();
    game()->markCityDirty();
}

void cPaintPopup::resetPaint()
{
    // The saved colour has to go first, as showPreview asks whether there is one.
    game()->getCityLayoutSystem()->eraseResidenceColor(buildingId());
    if (const cTileSaveData* tile = liveTile()) {
        for (cTileNode* node : tile->nodes)
            node->updateSprite();
    }
    makePreview();
    game()->markCityDirty();
}
