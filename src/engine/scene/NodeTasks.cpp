// What a node does over time, and what it listens to.
#include "engine/action/Actions.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {
namespace {

// Shares its key space with `schedule`: a timer scheduled under this text replaces the update.
constexpr std::string_view kUpdateKey = "(update)";

class ActionTask : public Task {
public:
    explicit ActionTask(Action action) : mAction(std::move(action)) {}

    bool advance(float dt) override
    {
        // Started only now, since `start` is given the task, and `addTask` has set the task's node
        // by this time.
        if (!mRun)
            mRun = mAction.start(*this, {});
        return !mRun(dt).has_value();
    }

private:
    Action mAction;
    Action::Run mRun;
};

// An empty key marks an action, so a timer with an empty key would count as one, and
// `stopAllActions` would stop it.
bool isLiveAction(const std::shared_ptr<Task>& task)
{
    return !task->stopped && task->key.empty();
}

} // namespace

void Node::addTask(std::shared_ptr<Task> task)
{
    // Tasks stopped from elsewhere than `stopTasks` stay listed until the next one is added.
    std::erase_if(mTasks, [](const auto& old) { return old->stopped; });
    task->node = this;
    mTasks.push_back(task);
    Scheduler::instance().add(std::move(task));
}

void Node::stopTasks(const std::function<bool(const Task&)>& matches)
{
    // The scheduler was handed its own share of each task, so erasing it here is not enough: the
    // flag has to be set first.
    for (const auto& task : mTasks)
        task->stopped |= matches(*task);
    std::erase_if(mTasks, [](const auto& task) { return task->stopped; });
}

// Reaches the whole subtree, so nodes that are added again later come back without their old
// actions and timers.
void Node::cleanup()
{
    stopTasks([](const Task&) { return true; });
    for (Node* child : mChildren)
        child->cleanup();
}

void Node::runAction(Action action, int tag)
{
    // A running action with the same tag is not replaced: both run, and `stopAction` ends both.
    auto task = std::make_shared<ActionTask>(std::move(action));
    task->tag = tag;
    addTask(std::move(task));
}

bool Node::hasAction(int tag) const
{
    return std::ranges::any_of(mTasks, [tag](const auto& task) { return isLiveAction(task) && task->tag == tag; });
}

int Node::actionCount() const
{
    return static_cast<int>(std::ranges::count_if(mTasks, isLiveAction));
}

void Node::stopAction(int tag)
{
    stopTasks([tag](const Task& task) { return task.key.empty() && task.tag == tag; });
}

void Node::stopAllActions()
{
    stopTasks([](const Task& task) { return task.key.empty(); });
}

void Node::schedule(std::string key, float interval, TimerCallback callback)
{
    // This comes first: after `addTask` it would stop the new timer too, and `key` would have been
    // moved away.
    unschedule(key);
    addTask(makeTimer(std::move(key), interval, std::move(callback), true));
}

bool Node::isScheduled(std::string_view key) const
{
    return std::ranges::any_of(mTasks, [key](const auto& task) { return !task->stopped && task->key == key; });
}

void Node::unschedule(std::string_view key)
{
    stopTasks([key](const Task& task) { return task.key == key; });
}

void Node::scheduleUpdate(float interval)
{
    // Capturing the bare `this` relies on the destructor, which marks the task as stopped.
    schedule(std::string(kUpdateKey), interval, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate()
{
    unschedule(kUpdateKey);
}

Listeners& Node::ownListeners()
{
    if (!mListeners)
        mListeners = std::make_unique<Listeners>();
    return *mListeners;
}

std::shared_ptr<TouchListener> Node::addTouchListener(TouchListener listener)
{
    return ownListeners().touch.emplace_back(std::make_shared<TouchListener>(std::move(listener)));
}

std::shared_ptr<MultiTouchListener> Node::addMultiTouchListener(MultiTouchListener listener)
{
    return ownListeners().multiTouch.emplace_back(std::make_shared<MultiTouchListener>(std::move(listener)));
}

// A removed listener is disabled as well, since a finger that is still down remembers it.
void Node::removeListener(const std::shared_ptr<TouchListener>& listener)
{
    // Only a listener found here is touched, so passing null or another node's listener disables
    // nothing.
    if (std::erase(ownListeners().touch, listener) > 0)
        listener->enabled = false;
}

void Node::removeListener(const std::shared_ptr<MultiTouchListener>& listener)
{
    if (std::erase(ownListeners().multiTouch, listener) > 0)
        listener->enabled = false;
}

// Gives back no handle, unlike the touch listeners, so the handler stays as long as the node.
void Node::addKeyListener(std::function<void(int)> onReleased)
{
    ownListeners().keyReleased.push_back(std::move(onReleased));
}

void Node::addEventListener(std::string_view event, std::function<void()> handler)
{
    ownListeners().events.push_back({std::string(event), std::move(handler)});
}

} // namespace engine
