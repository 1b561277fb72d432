// A node that can be pressed. It takes a touch inside its content box while it is shown, touch-enabled and enabled
// (with every widget above it), whatever its opacity, and tells its one handler about each phase.
#pragma once

#include "engine/scene/Node.h"

#include <optional>

namespace engine {

class Widget : public Node {
public:
    /// Ended is a release on the widget. Sliding off it, or scrolling the list it lies in, ends in Cancelled.
    using TouchHandler = std::function<void(TouchPhase)>;

    Widget();

    /// Replaces the handler. A handler may replace or clear itself.
    void setTouchHandler(TouchHandler handler) { mHandler = std::move(handler); }

    /// Switching it off lets go of the finger that is on the widget.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return mTouchEnabled; }
    /// A disabled widget, and the widgets in it, let touches through. Its look is `setBright`'s business.
    void setEnabled(bool enabled) { mEnabled = enabled; }
    bool isEnabled() const { return mEnabled; }
    /// The pressed look.
    void setHighlighted(bool highlighted) { mHighlighted = highlighted; }
    bool isHighlighted() const { return mHighlighted; }
    /// Off is the disabled look.
    void setBright(bool bright) { mBright = bright; }
    bool isBright() const { return mBright; }
    /// On unless switched off.
    void setSwallowTouches(bool swallow) { mListener->swallows = swallow; }
    bool swallowsTouches() const { return mListener->swallows; }

    /// The latest state of the finger that is, or last was, on the widget.
    const Touch& touch() const { return mTouch; }

    /// Tells the handler Ended, as a tap does.
    virtual void releaseUpEvent() { notify(TouchPhase::Ended); }
    virtual void cancelUpEvent() { notify(TouchPhase::Cancelled); }

    /// Takes over another widget's name, transform, look, flags and handler; not its children or its swallowing.
    void copyProperties(const Widget& other);

protected:
    /// Takes over what a subclass adds.
    virtual void copySpecialProperties(const Widget& /*other*/) {}
    /// Every phase of a touch on this widget or on a widget inside it, before that widget's handler hears of it.
    virtual void interceptTouch(TouchPhase /*phase*/, Widget& /*touched*/, const Touch& /*touch*/) {}
    void onExit() override;

private:
    bool takes(const Touch& touch) const;
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchFinished(TouchPhase phase, const Touch& touch);
    void propagate(TouchPhase phase, const Touch& touch);
    void notify(TouchPhase phase);

    TouchHandler mHandler;
    std::shared_ptr<TouchListener> mListener;
    Touch mTouch;
    std::optional<int> mFinger;
    bool mTouchEnabled = false;
    bool mEnabled = true;
    bool mHighlighted = false;
    bool mBright = true;
};

} // namespace engine
