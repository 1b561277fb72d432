// Maps the design's points to the window's pixels. The view keeps the shape of its frame for the whole run; a window
// of another shape shows it scaled, between bars.
#pragma once

#include "engine/base/Geometry.h"

#include <functional>

namespace engine {

/// A narrow phone.
inline constexpr Size kDefaultFrameSize{639, 1136};

class View {
public:
    static View& instance();

    /// The design fills the frame without borders or distortion; what does not fit is cropped evenly.
    void setDesignResolution(Size design);
    Size winSize() const { return mDesign; }
    /// The part of the design that is seen.
    const Rect& visibleRect() const { return mVisible; }

    /// In pixels.
    Size frameSize() const { return mFrame; }
    Size windowSize() const { return mWindow; }
    /// Where the view lies in the window, in pixels, y up.
    const Rect& viewport() const { return mViewport; }
    /// The whole window, bars and all, in world points.
    Rect windowRect() const;
    float pixelsPerPoint() const { return mViewport.size.height / mVisible.size.height; }
    int dpi() const { return kPhoneDpi; }

    /// `pixel` counts from the window's top left corner.
    Vec2 pixelToWorld(Vec2 pixel) const;
    Vec2 worldToPixel(Vec2 world) const;
    Vec2 snapToPixel(Vec2 world) const;

    /// Text fields switch the keyboard and the input method on while they have the focus.
    void setTextInput(bool on);
    bool isTextInputOn() const { return mTextInput; }

    // For the host.
    /// Fixes the view's shape, and takes the window to be of the same size.
    void setFrameSize(Size pixels);
    void setWindowSize(Size pixels);
    void setTextInputHook(std::function<void(bool)> hook) { mTextInputHook = std::move(hook); }

private:
    static constexpr int kPhoneDpi = 326;

    View();
    void fit();

    Size mDesign{426, 568};
    Size mFrame = kDefaultFrameSize;
    Size mWindow = kDefaultFrameSize;
    Rect mVisible;
    Rect mViewport;
    bool mTextInput = false;
    std::function<void(bool)> mTextInputHook;
};

} // namespace engine
