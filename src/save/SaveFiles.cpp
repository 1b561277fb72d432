#include "save/SaveFiles.h"

#include "core/Algorithms.h"
#include "core/FileIO.h"
#include "core/Parse.h"
#include "core/StringHelper.h"
#include "core/Utilities.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"

#include <fmt/format.h>

#include <map>
#include <set>
#include <utility>

namespace {

namespace files = engine::files;

constexpr char kSavedBlank = '^';

/// The files that every start reads, and that the game replaces as it saves.
constexpr const char* kStartFiles[] = {kUserSaveFile, kUserBackupFile, kCitySaveFile, kCityBackupFile};

/// These tell the player outside the game, so they are in English, like the system's own messages.
std::optional<std::string> describeProblem(files::FileState state, std::string_view name,
                                           std::size_t limit = files::kSmallFileLimit)
{
    constexpr char kKept[] = "Kelvara does not start, so that it stays as it is.";
    const std::string folder = files::writablePath();
    switch (state) {
    case files::FileState::Unreadable:
        return fmt::format("{} in {} cannot be read. {} Give yourself the right to read it, then start again.", name,
                           folder, kKept);
    case files::FileState::NotAFile:
        return fmt::format("{} in {} is not a file. {} Move it away, then start again.", name, folder, kKept);
    case files::FileState::TooLarge:
        return fmt::format("{} in {} is larger than the {} KB that Kelvara writes. {} Move it away, then start again.",
                           name, folder, limit >> 10, kKept);
    case files::FileState::Missing:
    case files::FileState::Readable: break;
    }
    return std::nullopt;
}

/// The main files whose last write failed.
std::set<std::string> sUnstored;
int sUnsavedRuns = 0;

/// Only a write of the game's own text counts: a blank file or an old text put back stores nothing of the town. A
/// backup that cannot be written costs nothing while its main file is stored. Told once a run, and not to the line
/// log: it lies on the same disk.
void noteWrite(const std::string& name, bool stored)
{
    if (name != kUserSaveFile && name != kCitySaveFile)
        return;
    const std::string path = cUtilities::GetWritablePath(name);
    if (stored) {
        if (sUnstored.erase(name))
            engine::log("{} is written again", path);
        return;
    }
    if (sUnstored.empty())
        ++sUnsavedRuns;
    if (sUnstored.emplace(name).second)
        engine::warn("cannot write {}; the game is not saved", path);
}

/// The damaged texts, by main file, that could not be set aside yet.
std::map<std::string, std::string, std::less<>> sCopiesDue;
std::vector<std::string> sCopiesKept;

/// Keeps the damaged copies still due; true when one is left. Until then the pair stays as it is on the disk: the
/// damaged file would be written over, and the other file, written alone, would no longer agree with it.
bool holdBackForDamagedCopies()
{
    for (const auto& [name, text] : std::map(sCopiesDue)) // Keeping one takes it off the list.
        keepDamagedCopy(name, text);
    return !sCopiesDue.empty();
}

/// While a pair is written as one, the texts that the writers give, by file, in place of storing them.
std::map<std::string, std::string, std::less<>>* sHeldTexts = nullptr;

} // namespace

std::optional<std::string> findUnusableFile()
{
    engine::Settings& settings = engine::Settings::instance();
    if (auto problem = describeProblem(settings.fileState(), engine::Settings::kFileName))
        return problem;
    for (const char* name : kStartFiles)
        if (auto problem = describeProblem(files::inspect(cUtilities::GetWritablePath(name), kSaveFileLimit), name,
                                           kSaveFileLimit))
            return problem;
    return std::nullopt;
}

std::string describeUnreadable(const std::string& name)
{
    return describeProblem(files::FileState::Unreadable, name).value_or("");
}

std::string hideBlanks(std::string text)
{
    std::ranges::replace(text, ' ', kSavedBlank);
    return text;
}

std::string restoreBlanks(std::string text)
{
    std::ranges::replace(text, kSavedBlank, ' ');
    return text;
}

bool saveFileExists(const std::string& name)
{
    return !name.empty() && cEngFileIO::FileExist(cUtilities::GetWritablePath(name));
}

std::string readSaveFile(const std::string& name)
{
    cTRVFileIO file;
    file.OpenFileRead(cUtilities::GetWritablePath(name));
    file.SetReadLimit(kSaveFileLimit);
    std::string text;
    file.GetData(text);
    return text;
}

