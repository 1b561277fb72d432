/*
 * Scrolls by moving one inner container within a clipping panel. The distance scrolled is not
 * stored but read back from the container's position, and scrollTo keeps each move within range.
 * Touches drag the container and add up the movement, which update turns into a speed and, once
 * the finger has left, into a glide that slows to rest. PageView turns the glide off and runs a
 * tween to a page instead.
 */
#include "engine/ui/ScrollView.h"

#include "engine/action/Actions.h"
#include "engine/scene/Picture.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kFriction = 4;  // the glide slows by e in a quarter of a second
constexpr float kRestSpeed = 8; // points a second
constexpr float kScrollBarWidth = 3;
constexpr float kShortestScrollBar = 16;
constexpr float kPageTurnShare = 0.2f; // of a page's width
constexpr float kPageTurnSeconds = 0.3f;
constexpr int kPageTurnTag = 1;

} // namespace

ScrollView::ScrollView() : mInner(make<Node>())
{
    mInner->setCascadeColor(true);
    mInner->setCascadeOpacity(true);
    // Named in full because this class's own addChild would put the container inside itself.
    Node::addChild(mInner);
    setClipping(true);
    setTouchEnabled(true);
}

void ScrollView::setContentSize(Size size)
{
    Panel::setContentSize(size);
    // The container must still cover the resized view. This also returns to the start and stops a
    // glide.
    setInnerSize(innerSize());
}

void ScrollView::setInnerSize(Size size)
{
    const Size view = contentSize();
    mInner->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
    // With y growing upwards, this lines up the two top edges: a view 100 high and a container 300
    // high give -200.
    mInner->setPosition({0, view.height - innerSize().height});
    mSpeed = 0;
}

float ScrollView::scrollRange() const
{
    // Not below zero while setInnerSize sets the container's size; the clamp in scrollTo relies on
    // that.
    return isVertical() ? innerSize().height - contentSize().height : innerSize().width - contentSize().width;
}

float ScrollView::scrolled() const
{
    // With a range of 200, a y of -200 is the start and 0 is the end.
    return isVertical() ? scrollRange() + mInner->position().y : -mInner->position().x;
}

void ScrollView::scrollTo(float distance)
{
    distance = std::clamp(distance, 0.0f, scrollRange());
    if (isVertical())
        mInner->setPositionY(distance - scrollRange());
    else
        mInner->setPositionX(-distance);
}

float ScrollView::scrolledPercent() const
{
    return scrollRange() > 0 ? 100 * scrolled() / scrollRange() : 0;
}

void ScrollView::jumpToPercent(float percent)
{
    mSpeed = 0;
    scrollTo(scrollRange() * percent / 100);
}

float ScrollView::along(Vec2 world) const
{
    // Measured in the view's space, not the container's, which moves during the drag.
    const Vec2 local = convertToLocal(world);
    return isVertical() ? local.y : -local.x;
}

bool ScrollView::yieldsTo(const Widget& touched) const
{
    // Expects `touched` to be this view or to lie below it, or the walk would run past the root.
    // Only an inner view with the same direction and room to scroll wins, so a vertical list
    // leaves sideways drags to the pager around it.
    for (const Node* node = &touched; node != this; node = node->parent()) {
        const auto* inner = dynamic_cast<const ScrollView*>(node);
        if (inner && inner->isTouchEnabled() && inner->mDirection == mDirection && inner->scrollRange() > 0)
            return true;
    }
    return false;
}

