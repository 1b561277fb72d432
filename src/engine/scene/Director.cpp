/*
 * Runs the scenes: it changes them behind a fade to black, moves time on, and draws each frame.
 * runScene only notes the next scene; later ticks count the fade down and swap the scenes at its
 * darkest point, and draw works out the darkness from the same countdown. Bars around the view are
 * filled with mirrored copies of the backdrop, if there is one.
 */
#include "engine/scene/Director.h"

#include "engine/render/Renderer.h"
#include "engine/render/View.h"
#include "engine/scene/Picture.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

/// The part of a picture's copy that lies in `area`, with the picture turned over on odd columns and rows.
void addMirroredTile(Renderer& renderer, const SpriteFrame& picture, const Rect& tile, bool turnedX, bool turnedY,
                     const Rect& area, Rgba color)
{
    // The tile is cut to the area here, and its texture coordinates with it, so no scissor is
    // needed.
    const float left = std::max(tile.left(), area.left());
    const float right = std::min(tile.right(), area.right());
    const float bottom = std::max(tile.bottom(), area.bottom());
    const float top = std::min(tile.top(), area.top());
    if (left >= right || bottom >= top)
        return;

    // The texture's v runs down from the picture's top.
    const Rect& uv = picture.uv;
    const auto u = [&](float x) {
        // The share is measured on the whole tile, so a cut tile shows the matching part of the
        // picture and is not squeezed. An edge at a quarter of the width reads at 0.25, or at 0.75
        // when turned over.
        const float share = (x - tile.left()) / tile.size.width;
        return uv.left() + uv.size.width * (turnedX ? 1 - share : share);
    };
    const auto v = [&](float y) {
        const float share = (tile.top() - y) / tile.size.height;
        return uv.origin.y + uv.size.height * (turnedY ? 1 - share : share);
    };
    renderer.addBackdropQuad(picture.texture.get(), {{{{left, bottom}, color, {u(left), v(bottom)}},
                                                      {{right, bottom}, color, {u(right), v(bottom)}},
                                                      {{left, top}, color, {u(left), v(top)}},
                                                      {{right, top}, color, {u(right), v(top)}}}});
}

/// Covers `area` with copies of the picture, the even ones laid as the first, which is centred on `middle`.
void addBackdrop(Renderer& renderer, const SpriteFrame& picture, Vec2 middle, const Rect& area, Rgba color)
{
    const Size step = picture.trimmed.size;
    if (step.width <= 0 || step.height <= 0 || area.size.width <= 0 || area.size.height <= 0)
        return;
    const Vec2 first = middle - step.center();
    const auto range = [](float from, float to, float origin, float length) {
        // Floor and ceiling give every tile that touches the span, also left of the origin: from
        // -5 to 25 with tiles of 10 gives -1 up to but not including 3.
        return std::pair{static_cast<int>(std::floor((from - origin) / length)),
                         static_cast<int>(std::ceil((to - origin) / length))};
    };
    const auto [firstColumn, endColumn] = range(area.left(), area.right(), first.x, step.width);
    const auto [firstRow, endRow] = range(area.bottom(), area.top(), first.y, step.height);
    for (int row = firstRow; row < endRow; ++row)
        for (int column = firstColumn; column < endColumn; ++column) {
            const Rect tile{first + Vec2{column * step.width, row * step.height}, step};
            // Compared with 0 rather than 1, since the remainder of a negative odd number is -1.
            addMirroredTile(renderer, picture, tile, column % 2 != 0, row % 2 != 0, area, color);
        }
}

} // namespace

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
    // The current scene stays until the fade is half done; a call before then replaces the scene
    // that was waiting. Without a fade the change comes with the next tick.
    mNextScene = scene;
    mFadeSeconds = mFadeLeft = fadeSeconds;
    mInput.setEnabled(false);
}

void Director::tick(float dt)
{
    if (isChangingScene())
        advanceSceneChange(dt);
    Scheduler::instance().tick(dt);
    // Last, after the scene change and the scheduled work of this tick.
    Object::collectGarbage();
}

void Director::advanceSceneChange(float dt)
{
    mFadeLeft = std::max(0.0f, mFadeLeft - dt);
    // With a fade of 1 second the swap comes once 0.5 is left, when the screen is black. A long
    // tick may pass that point and still swaps, as the test is not for equality.
    if (mNextScene && mFadeLeft <= mFadeSeconds / 2) {
        mInput.cancelAllTouches();
        if (mScene) {
            mScene->exit();
            mScene->cleanup();
        }
        // The waiting scene is cleared before enter runs, so a runScene called from there is kept
        // for a further change.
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
    // Rises from 0 to 1 at half time and falls again: with 0.75 of 1 second left it is 0.5. The
    // test also keeps a fade of no length from dividing by zero.
    const float darkness = mFadeLeft > 0 ? 1 - std::abs(2 * mFadeLeft / mFadeSeconds - 1) : 0;
    if (mBackdrop)
        drawBackdrop(renderer, 1 - darkness);
    if (mScene)
        mScene->visit(context, {});
    // The black covers only the visible part of the design, which is why the backdrop in the bars
    // is dimmed by its own colour above. The largest z puts it at the end of the order.
    if (darkness > 0)
        drawColor(context, {.globalZ = std::numeric_limits<float>::max()}, context.visible,
                  withAlpha(kBlack, static_cast<std::uint8_t>(255 * darkness)));
    renderer.endFrame();
}

void Director::drawBackdrop(Renderer& renderer, float brightness) const
{
    // The bars beside the view, then those above and below it.
    const Rect window = View::instance().windowRect();
    const Rect view = visibleRect();
    const float high = window.top() - view.top();
    const float low = view.bottom() - window.bottom();
    const auto light = static_cast<std::uint8_t>(std::lround(255 * brightness));
    // The side bars take the window's full height and the others only the view's width, so the
    // corners are not covered twice. Bars without area are skipped in addBackdrop. All share one
    // centre, so the pattern runs on from bar to bar.
    for (const Rect& bar : {Rect{window.origin, {view.left() - window.left(), window.size.height}},
                            Rect{{view.right(), window.bottom()}, {window.right() - view.right(), window.size.height}},
                            Rect{{view.left(), window.bottom()}, {view.size.width, low}},
                            Rect{{view.left(), view.top()}, {view.size.width, high}}})
        addBackdrop(renderer, *mBackdrop, winSize().center(), bar, {light, light, light, 255});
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
