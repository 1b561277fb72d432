/*
 * Keeps pictures on the GPU, made either from PNG files or from coverage bytes written by the
 * program. Loading reads only a file's header; the pixels are decoded in prepareFrame, on several
 * threads if need be, or else in bind, which uploads them. The pixels of a file are dropped after
 * the upload and read again when needed, while coverage stays in memory and goes up again in a new
 * context. The list of uploaded file textures is what the budget is counted over.
 */
#include "engine/render/Texture.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/render/GlContext.h"
#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <thread>
#include <utility>

namespace engine {
namespace {

/// A PNG opens with its signature and its header chunk, whose first fields are the width and the height.
constexpr std::string_view kPngStart{"\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16};
constexpr std::uint32_t kLargestSide = 16384;

/// Reading a large page again costs a frame more than a popup may take to open, so pictures of files give their memory
/// back only while those held exceed the budget, those out of sight longest first, and none drawn in the last minute.
constexpr std::int64_t kIdleSeconds = 60;
std::size_t sBudget = kTextureBudget;
/// Decoding is mostly inflating, which a core does alone; a frame seldom needs more new pictures than this.
constexpr std::size_t kMostDecoders = 4;

/// The textures of files that hold pixels in the current context. It outlives them: some last as long as the process.
std::vector<Texture*>& uploaded()
{
    static auto* sUploaded = new std::vector<Texture*>;
    return *sUploaded;
}

// Reads four bytes, highest first: 0, 0, 2, 128 give 640. A file that ends early leaves the stream
// failed, which gives null, as do zero and sides that are too large.
std::optional<int> readSide(std::istream& stream)
{
    std::uint32_t side = 0;
    for (int byte = 0; byte < 4; ++byte)
        side = side << 8 | static_cast<std::uint8_t>(stream.get());
    return stream && side > 0 && side <= kLargestSide ? std::optional<int>(side) : std::nullopt;
}

} // namespace

std::shared_ptr<Texture> Texture::load(std::string_view file, float density)
{
    // Weak pointers, so the table keeps no texture alive. The density is part of the key because
    // it decides the size in points and the use of mipmaps.
    static std::map<std::pair<std::string, float>, std::weak_ptr<Texture>> sInUse;

    const std::string path = files::fullPath(file);
    if (path.empty())
        return nullptr;
    std::weak_ptr<Texture>& known = sInUse[{path, density}];
    if (auto texture = known.lock())
        return texture;

    std::ifstream stream(path, std::ios::binary);
    // The sides follow directly after these sixteen bytes, width before height, so the three reads
    // must keep their order.
    std::string start(kPngStart.size(), '\0');
    stream.read(start.data(), std::ssize(start));
    const auto width = readSide(stream);
    const auto height = readSide(stream);
    if (start != kPngStart || !width || !height)
        return nullptr;
    auto texture = std::make_shared<Texture>(std::string(file), *width, *height, density);
    known = texture;
    return texture;
}

std::shared_ptr<Texture> Texture::makeCoverage(int width, int height)
{
    auto texture = std::make_shared<Texture>(std::string(), width, height, 1);
    texture->mCoverage.resize(static_cast<std::size_t>(width) * height);
    return texture;
}

Texture::Texture(std::string file, int width, int height, float density)
    : mFile(std::move(file)), mWidth(width), mHeight(height), mDensity(density)
{}

Texture::~Texture()
{
    release();
}

bool Texture::isUploaded() const
{
    return isCurrentGlContext(mContext);
}

void Texture::release()
{
    // A handle is deleted only in the context that made it; in another, the same number may belong
    // to a different texture.
    if (isUploaded())
        glDeleteTextures(1, &mHandle);
    mContext = 0;
    // The list holds plain pointers, so a texture must leave it before it dies.
    std::erase(uploaded(), this);
}

void Texture::setRepeat(bool repeat)
{
    // Added to the flag rather than assigned, so a second call with the same value does not lose a
    // change that bind has yet to apply.
    mSamplingChanged |= repeat != mRepeat;
    mRepeat = repeat;
}

void Texture::writeCoverage(int x, int y, int width, std::span<const std::uint8_t> coverage)
{
    // The height follows from the data: 12 bytes at width 4 are 3 rows. The width must not be
    // zero, and the block must lie inside the texture.
    const int height = static_cast<int>(coverage.size()) / width;
    for (int row = 0; row < height; ++row)
        std::ranges::copy(coverage.subspan(static_cast<std::size_t>(row) * width, width),
                          mCoverage.begin() + std::ptrdiff_t{y + row} * mWidth + x);
    // Equal bounds mean that nothing is waiting, and then the top starts at y instead of staying
    // at 0. Writes to rows 10 to 14 and then 30 to 35 leave one band from 10 to 35, with the rows
    // between sent along.
    mDirtyTop = mDirtyTop == mDirtyBottom ? y : std::min(mDirtyTop, y);
    mDirtyBottom = std::max(mDirtyBottom, y + height);
}

void Texture::bind()
{
    const bool isNew = !isUploaded();
    if (isNew) {
        mContext = glContextId();
        glGenTextures(1, &mHandle);
    }
    glBindTexture(GL_TEXTURE_2D, mHandle);

    // Before the pixels: the driver sizes the storage by the filter, and would keep room for mipmaps otherwise.
    if (std::exchange(mSamplingChanged, false) || isNew) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, hasMipmaps() ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
            glTexParameteri(GL_TEXTURE_2D, axis, mRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }

    if (isNew && mCoverage.empty()) {
        uploadFile();
    } else if (isNew) {
        // Only room is made here. Marking all rows as changed makes the upload below fill it,
        // including coverage first written for an earlier context.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, mWidth, mHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        mDirtyTop = 0;
        mDirtyBottom = mHeight;
    }
    if (mDirtyTop < mDirtyBottom)
        uploadCoverage();
}

void Texture::prepareFrame(std::span<Texture* const> drawn)
{
    const std::int64_t now = clock::now();
    std::vector<Texture*> fresh;
    for (Texture* texture : drawn) {
        // Stamped before the budget is looked at, so nothing in this frame counts as idle.
        texture->mLastDrawn = now;
        // A texture may be drawn several times in a frame; listing it twice would let two threads
        // decode into it at once.
        if (!texture->mFile.empty() && !texture->isUploaded() && !texture->mDecoded &&
            std::ranges::find(fresh, texture) == fresh.end())
            fresh.push_back(texture);
    }

    if (fresh.size() == 1) {
        fresh.front()->decode();
    } else if (!fresh.empty()) {
        // The shared counter hands each index to one decoder. The threads are joined at the end of
        // this block, before the counter goes and before anything below reads the textures.
        std::atomic<std::size_t> next = 0;
        std::vector<std::jthread> decoders;
        for (std::size_t decoder = 0; decoder < std::min(fresh.size(), kMostDecoders); ++decoder)
            decoders.emplace_back([&] {
                for (std::size_t index; (index = next++) < fresh.size();)
                    fresh[index]->decode();
            });
    }

    std::size_t held = 0;
    for (const Texture* texture : uploaded())
        held += texture->mBytes;
    if (held <= sBudget)
        return;
    // A copy, because release erases from the uploaded list and would upset a loop over it.
    std::vector<Texture*> idle;
    std::ranges::copy_if(uploaded(), std::back_inserter(idle),
                         [now](const Texture* texture) { return now - texture->mLastDrawn > kIdleSeconds; });
    std::ranges::sort(idle, {}, &Texture::mLastDrawn);
    // Stops as soon as the rest fits. With a budget of 160, 200 held and idle ones of 30, 20 and
    // 40, oldest first, the first two go and 150 remain.
    for (auto texture = idle.begin(); texture != idle.end() && held > sBudget; ++texture) {
        held -= (*texture)->mBytes;
        (*texture)->release();
    }
}

void Texture::setBudget(std::size_t bytes)
{
    sBudget = bytes;
}

/// May run on any thread.
void Texture::decode()
{
    // A failure is stored as an empty image, not as nothing, so the file is not tried again before
    // uploadFile reports it.
    mDecoded = Image::load(mFile).value_or(Image{});
    for (Rgba& pixel : mDecoded->pixels)
        if (pixel.a != 255)
            pixel = premultiplied({pixel.r, pixel.g, pixel.b}, pixel.a);
}

void Texture::uploadFile()
{
    // Reached when bind is called without prepareFrame having decoded the file.
    if (!mDecoded)
        decode();
    if (!mDecoded || mDecoded->pixels.empty()) {
        warn("malformed image {}", mFile);
        // One transparent pixel is uploaded instead, so the texture counts as uploaded and later
        // binds do not repeat the warning.
        mDecoded = Image{1, 1, {Rgba{0, 0, 0, 0}}};
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, mDecoded->width, mDecoded->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 mDecoded->pixels.data());
    mBytes = std::span(mDecoded->pixels).size_bytes();
    if (hasMipmaps()) {
        glGenerateMipmap(GL_TEXTURE_2D);
        // Each level has a quarter of the texels of the one before, and 1/4 + 1/16 + ... comes to
        // 1/3.
        mBytes += mBytes / 3;
    }
    mDecoded.reset();
    // After a change of context the texture may still be listed from its earlier upload; a second
    // entry would count its bytes twice.
    std::erase(uploaded(), this);
    uploaded().push_back(this);
}

bool Texture::hasMipmaps() const
{
    if (mDensity <= kImageDensity)
        return false;
    // Plain ES 2 has mipmaps only for sides that are powers of two.
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && std::string_view(extensions).find("GL_OES_texture_npot") != std::string_view::npos;
}

void Texture::uploadCoverage()
{
    // Whole rows are sent, though a write may be narrower, so the data lies in memory just as GL
    // reads it. Coverage 128 becomes 128 in all four channels, which is half-transparent white,
    // premultiplied.
    std::vector<Rgba> rows(static_cast<std::size_t>((mDirtyBottom - mDirtyTop) * mWidth));
    const std::uint8_t* alpha = mCoverage.data() + std::ptrdiff_t{mDirtyTop} * mWidth;
    for (Rgba& pixel : rows) {
        pixel = {*alpha, *alpha, *alpha, *alpha};
        ++alpha;
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, mDirtyTop, mWidth, mDirtyBottom - mDirtyTop, GL_RGBA, GL_UNSIGNED_BYTE,
                    rows.data());
    mDirtyTop = mDirtyBottom = 0;
}

} // namespace engine