std::optional<std::string> readSaveText(const std::string& name)
{
    const std::string path = cUtilities::GetWritablePath(name);
    if (files::inspect(path) == files::FileState::Missing)
        return std::string();
    cTRVFileIO file;
    file.OpenFileRead(path);
    file.SetReadLimit(kSaveFileLimit);
    return file.ReadText();
}

std::optional<std::string> readSaveData(const std::string& name)
{
    std::optional<std::string> text = readSaveText(name);
    if (text) {
        *text = cUtilities::ConvertToSystemEscapeCharacter(*text);
        StringHelper::rtrim(*text, "\n");
    }
    return text;
}

void copySaveFile(const std::string& from, const std::string& to)
{
    cUtilities::WriteToFile(to, readSaveFile(from));
}

void overwriteSaveFile(const std::string& name, const std::function<void(cTRVFileIO*)>& write)
{
    const std::string path = cUtilities::GetWritablePath(name);
    cTRVFileIO writer;
    writer.OpenFileOverwrite(path);
    write(&writer);
    if (sHeldTexts) {
        (*sHeldTexts)[name] = writer.TakeWritten();
        return;
    }
    const bool stored = writer.CloseFile();
    // The writers write only into a file that exists, so where none does nothing was tried.
    if (saveFileExists(name))
        noteWrite(name, stored);
}

int unsavedRun()
{
    return sUnstored.empty() ? 0 : sUnsavedRuns;
}

bool isValidSaveText(std::string_view name, std::string_view text)
{
    if (contains(name, kUserSaveFile))
        return cUtilities::ValidateUserDataStr(text);
    return contains(name, kCitySaveFile) && cUtilities::ValidateCityDataStr(text);
}

