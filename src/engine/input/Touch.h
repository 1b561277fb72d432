// Touches, and the listeners that a node can carry. See InputDispatcher.h for who hears what.
#pragma once

#include "engine/base/Geometry.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

inline constexpr int kKeyBack = 6;

/// One finger. All points are in world space.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previous;
    Vec2 start;

    Vec2 delta() const { return location - previous; }
};

/// Hears fingers one by one. Returning true from `began` claims the finger, and only then do the others follow.
struct TouchListener {
    std::function<bool(const Touch&)> began;
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;
    bool swallows = false; ///< A claimed finger goes no further.
    bool enabled = true;
};

/// Hears, all at once, the fingers that no one-by-one listener swallowed.
struct MultiTouchListener {
    using Handler = std::function<void(std::span<const Touch>)>;
    Handler began;
    Handler moved;
    Handler ended;
    Handler cancelled;
    bool enabled = true;
};

struct EventListener {
    std::string event;
    std::function<void()> handler;
};

/// Everything one node listens to.
struct Listeners {
    std::vector<std::shared_ptr<TouchListener>> touch;
    std::vector<std::shared_ptr<MultiTouchListener>> multiTouch;
    std::vector<std::function<void(int)>> keyReleased;
    std::vector<EventListener> events;
};

} // namespace engine
