/*
 * Forwards each call to the host's activity and keeps no state of its own.
 */
#include "platform/Crashlytics.h"

#include "host/Services.h"

#include <fmt/core.h>

// The host takes a single text, so the three parts are folded into one line, as in "Desc: [a],
// Reason: [b], Suggestion: [c]". An empty part still shows as "[]", and the code travels beside
// the text.
void cCrashlytics::recordError(std::string_view tag, int code, std::string_view description, std::string_view reason,
                               std::string_view suggestion)
{
    host::activity().recordError(
        tag, fmt::format("Desc: [{}], Reason: [{}], Suggestion: [{}]", description, reason, suggestion), code);
}

void cCrashlytics::logMessage(std::string_view message)
{
    host::activity().logMessage(message);
}

void cCrashlytics::setUserId(std::string_view id)
{
    host::activity().setUserId(id);
}

void cCrashlytics::setUserName(std::string_view name)
{
    host::activity().setUserName(name);
}

void cCrashlytics::setUserEmail(std::string_view email)
{
    host::activity().setUserEmail(email);
}

// Here the value comes first and the key second; the host takes them the other way round, as in
// the two setters below.
void cCrashlytics::setIntVal(int value, std::string_view key)
{
    host::activity().setIntValue(key, value);
}

void cCrashlytics::setBoolVal(bool value, std::string_view key)
{
    host::activity().setBoolValue(key, value);
}

void cCrashlytics::setFloatVal(float value, std::string_view key)
{
    host::activity().setFloatValue(key, value);
}

void cCrashlytics::crash()
{
    host::activity().crash();
}
