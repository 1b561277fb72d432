/*
 * Shows a frame stretched over the node's box, tiled across it, or cut to a share of it for a
 * progress bar. The sizing mode decides whether a new frame changes the content size, and drawing
 * reads only that size. A tile offset, once set, switches drawing from the stretched picture to a
 * repeated one.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/Program.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

Sprite* Sprite::create(std::string_view picture)
{
    FramePtr frame = findPicture(picture);
    return frame ? make<Sprite>(std::move(frame)) : nullptr;
}

Sprite::Sprite(FramePtr frame)
{
    setAnchor(kAnchorCenter);
    Sprite::setFrame(std::move(frame));
}

void Sprite::setFrame(FramePtr frame)
{
    mFrame = std::move(frame);
    if (!mFrame || mSizing == Sizing::Fixed)
        return;
    const Size natural = mFrame->size;
    // The 1 keeps small frames from growing. A 200 x 200 frame in a 100 x 50 box gets min(1, 0.5,
    // 0.25) and becomes 50 x 50.
    const float shrink =
        mSizing == Sizing::Fit ? std::min({1.0f, mFitBox.width / natural.width, mFitBox.height / natural.height}) : 1;
    setContentSize(natural * shrink);
}

bool Sprite::setPicture(std::string_view picture)
{
    FramePtr frame = findPicture(picture);
    if (!frame)
        return false;
    setFrame(std::move(frame));
    return true;
}

void Sprite::setFixedSize(Size size)
{
    mSizing = Sizing::Fixed;
    setContentSize(size);
}

void Sprite::setFitBox(Size box)
{
    mSizing = Sizing::Fit;
    mFitBox = box;
    // Setting the same frame again works out the size for the new box.
    setFrame(mFrame);
}

void Sprite::setTiled(Size size, Vec2 offset)
{
    setFixedSize(size);
    mTileOffset = offset;
    if (mFrame)
        mFrame->texture->setRepeat(true);
}

void Sprite::setProgram(std::shared_ptr<Program> program)
{
    mProgram = std::move(program);
    // The standard program has one spelling in a material, or sprites that name it would not batch with the rest.
    mStyle.program = mProgram == Program::standard() ? nullptr : mProgram.get();
}

void Sprite::draw(DrawContext& context, const DrawState& state)
{
    if (!mFrame)
        return;
    const Size size = contentSize();
    if (!mTileOffset)
        return drawPicture(context, state, *mFrame, size, mStyle);

    // Coordinates above 1 repeat the texture: a 256 x 128 box with a 64 x 64 tile spans 4 x 2
    // repeats, and an offset of 16 shifts it by a quarter of a tile.
    const Size tile = mFrame->size;
    drawQuad(context, state, {mFrame->texture.get(), mStyle.program}, {{}, size},
             {{mTileOffset->x / tile.width, mTileOffset->y / tile.height},
              {size.width / tile.width, size.height / tile.height}});
}

void ProgressBar::setPercent(float percent)
{
    // Clamping would let NaN through, since it fails both comparisons.
    mPercent = std::isnan(percent) ? 0 : std::clamp(percent, 0.0f, 100.0f);
}

void ProgressBar::draw(DrawContext& context, const DrawState& state)
{
    if (!frame())
        return;
    const Size size = contentSize();
    // The picture keeps its full size and the window cuts it, so it is not squashed. At 30 percent
    // of a width of 200, Left shows 0 to 60 and Right 140 to 200.
    const Size part = size * (mPercent / 100);
    Rect window;
    switch (mFrom) {
    case From::Left: window = {{}, {part.width, size.height}}; break;
    case From::Right: window = {{size.width - part.width, 0}, {part.width, size.height}}; break;
    case From::Bottom: window = {{}, {size.width, part.height}}; break;
    case From::Top: window = {{0, size.height - part.height}, {size.width, part.height}}; break;
    }
    drawPicture(context, state, *frame(), size, style(), &window);
}

} // namespace engine
