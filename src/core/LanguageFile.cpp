/*
 * Keeps the language code as a single line in one file below the writable folder, written whole on
 * each change and read afresh on each query.
 */
#include "core/LanguageFile.h"

#include "core/Constants.h"
#include "core/FileIO.h"
#include "core/StringHelper.h"
#include "core/Utilities.h"

namespace {

std::string languageFilePath()
{
    return cUtilities::GetWritablePath("LanguageFile");
}

} // namespace

std::string cLanguageFile::GetCurrLanguage()
{
    if (!cEngFileIO::FileExist(languageFilePath()))
        return std::string(languageCode(Language::None));
    cTRVFileIO file;
    file.OpenFileRead(languageFilePath());
    std::string code;
    file.GetData(code);
    // A line end left on the code would make it differ from the plain code.
    return trimmed(code);
}

void cLanguageFile::SetCurrLanguage(std::string_view code)
{
    cTRVFileIO file;
    file.OpenFileOverwrite(languageFilePath());
    file.WriteLine(code);
}
