// The interface of whoever waits for replies from cNetworkManager.
#pragma once

#include <string>
#include <string_view>

/// The status of a request that got no answer; the data then describes the failure.
inline constexpr std::string_view kHttpFail = "HTTPFAIL";

class cNetworkMessageHandler {
public:
    virtual ~cNetworkMessageHandler() = default;

    /// `status` is the HTTP code in decimal, or kHttpFail. True takes the reply; false offers it to the next handler.
    virtual bool HandleNetworkCallback(const std::string& tag, const std::string& status, const std::string& data) = 0;
};
