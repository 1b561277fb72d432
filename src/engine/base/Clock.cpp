/*
 * Reads the system clock until the first `set` or `advance`, then a stored count of microseconds.
 */
#include "engine/base/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace engine::clock {
namespace {

using namespace std::chrono;

std::atomic<bool> sIsVirtual = false;
std::atomic<std::int64_t> sVirtualMicroseconds = 0;

microseconds sinceEpoch()
{
    if (sIsVirtual)
        return microseconds(sVirtualMicroseconds);
    return duration_cast<microseconds>(system_clock::now().time_since_epoch());
}

void setVirtual(microseconds time)
{
    // The time goes in before the flag, so a thread that sees the flag reads a time already set.
    sVirtualMicroseconds = time.count();
    sIsVirtual = true;
}

} // namespace

std::int64_t now()
{
    return floor<seconds>(sinceEpoch()).count();
}

double exactNow()
{
    return duration<double>(sinceEpoch()).count();
}

void set(std::int64_t epochSeconds)
{
    setVirtual(seconds(epochSeconds));
}

void advance(double elapsed)
{
    // The first call starts from the system's time and freezes it there.
    setVirtual(sinceEpoch() + round<microseconds>(duration<double>(elapsed)));
}

} // namespace engine::clock
