// Turns the mouse, the touch screen and the keyboard into a phone's touches, keys and typed text.
#pragma once

#include "host/Wheel.h"

#include <cstdint>
#include <map>

union SDL_Event;

namespace host {

class Window;

class DesktopInput {
public:
    explicit DesktopInput(const Window& window);
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;
    ~DesktopInput();

    void handle(const SDL_Event& event);
    /// Call it once a frame, after the frame's events.
    void update();
    /// Forgets the fingers that are down, whose release may never be heard.
    void reset();

private:
    using FingerId = std::int64_t;

    void press(FingerId finger, engine::Vec2 point);
    void move(FingerId finger, engine::Vec2 point);
    void release(FingerId finger, engine::Vec2 point);
    void sendMoves();
    engine::Vec2 mousePoint(int x, int y) const;

    const Window& mWindow;
    std::map<FingerId, engine::TouchPoint> mFingers;
    bool mMoved = false;
    Wheel mWheel;
};

} // namespace host
