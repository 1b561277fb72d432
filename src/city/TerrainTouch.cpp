// Turns fingers into pans, pinches and taps.
#include "city/Terrain.h"

#include "city/BuildManager.h"
#include "city/Isometric.h"
#include "city/TileNode.h"
#include "game/GameManager.h"

#include <algorithm>

using namespace engine;

namespace {

// The zoom change of one two-finger move. Only its sign depends on the fingers, so a spread going
// from 200 to 210 zooms by the same amount as one going from 200 to 260.
constexpr float kPinchStep = 0.05f;
/// A finger drags once it makes a step of this length, this far from where it came down.
constexpr float kLeastDragStep = 0.5f;
constexpr float kLeastDragDistance = 5;

// Half a cell away from the touch in four directions. They are added after the conversion to the
// scroll node's space, so their reach in cells stays the same at any zoom.
constexpr Vec2 kProbes[] = {{0, -iso::kHalfHeight}, {iso::kHalfWidth, 0}, {0, iso::kHalfHeight}, {-iso::kHalfWidth, 0}};

float spread(std::span<const Touch> pair)
{
    return pair[0].location.distance(pair[1].location);
}

} // namespace

void cTerrain::initMultiTouch()
{
    // A second listener would overwrite the pointer to the first, which could then no longer be
    // removed through it.
    if (mTouchListener)
        return;
    mTouchListener = addMultiTouchListener({
        .began = [this](auto touches) { onTouchesBegan(touches); },
        .moved = [this](auto touches) { onTouchesMoved(touches); },
        .ended = [this](auto touches) { onTouchesEnded(touches); },
        .cancelled = [this](auto touches) { onTouchesCancelled(touches); },
    });
}

void cTerrain::deinitMultiTouch()
{
    // The exchange leaves the pointer null, so calling this twice is harmless and a later
    // initMultiTouch() registers afresh.
    if (mTouchListener)
        removeListener(std::exchange(mTouchListener, nullptr));
    forgetFingers();
}

bool cTerrain::isTouchEnabled() const
{
    return mTouchListener && mTouchListener->enabled;
}

void cTerrain::setTouchEnabled(bool enabled)
{
    if (mTouchListener)
        mTouchListener->enabled = enabled;
    if (!enabled)
        forgetFingers();
}

TileCell cTerrain::getCellAt(Vec2 worldPoint) const
{
    return iso::cellAt(mScrollNode->convertToLocal(worldPoint));
}

TileCell cTerrain::getTileCoordTouchedwithOffset(const Touch& touch, float dx, float dy) const
{
    return iso::cellAt(mScrollNode->convertToLocal(touch.location) + Vec2(dx, dy));
}

Vec2 cTerrain::getWorldPosition(TileCell cell) const
{
    return mScrollNode->convertToWorld(iso::cellCenter(cell));
}

void cTerrain::onTouchesBegan(std::span<const Touch> touches)
{
    // The flags start over with each new touch, but the finger count carries on. A second finger
    // that comes down in an event of its own raises it to 2, which is enough to stop single-finger
    // scrolling.
    mGesture.pinching = mGesture.dragged = false;
    stopCamera();
    if (touches.size() == 2) {
        mGesture.pinching = true;
        mGesture.pinchDistance = spread(touches);
        mGesture.fingers += 2;
        // The camera heads for the cell midway between the fingers. Cells (10, 4) and (13, 6) add
        // up to (23, 10), and integer halving gives (11, 5).
        const TileCell sum = getTileCoordTouched(touches[0]) + getTileCoordTouched(touches[1]);
        panToTile({sum.x / 2, sum.y / 2}, kAtGlideSpeed);
    } else if (touches.size() == 1) {
        mGesture.start = mGesture.last = touches[0].location;
        mGesture.fingers += 1;
        onBuildingTapped(mManager->getTileSaveData(getTileCoordTouched(touches[0])), TouchPhase::Began);
    }
}

