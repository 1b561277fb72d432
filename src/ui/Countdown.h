// What the popups that wait for something share: the tank that fills meanwhile, and the sound of cutting the wait
// short.
#pragma once

#include "core/Types.h"

namespace engine {
class Node;
}

namespace countdown {

/// Call every frame: lets the water rise towards its level for the time that has passed. It never sinks.
void raiseWater(engine::Node* water, Seconds left, Seconds total);
void fillWater(engine::Node* water);
void playRushSound();

} // namespace countdown
