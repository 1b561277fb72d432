// The steps of the tutorial, each named for what it shows or asks for.
#pragma once

#include "city/TileCell.h"

namespace tutorial {

inline constexpr int kWelcome = 0;
inline constexpr int kPlaceHouse = 1;
inline constexpr int kTapHouseSite = 2;
inline constexpr int kRushHouse = 3;
inline constexpr int kHouseFinished = 4;
inline constexpr int kOpenArrivalCenter = 5;
inline constexpr int kMeetArrivalCenter = 6;
inline constexpr int kCloneArrives = 7;
inline constexpr int kPickClone = 8;
inline constexpr int kOpenSplicer = 9;
inline constexpr int kMeetSplicer = 10;
inline constexpr int kPickMayor = 11;
inline constexpr int kPickMechanic = 12;
inline constexpr int kStartSplice = 13;
inline constexpr int kCollectEngineer = 14;
inline constexpr int kEngineerNeedsWork = 15;
inline constexpr int kPlaceMine = 16;
inline constexpr int kMineUnderConstruction = 17;
inline constexpr int kFetchEngineer = 18;
inline constexpr int kPickEngineer = 19;
inline constexpr int kAssignEngineer = 20;
inline constexpr int kEngineerAssigned = 21;
inline constexpr int kStartMine = 22;
inline constexpr int kFarewell = 23;

// What the player builds, and where.
inline constexpr char kHouseKind[] = "Residence1";
/// The id that the house gets. A saved town that has it is past the tutorial.
inline constexpr char kHouseId[] = "Residence1_10";
inline constexpr TileCell kHouseCell{-1, 2};
inline constexpr TileCell kMineCell{-2, 1};

/// The job that the player splices.
inline constexpr char kSplicedJob[] = "Engineer";

inline constexpr char kHandName[] = "tutorialHand";
/// The player gets this many seconds to find the way alone before the hand shows it.
inline constexpr float kHandDelay = 3;

} // namespace tutorial
