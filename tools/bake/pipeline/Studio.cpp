/*
 * Gives every usable picture a key up front and later hands out its image from memory, from the
 * cache or by rendering. The constructor admits embedded pictures first, because their keys are
 * part of the key of the one that embeds them. After that no slot is added, so threads can look
 * slots up without a common lock.
 */
#include "pipeline/Studio.h"

#include <zlib.h>

namespace bake {
namespace {

constexpr int kDeepestEmbedding = 16;

Cache::Entry pack(const Image& image)
{
    const uLong rawSize = image.pixels.size() * sizeof(std::uint32_t);
    uLongf size = compressBound(rawSize);
    std::string bytes(size, '\0');
    compress2(reinterpret_cast<Bytef*>(bytes.data()), &size, reinterpret_cast<const Bytef*>(image.pixels.data()),
              rawSize, Z_BEST_SPEED);
    // unpack() reads these fields by position: width, height, compressed pixels, density.
    return {std::to_string(image.width), std::to_string(image.height), bytes.substr(0, size),
            std::to_string(image.density)};
}

Image unpack(const Cache::Entry& entry)
{
    Image image(std::stoi(entry.at(0)), std::stoi(entry.at(1)));
    image.density = std::stoi(entry.at(3));
    uLongf size = image.pixels.size() * sizeof(std::uint32_t);
    uncompress(reinterpret_cast<Bytef*>(image.pixels.data()), &size, reinterpret_cast<const Bytef*>(entry.at(2).data()),
               entry.at(2).size());
    return image;
}

} // namespace

Studio::Studio(Plan& plan, Cache& cache) : mPlan(plan), mCache(cache)
{
    for (const auto& entry : plan.pictures())
        plan.attempt([&] { admit(entry.second, 0); });
}

Hash Studio::admit(const Picture& picture, int depth)
{
    // Already admitted, on its own or as part of another picture.
    if (has(picture.name))
        return key(picture.name);
    if (depth > kDeepestEmbedding)
        picture.where.fail("'" + picture.name + "' embeds itself");
    Hash key = Hash(picture.key).add(codeStamp("pipeline"));
    for (const std::string& name : picture.embeds) {
        const auto embedded = mPlan.pictures().find(name);
        if (embedded == mPlan.pictures().end())
            picture.where.fail("there is no picture '" + name + "' to embed");
        key.add(admit(embedded->second, depth + 1));
    }
    // The slot appears only once everything embedded was admitted, so has() is false for a picture
    // that failed.
    return mSlots[picture.name].key = key;
}

const Image& Studio::image(const std::string& name)
{
    Slot& slot = mSlots.at(name);
    // Held while rendering, so a second thread waits and then finds the image ready. Embedded
    // pictures lock their own slots meanwhile; this cannot deadlock, as admit() lets no circle
    // through.
    const std::scoped_lock lock(slot.mutex);
    if (slot.image)
        return *slot.image;
    if (const auto entry = mCache.load(slot.key))
        return slot.image.emplace(unpack(*entry));
    slot.image = draw(mPlan.pictures().at(name));
    mCache.store(slot.key, pack(*slot.image));
    return *slot.image;
}

Image Studio::draw(const Picture& picture)
{
    Embedded embedded;
    for (const std::string& name : picture.embeds)
        embedded[name] = &image(name);
    ++mDrawn;
    try {
        return picture.render(embedded);
    } catch (const SourceError&) {
        // Already names its place in the sources; other exceptions are given the picture's.
        throw;
    } catch (const std::exception& error) {
        picture.where.fail(error.what());
    }
}

} // namespace bake
