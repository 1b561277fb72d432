// Gives a residence two random colours, or its plain look back, as often as the player likes and for free.
#pragma once

#include "ui/building/PlacedTilePopup.h"

class cPaintPopup : public cPlacedTilePopup {
public:
    /// Null when the town has no such residence.
    static cPaintPopup* create(const std::string& residenceId) { return createPopup<cPaintPopup>(residenceId); }
    bool init(const std::string& residenceId);

private:
    void bindPageButtons();
    void paint();
    void resetPaint();
    void makePreview() { showPreview("building_base"); }
};
