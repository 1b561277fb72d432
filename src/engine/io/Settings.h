// Stored key-value settings, kept in one file of the writable folder. Safe to use from any thread: an answer of the
// games services may drop a setting while the main thread reads another.
#pragma once

#include "engine/io/Files.h"

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Settings {
public:
    static constexpr char kFileName[] = "settings.txt";

    static Settings& instance();

    /// A missing key, or a value of another type, gives the fallback.
    bool getBool(std::string_view key, bool fallback = false);
    int getInt(std::string_view key, int fallback = 0);
    std::string getString(std::string_view key, std::string_view fallback = {});
    bool has(std::string_view key);

    /// Every change is on disk when the call returns.
    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);
    void remove(std::string_view key);

    /// Writes again what an earlier write failed to store; false when that fails too.
    bool flush();

    /// How the file was found. One that exists and could not be read (`Unreadable`, `NotAFile`, `TooLarge`) is never
    /// written over, so that what it holds is still there once the cause is mended; the settings then last the run.
    files::FileState fileState();

private:
    using Values = std::map<std::string, std::string, std::less<>>;

    Values& values();
    void load();

    std::recursive_mutex mMutex;
    Values mValues;
    /// The file's lines in their order: a pair by its key, and any other line as it was, to be written back so.
    struct Line {
        std::string text;
        bool isPair = false;
    };
    std::vector<Line> mLines;
    std::string mPath;
    files::FileState mFileState = files::FileState::Missing;
    bool mDirty = false;
};

} // namespace engine
