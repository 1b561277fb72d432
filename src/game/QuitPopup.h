// Asks whether to leave the game. It goes on a scene, not on the popup layer; either answer runs its back-button
// callback, so that the opener can forget it.
#pragma once

#include "game/GenericPopup.h"

class cQuitPopup : public cGenericPopup {
public:
    static cQuitPopup* create() { return createPopup<cQuitPopup>(); }
    bool init();

private:
    void quitBtnHandler(bool quit);
};
