/*
 * Renders a glyph when its key is first asked for, packs the picture into the last page and
 * answers later requests from a map. Pages are dropped only all together, between frames. The
 * generation then goes up, which tells holders of older entries that their textures are gone.
 */
#include "engine/render/GlyphAtlas.h"

#include "engine/render/FontFace.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kPageSide = 1024;
constexpr std::size_t kMostPages = 4;
/// The clear border of every glyph. It is part of the quad, so that edges stay soft off the pixel grid.
constexpr int kMargin = 1;

} // namespace

GlyphAtlas& GlyphAtlas::instance()
{
    static GlyphAtlas sAtlas;
    return sAtlas;
}

const GlyphAtlas::Entry& GlyphAtlas::glyph(const Key& key)
{
    // A glyph without ink is stored too, so it is not rendered again. Map nodes stay put, so the
    // reference lasts until the next flush.
    const auto [entry, isNew] = mEntries.try_emplace(key);
    if (isNew)
        entry->second = place(key.face->render(key.index, key.size, key.shift, key.outline, key.weight));
    return entry->second;
}

GlyphAtlas::Entry GlyphAtlas::place(const GlyphBitmap& bitmap)
{
    const int width = bitmap.width + 2 * kMargin;
    const int height = bitmap.height + 2 * kMargin;
    if (bitmap.coverage.empty() || width > kPageSide || height > kPageSide)
        return {};

    // The next row starts below the tallest glyph of this one.
    if (mPenX + width > kPageSide) {
        mPenX = 0;
        mRowTop = mRowBottom;
    }
    if (mPages.empty() || mRowTop + height > kPageSide) {
        mPages.push_back(Texture::makeCoverage(kPageSide, kPageSide));
        mPenX = mRowTop = mRowBottom = 0;
    }
    mPages.back()->writeCoverage(mPenX + kMargin, mRowTop + kMargin, bitmap.width, bitmap.coverage);

    // A 10 by 12 bitmap with top 12 fills a 12 by 14 cell, whose bottom is at 12 - 12 - 1 = -1.
    constexpr float kToUv = 1.0f / kPageSide;
    const Size size{width, height};
    const Entry entry{mPages.back().get(),
                      {{bitmap.left - kMargin, bitmap.top - bitmap.height - kMargin}, size},
                      {Vec2{mPenX, mRowTop} * kToUv, size * kToUv}};
    mPenX += width;
    mRowBottom = std::max(mRowBottom, mRowTop + height);
    return entry;
}

void GlyphAtlas::flushIfFull()
{
    if (mPages.size() <= kMostPages)
        return;
    // The pen may keep its place: without pages, place() starts a new one at the origin.
    mEntries.clear();
    mPages.clear();
    ++mGeneration;
}

} // namespace engine
