// A thread that runs jobs one after another, in the order given.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class Worker {
public:
    /// Finishes the jobs that are left.
    ~Worker();

    /// May be called from any thread, a job included.
    void post(std::function<void()> job);
    /// Must not be called from a job.
    void waitUntilIdle();

private:
    void run();

    std::mutex mMutex;
    std::condition_variable mChanged;
    std::deque<std::function<void()>> mJobs;
    bool mBusy = false;
    bool mStopping = false;
    std::thread mThread;
};

} // namespace engine
