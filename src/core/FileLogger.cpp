/*
 * Appends lines to a log file and, on the first Read(), limits its length and marks a new start.
 * The stored marker decides whether loadLogText() takes the single log or gathers the numbered
 * older ones, and `mLogText` carries the text to the trimming step. Each Log() opens, writes and
 * closes by itself, so its line does not wait for a later call.
 */
#include "core/FileLogger.h"

#include "core/Algorithms.h"
#include "core/FileManager.h"
#include "core/Settings.h"
#include "core/StringHelper.h"
#include "core/TimeModule.h"
#include "core/Utilities.h"
#include "engine/io/Files.h"

#include <span>
#include <utility>

namespace {

constexpr std::size_t kLineLimit = 5000;
constexpr std::string_view kStartMark = "cFileLogger::Read";

// The values of the stored marker. One of 0 or more is the number of the last old log.
constexpr int kSingleLog = settings::kLogCount.fallback;
constexpr int kStartAfresh = -1;

std::string logPath()
{
    return cUtilities::GetWritablePath("LogFile");
}

} // namespace

void cFileLogger::Log(std::string_view text)
{
    OpenFile(logPath());
    mWriter.WriteLine(text);
    mWriter.CloseFileAppend();
}

void cFileLogger::OpenFile(std::string_view name)
{
    mWriter.OpenFile(name);
}

void cFileLogger::Read()
{
    // The flag is cleared before any step can fail, so a failed load is not tried again.
    if (!std::exchange(mNotYetRead, false))
        return;
    FetchLogCount();
    if (!loadLogText())
        return;
    HandleExcessiveContent();
    mLogText = std::string();
    Log(std::string(kStartMark) + " @ " + cTimeModule::GetTimePrint(gameTime()));
}

bool cFileLogger::loadLogText()
{
    if (mOldLogMarker == kSingleLog) {
        namespace files = engine::files;
        // The size is checked before the read, so an oversized log is deleted instead of loaded.
        if (files::inspect(logPath(), kLongestLog) == files::FileState::TooLarge)
            cFileManager::getInstance()->DeleteFile(logPath());
        OpenFile(logPath());
        mWriter.GetData(mLogText);
        return mWriter.IsOpen();
    }

    if (mOldLogMarker == kStartAfresh) {
        cFileManager::getInstance()->DeleteFile(logPath());
        OpenFile(logPath());
        if (!mWriter.IsOpen())
            return false;
    }
    mLogText = getOldFullLogContent();
    settings::kLogCount.set(kSingleLog);
    return true;
}

void cFileLogger::HandleExcessiveContent()
{
    const std::vector<std::string> lines = split(mLogText, "\n");
    if (lines.size() <= kLineLimit)
        return;
    // `last` needs at least `kLineLimit` elements, which the early return ensures. Of 5200 lines,
    // the oldest 200 go.
    mLogText = join(std::span(lines).last(kLineLimit), "\n") + '\n';
    mWriter.OpenFileOverwrite(logPath());
    mWriter.WriteLine(mLogText);
    // Replaces the file, where CloseFileAppend() would add the kept lines to the old ones.
    mWriter.CloseFile();
}

void cFileLogger::FetchLogCount()
{
    mOldLogMarker = settings::kLogCount.get();
}

std::string cFileLogger::getFullLogContent() const
{
    cTRVFileIONoEncrypt file;
    file.OpenFileRead(logPath());
    // The substitute text lacks `kStartMark`, so saveNonEncryptedData() stops when there is no
    // log.
    return file.IsOpen() ? file.GetData() : "open log error.";
}

std::string cFileLogger::getOldFullLogContent() const
{
    std::string content;
    // A marker of 2 covers log0, log1 and log2, and a negative one covers none.
    for (std::int64_t number = 0; number <= mOldLogMarker; ++number) {
        const std::string path = cUtilities::GetWritablePath("log" + std::to_string(number));
        cTRVFileIO file;
        file.OpenFileRead(path);
        if (!file.IsOpen())
            continue;
        std::string text;
        file.GetData(text);
        content += text;
        cUtilities::deleteFile(path);
    }
    return content;
}

void cFileLogger::saveNonEncryptedData()
{
    const std::string text = getFullLogContent();
    // The bytes were read without deciphering, so finding the mark shows that the log is plain
    // text.
    if (!contains(text, kStartMark))
        return;
    cTRVFileIO file;
    file.OpenFileOverwrite(logPath());
    // The destructor of `file` enciphers the text and replaces the log when the function ends.
    file.WriteLine(text);
}
