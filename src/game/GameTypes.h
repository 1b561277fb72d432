// The codes and small records in which the game manager's operations speak.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

using Callback = std::function<void()>;

/// What `cGameManager::checkTutorial` answers once the tutorial is over.
inline constexpr int kTutorialOver = -1;

/// Hearts appear once this much land is in use.
inline constexpr int kHeartsFromLand = 22;

/// In seconds: a cloud save follows the one before after this long.
inline constexpr std::int64_t kAutosaveInterval = 180;

inline constexpr const char* kTownHallName = "Town Hall";
inline constexpr const char* kArrivalCenterName = "SpacePort";

/// The drop-down bars. One of each style can be on screen at a time.
enum class BarStyle : std::int16_t {
    Blue,   ///< notices, and the question of an edit mode
    Red,    ///< refusals, and questions that cost something
    Grey,   ///< announcements; has no buttons
    Orange, ///< the narrator, with one "ok"
};

/// How long a plain notice stays down.
inline constexpr float kNoticeSeconds = 3;
/// For a bar that stays until it is answered or closed.
inline constexpr float kUntilClosed = -1;

/// These are drawn, and touched, above every popup.
inline constexpr float kBarsGlobalZ = 1000;
inline constexpr float kQuitPopupGlobalZ = 2000;

/// Why the popup touch blocker is up. It stays up while any reason holds.
enum class TouchHold { Prompt, Intro, Cinematic, WonderNotice };

enum class CategoryType {
    None = -1,
    Residential = 1,
    Administration,
    Business,
    Creative,
    Entertainment,
    FoodAndBeverage,
    Science,
    Services,
};

/// The bubbles of the arrival center.
enum class ACNotifType { Full = 1, NewClone, NewJob };

/// The currencies that the town yields and the HUD counts.
enum class GainKind { Coins, Utopium };

enum class PanTarget { ArrivalCenter, TownHall, Heart };

/// What the edit in progress has reserved; paid when it is confirmed.
struct sPendingSpends {
    int coins = 0;
    int utopium = 0;
    int chroma = 0;
    int land = 0;
    int spirit = 0;
};

/// The houses-and-decor deal being bought. All empty when there is none.
struct sPickedDeal {
    std::string popupHistory; ///< handed to the deals popup when it reopens after the placement
    std::string slotKey;
    std::string buildingId;
};
