// Hands touches, keys, typed text and named events to the listeners of the running scene.
// Touches go to visible nodes in reverse drawing order: first to the one-by-one listeners until one swallows the
// finger, then to the all-at-once listeners. Whoever heard a finger begin hears the rest of it.
#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/Object.h"

#include <string_view>

namespace engine {

class Node;
class TextField;

inline constexpr std::string_view kRendererRecreatedEvent = "event_renderer_recreated";

struct TouchPoint {
    int id = 0;
    Vec2 location; ///< In world space.
};

class InputDispatcher {
public:
    void touchesBegan(std::span<const TouchPoint> points) { begin(points, Reach::Everyone); }
    /// Fingers that press nothing, such as those of a simulated pinch: only the all-at-once listeners hear them.
    void gestureBegan(std::span<const TouchPoint> points) { begin(points, Reach::Watchers); }
    void touchesMoved(std::span<const TouchPoint> points) { follow(TouchPhase::Moved, points); }
    void touchesEnded(std::span<const TouchPoint> points) { follow(TouchPhase::Ended, points); }
    void touchesCancelled(std::span<const TouchPoint> points) { follow(TouchPhase::Cancelled, points); }
    void cancelAllTouches();

    void keyReleased(int keyCode);
    void dispatchEvent(std::string_view event);

    void insertText(std::string_view utf8);
    void deleteBackward();
    /// The field that typed text goes to, or null.
    TextField* focus() const { return mFocus; }
    void setFocus(TextField* field);

    /// The nodes whose one-by-one listeners claimed a finger that is still down, topmost first.
    std::vector<Node*> claimants(int touchId) const;

    /// While off, no new touch and no key is delivered.
    void setEnabled(bool enabled) { mEnabled = enabled; }
    bool isEnabled() const { return mEnabled; }

private:
    enum class Reach { Everyone, Watchers };

    template <class Listener>
    struct Hearer {
        Weak<Node> node;
        std::shared_ptr<Listener> listener;

        bool isListening() const;
    };

    struct Finger {
        Touch touch;
        std::vector<Hearer<TouchListener>> claims;
        std::vector<Hearer<MultiTouchListener>> watchers;
    };

    void begin(std::span<const TouchPoint> points, Reach reach);
    bool offer(Finger& finger, const std::vector<Node*>& nodes);
    void follow(TouchPhase phase, std::span<const TouchPoint> points);
    static void notifyWatchers(TouchPhase phase, const std::vector<Finger>& fingers);

    std::vector<Finger> mFingers;
    Weak<TextField> mFocus;
    bool mEnabled = true;
};

} // namespace engine
