// The stored settings by name and type: `settings::kMusicOn.get()`, `settings::kMusicOn.set(false)`.
#pragma once

#include <string>
#include <string_view>

namespace settings {

/// False until it is set.
struct Flag {
    const char* key;

    bool get() const;
    void set(bool value) const;
};

struct Number {
    const char* key;
    int fallback = 0;

    int get() const;
    void set(int value) const;
};

struct Text {
    const char* key;
    const char* fallback = "";

    std::string get() const;
    void set(std::string_view value) const;
};

inline constexpr Flag kFreshInit{"fresh_init"};
inline constexpr Flag kTutorialComplete{"tutorial_complete"};
inline constexpr Flag kEnteredGameScene{"entered_gamescene"};
/// The player agreed on the start screen that going on replaces the cloud save with the town on this device, which
/// its first upload that is stored does, whatever the cloud holds; the step that stores it drops the word. Kept here:
/// the tutorial's saves hold nothing until it ends, and the start screen does not ask again.
inline constexpr Flag kReplaceCloudAgreed{"replace_cloud_agreed"};
/// The start told the player that this town's city or user save was lost or damaged. What the loss leaves, rebuilt,
/// may count as much as the town from before, so until the player loads the cloud save or a slot, or agrees in the
/// save slots to replace one, the town replaces neither. Kept here, since a restart or a kill must not end it.
inline constexpr Flag kKeepCopiesOfDamagedTown{"keep_copies_of_damaged_town"};

inline constexpr Flag kMusicOn{"bgm_on"};
inline constexpr Flag kSoundOn{"sfx_on"};
inline constexpr Flag kSplicingNotif{"splicing_notif"};
inline constexpr Flag kBuildingNotif{"building_notif"};

// While either is set, a large gain of Utopium is expected and not refused.
inline constexpr Flag kFromShop{"from_shop"};
inline constexpr Flag kFromBugReportGift{"from_bugreport_gift"};

inline constexpr Text kUsername{"username"};
inline constexpr Text kUserEmail{"user_email"};
inline constexpr Text kDistinctId{"distinct_id"};
/// Shown at the post office.
inline constexpr Text kSupportEmail{"support_email", "support@kelvara.example"};
inline constexpr Flag kBugReportNewNotif{"bugreport_new_notif"};
inline constexpr Text kBugReportUnseenMessages{"bugreport_unseen_msg"};

// The support desk's base addresses. While one is empty, nothing is sent to it.
inline constexpr Text kSupportApiUrl{"support_api_url"};
inline constexpr Text kGiftLookupUrl{"gift_lookup_url"};
inline constexpr Text kGiftCodeUrl{"gift_code_url"};

/// Which files hold the line log; see cFileLogger.
inline constexpr Number kLogCount{"log_count", -2};

/// Files written under one key cannot be read under another.
inline constexpr Text kSaveKey{"save_key", "7c1e94b05ad8362fe0b47d19c5a3f862"};

/// Writes the settings to disk now.
void flush();

} // namespace settings
