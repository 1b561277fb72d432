// The choice of language. A tap only marks one; the change is confirmed and made when the player leaves.
#pragma once

#include "game/GenericPopup.h"

class cLanguagePopup : public cGenericPopup {
public:
    static cLanguagePopup* create() { return createPopup<cLanguagePopup>(); }
    bool init();

    /// The language code of a button; empty when there is no such button.
    static std::string_view langIntToStr(int index);

private:
    void updateView();
    /// Runs `leave` at once when nothing was changed, and otherwise once the player has agreed to the change.
    void applyLanguageChange(Callback leave);

    std::string mLanguageAtOpening;
    std::string mSelection;
};
