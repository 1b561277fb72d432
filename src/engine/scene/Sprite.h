// A node that shows one picture, stretched over its content box. With slices it is a nine-slice image.
#pragma once

#include "engine/scene/Picture.h"

#include <optional>

namespace engine {

class Sprite : public Node {
public:
    /// A sprite of a sheet frame or an image file; null when there is no such picture.
    static Sprite* create(std::string_view picture);

    explicit Sprite(FramePtr frame = nullptr);

    const FramePtr& frame() const { return mFrame; }
    /// The content size follows the frame, unless `setFixedSize` or `setFitBox` was called. Null shows nothing.
    virtual void setFrame(FramePtr frame);
    /// Returns false, and changes nothing, when there is no such picture.
    bool setPicture(std::string_view picture);

    /// Every frame is stretched to this size.
    void setFixedSize(Size size);
    /// Frames larger than this are shrunk to fit, keeping their shape.
    void setFitBox(Size box);
    void setSlices(Slices slices) { mStyle.slices = slices; }
    /// Fills a box of that size by repeating the picture, which must be an image file of its own with sides that are
    /// powers of two. `offset` scrolls it.
    void setTiled(Size size, Vec2 offset = {});

    /// Mirrors the picture alone, not the children.
    void setFlippedX(bool flipped) { mStyle.flippedX = flipped; }
    void setFlippedY(bool flipped) { mStyle.flippedY = flipped; }
    bool isFlippedX() const { return mStyle.flippedX; }
    void setAdditive(bool additive) { mStyle.additive = additive; }

    /// Null is the standard program. Neighbouring sprites with the same program and sheet are drawn in one batch.
    void setProgram(std::shared_ptr<Program> program);
    const std::shared_ptr<Program>& program() const { return mProgram; }

protected:
    void draw(DrawContext& context, const DrawState& state) override;
    const PictureStyle& style() const { return mStyle; }

private:
    enum class Sizing { Natural, Fixed, Fit };

    FramePtr mFrame;
    PictureStyle mStyle;
    std::shared_ptr<Program> mProgram;
    Sizing mSizing = Sizing::Natural;
    Size mFitBox;
    std::optional<Vec2> mTileOffset;
};

/// A sprite that shows only a share of its picture, growing from one edge.
class ProgressBar : public Sprite {
public:
    enum class From { Left, Right, Bottom, Top };

    explicit ProgressBar(FramePtr frame = nullptr, From from = From::Left) : Sprite(std::move(frame)), mFrom(from) {}

    float percent() const { return mPercent; }
    /// Kept within 0 and 100.
    void setPercent(float percent);
    void setFrom(From from) { mFrom = from; }

protected:
    void draw(DrawContext& context, const DrawState& state) override;

private:
    From mFrom;
    float mPercent = 0;
};

} // namespace engine
