// Finished work kept on disk by key. Several runs may use one folder at once, and it may be deleted at any time.
#pragma once

#include "core/Hash.h"
#include "core/Source.h"

#include <atomic>

namespace bake {

class Cache {
public:
    using Entry = std::vector<std::string>;

    explicit Cache(fs::path folder) : mFolder(std::move(folder)) {}

    bool contains(const Hash& key) const { return fs::exists(mFolder / key.text()); }
    /// Nothing for a missing or damaged entry.
    std::optional<Entry> load(const Hash& key) const;
    void store(const Hash& key, const Entry& entry);
    /// Drops the entries that were used longest ago, if this run made the folder too large.
    void prune() const;

private:
    fs::path mFolder;
    std::atomic<bool> mGrown = false;
};

} // namespace bake
