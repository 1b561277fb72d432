// The static helpers that nearly every system calls. Each group below has a source file of its own.
#pragma once

#include "core/Types.h"
#include "engine/base/Geometry.h"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class Node;
class Sprite;
class Text;
} // namespace engine

class NormalSprite;

/// Names a playing sound effect; 0 when nothing was played.
using SoundId = unsigned;

class cUtilities {
public:
    cUtilities() = delete;

    // Files

    static std::string GetWritablePath(std::string_view name);
    /// Creates an empty file, or empties an existing one.
    static void createFile(const std::string& path);
    static void deleteWritableFile(std::string_view name);
    /// 0 on success.
    static int deleteFile(const std::string& path);

    // Save files, by their name in the writable folder, and their texts (save/SaveChecks.cpp)

    /// The deciphered text without its final line ends; empty when there is no such file.
    static std::string ExtractFileData(const std::string& name);
    /// Creates or replaces the file. False when the write failed.
    static bool WriteToFile(const std::string& name, std::string_view text);
    static bool ValidateUserDataStr(std::string_view text);
    static bool ValidateCityDataStr(std::string_view text);
    /// Whether the file exists and `text`, or without one the file's own, is a whole save of the kind its name tells.
    static bool ValidateGameFileData(const std::string& name, std::string_view text = {});
    static bool didUserDataStrPassedTutorial(std::string_view text);
    static bool didCityDataStrPassedTutorial(std::string_view text);
    static int FetchNoOfJobsFromSave(std::string_view text);
    /// These six give -2 when the user save lacks the key, and -1 when its line is cut or holds no number.
    static Seconds FetchLatestTimeFromSave(std::string_view text);
    static Seconds FetchLastAutosaveTimeFromSave(std::string_view text);
    static int FetchLandLimitFromSave(std::string_view text);
    static int FetchLandInUseFromSave(std::string_view text);
    static std::int64_t FetchLifetimeUtopiumFromSave(std::string_view text);
    static std::int64_t FetchLifetimeCoinFromSave(std::string_view text);
    /// Whether the user save `text` holds a town further on than `than`: more jobs, then more land, then more lifetime
    /// Utopium, then more lifetime coins.
    static bool holdsFurtherTown(std::string_view text, std::string_view than);
    /// Whether the city save `text` holds more kinds of workplace than `than`. The last workplace of a kind cannot be
    /// cleared, so play never lowers that number, however many buildings the player takes down.
    static bool holdsFurtherCity(std::string_view text, std::string_view than);
    /// Whether a pair of save texts holds a further town or a further city than the pair of `than` texts: that pair
    /// is then what a loss or damage makes of it, and must not replace it without the player's word.
    static bool holdsFurtherPair(std::string_view user, std::string_view city, std::string_view thanUser,
                                 std::string_view thanCity);

    // Texts and numbers

    /// Keeps empty pieces, so there is always at least one.
    static std::vector<std::string> SplitStringWithDelimiter(std::string_view text, std::string_view delimiter);
    /// Makes every kind of line end a line feed.
    static std::string ConvertToSystemEscapeCharacter(std::string text);
    /// Turns each backslash followed by "n" into a line feed, and drops each carriage return with the byte after it.
    static std::string HandleEscapeCharacter(std::string text);
    static void replaceAll(std::string& text, std::string_view from, std::string_view to);

    /// For `parts` below: every unit, from weeks to seconds; or the three largest that the duration has.
    static constexpr int kAllTimeParts = 5;
    static constexpr int kShortTimeParts = 3;
    /// "1d 2h": at most `parts` localised units, largest first. No time left reads as the text "Time_Done".
    static std::string CreateTimeString(Seconds duration, int parts);
    /// The same, but no time left reads as the text "Time_Complete".
    static std::string createTimeString(Seconds duration, int parts);
    static bool TimeStringIsDifferent(Seconds a, Seconds b, int parts);
    /// "Wed 30/6/1993 21:49:08" and a line feed, from cTimeModule::GetTimePrint(time).
    static std::string getLocalizeTimePrint(std::string_view timeText, Seconds time);

    /// "1,234,567".
    static std::string simpleNumberCommaFormat(std::int64_t number);
    /// "12.345m" from ten million up, never rounded up.
    static std::string convertMillionthNumber(std::int64_t number);

