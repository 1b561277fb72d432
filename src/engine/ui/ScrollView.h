// A clipping panel whose children lie in an inner container that the finger drags. A drag that starts on a button
// inside it scrolls too, and cancels that button's tap.
#pragma once

#include "engine/ui/Panel.h"

namespace engine {

class ScrollView : public Panel {
public:
    enum class Direction { Vertical, Horizontal };

    ScrollView();

    // The children are those of the inner container.
    using Node::addChild;
    void addChild(Node* child) override { mInner->addChild(child); }
    void removeAllChildren() override { mInner->removeAllChildren(); }
    Node* child(std::string_view name) const override { return mInner->child(name); }
    Node* innerContainer() const { return mInner; }

    void setContentSize(Size size) override;
    Size innerSize() const { return mInner->contentSize(); }
    /// Never smaller than the view. Shows the top left of the container.
    void setInnerSize(Size size);

    void setDirection(Direction direction) { mDirection = direction; }
    /// How far a finger moves, in points, before its tap turns into a drag.
    void setDragThreshold(float points) { mDragThreshold = points; }
    void setInertiaEnabled(bool enabled) { mInertia = enabled; }
    /// The bar shows only while there is more than fits. Off unless switched on.
    void setScrollBarEnabled(bool enabled) { mScrollBar = enabled; }
    void setScrollBarColor(Rgba color) { mScrollBarColor = color; }
    /// The bar's distance from the view's side and from its ends.
    void setScrollBarInset(Vec2 inset) { mScrollBarInset = inset; }

    /// 0 at the top (or left), 100 at the bottom (or right).
    float scrolledPercent() const;
    void jumpToPercent(float percent);
    /// Towards the end, in points.
    void scrollBy(float distance) { scrollTo(scrolled() + distance); }
    void jumpToTop() { jumpToPercent(0); }
    void jumpToBottom() { jumpToPercent(100); }

    void update(float dt) override;

protected:
    void interceptTouch(TouchPhase phase, Widget& touched, const Touch& touch) override;
    void drawTree(DrawContext& context, const DrawState& state) override;
    /// The finger has begun to drag, or has left after a drag.
    virtual void onDragStarted() {}
    virtual void onDragEnded() {}

    /// How far the content is from its start, and how far it can go, in points.
    float scrolled() const;
    float scrollRange() const;
    void scrollTo(float distance);

private:
    bool isVertical() const { return mDirection == Direction::Vertical; }
    /// A world point's place along the axis, growing in the direction in which a drag scrolls forward.
    float along(Vec2 world) const;
    /// Whether the touch is the business of a scroll view inside this one.
    bool yieldsTo(const Widget& touched) const;
    void drawScrollBar(DrawContext& context, const DrawState& state) const;

    Node* mInner;
    Direction mDirection = Direction::Vertical;
    std::optional<int> mDragFinger;
    float mDragThreshold = 5;
    float mLastDrag = 0;
    float mDraggedThisFrame = 0;
    float mSpeed = 0;
    bool mDragging = false;
    bool mInertia = true;
    bool mScrollBar = false;
    Rgba mScrollBarColor{0, 0, 0, 90};
    Vec2 mScrollBarInset{3, 4};
};

/// A horizontal scroll view that comes to rest on whole pages.
class PageView : public ScrollView {
public:
    PageView();

    void addPage(Node* page);
    int pageCount() const { return static_cast<int>(innerContainer()->children().size()); }
    int currentPage() const { return mPage; }
    void scrollToPage(int page);

protected:
    void onDragStarted() override;
    void onDragEnded() override;

private:
    int mPage = 0;
};

} // namespace engine
