/*
 * Stands in for a device's services with what a desktop has: the locale comes from the
 * environment, while errors and notifications become dated journal lines. The set...Value() calls
 * store text in one map, which recordError() appends to each record before passing it to
 * logMessage().
 */
#include "host/DesktopActivity.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "host/Journal.h"

#include <fmt/format.h>

#include <cstdlib>

namespace host {

void DesktopActivity::gotoStore()
{
    engine::log("there is no store page on the desktop");
}

std::string DesktopActivity::getVersionInfoStr()
{
    return fmt::format("platform: [Linux] versionCode: [{}] version: [{}]", KELVARA_VERSION_CODE, KELVARA_VERSION);
}

std::string DesktopActivity::getLanguage()
{
    // The first variable that is set and not empty decides. "zh_CN.UTF-8" becomes "zh_CN"; "C" or
    // "POSIX" ends the search, even if a later variable names a language, and gives "en_US".
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        const std::string_view locale = value;
        const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
        if (name == "C" || name == "POSIX")
            break;
        return std::string(name);
    }
    return "en_US";
}

void DesktopActivity::scheduleNotification(std::string_view text, std::int64_t delaySeconds, int /*flag*/)
{
    addToJournal(kNotificationsFile, engine::clock::now() + delaySeconds, text);
}

void DesktopActivity::cancelAllNotifications()
{
    // Removes the whole journal, including entries whose time has passed.
    engine::files::remove(engine::files::writablePath() + kNotificationsFile);
}

void DesktopActivity::recordError(std::string_view tag, std::string_view message, int code)
{
    std::string record = fmt::format("{}\t{}\t{}", tag, code, message);
    // With level set to 3, tag "net", code 7 and message "lost" give the tab-separated fields net,
    // 7, lost, level=3. The values follow in key order.
    for (const auto& [key, value] : mValues)
        record += '\t' + key + '=' + value;
    logMessage(record);
}

void DesktopActivity::logMessage(std::string_view message)
{
    addToJournal(kErrorsFile, engine::clock::now(), message);
}

void DesktopActivity::setIntValue(std::string_view key, int value)
{
    mValues[std::string(key)] = fmt::to_string(value);
}

void DesktopActivity::setBoolValue(std::string_view key, bool value)
{
    mValues[std::string(key)] = fmt::to_string(value);
}

void DesktopActivity::setFloatValue(std::string_view key, float value)
{
    mValues[std::string(key)] = fmt::to_string(value);
}

void DesktopActivity::crash()
{
    // Logged first, because abort() does not return.
    logMessage("crash on request");
    std::abort();
}

} // namespace host
