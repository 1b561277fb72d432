/*
 * Fills in the season's title and keeps the week's countdown running. loadSeasonPopup notes the
 * day and starts a tick, which either refreshes the time left or, once the day has changed,
 * replaces the whole popup with a new one from the derived class.
 */
#include "ui/clones/SeasonPopup.h"

#include "core/StringHelper.h"
#include "core/TimeModule.h"
#include "core/Utilities.h"
#include "game/GameManager.h"
#include "progress/CalendarSystem.h"

cCalendarSystem& cSeasonPopup::calendar()
{
    return *game()->getCalendar();
}

bool cSeasonPopup::hasSeason() const
{
    return calendar().getCurrentSeason() != SeasonType::None;
}

std::string cSeasonPopup::seasonName() const
{
    return hasSeason() ? cCalendarSystem::getSeasonStr(calendar().getCurrentSeason()) : "None";
}

std::string cSeasonPopup::eventText()
{
    const cCalendarSystem::RealEventType event = calendar().getCurrentEvent();
    return event == cCalendarSystem::RealEventType::None
               ? ""
               : localized("Event_" + cCalendarSystem::getRealEventStr(event));
}

void cSeasonPopup::loadSeasonPopup(std::string_view file, Part seasonLabel)
{
    constexpr float kTickSeconds = 0.5f;

    loadPopup(file);
    // isOutdated compares against these two, so they must be noted before the tick starts.
    mWeekday = calendar().getWeekday();
    mDayOfMonth = calendar().getDayOfMonth();
    onTap("exit_button/button", [this] { close(); });

    const std::string title = upperCasedForDisplay(localized("Season_" + seasonName()) + " " + localized("Season"));
    setString(seasonLabel, title);
    // Without a season the title also fills the countdown's place, and no tick is started, so this
    // popup does not renew itself when the day changes.
    if (!hasSeason()) {
        setString("time_lbl", title);
        return;
    }
    showTimeLeft();
    schedule("tick", kTickSeconds, [this](float) {
        if (isOutdated())
            replaceWith(createAnew());
        else
            showTimeLeft();
    });
}

bool cSeasonPopup::isOutdated() const
{
    return mWeekday != calendar().getWeekday() || mDayOfMonth != calendar().getDayOfMonth();
}

void cSeasonPopup::showTimeLeft()
{
    setText("time_lbl", "Calendar_TimeLeft",
            cUtilities::CreateTimeString(cTimeModule::GetTimeTillEndOfWeek(localTime()), cUtilities::kAllTimeParts));
}
