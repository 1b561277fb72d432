/*
 * Turns gestures into the events of a single finger and runs the frames between them. All time
 * passes through step(), so waits, taps and drags are whole numbers of frames. Gestures are built
 * from press(), which demands that input is possible, and release(), which holds the finger down
 * first and then runs one more frame. launch() has to come before anything that needs the
 * lifecycle, while showEmptyScene() works without an application.
 */
#include "playtest/Driver.h"

#include "engine/base/Clock.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"
#include "host/Services.h"
#include "host/Window.h"
#include "playtest/Failure.h"

#include <algorithm>
#include <array>

namespace playtest {
namespace {

using namespace engine;

constexpr int kFinger = 0;
constexpr int kDragFrames = 15;
constexpr double kDragRestSeconds = 0.25;

Director& director()
{
    return Director::instance();
}

std::array<TouchPoint, 1> fingerAt(Vec2 point)
{
    return {{{kFinger, point}}};
}

bool isTouchable(const Node& node)
{
    const auto* widget = dynamic_cast<const Widget*>(&node);
    return widget && widget->isTouchEnabled();
}

// Searches depth first and skips hidden children with all that is in them. The starting node
// itself is not tested for visibility.
Node* firstTouchable(Node& node)
{
    if (isTouchable(node))
        return &node;
    for (Node* child : node.children())
        if (Node* found = child->isVisible() ? firstTouchable(*child) : nullptr)
            return found;
    return nullptr;
}

// A node counts as within itself. The loop ends on the ancestor or on null, and the returned
// pointer becomes true or false accordingly.
bool isWithin(const Node* node, const Node* ancestor)
{
    while (node && node != ancestor)
        node = node->parent();
    return node;
}

/// The middle of what is on screen of the node.
Vec2 aimAt(const Node& node)
{
    const Rect box = node.worldBox();
    const Rect screen = director().visibleRect();
    // On a screen from 0 to 400, a box from 300 to 500 is aimed at 350, not at its own middle,
    // 400, which lies on the edge. For a box off screen the point means nothing, hence the check
    // before it is used.
    const Vec2 point{(std::max(box.left(), screen.left()) + std::min(box.right(), screen.right())) / 2,
                     (std::max(box.bottom(), screen.bottom()) + std::min(box.top(), screen.top())) / 2};
    if (!box.intersects(screen))
        throw Failure("{} is off screen, at {:.0f},{:.0f}", node.path(), box.center().x, box.center().y);
    if (node.isClippedAt(point))
        throw Failure("{} is clipped away, at {:.0f},{:.0f}", node.path(), point.x, point.y);
    return point;
}

/// A widget must take the touch itself. A mere picture or label may leave it to what it lies in or on.
bool reaches(const Node& target, const std::vector<Node*>& claimants)
{
    if (dynamic_cast<const Widget*>(&target))
        return std::ranges::count(claimants, &target) > 0;
    // The last case covers siblings, such as a label lying beside the button that takes its touch.
    return claimants.empty() || std::ranges::any_of(claimants, [&target](const Node* claimant) {
               return isWithin(claimant, &target) || isWithin(&target, claimant) ||
                      claimant->parent() == target.parent();
           });
}

} // namespace

Driver::Driver() = default;
// Defined here, where host::Window is complete; the header only declares it, and unique_ptr needs
// the full type to delete it.
Driver::~Driver() = default;

void Driver::launch(Application& application)
{
    mLifecycle.emplace(application);
    if (!application.didFinishLaunching())
        throw Failure("the application did not launch");
    step();
}

Scene& Driver::showEmptyScene()
{
    auto* scene = make<Scene>();
    director().runScene(scene);
    step();
    return *scene;
}

void Driver::step(int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        // Waiting before the tick makes the frame in which an answer arrives independent of real
        // time.
        host::gamesServices().waitUntilIdle();
        HttpClient::instance().waitUntilIdle();
        engine::clock::advance(1.0 / kFramesPerSecond);
        if (director().isAnimating() && !director().isEnded())
            director().tick(1.0f / kFramesPerSecond);
        // Asked again because the tick itself may have ended the application.
        if (director().isEnded() && mLifecycle)
            mLifecycle->enterBackground();
    }
}

