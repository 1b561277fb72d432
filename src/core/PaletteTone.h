// The colours that the game's tables and rules give its frames, rows and marks include full-strength primaries, which
// glare next to the art. They are drawn in the nearest bright of the palette instead.
#pragma once

#include "engine/base/Color.h"

/// Colours of the palette, and anything paler or darker than a full-strength primary, pass unchanged.
engine::Color paletteTone(engine::Color color);
