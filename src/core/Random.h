// The draws of the game rules. All come from the engine's one generator, so that a seed replays a whole game.
#pragma once

#include <cstddef>
#include <iterator>

/// Both bounds are included; `low` when `high` is below it.
int randomInt(int low, int high);
float randomFloat(float low, float high);

/// True `percent` times in a hundred.
bool randomChance(int percent);

/// An index below `count`; 0 when `count` is 0.
std::size_t randomIndex(std::size_t count);

/// One of `items`, which must not be empty.
template <class Range>
decltype(auto) randomPick(Range& items)
{
    return *std::next(std::begin(items), randomIndex(std::size(items)));
}

template <class Range>
void randomShuffle(Range& items)
{
    for (std::size_t left = std::size(items); left > 1; --left)
        std::ranges::iter_swap(std::begin(items) + (left - 1), std::begin(items) + randomIndex(left));
}
