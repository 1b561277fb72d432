// A host that remembers what reached the crash reporter: `auto& host = host::install<test::RecordingActivity>();`.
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

    std::vector<Error> errors;
    int storeVisits = 0;
};

} // namespace test
