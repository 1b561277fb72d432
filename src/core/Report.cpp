/*
 * Hands each trace to the service that keeps it: lines to cFileLogger, errors to cCrashlytics and
 * then through logEvent() to the same log, viewed items to the analytics.
 */
#include "core/Report.h"

#include "core/FileLogger.h"
#include "host/Services.h"
#include "platform/Crashlytics.h"

// `what` is an argument here and not a format, so braces in it are kept.
void logEvent(std::string_view place, std::string_view what)
{
    cFileLogger::getInstance()->Log(fmt::format("{} > {}", place, what));
}

// The reason, the suggestion and the code reach only the crash reporter.
void reportError(std::string_view place, std::string_view what, std::string_view reason, std::string_view suggestion,
                 int code)
{
    cCrashlytics::recordError(place, code, what, reason, suggestion);
    logEvent(place, what);
}

void trackViewItem(std::string_view name, std::string_view category, std::string_view itemId)
{
    host::Analytics::Parameters parameters{{host::kParamItemName, std::string(name)},
                                           {host::kParamItemCategory, std::string(category)}};
    if (!itemId.empty())
        parameters.emplace(host::kParamItemId, itemId);
    host::analytics().logEvent(host::kEventViewItem, parameters);
}
