/*
 * Each tick advances the tasks in one list, runs the work that other threads left in an inbox, and
 * then drops what has stopped. Timers of plain objects also sit in a second list that finds them
 * by owner and key. Both lists share the task, so stopping a timer takes it out of the second list
 * at once and out of the first at the end of a tick. The mutex guards the inbox alone; the rest
 * belongs to the main thread.
 */
#include "engine/scene/Scheduler.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {
namespace {

class Timer : public Task {
public:
    Timer(float interval, TimerCallback callback, bool repeats)
        : mCallback(std::move(callback)), mInterval(interval), mRepeats(repeats)
    {}

    bool advance(float dt) override
    {
        if (mInterval <= 0) {
            fire(dt);
            return mRepeats;
        }
        // Sixty frames of 1/60 s must make a second although they add up to a hair less.
        constexpr double kSlack = 1e-6;
        // With an interval of 0.1 and a frame of 0.25 s it fires twice and keeps 0.05 for later. A
        // callback that stops its own timer ends the loop.
        for (mElapsed += dt; mElapsed + kSlack >= mInterval && !stopped; mElapsed -= mInterval)
            fire(mInterval);
        return true;
    }

private:
    void fire(float dt)
    {
        stopped = !mRepeats; // Before the call, which may schedule the same key again.
        mCallback(dt);
    }

    TimerCallback mCallback;
    double mElapsed = 0;
    float mInterval;
    bool mRepeats;
};

bool mustWait(const Task& task)
{
    return task.node && (!task.node->isRunning() || task.node->isPaused());
}

} // namespace

std::shared_ptr<Task> makeTimer(std::string key, float interval, TimerCallback callback, bool repeats)
{
    auto timer = std::make_shared<Timer>(interval, std::move(callback), repeats);
    timer->key = std::move(key);
    return timer;
}

Scheduler& Scheduler::instance()
{
    // Never destroyed: worker threads and static objects may still call it while the process ends.
    static auto* scheduler = new Scheduler;
    return *scheduler;
}

void Scheduler::schedule(const void* owner, std::string key, float interval, TimerCallback callback)
{
    // Must come before the key is moved away below.
    unschedule(owner, key);
    mOwnedTimers.push_back({owner, makeTimer(std::move(key), interval, std::move(callback), true)});
    add(mOwnedTimers.back().task);
}

void Scheduler::unschedule(const void* owner, std::string_view key)
{
    for (const OwnedTimer& timer : mOwnedTimers)
        timer.task->stopped |= timer.owner == owner && timer.task->key == key;
    std::erase_if(mOwnedTimers, [](const OwnedTimer& timer) { return timer.task->stopped; });
}

void Scheduler::unscheduleAll(const void* owner)
{
    for (const OwnedTimer& timer : mOwnedTimers)
        timer.task->stopped |= timer.owner == owner;
    std::erase_if(mOwnedTimers, [](const OwnedTimer& timer) { return timer.task->stopped; });
}

bool Scheduler::isScheduled(const void* owner, std::string_view key) const
{
    return std::ranges::any_of(mOwnedTimers,
                               [&](const OwnedTimer& timer) { return timer.owner == owner && timer.task->key == key; });
}

void Scheduler::runOnMainThread(std::function<void()> work)
{
    const std::lock_guard lock(mInboxMutex);
    mInbox.push_back(std::move(work));
}

void Scheduler::tick(float dt)
{
    std::vector<std::function<void()>> inbox;
    {
        // The lock ends before any work runs, so work may post more without a deadlock; that waits
        // for the next tick.
        const std::lock_guard lock(mInboxMutex);
        inbox.swap(mInbox);
    }

    // By index, and only as far as the list goes now: tasks add tasks.
    for (std::size_t i = 0, count = mTasks.size(); i < count; ++i) {
        // Refers to the task, not to its slot: a task that adds another may make the vector move
        // its slots.
        Task& task = *mTasks[i];
        if (!task.stopped && !mustWait(task) && !task.advance(dt))
            task.stopped = true;
    }
    for (const auto& work : inbox)
        work();

    std::erase_if(mTasks, [](const auto& task) { return task->stopped; });
}

} // namespace engine
