/*
 * Flattens a record to one tab-separated line and hands it to the engine's bounded append.
 */
#include "host/Journal.h"

#include "engine/io/Files.h"

#include <fmt/format.h>

#include <algorithm>

namespace host {
namespace {

// 131072 bytes for each journal file.
constexpr std::size_t kMaxBytes = 128 << 10;

} // namespace

void addToJournal(std::string_view file, std::int64_t time, std::string_view text)
{
    std::string line = fmt::format("{}\t{}", time, text);
    std::ranges::replace(line, '\n', ' ');
    engine::files::appendBounded(engine::files::writablePath() + std::string(file), line, kMaxBytes);
}

} // namespace host
