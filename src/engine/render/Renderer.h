// Records a frame as batches of quads, then submits it to GL. Recording alone needs no GL context.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class Program;
class Texture;

struct Vertex {
    Vec2 position; ///< World points.
    Rgba color;    ///< Premultiplied.
    Vec2 uv;
};

/// Bottom left, bottom right, top left, top right.
using Quad = std::array<Vertex, 4>;

enum class Blend { Normal, Additive };

/// What it points to must live until `submit` has returned.
struct Material {
    Texture* texture = nullptr; ///< Null: plain colour.
    Program* program = nullptr; ///< Null: the standard one.
    Blend blend = Blend::Normal;

    bool operator==(const Material&) const = default;
};

constexpr Rgba premultiplied(Color color, std::uint8_t alpha)
{
    const auto scaled = [alpha](std::uint8_t channel) {
        return static_cast<std::uint8_t>((channel * alpha + 127) / 255);
    };
    return {scaled(color.r), scaled(color.g), scaled(color.b), alpha};
}

class Renderer {
public:
    /// Which pixels a batch may touch. Each nested mask owns one bit of the stencil buffer.
    struct Clip {
        std::optional<Rect> scissor;
        std::uint8_t testBits = 0;
        std::uint8_t testValue = 0;
        std::uint8_t writeBit = 0; ///< Not 0 while a mask is drawn.

        bool operator==(const Clip&) const = default;
    };

    struct Batch {
        Material material;
        float globalZ = 0;
        Clip clip;
        std::uint32_t firstQuad = 0;
        std::uint32_t quadCount = 0;
        int custom = -1; ///< The index of the function that runs in place of quads.
        bool clearsMask = false;
    };

    void beginFrame(Rect visibleWorld);
    void endFrame();

    /// What can still be seen under the current scissors: anything outside may be culled.
    const Rect& cullRect() const { return mClip.scissor ? *mClip.scissor : mVisible; }

    /// Lower global z is drawn first; equal ones keep their order.
    void addQuad(const Material& material, const Quad& quad, float globalZ = 0)
    {
        if (!mBatchOpen || globalZ != mBatchZ || material != mBatches.back().material)
            openBatch(material, globalZ);
        mQuads.push_back(quad);
        ++mBatches.back().quadCount;
    }

    /// `draw` runs during `submit` and may change any GL state.
    void addCustom(std::function<void()> draw, float globalZ = 0);

    /// Drawn before the rest, in the bars that a window of another shape leaves around the view, in world points.
    void addBackdropQuad(Texture* texture, const Quad& quad);

    /// Nested scissors intersect.
    void pushScissor(Rect world);
    void popScissor();

    /// The quads after `beginStencil` draw the mask (where they are at least half opaque), those after `beginMasked`
    /// are clipped by it. All of them are drawn together, at the outermost mask's global z.
    void beginStencil(float globalZ = 0);
    void beginMasked(bool inverted);
    void endMasked();

    /// Clears the window, fills its bars with the backdrop and draws the recorded frame into the view's viewport.
    void submit();

    std::span<const Batch> batches() const { return mBatches; }
    std::span<const Quad> quads() const { return mQuads; }
    std::span<const Quad> backdropQuads() const { return mBackdropQuads; }

private:
    void openBatch(const Material& material, float globalZ);
    void pushClip(const Clip& clip);
    void popClip();

    Rect mVisible;
    std::vector<Quad> mQuads;
    std::vector<Batch> mBatches;
    std::vector<std::function<void()>> mCustoms;
    std::vector<Quad> mBackdropQuads;
    Texture* mBackdropTexture = nullptr;
    bool mBatchOpen = false;
    float mBatchZ = 0;

    Clip mClip;
    std::vector<Clip> mOuterClips;
    int mMaskDepth = 0;
    float mMaskZ = 0;
};

} // namespace engine
