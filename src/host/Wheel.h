// The mouse wheel: it scrolls the list under the pointer, and elsewhere it is two fingers pinching in mid-screen.
#pragma once

#include "engine/input/InputDispatcher.h"

#include <array>

namespace host {

class Wheel {
public:
    /// Away from the player is positive: the fingers spread, or the list goes up.
    void turn(float notches, engine::Vec2 pointer);
    /// Moves the fingers a step, or lifts them once the wheel has come to rest. Call it every frame.
    void update();
    void liftFingers();

private:
    std::array<engine::TouchPoint, 2> fingers() const;

    bool mPinching = false;
    float mHalfSpan = 0;
    float mStepsLeft = 0;
    int mIdleFrames = 0;
};

} // namespace host
