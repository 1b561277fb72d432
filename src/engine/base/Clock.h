// The wall clock, which tests and the playtest driver can take over.
#pragma once

#include <cstdint>

namespace engine::clock {

/// Whole seconds since 1970 (UTC). May be called from any thread.
std::int64_t now();
/// The same with the fraction of the current second, as far as the clock tells it.
double exactNow();

/// Stops following the system's time: from now on only `set` and `advance` move the clock.
void set(std::int64_t epochSeconds);
void advance(double seconds);

} // namespace engine::clock
