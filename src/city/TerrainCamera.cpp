// The camera: the zoom node's scale and the scroll node's position.
#include "city/Terrain.h"

#include "city/BuildManager.h"
#include "city/Isometric.h"
#include "engine/action/Actions.h"
#include "engine/scene/Director.h"

#include <algorithm>

using namespace engine;

namespace {

// Moves the view through two transforms: pan on the scroll node, zoom on the zoom node. A pan is
// the negative of the point at the centre of the view. The moves made here pass through
// `clampPan`, whose limits `updateScrollBoundaries` derives from the grid bounds, so it must run
// again when these change.
constexpr float kGlideSpeed = 615; // points a second
constexpr float kZoomSpeed = 1.25f;
constexpr float kZoomPerStep = 0.5f;
/// How far inside the grid's extent the centre of the view must stay.
constexpr float kViewMargin = 100;
/// The room a framed town leaves on either side of its outer tiles.
constexpr float kFrameMargin = 12;

// The limits may come in either order, but `std::clamp` needs the lower one first. A grid reaching
// from -50 to 50 gives a minimum pan of 50 and a maximum of -50.
float clampBetween(float value, float a, float b)
{
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

} // namespace

void cTerrain::stopCamera()
{
    mScrollNode->stopAllActions();
    mZoomNode->stopAllActions();
}

void cTerrain::updateScrollBoundaries()
{
    const auto corner = [](int x, int y) { return iso::kGridTransform.apply(Vec2(x, y)); };
    // With the right corner at x = 500 the lowest pan is 100 - 500 = -400, so the centre of the
    // view stops at x = 400.
    mMinPan = {kViewMargin - corner(mGridMin.x, mGridMax.y).x, kViewMargin - corner(mGridMax.x, mGridMax.y).y};
    mMaxPan = {-kViewMargin - corner(mGridMax.x, mGridMin.y).x, -kViewMargin - corner(mGridMin.x, mGridMin.y).y};
}

Vec2 cTerrain::clampPan(Vec2 position) const
{
    return {clampBetween(position.x, mMinPan.x, mMaxPan.x), clampBetween(position.y, mMinPan.y, mMaxPan.y)};
}

Vec2 cTerrain::getPanTarget(Vec2 cell) const
{
    return clampPan(-iso::cellCenter(cell));
}

void cTerrain::panToTile(Vec2 cell, float seconds)
{
    stopCamera();
    const Vec2 target = getPanTarget(cell);
    if (seconds == kAtGlideSpeed)
        seconds = target.distance(getPanPosition()) / kGlideSpeed;
    mScrollNode->runAction(act::moveTo(seconds, target));
}

void cTerrain::panZoomToTile(Vec2 cell, float zoom, float seconds)
{
    // The slower of the two sets the time, so that both end together: 615 points take 1 second and
    // a zoom change of 2.5 takes 2, so both last 2.
    if (seconds == kAtGlideSpeed)
        seconds = std::max(getPanTarget(cell).distance(getPanPosition()) / kGlideSpeed,
                           std::abs(zoom - mZoomNode->scaleX()) / kZoomSpeed);
    // Panning comes first because `panToTile` stops both animations, and would stop a zoom just
    // started.
    panToTile(cell, seconds);
    mZoomNode->runAction(act::scaleTo(seconds, zoom));
}

void cTerrain::frameTown(float closest)
{
    if (!mManager || mManager->getGridNodes().empty())
        return;
    Vec2 low = iso::cellCenter(mManager->getGridNodes().begin()->first);
    Vec2 high = low;
    for (const auto& [cell, node] : mManager->getGridNodes()) {
        const Vec2 at = iso::cellCenter(cell);
        low = {std::min(low.x, at.x), std::min(low.y, at.y)};
        high = {std::max(high.x, at.x), std::max(high.y, at.y)};
    }
    const float width = high.x - low.x + 2 * (iso::kHalfWidth + kFrameMargin);
    stopCamera();
    setPanPosition(clampPan((low + high) * -0.5f));
    // `std::clamp` requires `closest` to be at least `kMinZoom`.
    setCameraScale(std::clamp(Director::instance().visibleSize().width / width, kMinZoom, closest));
}

void cTerrain::scrollBy(Vec2 delta)
{
    mScrollNode->stopAllActions();
    // The drag is divided by both scales: at a product of 2, 100 screen points pan by 50.
    const float zoom = (parent() ? parent()->scaleX() : 1) * mZoomNode->scaleX();
    setPanPosition(clampPan(getPanPosition() + delta / zoom));
}

void cTerrain::zoomBy(float step)
{
    mZoomNode->stopAllActions();
    setCameraScale(std::clamp(mZoomNode->scaleX() + step * kZoomPerStep, kMinZoom, kMaxZoom));
}
