#include "engine/scene/Director.h"

#include "engine/render/Renderer.h"
#include "engine/render/View.h"
#include "engine/scene/Picture.h"

#include <limits>

namespace engine {

Director& Director::instance()
{
    // Never destroyed: the scene's nodes call into the game, whose statics may be gone by then.
    static auto* director = new Director;
    return *director;
}

void Director::runScene(Scene* scene, float fadeSeconds)
{
    if (!scene)
        return;
    mNextScene = scene;
    mFadeSeconds = mFadeLeft = fadeSeconds;
    mInput.setEnabled(false);
}

void Director::tick(float dt)
{
    if (isChangingScene())
        advanceSceneChange(dt);
    Scheduler::instance().tick(dt);
    Object::collectGarbage();
}

void Director::advanceSceneChange(float dt)
{
    mFadeLeft = std::max(0.0f, mFadeLeft - dt);
    if (mNextScene && mFadeLeft <= mFadeSeconds / 2) {
        mInput.cancelAllTouches();
        if (mScene) {
            mScene->exit();
            mScene->cleanup();
        }
        mScene = std::exchange(mNextScene, nullptr);
        mScene->enter();
    }
    if (!isChangingScene())
        mInput.setEnabled(true);
}

void Director::draw(Renderer& renderer)
{
    DrawContext context{renderer, visibleRect(), View::instance().pixelsPerPoint()};
    renderer.beginFrame(context.visible);
    if (mScene)
        mScene->visit(context, {});
    if (mFadeLeft > 0) {
        const float darkness = 1 - std::abs(2 * mFadeLeft / mFadeSeconds - 1);
        drawColor(context, {.globalZ = std::numeric_limits<float>::max()}, context.visible,
                  withAlpha(kBlack, static_cast<std::uint8_t>(255 * darkness)));
    }
    renderer.endFrame();
}

Rect Director::visibleRect() const
{
    return View::instance().visibleRect();
}

Size Director::winSize() const
{
    return View::instance().winSize();
}

} // namespace engine
