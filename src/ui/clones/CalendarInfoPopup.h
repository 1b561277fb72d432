// What the current season looks like and brings, and the event that is on.
#pragma once

#include "ui/clones/SeasonPopup.h"

class cCalendarInfoPopup : public cSeasonPopup {
public:
    static cCalendarInfoPopup* create() { return createPopup<cCalendarInfoPopup>(); }
    bool init();

private:
    cSeasonPopup* createAnew() const override { return create(); }
    /// The text of `key` in the style of `styleKey`.
    void setStyledText(Part label, const std::string& styleKey, std::string_view key) const;
};
