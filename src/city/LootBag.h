// Draws the reward of a tapped tree.
#pragma once

#include "game/GameTypes.h"

#include <memory>

struct sLoot {
    GainKind kind = GainKind::Coins;
    int amount = 0;

    bool operator==(const sLoot&) const = default;
};

class cLootBag {
public:
    static std::unique_ptr<cLootBag> create() { return std::make_unique<cLootBag>(); }

    /// Pass `coinsOnly` once the day's Utopium from trees is used up.
    sLoot getTreeDrop(bool coinsOnly) const;
};
