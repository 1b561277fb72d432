// What the popups of the building flow share: their history words, the tutorial's pace and a few captions.
#pragma once

#include "game/Controls.h"

namespace build_flow {

// History words
inline constexpr char kBuild[] = "BUILD";                ///< the building catalogue's top level
inline constexpr char kCategories[] = "BUILDCATEGORIES"; ///< one of its categories
inline constexpr char kBuildList[] = "BUILDLIST";        ///< a preview opened from there
inline constexpr char kBuildMenu[] = "BUILDMENU";        ///< the landscape catalogue's top level
inline constexpr char kExpand[] = "EXPAND";
inline constexpr char kDeal[] = "HouseDecor";

/// How long a new player may look round before the hand points the way.
inline constexpr float kHandDelay = 4;

/// The homes that come with the town's land level.
struct sResidenceUnlock {
    const char* kind;
    int landLevel;
};
inline constexpr sResidenceUnlock kResidenceUnlocks[] = {{"Residence3", 7}, {"Residence6", 9}, {"Residence2", 12}};

/// What the Law Firm takes for a land level.
inline constexpr int kLoopholeUtopium = 40;

/// "20u".
std::string utopiumPriceText(int price);
std::string displayNameOf(const std::string& kind);
/// Fills "land_usage_label", `countLabel` and "count_label" with the land in use and its limit.
void showLandUsage(const cControls& meter, std::string_view countLabel);
/// Says that the land is short, on a bar that leads from the open popup to the land expansion.
void offerMoreLand(std::string_view textKey);

} // namespace build_flow
