// A node of the scene graph: a transform, a place in the drawing order, children, actions, timers and listeners.
// y is up. A node's own space has its origin at the bottom left of its content box; `position` is where its anchor
// lies in the parent's space. Make nodes with `make<T>()`; the parent owns them.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scheduler.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Action;
class Renderer;

inline constexpr Vec2 kAnchorCenter{0.5f, 0.5f};

/// Whether a removed node also loses its actions and timers.
enum class Cleanup { No, Yes };

/// What a node is drawn with, its ancestors' share included.
struct DrawState {
    Transform toWorld;
    Rgba tint;
    float globalZ = 0;
};

struct DrawContext {
    Renderer& renderer;
    Rect visible; ///< In world space. What lies outside need not be drawn.
    float pixelsPerPoint;
};

class Node : public Object {
public:
    Node() = default;
    explicit Node(std::string name) : mName(std::move(name)) {}

    // Identity
    const std::string& name() const { return mName; }
    void setName(std::string name) { mName = std::move(name); }
    int tag() const { return mTag; }
    void setTag(int tag) { mTag = tag; }
    /// The names from the root down to this node, joined by "/". Unnamed nodes are left out.
    std::string path() const;

    // Transform
    Vec2 position() const { return mPosition; }
    virtual void setPosition(Vec2 position);
    void setPositionX(float x) { setPosition({x, mPosition.y}); }
    void setPositionY(float y) { setPosition({mPosition.x, y}); }
    float scaleX() const { return mScale.x; }
    float scaleY() const { return mScale.y; }
    Vec2 scale() const { return mScale; }
    /// A negative scale mirrors the node, its children and their hit areas.
    virtual void setScale(Vec2 scale);
    void setScale(float scale) { setScale(Vec2{scale, scale}); }
    void setScaleX(float x) { setScale(Vec2{x, mScale.y}); }
    void setScaleY(float y) { setScale(Vec2{mScale.x, y}); }
    float rotation() const { return mRotation; }
    void setRotation(float degreesClockwise);
    /// A fraction of the content size. (0, 0) for plain nodes and panels; the centre for sprites, texts and buttons.
    Vec2 anchor() const { return mAnchor; }
    void setAnchor(Vec2 anchor);
    Size contentSize() const { return mContentSize; }
    virtual void setContentSize(Size size);

    const Transform& toParent() const;
    Transform toWorld() const;
    Vec2 convertToWorld(Vec2 local) const { return toWorld().apply(local); }
    Vec2 convertToLocal(Vec2 world) const { return toWorld().inverse().apply(world); }
    Vec2 worldPosition() const { return mParent ? mParent->convertToWorld(mPosition) : mPosition; }
    /// The content box in the parent's space.
    Rect boundingBox() const { return toParent().apply(Rect{{}, mContentSize}); }
    Rect worldBox() const { return toWorld().apply(Rect{{}, mContentSize}); }
    bool containsWorldPoint(Vec2 world) const { return Rect{{}, mContentSize}.contains(convertToLocal(world)); }
    /// True when an ancestor's clipping cuts that point away.
    bool isClippedAt(Vec2 world) const;

    // Look
    bool isVisible() const { return mVisible; }
    virtual void setVisible(bool visible) { mVisible = visible; }
    /// Visible, and so is every ancestor.
    bool isShown() const;
    Color color() const { return mColor; }
    virtual void setColor(Color color);
    /// Maps the colour of every node to the colour it is drawn in; `color()` still gives the colour as set.
    using ColorTone = Color (*)(Color);
    static void setColorTone(ColorTone tone);
    std::uint8_t opacity() const { return mOpacity; }
    virtual void setOpacity(std::uint8_t opacity) { mOpacity = opacity; }
    bool cascadesColor() const { return mCascadeColor; }
    void setCascadeColor(bool cascade) { mCascadeColor = cascade; }
    bool cascadesOpacity() const { return mCascadeOpacity; }
    void setCascadeOpacity(bool cascade) { mCascadeOpacity = cascade; }

    // Drawing order
    int localZ() const { return mLocalZ; }
    /// Negative draws behind the parent. Ties are drawn in the order in which the nodes were added or last reordered.
    virtual void setLocalZ(int z);
    float globalZ() const { return mGlobalZ; }
    /// Other than 0 lifts the node and its descendants out of the tree's order, for drawing and for touches.
    void setGlobalZ(float z) { mGlobalZ = z; }

