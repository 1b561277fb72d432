// The steps of the tutorial that are played on the terrain.
#pragma once

namespace tutorial {

inline constexpr int kPlaceHouse = 1;
inline constexpr int kTapHouseSite = 2;
inline constexpr int kRushHouse = 3;
inline constexpr int kHouseFinished = 4;
inline constexpr int kOpenArrivalCenter = 5;
inline constexpr int kCloneArrives = 7;
inline constexpr int kPlaceMine = 16;
inline constexpr int kMineUnderConstruction = 17;
inline constexpr int kFetchEngineer = 18;
inline constexpr int kStartMine = 22;

} // namespace tutorial
