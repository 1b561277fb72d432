// One font file: its metrics, the spacing of its glyphs, and their pictures.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

struct FT_FaceRec_;
struct hb_font_t;

namespace engine {

struct GlyphBitmap {
    int left = 0; ///< From the pen to the bitmap's top left corner, in pixels, y up.
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

/// Lengths are in em unless they are said to be in pixels.
class FontFace {
public:
    struct ShapedGlyph {
        std::uint32_t index;
        std::uint32_t character; ///< Where in the shaped text it comes from.
        float advance;
        float offset;
    };

    /// A face lasts for the whole run. Null, with a warning the first time, for a missing or malformed file.
    static FontFace* open(std::string_view file);

    FontFace(FT_FaceRec_* face, hb_font_t* shaper) : mFace(face), mShaper(shaper) {}
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace();

    float ascent() const;
    float descent() const;
    /// The weight class: 400 is regular, 700 bold.
    int weight() const;
    bool has(char32_t character) const;

    /// With kerning, without ligatures.
    std::vector<ShapedGlyph> shape(std::u32string_view text) const;

    /// All three lengths are in pixels. An `outline` above 0 gives the glyph grown by that much. The strokes of a face
    /// lighter than `weight` are thickened to look about as heavy.
    GlyphBitmap render(std::uint32_t index, float size, float shift, float outline, int weight = 0);

private:
    FT_FaceRec_* mFace;
    hb_font_t* mShaper;
};

} // namespace engine
