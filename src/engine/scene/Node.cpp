/*
 * Keeps the tree of nodes and draws it. Adding a child retains it and, under a running parent,
 * brings it into the scene; removing it takes it out of the scene, then unlinks and releases it.
 * Setters mark the transform or the drawing order stale, and the next read works it out anew.
 * Drawing starts in `visit`, which joins the node's transform, tint and global z to the inherited
 * ones, and goes on to `drawTree`, which places the node between its children.
 */
#include "engine/scene/Node.h"

#include "engine/base/Log.h"
#include "engine/render/View.h"

#include <algorithm>
#include <numbers>
#include <tuple>

namespace engine {
namespace {

std::uint64_t sArrivals = 0;
Node::ColorTone sColorTone = nullptr;

// Treats both as fractions of 255: 255 leaves the other as it is, and 128 by 128 gives 64.
constexpr std::uint8_t times(std::uint8_t a, std::uint8_t b)
{
    return static_cast<std::uint8_t>(a * b / 255);
}

} // namespace

void Node::setColorTone(ColorTone tone)
{
    // Shown colours are worked out in `setColor`, so nodes coloured earlier keep theirs until
    // their colour is set again.
    sColorTone = tone;
}

void Node::setColor(Color color)
{
    mColor = color;
    mShownColor = sColorTone && color != kWhite ? sColorTone(color) : color;
}

Node::~Node()
{
    // A task is shared and may outlive the node it points to; the flag tells its other holders
    // that it is over.
    for (const auto& task : mTasks)
        task->stopped = true;
    for (Node* child : mChildren) {
        child->mParent = nullptr;
        child->release();
    }
}

std::string Node::path() const
{
    std::string above = mParent ? mParent->path() : std::string();
    if (!above.empty() && !mName.empty())
        above += '/';
    return above + mName;
}

void Node::setPosition(Vec2 position)
{
    mPosition = position;
    mTransformStale = true;
}

void Node::setScale(Vec2 scale)
{
    mScale = scale;
    mTransformStale = true;
}

void Node::setRotation(float degreesClockwise)
{
    mRotation = degreesClockwise;
    mTransformStale = true;
}

void Node::setAnchor(Vec2 anchor)
{
    mAnchor = anchor;
    mTransformStale = true;
}

void Node::setContentSize(Size size)
{
    mContentSize = size;
    mTransformStale = true;
}

const Transform& Node::toParent() const
{
    if (std::exchange(mTransformStale, false)) {
        mToParent = {mScale.x, 0, 0, mScale.y, 0, 0};
        if (mRotation != 0) {
            // The matrix below turns anticlockwise with y up, hence the minus.
            const float radians = -mRotation * std::numbers::pi_v<float> / 180;
            const float cos = std::cos(radians);
            const float sin = std::sin(radians);
            mToParent = Transform{cos, sin, -sin, cos, 0, 0} * mToParent;
        }
        // The translation is still zero here, so `apply` only scales and turns the anchor. The
        // origin then goes where the anchor meets `mPosition`: a box of 100 by 40, anchored at its
        // centre, scaled by 2 and placed at (200, 100), has its origin at (100, 60).
        const Vec2 anchor{mAnchor.x * mContentSize.width, mAnchor.y * mContentSize.height};
        const Vec2 origin = mPosition - mToParent.apply(anchor);
        mToParent.tx = origin.x;
        mToParent.ty = origin.y;
    }
    return mToParent;
}

Transform Node::toWorld() const
{
    return mParent ? mParent->toWorld() * toParent() : toParent();
}

bool Node::isClippedAt(Vec2 world) const
{
    for (const Node* above = mParent; above; above = above->mParent)
        if (above->clipsChildren() && !above->containsWorldPoint(world))
            return true;
    return false;
}

bool Node::isShown() const
{
    return mVisible && (!mParent || mParent->isShown());
}

void Node::setLocalZ(int z)
{
    if (z == mLocalZ)
        return;
    mLocalZ = z;
    // A new number puts the node last among its new equals; with an unchanged z it has returned
    // above and keeps its place.
    mArrival = ++sArrivals;
    if (mParent)
        mParent->mOrderStale = true;
}

const std::vector<Node*>& Node::childrenInDrawOrder() const
{
    if (std::exchange(mOrderStale, false)) {
        const auto before = [](const Node* a, const Node* b) {
            return std::tie(a->mLocalZ, a->mArrival) < std::tie(b->mLocalZ, b->mArrival);
        };
        // Insertion sort: from one frame to the next, only a few of a town's thousands of nodes change places.
        for (auto it = mDrawOrder.begin(); it != mDrawOrder.end(); ++it)
            if (it != mDrawOrder.begin() && before(*it, *(it - 1)))
                std::rotate(std::upper_bound(mDrawOrder.begin(), it, *it, before), it, it + 1);
    }
    return mDrawOrder;
}

void Node::addChild(Node* child)
{
    if (!child || child->mParent == this)
        return;
    child->removeFromParent(Cleanup::No);
    // Leaving the old parent may have dropped the last reference. That only queues the child for
    // `collectGarbage`, so retaining it now still keeps it.
    child->retain();
    child->mParent = this;
    child->mArrival = ++sArrivals;
    mChildren.push_back(child);
    mDrawOrder.push_back(child);
    mOrderStale = true;
    if (mRunning)
        child->enter();
}

void Node::addChild(Node* child, int localZ)
{
    if (child)
        child->setLocalZ(localZ);
    addChild(child);
}

void Node::addChild(Node* child, int localZ, std::string name)
{
    if (child)
        child->setName(std::move(name));
    addChild(child, localZ);
}

void Node::removeChild(Node* child, Cleanup cleanup)
{
    // A container may hold its children one level down.
    for (const Node* above = child ? child->mParent : nullptr; above; above = above->mParent)
        if (above == this)
            return child->removeFromParent(cleanup);
}

void Node::removeAllChildren()
{
    // A copy, since each removal erases from `mChildren`. A child that a leave hook has moved
    // elsewhere is left alone by `removeChild`.
    for (Node* child : std::vector(mChildren))
        removeChild(child);
}

void Node::removeFromParent(Cleanup cleanup)
{
    Node* parent = mParent;
    if (!parent)
        return;
    // The leave hooks run while the parent is still set. Cleaning up afterwards also stops tasks
    // that they start on this node.
    exit();
    if (mParent != parent) // A leave hook has removed or moved this node already.
        return;
    if (cleanup == Cleanup::Yes)
        this->cleanup();
    std::erase(parent->mChildren, this);
    std::erase(parent->mDrawOrder, this);
    mParent = nullptr;
    release();
}

Node* Node::child(std::string_view name) const
{
    const auto found = std::ranges::find(mChildren, name, &Node::mName);
    return found == mChildren.end() ? nullptr : *found;
}

Node* Node::childByTag(int tag) const
{
    const auto found = std::ranges::find(mChildren, tag, &Node::mTag);
    return found == mChildren.end() ? nullptr : *found;
}

Node* Node::descendant(std::string_view path) const
{
    // Without a slash the whole path is one name. "a/b" looks for "b" only under the first child
    // named "a", even if a second "a" has one.
    const auto slash = path.find('/');
    Node* first = child(path.substr(0, slash));
    return first && slash != std::string_view::npos ? first->descendant(path.substr(slash + 1)) : first;
}

void Node::reportMissing(std::string_view path) const
{
    warn("\"{}\" under \"{}\" is {}", path, this->path(), descendant(path) ? "of another kind" : "missing");
}

// The hooks may add and remove nodes anywhere, so both walks go over a copy and look again at each step.
void Node::enter()
{
    // Set before the hook, so a child added in `onEnter` enters at once, and the walk below then
    // finds it running and does nothing.
    if (std::exchange(mRunning, true))
        return;
    onEnter();
    for (Node* child : std::vector(mChildren))
        if (mRunning && child->mParent == this)
            child->enter();
}

void Node::exit()
{
    if (!std::exchange(mRunning, false))
        return;
    for (Node* child : std::vector(mChildren))
        if (child->mParent == this)
            child->exit();
    onExit();
}

void Node::visit(DrawContext& context, const DrawState& inherited)
{
    if (!mVisible)
        return;
    const Rgba tint = inherited.tint;
    const Color shown = mShownColor;
    // A tint of 200 with a colour of 128 becomes 100. Global z is not added up: the nearest one
    // other than 0 counts.
    drawTree(context,
             {inherited.toWorld * toParent(),
              {times(tint.r, shown.r), times(tint.g, shown.g), times(tint.b, shown.b), times(tint.a, mOpacity)},
              mGlobalZ != 0 ? mGlobalZ : inherited.globalZ});
}

void Node::drawTree(DrawContext& context, const DrawState& state)
{
    if (mChildren.empty())
        return draw(context, state);

    // Without cascading, the children start from white or from full opacity, which drops the
    // ancestors' share along with this node's.
    DrawState passedOn = state;
    if (!mCascadeColor)
        passedOn.tint = withAlpha(kWhite, state.tint.a);
    if (!mCascadeOpacity)
        passedOn.tint.a = 255;

    // This refers to the node's own list, so drawing a child must not add or remove siblings, or
    // `next` would become invalid.
    const auto& order = childrenInDrawOrder();
    auto next = order.begin();
    for (; next != order.end() && (*next)->mLocalZ < 0; ++next)
        (*next)->visit(context, passedOn);
    draw(context, state);
    for (; next != order.end(); ++next)
        (*next)->visit(context, passedOn);
}

Scene::Scene()
{
    setContentSize(View::instance().winSize());
}

} // namespace engine
