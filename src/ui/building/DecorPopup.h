// A pair of delete and move buttons for placed decor. Nothing opens it, and its buttons only click: a tap on decor
// shows `cBuiltPopup`.
#pragma once

#include "game/GenericPopup.h"

class cDecorPopup : public cGenericPopup {
public:
    static cDecorPopup* create() { return createPopup<cDecorPopup>(); }
    bool init();
};