void cTerrain::onTouchesMoved(std::span<const Touch> touches)
{
    if (touches.size() == 2) {
        mGesture.pinching = true;
        const float distance = spread(touches);
        if (distance != mGesture.pinchDistance)
            zoomBy(distance > mGesture.pinchDistance ? kPinchStep : -kPinchStep);
        mGesture.pinchDistance = distance;
        return;
    }

    // After a pinch, lifting one finger leaves a count of 1 but a previous count of 2. The finger
    // that remains therefore cannot scroll until it is lifted too and both counts return to 0.
    const bool alone = mGesture.fingers == 1 && mGesture.previousFingers != 2 && !mGesture.pinching;
    if (touches.size() != 1 || !alone || !mScrollable)
        return;
    const Vec2 point = touches[0].location;
    const Vec2 delta = point - std::exchange(mGesture.last, point);
    scrollBy(delta);
    // Scrolling has already happened by now; this flag just keeps the lift from counting as a tap.
    // With steps of 2 in one direction, the finger is 2, 4 and then 6 away, so the third step sets
    // it.
    if (delta.length() > kLeastDragStep && point.distance(mGesture.start) > kLeastDragDistance)
        mGesture.dragged = true;
}

void cTerrain::onTouchesEnded(std::span<const Touch> touches)
{
    // With no finger counted, this one came down before the touches were last switched off.
    if (mGesture.pinching || mGesture.dragged || mGesture.fingers == 0)
        liftFingers(std::ssize(touches));
    else if (tapNearby(touches[0]))
        forgetFingers();
    else
        onTap(getTileCoordTouched(touches[0]));
}

void cTerrain::onTouchesCancelled(std::span<const Touch> touches)
{
    liftFingers(std::ssize(touches));
}

void cTerrain::liftFingers(int count)
{
    // The count before the lift is kept for the scroll test in onTouchesMoved(). A lift of an
    // uncounted finger takes the count from 0 to -1, which the test below turns back into 0.
    mGesture.previousFingers = mGesture.fingers;
    mGesture.fingers -= count;
    if (mGesture.fingers <= 0)
        forgetFingers();
}

void cTerrain::forgetFingers()
{
    mGesture.fingers = mGesture.previousFingers = 0;
}

bool cTerrain::tapNearby(const Touch& touch)
{
    // Trying the neighbouring cells is for plain play. In the edit modes and during the tutorial,
    // a tap means exactly the cell under the finger.
    if (mMode != EditMode::None || cGameManager::getInstance()->isTutorialRunning())
        return false;
    // The search stops at the first cell whose handler accepts the tap, so the order of the probes
    // decides between neighbours.
    return std::ranges::any_of(kProbes, [&](Vec2 probe) {
        const TileCell cell = getTileCoordTouchedwithOffset(touch, probe.x, probe.y);
        return onBuildingTappedForTreeNWork(mManager->getTileSaveData(cell), TouchPhase::Ended);
    });
}

void cTerrain::onTap(TileCell cell)
{
    // The visibility test applies to the edit modes alone; without one, the tap goes through
    // whatever the cell.
    if (mMode == EditMode::None || isSquareVisible(cell)) {
        switch (mMode) {
        case EditMode::None: onBuildingTapped(mManager->getTileSaveData(cell), TouchPhase::Ended); break;
        case EditMode::SingleBuild: processSingleBuildMode(cell); break;
        case EditMode::MultiBuild: processMultiBuildMode(cell); break;
        case EditMode::Move: processMoveMode(cell); break;
        case EditMode::Delete: processDeleteMode(cell); break;
        }
    }
    forgetFingers();
}

void cTerrain::onBuildingTapped(cTileSaveData* tile, TouchPhase phase)
{
    if (tile && phase == TouchPhase::Began)
        for (cTileNode* node : tile->nodes)
            node->tapCallback();
}

bool cTerrain::onBuildingTappedForTreeNWork(cTileSaveData*, TouchPhase)
{
    return false;
}
