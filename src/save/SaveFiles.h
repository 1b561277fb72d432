// The save files: their names, the markers of their texts, and the backup procedure that both saves share.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class cTRVFileIO;

inline constexpr char kUserSaveFile[] = "SaveData";
inline constexpr char kUserBackupFile[] = "SaveData_backup";
inline constexpr char kCitySaveFile[] = "CityLayout";
inline constexpr char kCityBackupFile[] = "CityLayout_backup";
/// Present while both saves are being written: the two main files may then disagree, and the backups hold the last
/// pair that was written as one.
inline constexpr char kUnfinishedPairFile[] = "SavePair_unfinished";

/// Present while a slot is being written: the drafts of its two files that still stand beside them are to be put in
/// place. Holds the slot's number.
inline constexpr char kUnfinishedSlotFile[] = "SaveSlot_unfinished";

/// Present while the backups move on together, as the slot's marker is while a slot is written.
inline constexpr char kUnfinishedBackupsFile[] = "SaveBackups_unfinished";

/// The numbered slots are 1 to this.
inline constexpr int kSaveSlotCount = 3;

/// The name of a save's copy in a numbered slot.
inline std::string slotFileName(const std::string& saveFile, int slot)
{
    return saveFile + "_" + std::to_string(slot);
}

inline constexpr char kUserSaveHeader[] = "GQKSAVE";
inline constexpr char kUserSaveEnd[] = "GQKENDSAVE";

// The headings of the city text, in order.
inline constexpr char kPeepHeading[] = "PEEPDATASTART";
inline constexpr char kBuildingHeading[] = "BUILDINGSTART";
inline constexpr char kAnimalHeading[] = "ANIMALSTART";
inline constexpr char kColorHeading[] = "RESIDENCECOLORSTART";
inline constexpr char kEnterpriseHeading[] = "ENTERPRISE_UPGRADE";
inline constexpr char kTileSkinHeading[] = "TILESKIN_START";
/// The first line of a city text that ends with `kCityEnd`, so that a text cut anywhere is seen. A text whose first
/// line is the bare peep heading was written before the end line: it is whole as long as it reaches the colours.
inline constexpr char kVersionedPeepHeading[] = "PEEPDATASTART 2";
inline constexpr char kCityEnd[] = "CITYENDSAVE";

// The user save is split at white space, so a blank inside a value is saved as "^".
std::string hideBlanks(std::string text);
std::string restoreBlanks(std::string text);

/// What the player must mend before the game may start: a save or the settings that stand in the writable folder and
/// cannot be read, or are not regular files. The game would write over them, and lose what they hold, or never save.
std::optional<std::string> findUnusableFile();

/// The most that a save file may hold. A grown town's files hold tens of KB, so a larger one is not the game's own,
/// and reading it would only stall the start or run it out of memory.
inline constexpr std::size_t kSaveFileLimit = 16 << 20;

/// What the player is told where a save file stands and cannot be read, so that the game does not go on.
std::string describeUnreadable(const std::string& name);

bool saveFileExists(const std::string& name);
/// The deciphered text exactly as stored; empty when there is no such file, or one larger than `kSaveFileLimit`.
std::string readSaveFile(const std::string& name);
/// The same, but nothing where a file stands that cannot be read now: an error, one larger than the limit, or one that
/// is not a file. A missing file reads as empty.
std::optional<std::string> readSaveText(const std::string& name);
/// `readSaveText` as `cUtilities::ExtractFileData` gives a save: escapes turned into line ends, the last ones trimmed.
std::optional<std::string> readSaveData(const std::string& name);
/// Creates or replaces `to`, adding a line end.
void copySaveFile(const std::string& from, const std::string& to);
/// Replaces the file by what `write` gives the writer, and reports a failure to store it.
void overwriteSaveFile(const std::string& name, const std::function<void(cTRVFileIO*)>& write);
/// Numbers the runs of failed writes of the two main save files, which hold the town: the disk is full, or the folder
/// cannot be written to. 0 while the last write of each stored it; a run ends when both are stored again.
int unsavedRun();
/// Whether `text` is a whole save of the kind that the file name tells.
bool isValidSaveText(std::string_view name, std::string_view text);

/// Runs `write`, which stores a new text in the existing main file `name`, without ever losing the last good save: the
/// old pair becomes the backups first, and a new text that is not valid (none is during the tutorial) is undone. The
/// other file of the pair stays as it stands.
void saveWithBackup(const std::string& name, const std::string& backupName, const std::function<void()>& write);

/// One of the files that `saveAsOne` writes.
struct sSaveTarget {
    const char* name;
    const char* backupName;
    /// Empty for a file that stays as it stands while its backup moves on with the others.
    std::function<void()> write;
};

/// Writes the files as one: all the backups first, only when every old text is whole and all or none of them, then,
/// for more than one file, `kUnfinishedPairFile`, which stands until a draft of each is written and put in place.
/// After a kill at any moment, either the main files or the backups agree, and the backups always hold one pair.
void saveAsOne(const std::vector<sSaveTarget>& targets);
/// Whether the last `saveAsOne` was cut short, so that only the backups are sure to agree: its marker stands and does
/// not say that both files were put in place.
bool isPairUnfinished();

/// Copies the main pair, just stored whole, into the numbered slot, whole or not at all; true when the slot holds it.
bool saveSlotPair(int slot);
/// Puts in place a slot, or the backups, whose move a kill or an error cut short after both files were drafted, and
/// drops what was cut short before. Every start runs it before a slot can be read; what it cannot put in place stays
/// for the next try. It also clears what stands at the names of the drafts and markers and keeps the game from saving,
/// or sets it aside.
void finishCutShortSaves();
/// Whether a save into the slot was cut short and is not finished yet, so that its two files may not agree. While the
/// marker of a slot's save stands and cannot be read, that may be any slot.
bool isSlotUnfinished(int slot);
/// What stands at a name of the game's drafts or markers after `finishCutShortSaves`, and keeps it from saving.
std::optional<std::string> findTakenName();

/// The name under which the damaged text of a main save file is set aside.
std::string damagedCopyName(const std::string& name);
/// Sets the damaged text of the main file `name` aside, for the next save writes over it; true when it is kept. Until
/// it is, neither file of the pair is saved, and each save tries to keep it first.
bool keepDamagedCopy(const std::string& name, std::string text);
/// Whether a damaged text still waits to be set aside, so that no save is stored.
bool isDamagedCopyDue();
/// The copies kept since the last call, for the player to be told of.
std::vector<std::string> takeKeptDamagedCopies();
