// Actions are values that describe a change over time; a node runs its own copy:
//     node->runAction(act::sequence(act::moveBy(0.4f, {0, 20}).eased(ease::quadOut), act::removeSelf()));
// Durations are seconds. An action first advances in the frame after it was started, even one of no duration.
#pragma once

#include "engine/action/Easing.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/SpriteFrame.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Node;
class Task;

class Action {
public:
    /// One run of an action on one node. Gives the part of `dt` that it did not need once it is over.
    using Run = std::function<std::optional<float>(float dt)>;
    /// Begins a run. It must give up at once when the task is stopped.
    using Starter = std::function<Run(const Task& task, const Easing& easing)>;

    explicit Action(Starter starter) : mStarter(std::move(starter)) {}

    /// The same action along a curve. On a group it applies to each member that has no curve of its own.
    [[nodiscard]] Action eased(Easing easing) const;

    Run start(const Task& task, const Easing& inherited) const { return mStarter(task, mEasing ? mEasing : inherited); }

private:
    Starter mStarter;
    Easing mEasing;
};

/// Pictures shown one after another.
struct Animation {
    std::vector<FramePtr> frames;
    float frameSeconds = 0.1f;
};

/// Animations by name, so that their frames are looked up once.
class AnimationCache {
public:
    static void add(std::string name, Animation animation);
    /// Null on a miss.
    static const Animation* find(std::string_view name);
};

namespace act {

Action moveTo(float seconds, Vec2 position);
/// Adds to whatever else moves the node meanwhile.
Action moveBy(float seconds, Vec2 offset);
Action scaleTo(float seconds, float scale);
Action scaleTo(float seconds, Vec2 scale);
Action fadeTo(float seconds, std::uint8_t opacity);
Action fadeIn(float seconds);
Action fadeOut(float seconds);
Action tintTo(float seconds, Color color);
/// For a ProgressBar.
Action progressTo(float seconds, float percent);
/// For a Sprite.
Action animate(Animation animation);
/// Calls `apply` each frame with the eased progress, ending on exactly 1.
Action tween(float seconds, std::function<void(float)> apply);
Action delay(float seconds);

/// The callback may stop or start actions on its own node, or remove it.
Action call(std::function<void()> callback);
/// A delay, then a call.
Action after(float seconds, std::function<void()> callback);
Action place(Vec2 position);
Action show();
Action hide();
Action removeSelf();

Action sequence(std::vector<Action> actions);
/// Ends with its longest member.
Action parallel(std::vector<Action> actions);
Action repeat(Action action, int times);
Action forever(Action action);

template <class... Rest>
Action sequence(Action first, Rest... rest)
{
    return sequence(std::vector<Action>{std::move(first), std::move(rest)...});
}
template <class... Rest>
Action parallel(Action first, Rest... rest)
{
    return parallel(std::vector<Action>{std::move(first), std::move(rest)...});
}

} // namespace act
} // namespace engine