namespace {

/// The two main files, each with its backup: the backups move only together.
constexpr std::pair<const char*, const char*> kPairFiles[] = {{kUserSaveFile, kUserBackupFile},
                                                              {kCitySaveFile, kCityBackupFile}};

std::string writablePath(const std::string& name)
{
    return cUtilities::GetWritablePath(name);
}

constexpr char kPairDraftEnd[] = ".pair";
/// A marker holds a slot number or a word, or nothing; the game writes no more than this.
constexpr std::size_t kMarkerLimit = 32;
/// What the pair's marker says where it could not be removed once both files were put in place: the main pair is
/// whole, and newer than the backups.
constexpr char kPairPlaced[] = "placed";

constexpr const char* kMarkers[] = {kUnfinishedPairFile, kUnfinishedSlotFile, kUnfinishedBackupsFile};

/// The enciphered draft of a file that is written as one with another.
std::string draftName(const std::string& name)
{
    return name + kPairDraftEnd;
}

/// The files that a save replaces through a draft: the pair, its backups, the slots and the damaged copies.
std::vector<std::string> draftedFiles()
{
    std::vector<std::string> names{kUserSaveFile, kUserBackupFile, kCitySaveFile, kCityBackupFile};
    for (const char* main : {kUserSaveFile, kCitySaveFile}) {
        names.push_back(damagedCopyName(main));
        for (int slot = 1; slot <= kSaveSlotCount; ++slot)
            names.push_back(slotFileName(main, slot));
    }
    return names;
}

/// The names that the game writes its drafts and markers under, whatever stands there now. Only these: a name of the
/// player's that ends as a draft does is not the game's.
std::vector<std::string> ownDraftNames()
{
    std::vector<std::string> names;
    for (const char* marker : kMarkers)
        names.insert(names.end(), {marker, marker + std::string(files::kWriteDraftEnd)});
    for (const std::string& name : draftedFiles())
        names.insert(names.end(),
                     {name + files::kWriteDraftEnd, draftName(name), draftName(name) + files::kWriteDraftEnd});
    return names;
}

/// Whether what stands at the name keeps the game from writing there: `files::write` replaces nothing else.
bool isTaken(const std::string& name)
{
    return !files::canReplace(writablePath(name));
}

std::string draftPath(const std::string& name)
{
    return writablePath(draftName(name));
}

bool syncWritableFolder()
{
    return files::syncFolder(files::writablePath());
}

/// A text that is to replace a whole save file, as stored: enciphered, with its line ends.
struct sFileText {
    std::string name;
    std::string text;
};

enum class Placed { None, Some, All };

/// Removes the drafts from `first` on, which were not put in place.
void dropDrafts(const std::vector<sFileText>& texts, std::size_t first = 0)
{
    for (std::size_t i = first; i < texts.size(); ++i)
        files::remove(draftPath(texts[i].name));
}

/// Writes a draft beside each file; true when all are stored. Where one is not, or a file could not be replaced by its
/// draft, none stays.
bool writeDrafts(const std::vector<sFileText>& texts)
{
    bool drafted =
        std::ranges::all_of(texts, [](const sFileText& file) { return files::canReplace(writablePath(file.name)); });
    for (auto file = texts.begin(); drafted && file != texts.end(); ++file) {
        cTRVFileIO draft;
        draft.OpenFileOverwrite(draftPath(file->name));
        draft.WriteData(file->text.data(), file->text.size());
        drafted = !file->text.empty() && draft.CloseFile();
    }
    if (!drafted)
        dropDrafts(texts);
    return drafted;
}

/// Puts the drafts in place, in order, and stops at the first that cannot be; the drafts left stand.
Placed placeDrafts(const std::vector<sFileText>& texts)
{
    std::size_t placed = 0;
    while (placed < texts.size() && files::move(draftPath(texts[placed].name), writablePath(texts[placed].name)))
        ++placed;
    // A marker that tells of this save must outlast a power cut until the new names do.
    if (placed == texts.size() && syncWritableFolder())
        return Placed::All;
    return placed == 0 ? Placed::None : Placed::Some;
}

/// Writes a marker, which tells the next start that a save as one was cut short, so that it outlasts a power cut.
bool writeMarker(const std::string& name, std::string_view text)
{
    return files::write(writablePath(name), text) && syncWritableFolder();
}

/// Removes the marker of a save that is now whole, before the save counts as stored.
bool removeMarker(const std::string& marker)
{
    return files::remove(writablePath(marker)) && syncWritableFolder();
}

bool markerStands(const std::string& marker)
{
    return files::inspect(writablePath(marker)) != files::FileState::Missing;
}

/// Whether the draft, which stands as `state` tells, holds a whole save of its file; nothing where it cannot be read
/// now, so that it is not yet known.
std::optional<bool> isWholeDraft(const std::string& name, files::FileState state)
{
    if (state == files::FileState::Unreadable)
        return std::nullopt;
    if (state != files::FileState::Readable)
        return false;
    const std::optional<std::string> text = readSaveData(draftName(name));
    if (!text)
        return std::nullopt;
    return isValidSaveText(name, *text);
}

/// Puts in place the drafts of the files that the marker vouches for and that still stand; true when none is left to
/// place. Every draft was stored whole before the marker, so where one is not a whole save (a folder that was tampered
/// with or damaged), the files stay as they are. Where a draft cannot be read or put in place, the marker and the
/// drafts left stay for the next try: a draft that an error hides may be the one that the slot lacks.
bool finishDrafts(const std::string& marker, const std::vector<std::string>& names)
{
    if (!markerStands(marker))
        return true;
    std::vector<std::string> standing;
    bool whole = true;
    for (const std::string& name : names) {
        // What one look saw: a second could see a draft that an error hid as missing, and take it as put in place.
        const files::FileState state = files::inspect(draftPath(name), kSaveFileLimit);
        if (state == files::FileState::Missing)
            continue;
        const std::optional<bool> wholeDraft = isWholeDraft(name, state);
        if (!wholeDraft)
            return false;
        standing.push_back(name);
        whole = whole && *wholeDraft;
    }
    if (whole)
        for (const std::string& name : standing)
            if (!files::move(draftPath(name), writablePath(name)))
                return false;
    return syncWritableFolder() && removeMarker(marker);
}

/// Takes back a replacement of which nothing is in place yet, marker first, so that no start puts the drafts in place.
/// Where the marker cannot be removed, they stay for the next start to finish.
void takeBack(const std::string& marker, const std::vector<sFileText>& texts)
{
    if (!markerStands(marker) || files::remove(writablePath(marker)))
        dropDrafts(texts);
}

/// Replaces the files as one, under a marker that follows their drafts: once it stands, the new texts are what the
/// files are to hold, and what cuts their move short (a kill, an error) leaves it to the next try or the next start
/// to finish. True only when every file holds its new text.
bool replaceUnderMarker(const std::string& marker, std::string_view markerText, const std::vector<sFileText>& texts)
{
    if (!writeDrafts(texts))
        return false;
    // One file is put in place in one step, which needs no marker.
    const bool marked = texts.size() < 2 || writeMarker(marker, markerText);
    const Placed placed = marked ? placeDrafts(texts) : Placed::None;
    if (placed == Placed::None)
        takeBack(marker, texts);
    return placed == Placed::All && (texts.size() < 2 || removeMarker(marker));
}

/// The files that each marker vouches for. A slot's marker holds its number.
std::vector<std::string> slotFiles(int slot)
{
    if (slot <= 0 || slot > kSaveSlotCount)
        return {};
    return {slotFileName(kUserSaveFile, slot), slotFileName(kCitySaveFile, slot)};
}

bool isSlotFile(const std::string& name)
{
    for (int slot = 1; slot <= kSaveSlotCount; ++slot)
        if (const std::vector<std::string> files = slotFiles(slot); std::ranges::find(files, name) != files.end())
            return true;
    return false;
}

/// Nothing where the marker stands but cannot be read now: then it may vouch for any slot, and what it vouches for
/// waits for a start that can read it. The game writes only regular files of a few bytes there, so anything else
/// names no file.
std::optional<std::vector<std::string>> vouchedFiles(const std::string& marker)
{
    const files::FileState state = files::inspect(writablePath(marker), kMarkerLimit);
    if (state == files::FileState::Missing || state == files::FileState::NotAFile)
        return std::vector<std::string>();
    if (marker == kUnfinishedBackupsFile)
        return std::vector<std::string>{kUserBackupFile, kCityBackupFile};
    if (state == files::FileState::TooLarge)
        return std::vector<std::string>();
    const std::optional<std::string> text = files::read(writablePath(marker), kMarkerLimit);
    if (state == files::FileState::Unreadable || !text)
        return std::nullopt;
    // Only the number as a save writes it: any other text names no slot.
    const int slot = toInt(*text);
    return slotFiles(std::to_string(slot) == *text ? slot : 0);
}

/// Moves each backup on to its file's old text, all or none: only when every old text is a whole save, so that the
/// backups always hold the last pair that agreed. A missing backup of a file that is written is made all the same, as
/// every careful save has. A move that was cut short is finished first.
bool moveBackups(const std::vector<sSaveTarget>& targets, const std::vector<std::string>& previous)
{
    const std::optional<std::vector<std::string>> vouched = vouchedFiles(kUnfinishedBackupsFile);
    if (!vouched || !finishDrafts(kUnfinishedBackupsFile, *vouched))
        return false;
    bool allWhole = true;
    for (std::size_t i = 0; i < targets.size(); ++i)
        allWhole = allWhole && isValidSaveText(targets[i].name, previous[i]);
    std::vector<sFileText> moves;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const char* backup = targets[i].backupName;
        const bool missing = !saveFileExists(backup);
        if ((allWhole || (missing && targets[i].write)) &&
            (missing || cUtilities::ExtractFileData(backup) != previous[i]))
            moves.push_back({backup, previous[i] + "\n"});
    }
    return moves.empty() || replaceUnderMarker(kUnfinishedBackupsFile, "", moves);
}

