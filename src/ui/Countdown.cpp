/*
 * Turns the time left into a height between 10 and 290 and closes a tenth of the gap to it per
 * call, so the rise slows as it nears the level.
 */
#include "ui/Countdown.h"

#include "core/Utilities.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace countdown {

namespace {

constexpr float kEmptyHeight = 10;
constexpr float kFullHeight = 290;
/// The share of the way to its level that the water rises in one frame.
constexpr float kRiseRate = 0.1f;

void setHeight(engine::Node& water, float height)
{
    water.setContentSize({water.contentSize().width, height});
}

} // namespace

void raiseWater(engine::Node* water, Seconds left, Seconds total)
{
    // The larger of the two as divisor keeps the share at 1 or below. With 30 of 120 seconds left
    // it is 0.25, which puts the level at 290 - 0.25 * 280 = 220.
    const float toGo = left > 0 ? static_cast<float>(left) / static_cast<float>(std::max(total, left)) : 0;
    const float level = std::lerp(kFullHeight, kEmptyHeight, toGo);
    if (water && water->contentSize().height < level)
        setHeight(*water, std::lerp(water->contentSize().height, level, kRiseRate));
}

void fillWater(engine::Node* water)
{
    if (water)
        setHeight(*water, kFullHeight);
}

void playRushSound()
{
    cUtilities::playSFX("recharge_05.mp3");
}

} // namespace countdown
