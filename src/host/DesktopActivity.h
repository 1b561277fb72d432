// The device, on a desktop: error records and scheduled notifications go to journals in the writable folder.
#pragma once

#include "host/Activity.h"

#include <map>

namespace host {

class DesktopActivity : public Activity {
public:
    static constexpr const char* kErrorsFile = "errors.log";
    /// Dated by when they are due.
    static constexpr const char* kNotificationsFile = "notifications.log";

    void gotoStore() override;
    std::string getVersionInfoStr() override;
    std::string getLanguage() override;

    void scheduleNotification(std::string_view text, std::int64_t delaySeconds, int flag) override;
    void cancelAllNotifications() override;

    void recordError(std::string_view tag, std::string_view message, int code) override;
    void logMessage(std::string_view message) override;
    void setIntValue(std::string_view key, int value) override;
    void setBoolValue(std::string_view key, bool value) override;
    void setFloatValue(std::string_view key, float value) override;
    void crash() override;

private:
    /// Added to every error record.
    std::map<std::string, std::string> mValues;
};

} // namespace host
