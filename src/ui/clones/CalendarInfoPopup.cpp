/*
 * Fills the season page with texts and art found by name: the season's name is built into the text
 * keys and the picture path, so a new season needs an entry under each of them.
 */
#include "ui/clones/CalendarInfoPopup.h"

#include "core/TextDatabase.h"
#include "engine/ui/Text.h"
#include "ui/clones/CalendarPopup.h"

bool cCalendarInfoPopup::init()
{
    loadSeasonPopup("popups/_event_popup.csb", "day_lbl");
    onTap("back_button/button", [this] { replaceWith(cCalendarPopup::create()); });
    backKeyPresses({"back_button/button", "exit_button/button"});

    const std::string key = "Season_" + seasonName();
    setText("season_lbl", "Calendar_Header");
    setPicture("season_art_spr", "popups/SeasonArt_" + seasonName() + ".png");
    setString("event_lbl", eventText());
    setText("desc_lbl", key + "_Desc");
    setStyledText("perks_lbl", key + "_Mission_Header", "Season_SpecialGeneMission");
    setStyledText("available_now_lbl", key + "_Mission_Desc", "Season_AvailableNow");
    setText("flavour_lbl", key + "_Bottom");
    return true;
}

void cCalendarInfoPopup::setStyledText(Part label, const std::string& styleKey, std::string_view key) const
{
    if (auto* text = part<engine::Text>(label)) {
        // The style goes on before the text, so the words that remain are those of `key`, not of
        // `styleKey`.
        cTextDatabase::getInstance()->ApplyStyle(text, styleKey);
        text->setString(localized(key));
    }
}
