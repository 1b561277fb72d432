// Runs the frame: owns the running scene and the change to the next one, advances time, and draws.
#pragma once

#include "engine/input/InputDispatcher.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class Director {
public:
    static Director& instance();

    /// Shows `scene` from the next frame on. With a fade, the old scene darkens for half that time and the new one
    /// brightens for the other half, and input is off meanwhile.
    void runScene(Scene* scene, float fadeSeconds = 0);
    Scene* runningScene() const { return mScene; }
    bool isChangingScene() const { return mNextScene || mFadeLeft > 0; }

    /// One frame of time: the scene change, the scheduler, and freeing what nothing holds any more.
    void tick(float dt);
    /// Records one frame, from `beginFrame` to `endFrame`.
    void draw(Renderer& renderer);
    /// Fills the bars around the view of a window of another shape: the picture at the view's scale, centred on the
    /// design's middle, and repeated mirrored, so that each copy meets the next at a like edge. Null leaves them black.
    void setBackdrop(FramePtr picture) { mBackdrop = std::move(picture); }
    const FramePtr& backdrop() const { return mBackdrop; }

    InputDispatcher& input() { return mInput; }

    /// The part of the design area that is on screen, in world space.
    Rect visibleRect() const;
    Size visibleSize() const { return visibleRect().size; }
    /// The design size.
    Size winSize() const;

    float frameInterval() const { return mFrameInterval; }
    void setFrameInterval(float seconds) { mFrameInterval = seconds; }
    /// While not animating, the host runs no frames.
    bool isAnimating() const { return mAnimating; }
    void startAnimation() { mAnimating = true; }
    void stopAnimation() { mAnimating = false; }

    /// Asks the host to end the application after this frame.
    void end() { mEnded = true; }
    bool isEnded() const { return mEnded; }

private:
    void advanceSceneChange(float dt);
    /// Below a `brightness` of 1 it darkens with the view as the scenes change.
    void drawBackdrop(Renderer& renderer, float brightness) const;

    InputDispatcher mInput;
    Ref<Scene> mScene;
    Ref<Scene> mNextScene;
    FramePtr mBackdrop;
    float mFadeSeconds = 0;
    float mFadeLeft = 0;
    float mFrameInterval = 1.0f / 60;
    bool mAnimating = true;
    bool mEnded = false;
};

} // namespace engine