    // Tree
    Node* parent() const { return mParent; }
    /// In the order in which they were added. Copy the list before changing the tree while walking it.
    const std::vector<Node*>& children() const { return mChildren; }
    const std::vector<Node*>& childrenInDrawOrder() const;
    /// Null is ignored. A child that has another parent is moved, and keeps its actions.
    virtual void addChild(Node* child);
    void addChild(Node* child, int localZ);
    void addChild(Node* child, int localZ, std::string name);
    void removeChild(Node* child, Cleanup cleanup = Cleanup::Yes);
    /// Does nothing when there is no such child.
    void removeChildNamed(std::string_view name) { removeChild(child(name)); }
    virtual void removeAllChildren();
    /// Harmless on a node without a parent.
    void removeFromParent(Cleanup cleanup = Cleanup::Yes);

    /// The first child of that name, or null. Silent: for children that may be missing.
    virtual Node* child(std::string_view name) const;
    Node* childByTag(int tag) const;
    /// The descendant at "a/b/c" if it is a T, else null. Silent.
    template <class T = Node>
    T* find(std::string_view path) const
    {
        return dynamic_cast<T*>(descendant(path));
    }
    /// As `find`, for descendants that must be there: a miss is logged.
    template <class T = Node>
    T* require(std::string_view path) const
    {
        T* found = find<T>(path);
        if (!found)
            reportMissing(path);
        return found;
    }

    /// True while the node is part of the running scene.
    bool isRunning() const { return mRunning; }

    // Actions (engine/action/Actions.h). They wait while the node is paused or outside the scene.
    void runAction(Action action, int tag = kNoTag);
    bool hasAction(int tag) const;
    int actionCount() const;
    /// Stops every action with that tag.
    void stopAction(int tag);
    /// Stops the timelines too.
    void stopAllActions();

    // Timers. A key names at most one timer: scheduling it again replaces it.
    void schedule(std::string key, float interval, TimerCallback callback);
    bool isScheduled(std::string_view key) const;
    void unschedule(std::string_view key);
    /// Calls `update` every `interval` seconds, or every frame.
    void scheduleUpdate(float interval = 0);
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}

    /// Holds this node's own actions and timers.
    void setPaused(bool paused) { mPaused = paused; }
    bool isPaused() const { return mPaused; }
    void addTask(std::shared_ptr<Task> task);

    // Listeners. They live as long as the node and hear nothing while it is outside the scene.
    std::shared_ptr<TouchListener> addTouchListener(TouchListener listener);
    std::shared_ptr<MultiTouchListener> addMultiTouchListener(MultiTouchListener listener);
    void removeListener(const std::shared_ptr<TouchListener>& listener);
    void removeListener(const std::shared_ptr<MultiTouchListener>& listener);
    void addKeyListener(std::function<void(int keyCode)> onReleased);
    void addEventListener(std::string_view event, std::function<void()> handler);
    /// Null when the node never listened to anything.
    const Listeners* listeners() const { return mListeners.get(); }

    /// Draws the node and its visible descendants.
    void visit(DrawContext& context, const DrawState& inherited);

protected:
    ~Node() override;

    /// The node has joined the running scene; its children follow.
    virtual void onEnter() {}
    /// The node is leaving the running scene; its children have left. `isRunning` is already false, and `parent` is
    /// still set.
    virtual void onExit() {}

    virtual void draw(DrawContext& /*context*/, const DrawState& /*state*/) {}
    /// Draws the children behind, the node itself and the children in front. Overridden to clip them.
    virtual void drawTree(DrawContext& context, const DrawState& state);
    virtual bool clipsChildren() const { return false; }

private:
    friend class Director;

    void enter();
    void exit();
    void cleanup();
    void stopTasks(const std::function<bool(const Task&)>& matches);
    Listeners& ownListeners();
    Node* descendant(std::string_view path) const;
    void reportMissing(std::string_view path) const;

    mutable Transform mToParent;
    Vec2 mPosition;
    Vec2 mScale{1, 1};
    Vec2 mAnchor;
    Size mContentSize;
    float mRotation = 0;
    float mGlobalZ = 0;
    int mLocalZ = 0;
    int mTag = kNoTag;
    std::uint64_t mArrival = 0;
    Color mColor;
    Color mShownColor; ///< `mColor` through the colour tone, worked out when the colour is set.
    std::uint8_t mOpacity = 255;
    bool mVisible = true;
    bool mCascadeColor = false;
    bool mCascadeOpacity = false;
    bool mRunning = false;
    bool mPaused = false;
    mutable bool mTransformStale = false;
    mutable bool mOrderStale = false;

    Node* mParent = nullptr;
    std::vector<Node*> mChildren;
    mutable std::vector<Node*> mDrawOrder;
    std::vector<std::shared_ptr<Task>> mTasks;
    std::unique_ptr<Listeners> mListeners;
    std::string mName;
};

/// The root of what the director shows.
class Scene : public Node {
public:
    Scene();
};

} // namespace engine
