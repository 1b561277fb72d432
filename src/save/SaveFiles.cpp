#include "save/SaveFiles.h"

#include "core/Algorithms.h"
#include "core/FileIO.h"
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
std::optional<std::string> describeProblem(files::FileState state, std::string_view name)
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
                           name, folder, files::kSmallFileLimit >> 10, kKept);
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
        if (auto problem = describeProblem(files::inspect(cUtilities::GetWritablePath(name)), name))
            return problem;
    return std::nullopt;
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
    std::string text;
    file.GetData(text);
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

/// What a careful save found before it wrote.
struct sPrevious {
    std::string text;
    /// False when a backup that was due could not be written.
    bool backupKept = true;
};

/// Gives the file's old text, which becomes the backup unless that would spoil a good one.
sPrevious keepBackup(const std::string& name, const std::string& backupName, bool mayReplaceBackup)
{
    sPrevious previous{cUtilities::ExtractFileData(name)};
    if (mayReplaceBackup && (isValidSaveText(name, previous.text) || !saveFileExists(backupName)))
        previous.backupKept = cUtilities::WriteToFile(backupName, previous.text);
    // The writers write only into a file that exists.
    if (!saveFileExists(name))
        cUtilities::WriteToFile(name, "");
    return previous;
}

void writeOrUndo(const std::string& name, const std::string& previous, const std::function<void()>& write)
{
    // The writer also gives new buildings their ids, so it runs where not even a blank file could be made.
    const bool found = saveFileExists(name);
    write();
    if (!found)
        return noteWrite(name, false);
    if (!cUtilities::ValidateGameFileData(name))
        cUtilities::WriteToFile(name, previous);
}

/// The enciphered draft of a file that is written as one with another.
std::string draftPath(const std::string& name)
{
    return cUtilities::GetWritablePath(name) + ".pair";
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

enum class Placed { None, Some, All };

/// Writes the draft of each file, and only when every one is stored puts them in place. A file not stored keeps its
/// old text, so the files still agree.
Placed storeAsOne(const std::vector<sSaveTarget>& targets, const std::vector<std::string>& previous)
{
    bool drafted = true;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const std::string text = textToStore(targets[i], previous[i]);
        cTRVFileIO draft;
        draft.OpenFileOverwrite(draftPath(targets[i].name));
        draft.WriteData(text.data(), text.size());
        drafted = !text.empty() && draft.CloseFile() && drafted;
    }
    std::size_t placed = 0;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const std::string draft = draftPath(targets[i].name);
        if (drafted && placed == i && engine::files::move(draft, cUtilities::GetWritablePath(targets[i].name)))
            ++placed;
        engine::files::remove(draft);
    }
    return placed == 0 ? Placed::None : placed == targets.size() ? Placed::All : Placed::Some;
}

} // namespace

void saveWithBackup(const std::string& name, const std::string& backupName, const std::function<void()>& write)
{
    if (holdBackForDamagedCopies())
        return;
    writeOrUndo(name, keepBackup(name, backupName, true).text, write);
}

bool isPairUnfinished()
{
    return saveFileExists(kUnfinishedPairFile);
}

void saveAsOne(const std::vector<sSaveTarget>& targets)
{
    if (holdBackForDamagedCopies())
        return;
    // After an unfinished save only the backups agree, so they stay until the files agree again.
    const bool wasUnfinished = isPairUnfinished();
    std::vector<std::string> previous;
    bool backupsKept = true;
    for (const sSaveTarget& target : targets) {
        sPrevious found = keepBackup(target.name, target.backupName, !wasUnfinished);
        backupsKept = found.backupKept && backupsKept;
        previous.push_back(std::move(found.text));
    }
    // Without both backups, or the marker that sends the next start to them, a kill could leave no pair that agrees.
    const bool ready = backupsKept && engine::files::write(cUtilities::GetWritablePath(kUnfinishedPairFile), "");
    const Placed placed = ready ? storeAsOne(targets, previous) : Placed::None;
    for (const sSaveTarget& target : targets)
        noteWrite(target.name, placed == Placed::All);
    // Files left as they were still agree; where only some were replaced, the backups are the pair that does.
    if (placed == Placed::All || (placed == Placed::None && !wasUnfinished))
        cUtilities::deleteWritableFile(kUnfinishedPairFile);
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
