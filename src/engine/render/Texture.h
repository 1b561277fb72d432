// A picture on the GPU, with premultiplied alpha. It is decoded and uploaded when first drawn, so a run that draws
// nothing needs no GL context.
#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Texels a point of a loose image file.
inline constexpr float kImageDensity = 2;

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

private:
    void uploadFile() const;
    void uploadCoverage();
    /// Dense art is drawn large on cards and small in the town, where it would shimmer without them.
    bool hasMipmaps() const;

    std::string mFile;
    int mWidth;
    int mHeight;
    float mDensity;
    bool mRepeat = false;
    bool mSamplingChanged = true;

    std::vector<std::uint8_t> mCoverage;
    int mDirtyTop = 0;
    int mDirtyBottom = 0;

    unsigned mHandle = 0;
    unsigned mContext = 0;
};

} // namespace engine
