/*
 * Turns calls in drawing order into batches that share material, depth and clip. A change of clip
 * closes the open batch, so the next quad starts a new one. Clips form a stack: scissors and masks
 * each push a changed copy and must be closed in reverse order. Sorting moves only the batches;
 * the quads stay where their indices point.
 */
#include "engine/render/Renderer.h"

#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace engine {
namespace {

Rect intersection(const Rect& a, const Rect& b)
{
    const Vec2 origin{std::max(a.left(), b.left()), std::max(a.bottom(), b.bottom())};
    return {origin,
            {std::max(0.0f, std::min(a.right(), b.right()) - origin.x),
             std::max(0.0f, std::min(a.top(), b.top()) - origin.y)}};
}

} // namespace

void Renderer::beginFrame(Rect visibleWorld)
{
    GlyphAtlas::instance().flushIfFull();
    mVisible = visibleWorld;
    mQuads.clear();
    mBatches.clear();
    mCustoms.clear();
    mBackdropQuads.clear();
    mBackdropTexture = nullptr;
    mBatchOpen = false;
}

void Renderer::addBackdropQuad(Texture* texture, const Quad& quad)
{
    mBackdropTexture = texture;
    mBackdropQuads.push_back(quad);
}

void Renderer::endFrame()
{
    assert(mOuterClips.empty() && "a scissor or a mask was left open");
    mBatchOpen = false;
    // The sort must be stable: it keeps equal depths in recorded order, and so a mask ahead of
    // what it clips.
    if (!std::ranges::is_sorted(mBatches, {}, &Batch::globalZ))
        std::ranges::stable_sort(mBatches, {}, &Batch::globalZ);
}

void Renderer::openBatch(const Material& material, float globalZ)
{
    mBatches.push_back({.material = material,
                        .globalZ = mMaskDepth > 0 ? mMaskZ : globalZ,
                        .clip = mClip,
                        .firstQuad = static_cast<std::uint32_t>(mQuads.size())});
    mBatchOpen = true;
    // The depth asked for, not the mask's, because addQuad() compares it with the caller's next
    // one.
    mBatchZ = globalZ;
}

void Renderer::addCustom(std::function<void()> draw, float globalZ)
{
    openBatch({}, globalZ);
    mBatches.back().custom = static_cast<int>(mCustoms.size());
    mCustoms.push_back(std::move(draw));
    // Quads must not join this batch, which runs a function in their place.
    mBatchOpen = false;
}

void Renderer::pushClip(const Clip& clip)
{
    mOuterClips.push_back(std::exchange(mClip, clip));
    mBatchOpen = false;
}

void Renderer::popClip()
{
    mClip = mOuterClips.back();
    mOuterClips.pop_back();
    mBatchOpen = false;
}

void Renderer::pushScissor(Rect world)
{
    Clip clip = mClip;
    clip.scissor = intersection(cullRect(), world);
    pushClip(clip);
}

void Renderer::popScissor()
{
    popClip();
}

void Renderer::beginStencil(float globalZ)
{
    if (mMaskDepth == 0)
        mMaskZ = globalZ;
    // The outer test bits are left out, so a nested mask is drawn whole. The content tests the
    // outer bits as well as its own.
    pushClip({.scissor = mClip.scissor, .writeBit = static_cast<std::uint8_t>(1 << mMaskDepth++)});
    openBatch({}, globalZ);
    mBatches.back().clearsMask = true;
}

void Renderer::beginMasked(bool inverted)
{
    // The bit is read before the mask's clip is popped. With an inverted mask on bit 2 inside a
    // normal one on bit 1, testBits becomes 3 and testValue stays 1.
    const std::uint8_t bit = mClip.writeBit;
    popClip();
    Clip clip = mClip;
    clip.testBits |= bit;
    clip.testValue |= inverted ? 0 : bit;
    pushClip(clip);
}

void Renderer::endMasked()
{
    popClip();
    --mMaskDepth;
}

} // namespace engine