    // Guarded sums. A refusal goes to the line log and the crash reporter; `place` reads "cClass::method".

    /// a + b, or `a` when the sum would not fit.
    static std::int32_t safeAdd(std::int32_t a, std::int32_t b, std::string_view place);
    static std::int64_t safeAdd(std::int64_t a, std::int64_t b, std::string_view place);
    static bool isNegativeAndRecorded(std::int32_t value, std::string_view place);
    static bool isNegativeAndRecorded(std::int64_t value, std::string_view place);
    /// True when a + b does NOT exceed the largest value.
    static bool intAddOverflow(std::int32_t a, std::int32_t b);
    static bool longAddOverflow(std::int64_t a, std::int64_t b);

    // Nodes and the screen

    static bool IsThisNodeHitByTouchOfWorldPos(const engine::Node* node, engine::Vec2 worldPoint);
    static float distance(engine::Vec2 a, engine::Vec2 b);
    /// The world position of `a` less that of `b`.
    static engine::Vec2 offsetToNode(const engine::Node* a, const engine::Node* b);
    static float GetNodeGlobalScale(const engine::Node* node);
    /// Gives the node a new parent without a visible change; its actions go on.
    static void TransferNodeMaintainWorldSpaceAndScale(engine::Node* node, engine::Node* newParent);
    /// An empty `picture` keeps the sprite's own.
    static NormalSprite* ReplaceSpriteWithNormalSprite(engine::Sprite* sprite, std::string_view picture = {});
    static void setRecursiveCascadeOpacityEnabled(engine::Node* node, bool enabled);
    static void setRecursiveCascadeColorEnabled(engine::Node* node, bool enabled);
    /// Makes later texts wrap at the width of the present one.
    static void wrapTextByMaxLength(engine::Text* text);
    /// Scales a label down for a language of long words, with its letters grown back to the layout's size, so that
    /// only a text too long for its box is drawn smaller.
    static void scaleLabelForLanguage(engine::Node* label, float scale);
    static void restartBtnTouchListener(engine::Button* button);

    /// A screen of seven inches or more.
    static bool isIpad();
    /// A screen longer than 16:9.
    static bool isIphoneX();
    static float getAspectRatio(float a, float b);

    // Sound. Names are relative to "audio/". A volume of exactly 1 is on; any other is off.

    static SoundId playSFX(std::string_view name, bool loop = false);
    static void stopSFX(SoundId sound);
    static void stopAllSFX();
    static bool isSFXMuted();
    static void setSFXVolume(float volume);

    static void playBGM(std::string_view name, bool loop);
    /// Plays that track of kMusicPlaylist once; nextBGM() goes on from it.
    static void playTrack(std::size_t index);
    static void nextBGM();
    static void stopBGM();
    static void pauseBGM();
    static void resumeBGM();
    static bool isBGMMuted();
    /// Also true while music is off, so that nobody starts the next track.
    static bool isBGMPlaying();
    static void setBGMVolume(float volume);

    // The open message popups, which get the back key newest first. Each removes itself when it leaves.

    static void stackMessagePopup(engine::Node* popup);
    static engine::Node* getTopMessagePopup();
    /// Null removes the newest.
    static void removeMessagePopup(engine::Node* popup);

    // The outcome of the latest cloud save or load, handed over from the games services' thread: empty while there is
    // none, kCloudSuccess, kCloudNothing, kCloudKeptFurther, or the user save and the city layout joined by
    // kCloudSeparator.

    static constexpr std::string_view kCloudSuccess = "success";
    static constexpr std::string_view kCloudNothing = "nil";
    /// An upload refused: the cloud holds a town further on than the one sent, which only the player may replace.
    static constexpr std::string_view kCloudKeptFurther = "further";
    static constexpr std::string_view kCloudSeparator = "~concat~";

    static std::string getCloudResult();
    /// Reads and clears in one step.
    static std::string takeCloudResult();
    static void setCloudResult(std::string_view result);
    static void clearCloudResult();
    /// Sets the result from the two texts of a load.
    static void cloudLoadTest(const char* user, const char* city);

private:
    static std::size_t mTrackIndex;
    static std::vector<engine::Node*> mMessagePopups;
    static std::string mCloudDataStr;
    static std::mutex mCloudDataLock;
};