void Driver::wait(double seconds)
{
    // Rounds to the nearest frame: 0.25 seconds are 15 frames, and less than half a frame is none
    // at all.
    step(static_cast<int>(std::lround(seconds * kFramesPerSecond)));
}

void Driver::requireInput() const
{
    if (director().isEnded())
        throw Failure("the application has ended");
    if (mLifecycle && mLifecycle->isInBackground())
        throw Failure("the application is in the background");
    if (!director().input().isEnabled())
        throw Failure("input is off, as it is while the scene changes");
}

void Driver::press(Vec2 point)
{
    requireInput();
    if (!director().visibleRect().contains(point))
        throw Failure("{:.0f},{:.0f} is off screen", point.x, point.y);
    director().input().touchesBegan(fingerAt(point));
}

// Does not call requireInput(), so a press whose handler starts a scene change does not fail here.
void Driver::release(Vec2 point, double afterSeconds)
{
    wait(std::max(afterSeconds, 1.0 / kFramesPerSecond));
    director().input().touchesEnded(fingerAt(point));
    step();
}

void Driver::tap(Vec2 point, double seconds)
{
    press(point);
    release(point, seconds);
}

void Driver::tap(Node& node, double seconds)
{
    Node* button = firstTouchable(node);
    const Node& target = button ? *button : node;
    // Path and point are taken before the press, whose handler may remove the node.
    const std::string path = target.path();
    const Vec2 point = aimAt(target);
    press(point);

    // A handler may act on the press and take its node out of the scene.
    const std::vector<Node*> claimants = director().input().claimants(kFinger);
    if (target.isRunning() && !reaches(target, claimants)) {
        // The name is read before the touch is cancelled. Cancelling lifts the finger, so a caller
        // that catches the Failure does not go on with it still down.
        const std::string taker = claimants.empty() ? "nothing" : claimants.back()->path();
        director().input().touchesCancelled(fingerAt(point));
        throw Failure("{} did not get the touch at {:.0f},{:.0f}: {} took it", path, point.x, point.y, taker);
    }
    release(point, seconds);
}

void Driver::drag(Vec2 from, Vec2 to)
{
    press(from);
    for (int frame = 1; frame <= kDragFrames; ++frame) {
        step();
        // The last of the 15 moves lands on `to` itself. From x = 0 to x = 150 the finger advances
        // 10 per frame, then rests there for another 15 frames.
        director().input().touchesMoved(fingerAt(from + (to - from) * (static_cast<float>(frame) / kDragFrames)));
    }
    release(to, kDragRestSeconds);
}

void Driver::pressBack()
{
    requireInput();
    director().input().keyReleased(kKeyBack);
    step();
}

void Driver::type(std::string_view text)
{
    requireInput();
    // Text goes to the focused field, so a test has to tap one first.
    if (!director().input().focus())
        throw Failure("no text field has the keyboard");
    director().input().insertText(text);
    step();
}

host::Lifecycle& Driver::lifecycle()
{
    if (!mLifecycle)
        throw Failure("no application is running");
    return *mLifecycle;
}

void Driver::enterBackground()
{
    lifecycle().enterBackground();
}

void Driver::enterForeground()
{
    lifecycle().enterForeground();
    step();
}

Image Driver::screenshot()
{
    // Created at the first picture and kept for later ones. It has to exist before the Renderer
    // draws. No frame is run, so taking a picture does not move the clock.
    if (!mWindow)
        mWindow = std::make_unique<host::Window>(host::Window::Kind::Offscreen);
    Renderer renderer;
    director().draw(renderer);
    renderer.submit();
    return Image::ofView();
}

} // namespace playtest
