/*
 * Flattens an event to its name and tab-separated key=value pairs, then journals it with the
 * current time.
 */
#include "host/LocalAnalytics.h"

#include "engine/base/Clock.h"
#include "host/Journal.h"

namespace host {

void LocalAnalytics::logEvent(std::string_view name, const Parameters& parameters)
{
    std::string record(name);
    for (const auto& [key, value] : parameters)
        record += '\t' + key + '=' + value;
    addToJournal(kFile, engine::clock::now(), record);
}

} // namespace host
