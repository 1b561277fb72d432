// The shared random engine. Every draw of the game comes from here, so that one seed replays a run. Main thread only.
#pragma once

#include <cstdint>
#include <iterator>
#include <random>

namespace engine {

/// Seeded from the system's random source unless `seedRandom` came first.
std::mt19937& randomEngine();
void seedRandom(std::uint32_t seed);

/// Uniform over [low, high], both included; `low` when the range is empty.
int randomInt(int low, int high);
float randomFloat(float low, float high);

/// Uniform over [0, count); 0 when count is 0.
std::size_t randomIndex(std::size_t count);

/// `items` must not be empty.
template <class Items>
decltype(auto) randomItem(Items& items)
{
    return *std::next(std::begin(items), static_cast<std::ptrdiff_t>(randomIndex(std::size(items))));
}

} // namespace engine
