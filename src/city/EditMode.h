// What a tap on the town does: nothing special, or one step of an edit.
#pragma once

#include <cstdint>

enum class EditMode : std::int16_t {
    None,
    SingleBuild, ///< places one building of the chosen kind
    MultiBuild,  ///< places any number of tiles of the chosen kind
    Move,
    Delete,
};
