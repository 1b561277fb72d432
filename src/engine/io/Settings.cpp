#include "engine/io/Settings.h"

#include "engine/base/Log.h"
#include "engine/io/Files.h"

#include <charconv>
#include <iomanip>
#include <sstream>

namespace engine {
namespace {

constexpr const char* kFileName = "settings.txt";

} // namespace

Settings& Settings::instance()
{
    static Settings sSettings;
    return sSettings;
}

// The file holds a quoted key and a quoted value on each line.
Settings::Values& Settings::values()
{
    if (std::string path = files::writablePath() + kFileName; path != mPath) {
        mPath = std::move(path);
        mValues.clear();
        std::istringstream text(files::read(mPath).value_or(""));
        for (std::string key, value; text >> std::quoted(key) >> std::quoted(value);)
            mValues[key] = value;
    }
    return mValues;
}

bool Settings::getBool(std::string_view key, bool fallback)
{
    const std::string text = getString(key);
    return text == "true" || (fallback && text != "false");
}

int Settings::getInt(std::string_view key, int fallback)
{
    const std::string text = getString(key);
    const char* end = text.data() + text.size();
    int value = 0;
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end ? value : fallback;
}

std::string Settings::getString(std::string_view key, std::string_view fallback)
{
    const auto found = values().find(key);
    return found == mValues.end() ? std::string(fallback) : found->second;
}

bool Settings::has(std::string_view key)
{
    return values().contains(key);
}

void Settings::setBool(std::string_view key, bool value)
{
    setString(key, value ? "true" : "false");
}

void Settings::setInt(std::string_view key, int value)
{
    setString(key, std::to_string(value));
}

void Settings::setString(std::string_view key, std::string_view value)
{
    const auto [entry, isNew] = values().try_emplace(std::string(key));
    mDirty |= isNew || entry->second != value;
    entry->second = value;
    flush();
}

void Settings::remove(std::string_view key)
{
    mDirty |= values().erase(std::string(key)) > 0;
    flush();
}

bool Settings::flush()
{
    if (!mDirty)
        return true;
    std::ostringstream text;
    for (const auto& [key, value] : values())
        text << std::quoted(key) << ' ' << std::quoted(value) << '\n';
    mDirty = !files::write(mPath, text.str());
    if (mDirty)
        log("cannot write {}", mPath);
    return !mDirty;
}

} // namespace engine
