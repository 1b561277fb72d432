/*
 * Builds actions out of closures in two stages. Starting an action reads the node's current state
 * and gives a run, which is then called with the time step of each frame. A run answers with
 * nothing while it goes on, and with the unused part of the step once it is over, so that a
 * following action can spend it in the same frame. Timed changes, instant effects and chains each
 * have one builder, and nearly all the public functions only supply these with the work to do;
 * parallel groups drive their members themselves.
 */
#include "engine/action/Actions.h"

#include "engine/base/StringMap.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace engine {
namespace {

using Leftover = std::optional<float>;
using Apply = std::function<void(float)>;

StringMap<Animation> sAnimations;

/// An action of fixed length. `begin` reads the node's starting state and gives what to do with the eased progress.
Action timed(float seconds, std::function<Apply(Node&)> begin)
{
    return Action([seconds, begin = std::move(begin)](const Task& task, const Easing& easing) -> Action::Run {
        // `begin` is called when the run starts and not when the action is built, so one action
        // value can be run again from wherever the node is then.
        return [seconds, easing, apply = begin(*task.node), elapsed = 0.0](float dt) mutable -> Leftover {
            constexpr double kSlack = 1e-6;
            elapsed += dt;
            // The slack absorbs rounding in the summed steps, which could otherwise cost an extra
            // frame. An action of no length always ends here, so the division below never meets
            // zero.
            if (elapsed + kSlack >= seconds) {
                // The end value bypasses the curve, so the node lands exactly on its target.
                apply(1);
                // With 0.1 seconds and steps of 0.04, the third step reaches 0.12 and 0.02 is
                // handed back. The clamp covers an end reached through the slack, where the
                // difference is slightly negative.
                return std::clamp(static_cast<float>(elapsed - seconds), 0.0f, dt);
            }
            const auto progress = static_cast<float>(elapsed / seconds);
            apply(easing ? easing(progress) : progress);
            return std::nullopt;
        };
    });
}

Action instant(std::function<void(Node&)> effect)
{
    return Action([effect = std::move(effect)](const Task& task, const Easing&) -> Action::Run {
        return [&task, effect](float dt) -> Leftover {
            // The effect may remove the node, so neither node nor task is touched after it. The
            // whole step is given back, as no time was used.
            effect(*task.node);
            return dt;
        };
    });
}

Vec2 mix(Vec2 from, Vec2 to, float share)
{
    return {std::lerp(from.x, to.x, share), std::lerp(from.y, to.y, share)};
}

std::uint8_t mix(std::uint8_t from, std::uint8_t to, float share)
{
    // A curve may overshoot: from 200 to 255 at a share of 1.2 gives 266, which has to be held at
    // 255 before the cast.
    return static_cast<std::uint8_t>(std::clamp(std::round(from + (to - from) * share), 0.0f, 255.0f));
}

constexpr std::size_t kEndless = ~std::size_t{0};

/// Runs `steps` actions one after another, going round the list, and hands each the time its forerunner left over.
Action chain(std::vector<Action> list, std::size_t steps)
{
    // Shared, so that the runs and their copies do not each duplicate the list.
    auto actions = std::make_shared<const std::vector<Action>>(std::move(list));
    return Action([actions, steps](const Task& task, const Easing& easing) -> Action::Run {
        return
            [actions, steps, &task, easing, step = std::size_t{0}, run = Action::Run()](float dt) mutable -> Leftover {
                while (step < steps) {
                    const bool fresh = !run;
                    // A member is started only when its turn comes, so it reads the state its
                    // forerunner left: a moveBy after a moveTo counts from the place reached.
                    if (fresh)
                        run = (*actions)[step % actions->size()].start(task, easing);
                    const Leftover left = run(dt);
                    // A callback inside the member may have stopped the task, in which case the
                    // chain must not go on to the next member.
                    if (!left || task.stopped)
                        return std::nullopt;
                    run = nullptr;
                    ++step;
                    if (steps == kEndless && fresh && *left >= dt) // A round that takes no time runs once a frame.
                        return std::nullopt;
                    dt = *left;
                }
                // Reached at once when there are no steps, so an empty list never gets to the
                // modulo by its size.
                return dt;
            };
    });
}

} // namespace

Action Action::eased(Easing easing) const
{
    Action copy = *this;
    copy.mEasing = std::move(easing);
    return copy;
}

void AnimationCache::add(std::string name, Animation animation)
{
    // A name added again replaces the earlier animation.
    sAnimations[std::move(name)] = std::move(animation);
}

const Animation* AnimationCache::find(std::string_view name)
{
    const auto found = sAnimations.find(name);
    return found == sAnimations.end() ? nullptr : &found->second;
}

