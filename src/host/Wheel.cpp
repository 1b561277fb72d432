/*
 * A turn of the wheel scrolls the list under the pointer or, where there is none, becomes a
 * two-finger pinch about the centre of the view. `turn` only adds to a stock of steps; `update`
 * spends one a frame by moving the fingers, and lifts them after a pause. `mPinching` is true from
 * the start of the gesture until its end.
 */
#include "host/Wheel.h"

#include "engine/scene/Director.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <ranges>

namespace host {
namespace {

using namespace engine;

// Well above the ids of real fingers, which are the lowest free ones from 0.
constexpr int kFirstFinger = 100;
constexpr float kStartHalfSpan = 20;
constexpr float kSpreadPerStep = 1.02f;
constexpr float kStepsPerNotch = 3;
constexpr float kMostStepsAhead = 18;
constexpr int kFramesUntilLift = 20;
constexpr float kPointsPerNotch = 48;

/// The topmost shown widget that takes touches and passes the test.
template <class Test>
Widget* findWidget(Node* node, const Test& passes)
{
    if (!node || !node->isVisible())
        return nullptr;
    // Searches from front to back: children at z 0 and above, then the node itself, then those
    // below 0. The first match is the topmost.
    for (Node* child : std::views::reverse(node->childrenInDrawOrder()))
        if (Widget* found = child->localZ() >= 0 ? findWidget(child, passes) : nullptr)
            return found;
    if (auto* widget = dynamic_cast<Widget*>(node); widget && widget->isTouchEnabled() && passes(*widget))
        return widget;
    for (Node* child : std::views::reverse(node->childrenInDrawOrder()))
        if (Widget* found = child->localZ() < 0 ? findWidget(child, passes) : nullptr)
            return found;
    return nullptr;
}

ScrollView* listAt(Vec2 point)
{
    Node* node = findWidget(Director::instance().runningScene(), [point](const Widget& widget) {
        return widget.containsWorldPoint(point) && !widget.isClippedAt(point) &&
               (widget.swallowsTouches() || dynamic_cast<const ScrollView*>(&widget));
    });
    // Climbs from the widget that was hit, so a list covered by another widget is not found. If
    // the nearest scroll view is a `PageView`, the wheel does not scroll.
    for (; node; node = node->parent())
        if (auto* list = dynamic_cast<ScrollView*>(node); list && list->isTouchEnabled())
            return dynamic_cast<PageView*>(list) ? nullptr : list;
    return nullptr;
}

bool isScreenBlocked()
{
    // Holding two opposite corners counts as covering the view. Shrinking it by a point lets a
    // widget of exactly its size pass.
    const Rect screen = Director::instance().visibleRect().grown(-1);
    return findWidget(Director::instance().runningScene(), [&screen](const Widget& widget) {
        return widget.isEnabled() && widget.swallowsTouches() && widget.containsWorldPoint(screen.origin) &&
               widget.containsWorldPoint({screen.right(), screen.top()});
    });
}

} // namespace

void Wheel::turn(float notches, Vec2 pointer)
{
    if (!mPinching) {
        if (ScrollView* list = listAt(pointer)) {
            list->scrollBy(-notches * kPointsPerNotch);
            return;
        }
        if (isScreenBlocked())
            return;
        mPinching = true;
        mHalfSpan = kStartHalfSpan;
        mStepsLeft = 0;
        Director::instance().input().gestureBegan(fingers());
    }
    // One notch is three steps and widens the span by 1.02^3, about 6%: 20 becomes 21.2. At most
    // six notches wait, and turning back cancels them.
    mStepsLeft = std::clamp(mStepsLeft + notches * kStepsPerNotch, -kMostStepsAhead, kMostStepsAhead);
    mIdleFrames = 0;
}

void Wheel::update()
{
    if (!mPinching)
        return;
    // A fraction of a step stays in stock: two turns of 0.2 notches make 1.2 steps, of which one
    // is played.
    if (std::abs(mStepsLeft) >= 1) {
        const float step = std::copysign(1.0f, mStepsLeft);
        mStepsLeft -= step;
        mHalfSpan *= std::pow(kSpreadPerStep, step);
        Director::instance().input().touchesMoved(fingers());
    } else if (++mIdleFrames >= kFramesUntilLift) {
        // Waiting 20 frames lets notches in quick succession continue one pinch.
        liftFingers();
    }
}

void Wheel::liftFingers()
{
    // Clearing the flag first makes a call without a pinch do nothing.
    if (std::exchange(mPinching, false))
        Director::instance().input().touchesEnded(fingers());
}

std::array<TouchPoint, 2> Wheel::fingers() const
{
    const Vec2 center = Director::instance().visibleRect().center();
    return {{{kFirstFinger, center - Vec2{mHalfSpan, 0}}, {kFirstFinger + 1, center + Vec2{mHalfSpan, 0}}}};
}

} // namespace host
