// The small types that every system shares.
#pragma once

#include <cstdint>

/// A moment in whole seconds since 1970 (UTC), or a duration in whole seconds.
using Seconds = std::int64_t;

/// Stands where no time is set.
inline constexpr Seconds kNoTime = -1;

inline constexpr Seconds kMinute = 60;
inline constexpr Seconds kHour = 60 * kMinute;
inline constexpr Seconds kDay = 24 * kHour;
inline constexpr Seconds kWeek = 7 * kDay;
