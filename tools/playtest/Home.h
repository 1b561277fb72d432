// A writable folder remembers where its virtual clock stopped, so that the next run on it goes on from there.
#pragma once

#include <cstdint>

namespace playtest {

/// Tuesday 12 March 2024, 09:00 UTC.
inline constexpr std::int64_t kDefaultEpoch = 1710234000;
inline constexpr std::uint32_t kDefaultSeed = 1;

void storeClock();
/// Sets the clock to the stored time, or to `kDefaultEpoch` in a new folder.
void restoreClock();

} // namespace playtest
