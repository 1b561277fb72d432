// The crash reporter, reached through the host. To log and report in one call, see core/Report.h.
#pragma once

#include <string_view>

class cCrashlytics {
public:
    cCrashlytics() = delete;

    /// `tag` names the place, as in "cClass::method".
    static void recordError(std::string_view tag, int code, std::string_view description, std::string_view reason,
                            std::string_view suggestion);

    /// Debug traces, which are not kept.
    static void Log(std::string_view /*format*/, const auto&... /*args*/) {}

    /// A line that the next report carries.
    static void logMessage(std::string_view message);

    static void setUserId(std::string_view id);
    static void setUserName(std::string_view name);
    static void setUserEmail(std::string_view email);
    static void setIntVal(int value, std::string_view key);
    static void setBoolVal(bool value, std::string_view key);
    static void setFloatVal(float value, std::string_view key);

    /// Asks the host for a test crash.
    static void crash();
};
