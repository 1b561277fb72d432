// A picture on the GPU, with premultiplied alpha. It is decoded and uploaded when first drawn, so a run that draws
// nothing needs no GL context. While the pictures held are more than a budget, those of files that have not been drawn
// for a while give their memory back, and are read again when next drawn.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Texels a point of a loose image file.
inline constexpr float kImageDensity = 2;

/// Bytes of pictures of files that the game holds at most, unless a frame needs more.
inline constexpr std::size_t kTextureBudget = std::size_t{160} << 20;

class Texture {
public:
    /// Reads only the header. Null for a file that is missing or no PNG. A file in use gives the same texture again.
    static std::shared_ptr<Texture> load(std::string_view file, float density = kImageDensity);
    /// A transparent texture of white, whose coverage is filled in with `writeCoverage`.
    static std::shared_ptr<Texture> makeCoverage(int width, int height);

    Texture(std::string file, int width, int height, float density);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& file() const { return mFile; }
    Size size() const { return pixelSize() * (1 / mDensity); }
    Size pixelSize() const { return {mWidth, mHeight}; }

    void setRepeat(bool repeat);

    void writeCoverage(int x, int y, int width, std::span<const std::uint8_t> coverage);

    /// Needs a GL context.
    void bind();

    /// Readies the textures that a frame is about to draw, so that `bind` finds them decoded: the files of those
    /// still to be uploaded are read side by side. Then, while over the budget, gives back the memory of those that
    /// have not been drawn for a while. Needs a GL context.
    static void prepareFrame(std::span<Texture* const> drawn);
    /// `kTextureBudget` unless set.
    static void setBudget(std::size_t bytes);
    /// Whether its pixels are held for the current context.
    bool isUploaded() const;

private:
    void decode();
    void uploadFile();
    void release();
    void uploadCoverage();
    /// Dense art is drawn large on cards and small in the town, where it would shimmer without them.
    bool hasMipmaps() const;

    std::string mFile;
    int mWidth;
    int mHeight;
    float mDensity;
    bool mRepeat = false;
    bool mSamplingChanged = true;

    std::optional<Image> mDecoded; ///< Premultiplied, between `prepareFrame` and the upload.
    std::int64_t mLastDrawn = 0;   ///< Seconds of the clock.
    std::size_t mBytes = 0;        ///< What the driver holds for it.

    std::vector<std::uint8_t> mCoverage;
    int mDirtyTop = 0;
    int mDirtyBottom = 0;

    unsigned mHandle = 0;
    unsigned mContext = 0;
};

} // namespace engine
