// What the game asks of the device: version, language, store page, crash reporter and local notifications.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

/// As it stands, a host that offers nothing: every call is harmless. Main thread only.
class Activity {
public:
    virtual ~Activity() = default;

    virtual void gotoStore() {}
    /// "platform: [...] versionCode: [...] version: [...]".
    virtual std::string getVersionInfoStr() { return {}; }
    /// A locale such as "zh_CN".
    virtual std::string getLanguage() { return "en-US"; }

    virtual void scheduleNotification(std::string_view /*text*/, std::int64_t /*delaySeconds*/, int /*flag*/) {}
    virtual void cancelAllNotifications() {}

    // The crash reporter.
    virtual void recordError(std::string_view /*tag*/, std::string_view /*message*/, int /*code*/) {}
    virtual void logMessage(std::string_view /*message*/) {}
    virtual void setUserId(std::string_view /*id*/) {}
    virtual void setUserName(std::string_view /*name*/) {}
    virtual void setUserEmail(std::string_view /*email*/) {}
    virtual void setIntValue(std::string_view /*key*/, int /*value*/) {}
    virtual void setBoolValue(std::string_view /*key*/, bool /*value*/) {}
    virtual void setFloatValue(std::string_view /*key*/, float /*value*/) {}
    virtual void crash() {}
};

} // namespace host
