// What one tile of a kind takes from the player and gives to the town, by its catalogue record.
#pragma once

#include "city/BuildingStaticData.h"

#include <optional>

class cTileStaticData;

inline constexpr int kExtraWorkplaceUtopium = 20;

struct sTileCost {
    sPrice price; ///< Of a workplace: the price of a further copy. The first is free.
    int land = 0;
    int spirit = 0;
};

/// Empty for rocket ships, wonders and kinds without a record.
std::optional<sTileCost> findTileCost(const cTileStaticData& kind);
