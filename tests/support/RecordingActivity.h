// A host that remembers what it was asked to do: `auto& host = host::install<test::RecordingActivity>();`.
#pragma once

#include "host/Services.h"

#include <vector>

namespace test {

class RecordingActivity : public host::Activity {
public:
    struct Error {
        std::string tag;
        std::string message;
        int code;
    };

    void gotoStore() override { ++storeVisits; }
    void recordError(std::string_view tag, std::string_view message, int code) override
    {
        errors.push_back({std::string(tag), std::string(message), code});
    }
    void scheduleNotification(std::string_view text, std::int64_t delaySeconds, int /*flag*/) override
    {
        notifications.emplace_back(delaySeconds, text);
    }
    void cancelAllNotifications() override { notifications.clear(); }

    std::vector<std::pair<std::int64_t, std::string>> notifications; ///< Each with its delay.
    std::vector<Error> errors;
    int storeVisits = 0;
};

} // namespace test
