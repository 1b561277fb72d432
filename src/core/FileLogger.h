// The line log: important events, appended to "LogFile" as they happen and sent along with a support ticket.
#pragma once

#include "core/FileIO.h"
#include "core/Singleton.h"

class cFileLogger : public cSingletonTemplate<cFileLogger> {
public:
    /// A log that has grown past this is not read at start, for that alone would slow it; it starts afresh.
    static constexpr std::size_t kLongestLog = 4 << 20;

    /// Appends the text exactly as given, and a line feed.
    void Log(std::string_view text);

    /// Once a run: cuts the log to its newest lines and marks the start of the run.
    void Read();

    /// The whole log, or "open log error." when there is none.
    std::string getFullLogContent() const;
    /// The numbered, enciphered logs of earlier versions, which are deleted as they are read.
    std::string getOldFullLogContent() const;

    void OpenFile(std::string_view name);
    void HandleExcessiveContent();
    void FetchLogCount();
    /// Enciphers the log in place, provided that it is still plain.
    void saveNonEncryptedData();

private:
    /// False when there is no log to go on with.
    bool loadLogText();

    cTRVFileIONoEncrypt mWriter;
    std::string mLogText;
    bool mNotYetRead = true;
    int mOldLogMarker = 0;
};
