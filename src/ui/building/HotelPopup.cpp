/*
 * Fills the workplace layout with the hotel's guests, one box to a room. init picks the hotel,
 * binds the buttons and passes each slot's guest id to fillRoom, which draws either a vacancy or
 * the clone. Tapping a taken room replaces this popup with the guest's own and leaves a history
 * word that leads back to the hotel.
 */
#include "ui/building/HotelPopup.h"

#include "core/StringHelper.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "save/CityLayoutData.h"
#include "ui/clones/CharacterPopup.h"

namespace {
constexpr engine::Color kVacantColor{255, 50, 50};
constexpr engine::Color kTakenColor{50, 255, 50};
} // namespace

bool cHotelPopup::init(const std::string& hotelId)
{
    // The list comes from the first hotel found; `hotelId` serves only the way back.
    const cBuildingSaveData* hotel = game()->getFirstFoundWorkplace(kHotelName);
    if (!hotel || !hotel->workplaceData || !selectBuilding(hotel->getID()) || !loadWorkplaceLayout())
        return false;

    // The popup goes only once the building has opened; if that fails, it stays.
    const auto backToHotel = [this, hotelId] {
        if (open(hotelId))
            removeFromParent();
    };
    onTap(
        "exit_button/button", [this] { close(); }, TapSound::Silent);
    onTap("back_button/button", backToHotel, TapSound::Silent);
    onTap(
        "theme_button", [this] { themeButtonHandler(); }, TapSound::Silent);
    backKeyPresses({"back_button/button", "exit_button/button"});

    updateUIColor();
    updatePage();
    arrangeBoxes(kHotelRooms);
    // Slots past the end of the saved list count as empty: with four saved, the boxes at index 4
    // and 5 show rooms 5 and 6 as vacant.
    for (int room = 0; room < kHotelRooms; ++room)
        fillRoom(room, room < std::ssize(hotel->hotelSlots) ? hotel->hotelSlots[room] : kEmptySlot);
    return true;
}

void cHotelPopup::updatePage()
{
    setString("title_label", upperCasedForDisplay(localized("Hotel_DisplayName")));
    setText("subtitle_label", "Hotel_GuestList");
    show(setText("footer_label", "HotelPopup_Hint"));
    show("big_backing");
    hide("page_buttons");
}

void cHotelPopup::fillRoom(int room, const std::string& guestId)
{
    // An id without a clone behind it, the empty slot's included, makes the room vacant.
    const cOccupantBox box = occupantBox(room);
    const cPeopleData* guest = game()->getCityLayoutSystem()->getPeepData(guestId);
    if (!guest) {
        box.setText("job_label", "HotelPopup_Vacant");
        box.setString("name_label", localized("HotelPopup_Room10") + std::to_string(room + 1));
        box.show("bed");
        box.tint("button", kVacantColor);
        return;
    }
    box.showClone(guest);
    box.tint("button", kTakenColor);
    box.onTap(
        "button", [this, guestId] { replaceWith(cCharacterPopup::create(guestId), history::kHotel); },
        TapSound::Silent);
}
