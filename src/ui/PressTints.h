// The tints of things that are not buttons but answer a finger as if they were.
#pragma once

#include "engine/base/Color.h"

/// A figure, an icon or a list entry that is held down.
inline constexpr engine::Color kPressedTint{166, 166, 166};
/// The room round a clone that is held down.
inline constexpr engine::Color kPressedRoomTint{128, 0, 0};