// One touch can arrive here several times, through each widget that claimed it. Repeats change nothing.
void ScrollView::interceptTouch(TouchPhase phase, Widget& touched, const Touch& touch)
{
    const float place = along(touch.location);
    if (phase == TouchPhase::Began) {
        mDragging = false;
        if (yieldsTo(touched))
            return;
        // A later finger takes the drag over, and the moves of the earlier one are then ignored.
        mDragFinger = touch.id;
        mLastDrag = place;
        mSpeed = mDraggedThisFrame = 0;
        scheduleUpdate();
        return;
    }
    if (mDragFinger == touch.id && phase == TouchPhase::Moved) {
        const bool wasDragging =
            std::exchange(mDragging, mDragging || std::abs(place - along(touch.start)) > mDragThreshold);
        if (mDragging && !wasDragging)
            onDragStarted();
        if (mDragging) {
            // The last place stays at the start until the threshold is passed, so the first step
            // catches up with the finger: moves to 3 and then 8 give one step of 8. A repeated
            // event gives a step of 0.
            const float step = place - std::exchange(mLastDrag, place);
            mDraggedThisFrame += step;
            scrollTo(scrolled() + step);
        }
    } else if (mDragFinger == touch.id) {
        mDragFinger.reset();
        if (!mInertia)
            mSpeed = 0;
        if (mDragging)
            onDragEnded();
    }
    // The flag outlives the finger, so a widget that passes on the same end of touch later loses
    // its highlight too.
    if (mDragging)
        touched.setHighlighted(false);
}

void ScrollView::update(float dt)
{
    if (dt <= 0)
        return;
    if (mDragFinger) {
        // Blends in 40 percent of this frame's speed: 12 points in 1/60 s is 720 a second, which
        // lifts a speed of 0 to 288. A finger held still lets it fade, so its release does not
        // fling the content.
        mSpeed = std::lerp(mSpeed, std::exchange(mDraggedThisFrame, 0.0f) / dt, 0.4f);
    } else if (std::abs(mSpeed) > kRestSpeed) {
        scrollTo(scrolled() + mSpeed * dt);
        // The exponential makes the slowing independent of the frame rate.
        mSpeed *= std::exp(-kFriction * dt);
    } else {
        unscheduleUpdate();
    }
}

void ScrollView::drawTree(DrawContext& context, const DrawState& state)
{
    Panel::drawTree(context, state);
    if (mScrollBar && scrollRange() > 0)
        drawScrollBar(context, state);
}

void ScrollView::drawScrollBar(DrawContext& context, const DrawState& state) const
{
    const Size view = contentSize();
    const float seen = isVertical() ? view.height : view.width;
    const float track = seen - 2 * mScrollBarInset.y;
    // A view of 200 with a range of 600 and end insets of 4 has a track of 192 and a bar of 192 *
    // 200 / 800 = 48. The caller has checked that the range is not zero, as the next line divides
    // by it.
    const float length = std::max(kShortestScrollBar, track * seen / (seen + scrollRange()));
    const float start = mScrollBarInset.y + (track - length) * scrolled() / scrollRange();
    const Rect bar = isVertical() ? Rect{{view.width - mScrollBarInset.x - kScrollBarWidth, seen - start - length},
                                         {kScrollBarWidth, length}}
                                  : Rect{{start, mScrollBarInset.x}, {length, kScrollBarWidth}};
    drawColor(context, state, bar, mScrollBarColor);
}

PageView::PageView()
{
    setDirection(Direction::Horizontal);
    setInertiaEnabled(false);
}

void PageView::addPage(Node* page)
{
    const Size view = contentSize();
    const auto index = static_cast<float>(pageCount());
    page->setPosition(page->position() + Vec2{index * view.width, 0});
    addChild(page);
    setInnerSize({(index + 1) * view.width, view.height});
    // setInnerSize went back to the start, so the current page is shown again.
    scrollTo(static_cast<float>(mPage) * view.width);
}

void PageView::scrollToPage(int page)
{
    mPage = std::clamp(page, 0, std::max(pageCount() - 1, 0));
    const float from = scrolled();
    const float to = static_cast<float>(mPage) * contentSize().width;
    // An earlier turn would go on moving the container against the new one.
    stopAction(kPageTurnTag);
    runAction(act::tween(kPageTurnSeconds, [this, from, to](float t) { scrollTo(std::lerp(from, to, t)); })
                  .eased(ease::quadOut),
              kPageTurnTag);
}

void PageView::onDragStarted()
{
    stopAction(kPageTurnTag);
}

void PageView::onDragEnded()
{
    // On page 2 with a width of 100, letting go at 225 gives 0.25 and turns to page 3, while 215
    // falls back to page 2. One drag turns at most one page.
    const float pagesDragged = scrolled() / contentSize().width - static_cast<float>(mPage);
    scrollToPage(mPage + (pagesDragged > kPageTurnShare) - (pagesDragged < -kPageTurnShare));
}

} // namespace engine
