// The town hall: the town's head count, and the doors to the hints, the shop, the settings and the support desk.
#pragma once

#include "ui/building/SpecialWorkPopup.h"

class cTownHallPopup : public cSpecialWorkPopup {
public:
    /// Null when the town has no town hall.
    static cTownHallPopup* create() { return createPopup<cTownHallPopup>(); }
    bool init();

private:
    void updatePage() override;
    void bindDoor(const char* button, const char* labelKey, cGenericPopup* (*makePopup)());
};
