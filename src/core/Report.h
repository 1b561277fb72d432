// One-line ways to leave a trace: in the line log, with the crash reporter, and in the analytics.
#pragma once

#include <fmt/core.h>

#include <string_view>

/// Appends "place > what" to the line log; `place` reads "cClass::method".
void logEvent(std::string_view place, std::string_view what);

template <class First, class... Rest>
void logEvent(std::string_view place, fmt::format_string<First, Rest...> what, First&& first, Rest&&... rest)
{
    logEvent(place, fmt::format(what, std::forward<First>(first), std::forward<Rest>(rest)...));
}

/// As logEvent(), and the crash reporter hears of it too.
void reportError(std::string_view place, std::string_view what, std::string_view reason = {},
                 std::string_view suggestion = {}, int code = -1);

/// Sends the analytics event "view_item"; an empty `itemId` is left out.
void trackViewItem(std::string_view name, std::string_view category, std::string_view itemId = {});
