// The hotel's guest list: six rooms in the workplace popup's frame, without its pages.
#pragma once

#include "ui/building/WorkplacePopup.h"

class cHotelPopup : public cWorkplacePopup {
public:
    /// Always lists the town's first hotel; "back" leads to the building `hotelId`. Null when there is no hotel.
    static cHotelPopup* create(const std::string& hotelId) { return createPopup<cHotelPopup>(hotelId); }
    bool init(const std::string& hotelId);

    // NOLINTNEXTLINE(bugprone-parent-virtual-call): the guest list has no pages to go back through.
    void hardwareBackBtnPressed() override { cGenericPopup::hardwareBackBtnPressed(); }

private:
    void updatePage() override;
    void fillRoom(int room, const std::string& guestId);
};
