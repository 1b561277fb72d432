// The town hall's little book of hints, one to a page.
#pragma once

#include "game/GenericPopup.h"

class cHintPopup : public cGenericPopup {
public:
    static cHintPopup* create() { return createPopup<cHintPopup>(); }
    bool init();

    /// Gives the frame a new random colour.
    void updateUIColor();

private:
    void turnPage(int pages);
    void updatePage();
    void returnToTownHall();

    int mHintPage = 0;
};
