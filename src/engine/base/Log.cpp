/*
 * Writes lines under one lock, to the sink or standard error.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::mutex sMutex;
std::function<void(std::string_view)> sSink;

} // namespace

void logLine(std::string_view line)
{
    // Held while the sink runs, so lines never interleave and a sink must not log.
    const std::lock_guard lock(sMutex);
    if (sSink)
        sSink(line);
    else
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void setLogSink(std::function<void(std::string_view)> sink)
{
    const std::lock_guard lock(sMutex);
    sSink = std::move(sink);
}

} // namespace engine
