/*
 * Runs queued jobs on one thread, started by the first `post`. One condition variable serves both
 * the thread and those waiting for idle, hence `notify_all`.
 */
#include "engine/base/Worker.h"

namespace engine {

Worker::~Worker()
{
    {
        const std::lock_guard lock(mMutex);
        mStopping = true;
    }
    mChanged.notify_all();
    if (mThread.joinable())
        mThread.join();
}

void Worker::post(std::function<void()> job)
{
    const std::lock_guard lock(mMutex);
    mJobs.push_back(std::move(job));
    if (!mStopping && !mThread.joinable())
        mThread = std::thread(&Worker::run, this);
    mChanged.notify_all();
}

void Worker::waitUntilIdle()
{
    std::unique_lock lock(mMutex);
    mChanged.wait(lock, [this] { return mJobs.empty() && !mBusy; });
}

void Worker::run()
{
    std::unique_lock lock(mMutex);
    while (true) {
        mChanged.wait(lock, [this] { return mStopping || !mJobs.empty(); });
        // Empty here means stopping, so queued jobs finish first.
        if (mJobs.empty())
            return;
        auto job = std::move(mJobs.front());
        mJobs.pop_front();
        mBusy = true;
        lock.unlock();
        job();
        // Destroys the job's captures while unlocked, since their destructors may call `post`,
        // which takes the mutex.
        job = nullptr;
        lock.lock();
        mBusy = false;
        mChanged.notify_all();
    }
}

} // namespace engine