/// What `write` would store in the file: its own text, or the old one where that is not valid (during the tutorial).
/// Empty when the writer stores nothing, for want of a file.
std::string textToStore(const sSaveTarget& target, const std::string& previous)
{
    std::map<std::string, std::string, std::less<>> held;
    sHeldTexts = &held;
    struct Release {
        ~Release() { sHeldTexts = nullptr; }
    } release;
    target.write();
    const std::string& text = held[target.name];
    if (text.empty() || isValidSaveText(target.name, text))
        return text;
    return previous + "\n";
}

} // namespace

void saveWithBackup(const std::string& name, const std::string& backupName, const std::function<void()>& write)
{
    std::vector<sSaveTarget> targets{{name.c_str(), backupName.c_str(), write}};
    for (const auto& [main, backup] : kPairFiles)
        if (name != main)
            targets.push_back({main, backup, nullptr});
    saveAsOne(targets);
}

bool isPairUnfinished()
{
    // An error hides what it says, so it may not say that the pair is whole. The game writes only a file there.
    const std::string path = writablePath(kUnfinishedPairFile);
    switch (files::inspect(path, kMarkerLimit)) {
    case files::FileState::Missing:
    case files::FileState::NotAFile: return false;
    case files::FileState::Readable: return files::read(path, kMarkerLimit) != kPairPlaced;
    case files::FileState::Unreadable:
    case files::FileState::TooLarge: break;
    }
    return true;
}

