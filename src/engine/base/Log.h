// The platform log: one line a call, on standard error unless a sink takes it.
#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>

namespace engine {

/// May be called from any thread.
void logLine(std::string_view line);

template <class... Args>
void log(fmt::format_string<Args...> format, Args&&... args)
{
    logLine(fmt::format(format, std::forward<Args>(args)...));
}

inline constexpr std::string_view kWarningPrefix = "warning: ";

/// Logs a fault of the content: a missing or malformed picture, layout, child, sound or text. Played scenarios fail on
/// it.
template <class... Args>
void warn(fmt::format_string<Args...> format, Args&&... args)
{
    log("{}{}", kWarningPrefix, fmt::format(format, std::forward<Args>(args)...));
}

/// Sends the lines to `sink` from now on; an empty sink restores standard error.
void setLogSink(std::function<void(std::string_view)> sink);

} // namespace engine
