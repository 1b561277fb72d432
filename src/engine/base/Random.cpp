/*
 * Draws numbers from one shared engine, so the order of calls decides what each gets.
 */
#include "engine/base/Random.h"

namespace engine {

std::mt19937& randomEngine()
{
    static std::mt19937 sEngine{std::random_device{}()};
    return sEngine;
}

void seedRandom(std::uint32_t seed)
{
    randomEngine().seed(seed);
}

int randomInt(int low, int high)
{
    return high < low ? low : std::uniform_int_distribution(low, high)(randomEngine());
}

float randomFloat(float low, float high)
{
    return high < low ? low : std::uniform_real_distribution(low, high)(randomEngine());
}

std::size_t randomIndex(std::size_t count)
{
    // Zero is handled first because `count - 1` would wrap to the largest value.
    return count == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, count - 1)(randomEngine());
}

} // namespace engine
