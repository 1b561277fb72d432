#include "save/SaveFiles.h"

#include "core/Algorithms.h"
#include "core/FileIO.h"
#include "core/Utilities.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"

#include <fmt/format.h>

#include <set>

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

/// A backup that cannot be written costs nothing while its main file is stored. Told once a run, and not to the line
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

void writeSaveText(const std::string& name, std::string_view text)
{
    noteWrite(name, cUtilities::WriteToFile(name, text));
}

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
    writeSaveText(to, readSaveFile(from));
}

void overwriteSaveFile(const std::string& name, const std::function<void(cTRVFileIO*)>& write)
{
    const std::string path = cUtilities::GetWritablePath(name);
    cTRVFileIO writer;
    writer.OpenFileOverwrite(path);
    write(&writer);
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

/// Gives the file's old text, which becomes the backup unless that would spoil a good one.
std::string keepBackup(const std::string& name, const std::string& backupName, bool mayReplaceBackup)
{
    std::string previous = cUtilities::ExtractFileData(name);
    if (mayReplaceBackup && (isValidSaveText(name, previous) || !saveFileExists(backupName)))
        writeSaveText(backupName, previous);
    if (!saveFileExists(name))
        writeSaveText(name, "");
    return previous;
}

void writeOrUndo(const std::string& name, const std::string& previous, const std::function<void()>& write)
{
    write();
    if (!cUtilities::ValidateGameFileData(name))
        writeSaveText(name, previous);
}

} // namespace

void saveWithBackup(const std::string& name, const std::string& backupName, const std::function<void()>& write)
{
    writeOrUndo(name, keepBackup(name, backupName, true), write);
}

bool isPairUnfinished()
{
    return saveFileExists(kUnfinishedPairFile);
}

void saveAsOne(const std::vector<sSaveTarget>& targets)
{
    // After an unfinished save only the backups agree, so they stay until the files agree again.
    const bool mayReplaceBackups = !isPairUnfinished();
    std::vector<std::string> previous;
    for (const sSaveTarget& target : targets)
        previous.push_back(keepBackup(target.name, target.backupName, mayReplaceBackups));
    engine::files::write(cUtilities::GetWritablePath(kUnfinishedPairFile), "");
    for (std::size_t i = 0; i < targets.size(); ++i)
        writeOrUndo(targets[i].name, previous[i], targets[i].write);
    cUtilities::deleteWritableFile(kUnfinishedPairFile);
}