namespace act {

Action moveTo(float seconds, Vec2 position)
{
    return timed(seconds, [position](Node& node) {
        return [&node, from = node.position(), position](float t) { node.setPosition(mix(from, position, t)); };
    });
}

Action moveBy(float seconds, Vec2 offset)
{
    return timed(seconds, [offset](Node& node) {
        // Counted from the start, not summed step by step, so that a bobbing node does not creep.
        return [&node, offset, from = node.position(), last = node.position()](float t) mutable {
            // Shifts the start by whatever moved the node since the last step. With an offset of
            // 10 from 0, the node is at 5 halfway; if something else takes it to 8, the start
            // becomes 3 and a progress of 0.6 puts it at 9.
            from += node.position() - last;
            last = from + offset * t;
            node.setPosition(last);
        };
    });
}

Action scaleTo(float seconds, float scale)
{
    return scaleTo(seconds, Vec2{scale, scale});
}

Action scaleTo(float seconds, Vec2 scale)
{
    return timed(seconds, [scale](Node& node) {
        return [&node, from = node.scale(), scale](float t) { node.setScale(mix(from, scale, t)); };
    });
}

Action fadeTo(float seconds, std::uint8_t opacity)
{
    return timed(seconds, [opacity](Node& node) {
        return [&node, from = node.opacity(), opacity](float t) { node.setOpacity(mix(from, opacity, t)); };
    });
}

Action fadeIn(float seconds)
{
    return fadeTo(seconds, 255);
}

Action fadeOut(float seconds)
{
    return fadeTo(seconds, 0);
}

Action tintTo(float seconds, Color color)
{
    return timed(seconds, [to = color](Node& node) {
        return [&node, from = node.color(), to](float t) {
            node.setColor({mix(from.r, to.r, t), mix(from.g, to.g, t), mix(from.b, to.b, t)});
        };
    });
}

Action progressTo(float seconds, float percent)
{
    return timed(seconds, [percent](Node& node) {
        // On a node that is not a ProgressBar the action still takes its time but changes nothing.
        auto* bar = dynamic_cast<ProgressBar*>(&node);
        return [bar, from = bar ? bar->percent() : 0, percent](float t) {
            if (bar)
                bar->setPercent(std::lerp(from, percent, t));
        };
    });
}

Action animate(Animation animation)
{
    // Has to be worked out before the frames are moved away on the next line.
    const float seconds = animation.frameSeconds * static_cast<float>(animation.frames.size());
    auto frames = std::make_shared<const std::vector<FramePtr>>(std::move(animation.frames));
    return timed(seconds, [frames](Node& node) {
        return [frames, sprite = dynamic_cast<Sprite*>(&node)](float t) {
            if (!sprite || frames->empty())
                return;
            const auto count = static_cast<float>(frames->size());
            // Four frames at progress 0.5 give index 2. The clamp keeps progress 1, which gives 4,
            // on the last frame, and also holds curves that leave the range from 0 to 1.
            const FramePtr& frame = (*frames)[static_cast<std::size_t>(std::clamp(t * count, 0.0f, count - 1))];
            if (frame != sprite->frame())
                sprite->setFrame(frame);
        };
    });
}

Action tween(float seconds, std::function<void(float)> apply)
{
    // `apply` is called unchecked, so it must not be empty.
    return timed(seconds, [apply = std::move(apply)](Node&) { return apply; });
}

Action delay(float seconds)
{
    return tween(seconds, [](float) {});
}

Action call(std::function<void()> callback)
{
    return instant([callback = std::move(callback)](Node&) {
        if (callback)
            callback();
    });
}

Action after(float seconds, std::function<void()> callback)
{
    return sequence(delay(seconds), call(std::move(callback)));
}

Action place(Vec2 position)
{
    return instant([position](Node& node) { node.setPosition(position); });
}

Action show()
{
    return instant([](Node& node) { node.setVisible(true); });
}

Action hide()
{
    return instant([](Node& node) { node.setVisible(false); });
}

Action removeSelf()
{
    return instant([](Node& node) { node.removeFromParent(); });
}

Action sequence(std::vector<Action> actions)
{
    // Read before the move, since the order in which arguments are evaluated is not fixed.
    const std::size_t steps = actions.size();
    return chain(std::move(actions), steps);
}

Action repeat(Action action, int times)
{
    // A negative count becomes 0 and ends at once; cast directly, it would turn into a huge number
    // of rounds.
    return chain({std::move(action)}, static_cast<std::size_t>(std::max(times, 0)));
}

Action forever(Action action)
{
    return chain({std::move(action)}, kEndless);
}

Action parallel(std::vector<Action> actions)
{
    return Action([actions = std::move(actions)](const Task& task, const Easing& easing) -> Action::Run {
        std::vector<Action::Run> runs;
        // All members start together, before the first of them has changed the node.
        for (const Action& action : actions)
            runs.push_back(action.start(task, easing));
        return [&task, runs = std::move(runs)](float dt) mutable -> Leftover {
            float least = dt;
            for (Action::Run& run : runs) {
                // Asked before each member, because the one before it may have stopped the task.
                if (task.stopped)
                    return std::nullopt;
                if (const Leftover left = run(dt)) {
                    // The group's leftover is the smallest among the members ending in this step.
                    // Members that ended in earlier steps no longer count.
                    least = std::min(least, *left);
                    // Only marked here and erased after the loop, since erasing now would upset
                    // the iteration.
                    run = nullptr;
                }
            }
            std::erase(runs, nullptr);
            return runs.empty() ? Leftover(least) : std::nullopt;
        };
    });
}

} // namespace act
} // namespace engine
