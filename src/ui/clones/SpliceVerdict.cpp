/*
 * Turns a verdict into the picture, caption and rays of a splicer by way of one table row per
 * verdict.
 */
#include "ui/clones/SpliceVerdict.h"

#include "game/Controls.h"

namespace {

struct sVerdictLook {
    const char* picture;
    const char* captionKey;
    bool shines;
};
/// In the order of `SpliceVerdict`.
constexpr sVerdictLook kLooks[] = {
    {"popups/Splice_NoCombo.png", "Splicer_NoMatch", false},
    {"popups/Splice_OldCombo.png", "Splicer_KnownMatch", false},
    {"popups/Splice_NewCombo.png", "Splicer_NewMatch", true},
    {"popups/Splice_EvilCombo.png", "Splicer_EvilMatch", true},
    {"popups/Splice_NewCombo.png", "Splicer_WantedMatch", true},
};

} // namespace

void showSpliceVerdict(const cControls& splicer, SpliceVerdict verdict)
{
    // The enum value is the row number, so Evil, with value 3, picks the fourth row. A new verdict
    // needs a row at the same position.
    const sVerdictLook& look = kLooks[static_cast<std::size_t>(verdict)];
    splicer.setPicture("SpliceButton/SpliceValidSprite", look.picture);
    splicer.setText("SpliceButton/caption", look.captionKey);
    splicer.show("stage/rays", look.shines);
}
