// Analytics that go no further than a journal in the writable folder.
#pragma once

#include "host/Analytics.h"

namespace host {

class LocalAnalytics : public Analytics {
public:
    static constexpr const char* kFile = "analytics.log";

    void logEvent(std::string_view name, const Parameters& parameters) override;
};

} // namespace host
