// Keeps the pictures of the glyphs drawn so far on a few shared textures.
#pragma once

#include "engine/base/Geometry.h"

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class FontFace;
class Texture;
struct GlyphBitmap;

class GlyphAtlas {
public:
    /// Lengths are in pixels.
    struct Key {
        FontFace* face;
        std::uint32_t index;
        float size;
        float shift;
        float outline;
        int weight;

        auto operator<=>(const Key&) const = default;
    };

    struct Entry {
        Texture* texture = nullptr; ///< Null for a glyph without ink.
        Rect pixels;                ///< From the pen, y up.
        Rect uv;
    };

    static GlyphAtlas& instance();

    const Entry& glyph(const Key& key);

    /// Starts afresh once it has grown too large. Must not run between recording a frame and submitting it.
    void flushIfFull();
    unsigned generation() const { return mGeneration; }

private:
    Entry place(const GlyphBitmap& bitmap);

    std::map<Key, Entry> mEntries;
    std::vector<std::shared_ptr<Texture>> mPages;
    // Glyphs fill the last page row by row.
    int mPenX = 0;
    int mRowTop = 0;
    int mRowBottom = 0;
    unsigned mGeneration = 1;
};

} // namespace engine
