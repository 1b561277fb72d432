#include "save/SaveFiles.h"

#include "core/Algorithms.h"
#include "core/FileIO.h"
#include "core/Utilities.h"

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

bool isValidSaveText(std::string_view name, std::string_view text)
{
    if (contains(name, kUserSaveFile))
        return cUtilities::ValidateUserDataStr(text);
    return contains(name, kCitySaveFile) && cUtilities::ValidateCityDataStr(text);
}

void saveWithBackup(const std::string& name, const std::string& backupName, const std::function<void()>& write)
{
    const std::string previous = cUtilities::ExtractFileData(name);
    if (isValidSaveText(name, previous) || !saveFileExists(backupName))
        cUtilities::WriteToFile(backupName, previous);
    if (!saveFileExists(name))
        cUtilities::WriteToFile(name, "");

    write();

    if (!cUtilities::ValidateGameFileData(name))
        cUtilities::WriteToFile(name, previous);
}
