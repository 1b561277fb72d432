/*
 * Draws a tree's reward by weight, again and again until it is coins if nothing else is wanted.
 * That loop ends only because the table has coin rows.
 */
#include "city/LootBag.h"

#include "core/Random.h"

namespace {

struct Drop {
    int weight;
    sLoot loot;
};

constexpr Drop treeDropTable[] = {
    {90, {GainKind::Coins, 100}},
    {5, {GainKind::Coins, 1000}},
    {4, {GainKind::Utopium, 1}},
    {1, {GainKind::Utopium, 3}},
};

sLoot drawTreeDrop()
{
    int total = 0;
    for (const Drop& drop : treeDropTable)
        total += drop.weight;

    // The total itself can be drawn, and falls to the last row.
    int roll = randomInt(0, total);
    // A roll of 92 passes the first row, leaving 2, which is under 5: 1000 coins.
    for (const Drop& drop : treeDropTable) {
        if (roll < drop.weight)
            return drop.loot;
        roll -= drop.weight;
    }
    return std::rbegin(treeDropTable)->loot;
}

} // namespace

sLoot cLootBag::getTreeDrop(bool coinsOnly) const
{
    sLoot loot = drawTreeDrop();
    while (coinsOnly && loot.kind != GainKind::Coins)
        loot = drawTreeDrop();
    return loot;
}
