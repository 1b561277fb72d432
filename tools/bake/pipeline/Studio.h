// Renders the plan's pictures on demand: each at most once a run, and not at all if the cache has it.
#pragma once

#include "core/Plan.h"
#include "pipeline/Cache.h"

namespace bake {

class Studio {
public:
    /// Pictures that embed themselves or a missing picture are reported to the plan and left out.
    Studio(Plan& plan, Cache& cache);

    bool has(const std::string& name) const { return mSlots.contains(name); }
    /// Covers the picture and all that it embeds.
    const Hash& key(const std::string& name) const { return mSlots.at(name).key; }
    /// Safe on any thread.
    const Image& image(const std::string& name);
    int drawnCount() const { return mDrawn; }

private:
    struct Slot {
        Hash key;
        std::mutex mutex;
        std::optional<Image> image;
    };

    Hash admit(const Picture& picture, int depth);
    Image draw(const Picture& picture);

    const Plan& mPlan;
    Cache& mCache;
    std::map<std::string, Slot> mSlots;
    std::atomic<int> mDrawn = 0;
};

} // namespace bake
