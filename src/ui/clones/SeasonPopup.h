// The base of the two calendar popups: the season's name, the week's countdown and a fresh start when the day changes.
#pragma once

#include "game/GenericPopup.h"

class cCalendarSystem;

class cSeasonPopup : public cGenericPopup {
public:
    bool hasSeason() const;

protected:
    static cCalendarSystem& calendar();

    /// Loads the layout and notes the day. `seasonLabel` gets the season's name.
    void loadSeasonPopup(std::string_view file, Part seasonLabel);
    /// "None" without a season.
    std::string seasonName() const;
    /// The name of the running event; empty when there is none.
    static std::string eventText();
    int weekday() const { return mWeekday; }

    /// Whether what the popup shows no longer holds.
    virtual bool isOutdated() const;
    /// A new popup of the same kind.
    virtual cSeasonPopup* createAnew() const = 0;

private:
    void showTimeLeft();

    int mWeekday = -1;
    int mDayOfMonth = -1;
};
