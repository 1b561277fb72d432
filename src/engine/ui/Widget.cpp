/*
 * Turns touches into presses. The listener made in the constructor feeds touchBegan, touchMoved
 * and touchFinished, which follow a single finger through mFinger. Each phase is offered to the
 * widget and its ancestors by propagate before the handler hears of it. A finished touch ends in
 * one of two virtual calls, releaseUpEvent or cancelUpEvent.
 */
#include "engine/ui/Widget.h"

namespace engine {

Widget::Widget()
{
    mListener = addTouchListener({
        .began = [this](const Touch& touch) { return touchBegan(touch); },
        .moved = [this](const Touch& touch) { touchMoved(touch); },
        .ended = [this](const Touch& touch) { touchFinished(TouchPhase::Ended, touch); },
        .cancelled = [this](const Touch& touch) { touchFinished(TouchPhase::Cancelled, touch); },
        .swallows = true,
    });
}

void Widget::setTouchEnabled(bool enabled)
{
    mTouchEnabled = enabled;
    // With the finger forgotten, the rest of that touch is ignored, so the handler hears neither
    // Ended nor Cancelled.
    if (!enabled && std::exchange(mFinger, std::nullopt))
        mHighlighted = false;
}

void Widget::copyProperties(const Widget& other)
{
    copySpecialProperties(other);
    setName(other.name());
    setTag(other.tag());
    setPosition(other.position());
    setScale(other.scale());
    setRotation(other.rotation());
    setAnchor(other.anchor());
    setContentSize(other.contentSize());
    setLocalZ(other.localZ());
    setGlobalZ(other.globalZ());
    setVisible(other.isVisible());
    setColor(other.color());
    setOpacity(other.opacity());
    setCascadeColor(other.cascadesColor());
    setCascadeOpacity(other.cascadesOpacity());
    mTouchEnabled = other.mTouchEnabled;
    mEnabled = other.mEnabled;
    mBright = other.mBright;
    mHandler = other.mHandler;
}

void Widget::onExit()
{
    if (std::exchange(mFinger, std::nullopt))
        mHighlighted = false;
}

bool Widget::takes(const Touch& touch) const
{
    if (!mTouchEnabled || !containsWorldPoint(touch.location) || isClippedAt(touch.location) || !isShown())
        return false;
    // The walk starts at this widget, so its own flag counts too. Plain nodes in between are
    // passed over.
    for (const Node* node = this; node; node = node->parent())
        if (const auto* widget = dynamic_cast<const Widget*>(node); widget && !widget->mEnabled)
            return false;
    return true;
}

bool Widget::touchBegan(const Touch& touch)
{
    if (!takes(touch))
        return false;
    if (mFinger && *mFinger != touch.id) // A second finger is kept from what lies below, and otherwise ignored.
        return true;
    mFinger = touch.id;
    mTouch = touch;
    mHighlighted = true;
    propagate(TouchPhase::Began, touch);
    notify(TouchPhase::Began);
    return true;
}

void Widget::touchMoved(const Touch& touch)
{
    if (mFinger != touch.id)
        return;
    mTouch = touch;
    // Follows the finger both ways: sliding off clears the highlight and sliding back restores it,
    // so a release after coming back still counts.
    mHighlighted = containsWorldPoint(touch.location);
    propagate(TouchPhase::Moved, touch);
    notify(TouchPhase::Moved);
}

void Widget::touchFinished(TouchPhase phase, const Touch& touch)
{
    if (mFinger != touch.id)
        return;
    mFinger.reset();
    mTouch = touch;
    // Runs before the highlight is read below. An ancestor that clears it in interceptTouch
    // thereby turns the release into a Cancelled.
    propagate(phase, touch);
    // A widget that was hidden or disabled under the finger must not act.
    if (std::exchange(mHighlighted, false) && phase == TouchPhase::Ended && mEnabled && isShown())
        releaseUpEvent();
    else
        cancelUpEvent();
}

void Widget::propagate(TouchPhase phase, const Touch& touch)
{
    for (Node* node = this; node; node = node->parent())
        if (auto* widget = dynamic_cast<Widget*>(node); widget && widget->mTouchEnabled)
            widget->interceptTouch(phase, *this, touch);
}

void Widget::notify(TouchPhase phase)
{
    // Calls a copy, because the handler may replace or clear mHandler while it runs.
    if (const TouchHandler handler = mHandler)
        handler(phase);
}

} // namespace engine