namespace {

/// The name under which a full folder that stood at one of the game's own names is set aside.
std::string setAsideName(const std::string& name)
{
    return name + files::kSetAsideEnd;
}

/// Whether a file that cannot be read now at the name may be the game's own, which still tells what is to be put in
/// place: a slot's marker, whose number an error hides, and the drafts. It stays until it can be read.
bool mayBeNeeded(const std::string& name)
{
    if (name == kUnfinishedSlotFile)
        return true;
    for (const char* backup : {kUserBackupFile, kCityBackupFile})
        if (name == draftName(backup))
            return markerStands(kUnfinishedBackupsFile);
    return name.ends_with(kPairDraftEnd) && isSlotFile(name.substr(0, name.size() - std::size(kPairDraftEnd) + 1)) &&
           markerStands(kUnfinishedSlotFile);
}

bool standsAsFile(files::FileState state)
{
    return state != files::FileState::Missing && state != files::FileState::NotAFile;
}

/// Clears what stands at the given names of the game's drafts and markers and would keep each save from being stored:
/// a link (never what it leads to), a pipe, an empty folder or a file that cannot be read goes, since the game never
/// puts one there and it holds nothing; a folder with something in it is set aside, for the player may want it. What
/// cannot be is told at the start.
void clearTakenNames(const std::vector<std::string>& names)
{
    // The pair's marker and that of the backups are there to be seen, not read: they stay as files.
    const bool pairUnfinished = isPairUnfinished();
    const bool backupsMarked = standsAsFile(files::inspect(writablePath(kUnfinishedBackupsFile)));
    for (const std::string& name : names) {
        if (!isTaken(name))
            continue;
        const std::string path = writablePath(name);
        if (mayBeNeeded(name) && files::inspect(path) == files::FileState::Unreadable)
            continue;
        if (files::removeEntry(path))
            engine::warn("removed {}, which stood where the game saves", path);
        else if (const std::string keptPath = writablePath(setAsideName(name)); files::move(path, keptPath))
            engine::warn("moved {}, which stood where the game saves, to {}", path, keptPath);
    }
    if (pairUnfinished && !isPairUnfinished())
        writeMarker(kUnfinishedPairFile, "");
    if (backupsMarked && !markerStands(kUnfinishedBackupsFile))
        writeMarker(kUnfinishedBackupsFile, "");
}

/// Every name in the folder that ends as a draft does, whatever file it is the draft of.
void clearTakenNames()
{
    clearTakenNames(ownDraftNames());
}

/// The names that a save of these files writes under before it puts them in place: the drafts of each file and of its
/// backup, the damaged copy that it may keep first, what `files::write` drafts each of them under, and the markers.
/// Only these are looked at, so that a save costs nothing more in a folder with many files.
std::vector<std::string> draftNamesOf(const std::vector<sSaveTarget>& targets)
{
    const auto drafted = [](const std::string& name) { return name + files::kWriteDraftEnd; };
    std::vector<std::string> names{kUnfinishedPairFile, drafted(kUnfinishedPairFile), kUnfinishedBackupsFile,
                                   drafted(kUnfinishedBackupsFile)};
    for (const sSaveTarget& target : targets) {
        for (const std::string name : {target.name, target.backupName})
            names.insert(names.end(), {drafted(name), draftName(name), drafted(draftName(name))});
        names.push_back(drafted(damagedCopyName(target.name)));
    }
    return names;
}

} // namespace

namespace {

/// Ends the pair's marker once both files hold a pair that agrees. Where it cannot be removed, it is made to say so, so
/// that the next start loads that pair rather than the older backups; true when either is stored.
bool settlePairMarker()
{
    if (!markerStands(kUnfinishedPairFile) || removeMarker(kUnfinishedPairFile))
        return true;
    return !markerStands(kUnfinishedPairFile) || writeMarker(kUnfinishedPairFile, kPairPlaced);
}

} // namespace

