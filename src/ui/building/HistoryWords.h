// The words by which the popups of workplaces tell the popups they open where "back" leads.
#pragma once

namespace history {

inline constexpr char kWorkplace[] = "WORKPLACE";
inline constexpr char kSpecialWorkplace[] = "SPECIALWORKPLACE";
inline constexpr char kTownHall[] = "TOWNHALL";
inline constexpr char kArrivalCenter[] = "AC";
inline constexpr char kHotel[] = "HOTEL";
inline constexpr char kMissionControl[] = "MISSION_CONTROL";

} // namespace history
