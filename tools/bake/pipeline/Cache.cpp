/*
 * Stores each entry in a file named by its key, headed by a digest that tells damaged content from
 * whole. load() renews the file's time and prune() goes by that time, so the two together keep
 * what was used last.
 */
#include "pipeline/Cache.h"

#include <algorithm>
#include <charconv>

namespace bake {
namespace {

constexpr std::uintmax_t kMaxBytes = 512 << 20;

// On disk: a line with the digest of the rest, then each field as a line with its length, and its bytes.
std::optional<Cache::Entry> parseEntry(std::string_view bytes)
{
    const auto takeNumber = [&] {
        std::uint64_t number = 0;
        const char* end = std::from_chars(bytes.data(), bytes.data() + bytes.size(), number).ptr;
        // Drops the digits and the newline after them: "3\nabc" gives 3 and leaves "abc". At least
        // one byte goes each time, so damaged input cannot hold up the loop below.
        bytes.remove_prefix(std::min<size_t>(end - bytes.data() + 1, bytes.size()));
        return number;
    };
    if (const auto digest = takeNumber(); digest != Hash().add(bytes).value())
        return std::nullopt;
    Cache::Entry entry;
    while (!bytes.empty()) {
        const size_t length = takeNumber();
        bytes.remove_prefix(entry.emplace_back(bytes.substr(0, length)).size());
    }
    return entry;
}

} // namespace

std::optional<Cache::Entry> Cache::load(const Hash& key) const
{
    const fs::path path = mFolder / key.text();
    std::error_code missing;
    // Marks the entry as used and, in the same call, finds out whether it exists.
    fs::last_write_time(path, fs::file_time_type::clock::now(), missing);
    if (missing)
        return std::nullopt;
    try {
        return parseEntry(readFile(path));
    } catch (const SourceError&) {
        return std::nullopt; // Another run has just pruned it.
    }
}

void Cache::store(const Hash& key, const Entry& entry)
{
    std::string bytes;
    for (const std::string& field : entry)
        bytes += std::to_string(field.size()) + '\n' + field;
    writeFile(mFolder / key.text(), Hash().add(bytes).text() + '\n' + bytes);
    mGrown = true;
}

void Cache::prune() const
{
    if (!mGrown)
        return;
    std::error_code gone;
    std::vector<std::pair<fs::file_time_type, fs::path>> entries;
    for (const auto& entry : fs::directory_iterator(mFolder, gone))
        entries.emplace_back(entry.last_write_time(gone), entry.path());
    // Newest first, so the total passes the limit at the older files: 300, 200 and 100 MiB add up
    // to 300, 500 and 600, and the third is removed.
    std::ranges::sort(entries, std::greater());
    std::uintmax_t total = 0;
    for (const auto& [time, path] : entries) {
        const std::uintmax_t size = fs::file_size(path, gone);
        if (gone)
            continue;
        total += size;
        if (total > kMaxBytes)
            fs::remove(path, gone);
    }
}

} // namespace bake
