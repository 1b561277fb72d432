// The town's settings: the music and sound switches, the last cloud save, and the ways to save slots and languages.
#pragma once

#include "game/GenericPopup.h"

namespace settings {
struct Flag;
}

class cSettingsPopup : public cGenericPopup {
public:
    static cSettingsPopup* create() { return createPopup<cSettingsPopup>(); }
    bool init();

    void setBackBtnVisible(bool visible) { show("back_button", visible); }

private:
    void setupSwitch(const char* option, const char* captionKey, const settings::Flag& flag);
    void showLastSaved();
};