void saveAsOne(const std::vector<sSaveTarget>& targets)
{
    // What came to stand at the names of the drafts while the game ran would keep this save and every later one from
    // being stored.
    clearTakenNames(draftNamesOf(targets));
    if (holdBackForDamagedCopies())
        return;
    // After an unfinished save only the backups agree, so they stay until the files agree again.
    const bool wasUnfinished = isPairUnfinished();
    std::vector<std::string> previous;
    for (const sSaveTarget& target : targets)
        previous.push_back(cUtilities::ExtractFileData(target.name));
    // Without the backups, or the marker that sends the next start to them, a kill could leave no pair that agrees.
    const bool backupsKept = wasUnfinished || moveBackups(targets, previous);
    std::vector<std::size_t> written;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (!targets[i].write)
            continue;
        written.push_back(i);
        // The writers write only into a file that exists.
        if (!saveFileExists(targets[i].name))
            cUtilities::WriteToFile(targets[i].name, "");
    }
    const bool keepsAFile = written.size() < targets.size();
    // One file is put in place in one step, which needs no marker.
    const bool ready = backupsKept && (written.size() < 2 || writeMarker(kUnfinishedPairFile, ""));
    // Each writer runs even so: it also gives new buildings their ids, which the tutorial knows its house by.
    std::vector<sFileText> texts;
    for (const std::size_t i : written)
        texts.push_back({targets[i].name, textToStore(targets[i], previous[i])});
    const Placed placed = ready && writeDrafts(texts) ? placeDrafts(texts) : Placed::None;
    // The marker sends the next start to the backups, so the drafts left are never put in place.
    if (placed != Placed::All)
        dropDrafts(texts);
    // Files left as they were still agree; where only some were replaced, the backups are the pair that does. A file
    // kept as it stands beside an unfinished pair may not agree with the new one. The save counts as stored only once
    // the next start would load it.
    const bool stored = placed == Placed::All && !(wasUnfinished && keepsAFile) && settlePairMarker();
    if (placed == Placed::None && !wasUnfinished)
        removeMarker(kUnfinishedPairFile);
    for (const sFileText& file : texts)
        noteWrite(file.name, stored);
}

std::optional<std::string> findTakenName()
{
    for (const std::string& name : ownDraftNames())
        if (auto problem = describeProblem(files::inspect(writablePath(name)), name))
            return problem;
    return std::nullopt;
}

void finishCutShortSaves()
{
    std::set<std::string> vouched;
    bool slotUnknown = false;
    for (const char* marker : {kUnfinishedBackupsFile, kUnfinishedSlotFile}) {
        const std::optional<std::vector<std::string>> names = vouchedFiles(marker);
        slotUnknown = slotUnknown || !names;
        if (names && !finishDrafts(marker, *names))
            for (const std::string& name : *names)
                vouched.insert(draftName(name));
    }
    // Drafts without a marker were cut short while they were written, and those of the main pair are never loaded.
    // While the slot's marker cannot be read, the drafts of every slot wait for it.
    for (const std::string& name : draftedFiles())
        if (!vouched.contains(draftName(name)) && !(slotUnknown && isSlotFile(name)))
            files::remove(draftPath(name));
    // Both files were put in place: the pair is whole, and only the marker was left.
    if (markerStands(kUnfinishedPairFile) && !isPairUnfinished())
        removeMarker(kUnfinishedPairFile);
    clearTakenNames();
}

bool isSlotUnfinished(int slot)
{
    const std::optional<std::vector<std::string>> vouched = vouchedFiles(kUnfinishedSlotFile);
    return !vouched || (!vouched->empty() && *vouched == slotFiles(slot));
}

bool saveSlotPair(int slot)
{
    // A slot save cut short before is finished first, so that its drafts are not lost to this one.
    finishCutShortSaves();
    // Only a pair stored whole just now is the town as it is; and a slot may hold the only good copy left.
    if (unsavedRun() != 0 || isPairUnfinished() || markerStands(kUnfinishedSlotFile))
        return false;
    std::vector<sFileText> texts;
    for (const auto& [main, backup] : kPairFiles) {
        // What is copied is checked, not the file: a read that fails gives no text, which is not a save.
        std::string text = readSaveFile(main);
        if (!isValidSaveText(main, text))
            return false;
        texts.push_back({slotFileName(main, slot), text + "\n"});
    }
    return replaceUnderMarker(kUnfinishedSlotFile, std::to_string(slot), texts);
}

std::string damagedCopyName(const std::string& name)
{
    return name + "_damaged";
}

bool keepDamagedCopy(const std::string& name, std::string text)
{
    const std::string copy = damagedCopyName(name);
    if (!engine::files::write(cUtilities::GetWritablePath(copy), text)) {
        sCopiesDue[name] = std::move(text);
        // No save is stored until it is kept.
        for (const char* main : {kUserSaveFile, kCitySaveFile})
            noteWrite(main, false);
        return false;
    }
    if (sCopiesDue.erase(name))
        engine::log("the damaged {} is kept at last as {}", name, cUtilities::GetWritablePath(copy));
    sCopiesKept.push_back(copy);
    return true;
}

bool isDamagedCopyDue()
{
    return !sCopiesDue.empty();
}

std::vector<std::string> takeKeptDamagedCopies()
{
    return std::exchange(sCopiesKept, {});
}
