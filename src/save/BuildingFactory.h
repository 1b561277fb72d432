// Makes the city's record of a tile from the catalogue that knows its kind, for new and for loaded tiles alike.
#pragma once

#include "city/BuildingSaveData.h"

class cGameManager;

/// What a saved tile brings along; a new tile has none of it.
struct sBuildingHistory {
    std::string_view slotList = {};
    int occupants = 0;
    int level = 1;
    // Workplaces only.
    Seconds coinCycleStart = kNoTime;
    std::string_view revealedJobs = {};
    bool upgradeBoost = false;
};

/// Null when no catalogue has the tile's kind, as with rocket ships and wonders.
std::unique_ptr<cBuildingSaveData> makeCatalogueBuilding(const cGameManager& game, const cTileSaveData& tile,
                                                         const sBuildingHistory& history = {});

/// The record of a rocket ship or wonder.
std::unique_ptr<cBuildingSaveData> makePodBuilding(const cTileSaveData& tile, BuildType type,
                                                   const sBuildingHistory& history = {});
