// The week's seven daily rewards, of which today's can be collected once.
#pragma once

#include "progress/CalendarSystem.h"
#include "ui/clones/SeasonPopup.h"

#include <optional>

class cCalendarPopup : public cSeasonPopup {
public:
    static cCalendarPopup* create() { return createPopup<cCalendarPopup>(); }
    bool init();

    void updateCollectBtn();

private:
    bool isOutdated() const override;
    cSeasonPopup* createAnew() const override { return create(); }

    /// The look that the day's cell uses: Saturday and Sunday have one of their own.
    cControls dayCell(int day) const;
    void showWeek();
    bool isTodayCollected() const;
    void collectButtonHandler();

    std::optional<sSeasonReward> mTodaysReward;
    bool mTimeTravelled = false;
};
