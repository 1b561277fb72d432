/*
 * Turns raw input into handler calls on the running scene. A new finger is offered to nodes from
 * the topmost down, and the listeners that take it are stored with the finger, so later moves and
 * ends reach them without another search. Handlers may change listeners or the finger list while
 * they run, so the code works on copies and checks that a hearer is still listening just before
 * calling it. Keys and named events search the scene afresh each time and include hidden nodes.
 */
#include "engine/input/InputDispatcher.h"

#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "engine/ui/TextField.h"

#include <algorithm>

namespace engine {
namespace {

enum class Hidden { Skip, Include };

struct Layered {
    Node* node;
    float globalZ;
};

// Walks the tree in drawing order: children with negative local z, the node itself, then the other
// children. A non-zero global z passes down to descendants until one sets its own.
void collectListening(Node& node, float globalZ, Hidden hidden, std::vector<Layered>& found)
{
    if (!node.isVisible() && hidden == Hidden::Skip)
        return;
    if (node.globalZ() != 0)
        globalZ = node.globalZ();
    const auto& children = node.childrenInDrawOrder();
    auto next = children.begin();
    for (; next != children.end() && (*next)->localZ() < 0; ++next)
        collectListening(**next, globalZ, hidden, found);
    if (node.listeners())
        found.push_back({&node, globalZ});
    for (; next != children.end(); ++next)
        collectListening(**next, globalZ, hidden, found);
}

/// The nodes of the running scene that have listeners, the last drawn first.
std::vector<Node*> listeningNodes(Hidden hidden)
{
    std::vector<Layered> found;
    if (Scene* scene = Director::instance().runningScene())
        collectListening(*scene, 0, hidden, found);
    // Stable, so nodes of equal global z keep their drawing order. A at 1, B at 0 and C at 0 sort
    // to B, C, A and are returned reversed as A, C, B.
    std::ranges::stable_sort(found, {}, &Layered::globalZ);
    std::vector<Node*> nodes(found.size());
    std::ranges::transform(found, nodes.rbegin(), &Layered::node);
    return nodes;
}

/// A copy, since a handler may replace itself.
template <class Listener>
auto laterHandler(const Listener& listener, TouchPhase phase)
{
    return phase == TouchPhase::Moved   ? listener.moved
           : phase == TouchPhase::Ended ? listener.ended
                                        : listener.cancelled;
}

} // namespace

template <class Listener>
bool InputDispatcher::Hearer<Listener>::isListening() const
{
    return node && node->isRunning() && listener->enabled;
}

void InputDispatcher::begin(std::span<const TouchPoint> points, Reach reach)
{
    touchesCancelled(points); // In case the host lost an earlier finger's end.
    if (!mEnabled)
        return;

    const std::vector<Node*> nodes = listeningNodes(Hidden::Skip);
    std::vector<Finger> fresh;
    for (const auto& [id, location] : points) {
        if (mFocus && !mFocus->containsWorldPoint(location))
            setFocus(nullptr);
        Finger finger{{id, location, location, location}};
        // A gesture is never offered, and a swallowed finger gets no watchers.
        if (reach == Reach::Watchers || !offer(finger, nodes))
            for (Node* node : nodes)
                for (const auto& listener : node->listeners()->multiTouch)
                    if (listener->enabled)
                        finger.watchers.push_back({node, listener});
        mFingers.push_back(finger);
        fresh.push_back(std::move(finger));
    }
    // Sent after the loop, so that a watcher hears of fingers that land together in one call.
    notifyWatchers(TouchPhase::Began, fresh);
}

/// Returns whether the finger was swallowed.
bool InputDispatcher::offer(Finger& finger, const std::vector<Node*>& nodes)
{
    for (Node* node : nodes) {
        for (const auto& listener : std::vector(node->listeners()->touch)) {
            const Hearer<TouchListener> hearer{node, listener};
            const auto began = listener->began;
            // A listener without a `began` handler cannot claim, and so hears nothing later
            // either.
            if (!hearer.isListening() || !began || !began(finger.touch))
                continue;
            finger.claims.push_back(hearer);
            if (listener->swallows)
                return true;
        }
    }
    return false;
}

// Works while input is disabled too, so a finger already down still gets its end.
void InputDispatcher::follow(TouchPhase phase, std::span<const TouchPoint> points)
{
    std::vector<Finger> changed; // Copies: a handler may cancel every touch.
    for (const TouchPoint& point : points) {
        const auto finger = std::ranges::find(mFingers, point.id, [](const Finger& f) { return f.touch.id; });
        if (finger == mFingers.end())
            continue;
        // A finger at (10, 10) that moves to (14, 10) now has the first point as previous and the
        // second as location.
        finger->touch.previous = std::exchange(finger->touch.location, point.location);
        changed.push_back(*finger);
        // Removed before any handler runs, so a handler that cancels every touch does not reach
        // this finger twice.
        if (phase != TouchPhase::Moved)
            mFingers.erase(finger);
    }
    for (const Finger& finger : changed)
        for (const auto& claim : finger.claims)
            if (const auto handler = laterHandler(*claim.listener, phase); handler && claim.isListening())
                handler(finger.touch);
    notifyWatchers(phase, changed);
}

void InputDispatcher::notifyWatchers(TouchPhase phase, const std::vector<Finger>& fingers)
{
    struct Audience {
        Hearer<MultiTouchListener> hearer;
        std::vector<Touch> touches;
    };
    std::vector<Audience> audiences;
    for (const Finger& finger : fingers) {
        for (const auto& watcher : finger.watchers) {
            auto audience =
                std::ranges::find(audiences, watcher.listener, [](const Audience& a) { return a.hearer.listener; });
            // Grouped by listener: two fingers watched by the same one make a single call with two
            // touches.
            if (audience == audiences.end())
                audience = audiences.insert(audience, {watcher});
            audience->touches.push_back(finger.touch);
        }
    }
    for (const auto& [hearer, touches] : audiences) {
        const auto handler =
            phase == TouchPhase::Began ? hearer.listener->began : laterHandler(*hearer.listener, phase);
        if (handler && hearer.isListening())
            handler(touches);
    }
}

void InputDispatcher::cancelAllTouches()
{
    // Collected first, since `follow` erases from `mFingers` as it goes.
    std::vector<TouchPoint> points;
    for (const Finger& finger : mFingers)
        points.push_back({finger.touch.id, finger.touch.location});
    touchesCancelled(points);
}

std::vector<Node*> InputDispatcher::claimants(int touchId) const
{
    std::vector<Node*> nodes;
    for (const Finger& finger : mFingers)
        for (const auto& claim : finger.claims)
            if (finger.touch.id == touchId && claim.node)
                nodes.push_back(claim.node);
    return nodes;
}

void InputDispatcher::keyReleased(int keyCode)
{
    if (!mEnabled)
        return;
    if (keyCode == kKeyBack && mFocus) // As on a phone, back first puts the keyboard away.
        return setFocus(nullptr);
    // No handler can swallow a key; all of them hear it.
    for (Node* node : listeningNodes(Hidden::Include))
        for (const auto& handler : std::vector(node->listeners()->keyReleased))
            if (node->isRunning())
                handler(keyCode);
}

void InputDispatcher::dispatchEvent(std::string_view event)
{
    for (Node* node : listeningNodes(Hidden::Include))
        for (const EventListener& listener : std::vector(node->listeners()->events))
            if (listener.event == event && node->isRunning())
                listener.handler();
}

void InputDispatcher::insertText(std::string_view utf8)
{
    if (mFocus)
        mFocus->insertText(utf8);
}

void InputDispatcher::deleteBackward()
{
    if (mFocus)
        mFocus->deleteBackward();
}

void InputDispatcher::setFocus(TextField* field)
{
    TextField* old = mFocus;
    // Setting the same field again must not toggle the keyboard or repeat the notices.
    if (old == field)
        return;
    // Changed before the notices, so `focus` already gives the new field when the old one hears of
    // its loss.
    mFocus = field;
    View::instance().setTextInput(field != nullptr);
    if (old)
        old->focusChanged(false);
    if (field)
        field->focusChanged(true);
}

} // namespace engine
