// Stored key-value settings, kept in one file of the writable folder. Main thread only.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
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

private:
    using Values = std::map<std::string, std::string, std::less<>>;

    Values& values();

    Values mValues;
    std::string mPath;
    bool mDirty = false;
};

} // namespace engine
