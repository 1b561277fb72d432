/*
 * Fits the design to the frame and the frame to the window, and converts points to pixels and
 * back. Each setter that changes a size runs the fit again, so the conversions work from current
 * rectangles.
 */
#include "engine/render/View.h"

#include <algorithm>

namespace engine {

View& View::instance()
{
    static View sView;
    return sView;
}

View::View()
{
    fit();
}

void View::setDesignResolution(Size design)
{
    mDesign = design;
    fit();
}

void View::setFrameSize(Size pixels)
{
    mFrame = mWindow = pixels;
    fit();
}

void View::setWindowSize(Size pixels)
{
    mWindow = pixels;
    fit();
}

void View::fit()
{
    // The larger ratio fills the frame. A 426 by 568 design in a 639 by 1136 frame takes 2, not
    // 1.5, so 319.5 by 568 points are seen, starting at x 53.25.
    const float cover = std::max(mFrame.width / mDesign.width, mFrame.height / mDesign.height);
    mVisible.size = {mFrame.width / cover, mFrame.height / cover};
    mVisible.origin = mDesign.center() - mVisible.size.center();

    const float contain = std::min(mWindow.width / mFrame.width, mWindow.height / mFrame.height);
    // At least one pixel, so that a tiny window does not lead to a division by zero in the
    // conversions.
    const auto wholePixels = [contain](float length) { return std::max(1.0f, std::round(length * contain)); };
    mViewport.size = {wholePixels(mFrame.width), wholePixels(mFrame.height)};
    const Vec2 bars = mWindow.center() - mViewport.size.center();
    mViewport.origin = {std::floor(bars.x), std::floor(bars.y)};
}

Rect View::windowRect() const
{
    const float scale = 1 / pixelsPerPoint();
    return {mVisible.origin - mViewport.origin * scale, mWindow * scale};
}

Vec2 View::pixelToWorld(Vec2 pixel) const
{
    // Window pixels count down from the top, the viewport and the world up from the bottom.
    const Vec2 inside = Vec2{pixel.x, mWindow.height - pixel.y} - mViewport.origin;
    return mVisible.origin + inside / pixelsPerPoint();
}

Vec2 View::worldToPixel(Vec2 world) const
{
    const Vec2 pixel = mViewport.origin + (world - mVisible.origin) * pixelsPerPoint();
    return {pixel.x, mWindow.height - pixel.y};
}

Vec2 View::snapToPixel(Vec2 world) const
{
    const Vec2 pixel = worldToPixel(world);
    return pixelToWorld({std::round(pixel.x), std::round(pixel.y)});
}

void View::setTextInput(bool on)
{
    mTextInput = on;
    if (mTextInputHook)
        mTextInputHook(on);
}

} // namespace engine
