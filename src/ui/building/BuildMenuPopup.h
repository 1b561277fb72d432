// The root of the building flow, opened by a tap on empty ground: build, expand the land, or landscape.
#pragma once

#include "game/GenericPopup.h"

class cBuildMenuPopup : public cGenericPopup {
public:
    static cBuildMenuPopup* create() { return createPopup<cBuildMenuPopup>(); }
    bool init();

private:
    /// Closes the frame up round the buttons that are shown.
    void fitToButtons();
};
