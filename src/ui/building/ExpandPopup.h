// Sells the next land level, for coins or, with the Law Firm, for a flat sum of Utopium. The land itself comes with
// the reward packet that paying queues.
#pragma once

#include "game/GenericPopup.h"

class cExpandPopup : public cGenericPopup {
public:
    static cExpandPopup* create() { return createPopup<cExpandPopup>(); }
    bool init();

    /// For every opener but the build menu.
    void hideBackBtn() { hide("back_button"); }

private:
    void showLevel();
    void offerLoophole();
    void goBack();
    void payCoins();
    void expand();

    int mCoinPrice = 0;
};
