// Spreading independent tasks over the processor's cores.
#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace bake {

using Tasks = std::vector<std::function<void()>>;

/// Starts the tasks in order and returns when all have ended. They must not throw.
inline void runInParallel(const Tasks& tasks)
{
    std::atomic<size_t> next = 0;
    std::vector<std::jthread> workers;
    while (workers.size() < std::min<size_t>(tasks.size(), std::max(1u, std::thread::hardware_concurrency())))
        workers.emplace_back([&] {
            for (size_t index; (index = next++) < tasks.size();)
                tasks[index]();
        });
}

} // namespace bake
