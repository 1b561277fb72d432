// Runs what happens over time: the actions, timers and timelines of nodes, the timers of plain objects, and work that
// other threads hand to the main one.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

inline constexpr int kNoTag = -1;

/// Receives the seconds since it last ran.
using TimerCallback = std::function<void(float)>;

/// Something that advances once a frame, from the frame after it was added.
class Task {
public:
    virtual ~Task() = default;

    /// Returns false when it is over.
    virtual bool advance(float dt) = 0;

    Node* node = nullptr; ///< When set, the task waits while that node is paused or outside the scene.
    std::string key;      ///< Names a timer. Empty for actions and timelines.
    int tag = kNoTag;
    bool stopped = false;
};

/// Calls back every `interval` seconds without drifting; an interval of 0 means every frame.
std::shared_ptr<Task> makeTimer(std::string key, float interval, TimerCallback callback, bool repeats);

class Scheduler {
public:
    static Scheduler& instance();

    /// A timer of a plain object. It survives scene changes, and replaces the owner's timer of that key.
    /// The owner must unschedule it before it dies.
    void schedule(const void* owner, std::string key, float interval, TimerCallback callback);
    void unschedule(const void* owner, std::string_view key);
    void unscheduleAll(const void* owner);
    bool isScheduled(const void* owner, std::string_view key) const;

    /// Runs `work` on the main thread, always in a later frame. May be called from any thread.
    void runOnMainThread(std::function<void()> work);

    void add(std::shared_ptr<Task> task) { mTasks.push_back(std::move(task)); }
    void tick(float dt);

private:
    struct OwnedTimer {
        const void* owner;
        std::shared_ptr<Task> task;
    };

    std::vector<std::shared_ptr<Task>> mTasks;
    std::vector<OwnedTimer> mOwnedTimers;
    std::mutex mInboxMutex;
    std::vector<std::function<void()>> mInbox;
};

inline void runOnMainThread(std::function<void()> work)
{
    Scheduler::instance().runOnMainThread(std::move(work));
}

} // namespace engine
