/*
 * Scrolls a content node by moving its y position, measured from the window's height, where it
 * rests. Besides the two nodes it keeps no state, so the scroll distance is worked out afresh each
 * time. Dragging through follow may carry the content past its ends, and snapBack is what brings
 * it back.
 */
#include "ui/clones/DragList.h"

#include "engine/action/Actions.h"

#include <algorithm>
#include <fmt/core.h>

using namespace engine;

cDragList::cDragList(const Node* layout, std::string_view side)
{
    mWindow = layout ? layout->require(fmt::format("touchpanel_{0}/touchbox_{0}", side)) : nullptr;
    mContent = mWindow ? mWindow->require("job_buttons_node") : nullptr;
}

bool cDragList::contains(Vec2 worldPoint) const
{
    return mContent && mWindow->containsWorldPoint(worldPoint);
}

void cDragList::setLength(float length)
{
    if (mContent)
        mContent->setContentSize({mWindow->contentSize().width, length});
}

void cDragList::shortenWindow(float by)
{
    if (!mContent)
        return;
    // The clipping panel keeps its top edge, and the window hangs from it.
    Node* panel = mWindow->parent();
    // Read before the window shrinks, as the resting place depends on its height. At a height of
    // 400 and y = 430 the scroll is 30; shortened by 100, the content belongs at 330.
    const float scroll = scrolled();
    panel->setContentSize({panel->contentSize().width, panel->contentSize().height - by});
    panel->setPositionY(panel->position().y + by);
    mWindow->setContentSize({mWindow->contentSize().width, mWindow->contentSize().height - by});
    // The panel's origin has risen by the same amount, so this keeps the window's place on the
    // screen.
    mWindow->setPositionY(mWindow->position().y - by);
    scrollTo(scroll);
}

float cDragList::scrolled() const
{
    return mContent ? mContent->position().y - restingY() : 0;
}

void cDragList::scrollTo(float distance)
{
    if (!mContent)
        return;
    // A glide still running would pull the content away again.
    mContent->stopAllActions();
    mContent->setPositionY(restingY() + distance);
}

bool cDragList::follow(const Touch& touch)
{
    if (!contains(touch.location) || touch.location.distance(touch.start) <= kTapReach)
        return false;
    scrollTo(scrolled() + touch.delta().y);
    return true;
}

void cDragList::snapBack(float seconds, Easing easing)
{
    if (!mContent)
        return;
    const float range = std::max(0.0f, mContent->contentSize().height - mWindow->contentSize().height);
    // A content of 500 in a window of 300 has a range of 200: scrolled to 230 it returns to 200,
    // and at -20 to 0. A content shorter than the window has a range of 0 and returns to the top.
    const float within = std::clamp(scrolled(), 0.0f, range);
    if (within == scrolled())
        return;
    mContent->stopAllActions();
    mContent->runAction(act::moveTo(seconds, {mContent->position().x, restingY() + within}).eased(std::move(easing)));
}
