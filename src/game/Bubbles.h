// The names of the bubbles that hover over buildings. Each is a child of the building's first tile node.
#pragma once

#include <array>
#include <string_view>

namespace bubble {

inline constexpr std::string_view kGain = "earnNotif";
/// A heart, a ripe tree or a workplace that wants a tap.
inline constexpr std::string_view kWaiting = "terrainNotif";
inline constexpr std::string_view kAlert = "alertNotif";
inline constexpr std::string_view kTheme = "themeNotif";

/// The lasting bubbles of every building but the arrival center.
inline constexpr std::array<std::string_view, 3> kOfBuildings{kWaiting, kAlert, kTheme};
/// In the order of `ACNotifType`.
inline constexpr std::array<std::string_view, 3> kOfArrivalCenter{"ac_full", "ac_new_clone", "ac_job"};

} // namespace bubble
