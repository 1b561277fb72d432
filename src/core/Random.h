// The draws of the game rules. All come from the engine's one generator, so that a seed replays a whole game.
#pragma once

#include "engine/base/Random.h"

#include <algorithm>

using engine::randomFloat;
using engine::randomIndex;
using engine::randomInt;

/// True `percent` times in a hundred.
inline bool randomChance(int percent)
{
    return randomInt(1, 100) <= percent;
}

/// One of `items`, which must not be empty.
template <class Range>
decltype(auto) randomPick(Range& items)
{
    return engine::randomItem(items);
}

template <class Range>
void randomShuffle(Range& items)
{
    std::ranges::shuffle(items, engine::randomEngine());
}
