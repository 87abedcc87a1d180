#include "app/event_loop.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <thread>

#include "app/log.h"
#include "app/singleton.h"

namespace plix {

void EventLoop::post(std::function<void()> task, std::uint32_t priority, std::string name) {
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        Task t;
        t.priority = priority;
        t.sequence = mSequence.fetch_add(1) + 1;
        t.name = std::move(name);
        t.task = std::move(task);
        if (priority == 0) {
            mQueue.push_back(std::move(t));
        } else {
            mUrgent.push_back(std::move(t));
            std::push_heap(mUrgent.begin(), mUrgent.end(), Later());
        }
        wake = mWaiters > 0;
    }
    // A loop busy with tasks needs no wake-up; it looks at the queue again
    // before it waits.
    if (wake) mCondition.notify_one();
}

void EventLoop::run() {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mRunning = true;
        mRunner = std::this_thread::get_id();
    }
    for (;;) {
        Task task;
        bool haveTask = false;
        bool finish = false;
        bool profiling = false;
        std::int64_t threshold = 0;
        {
            std::unique_lock<std::mutex> lock(mMutex);
            while (mQueue.empty() && mUrgent.empty() && !mStopRequested) {
                ++mWaiters;
                mCondition.wait(lock);
                --mWaiters;
            }
            if (!mUrgent.empty()) {
                std::pop_heap(mUrgent.begin(), mUrgent.end(), Later());
                task = std::move(mUrgent.back());
                mUrgent.pop_back();
                haveTask = true;
            } else if (!mQueue.empty()) {
                task = std::move(mQueue.front());
                mQueue.pop_front();
                haveTask = true;
            }
            finish = mStopRequested && mQueue.empty() && mUrgent.empty();
            profiling = mProfiling;
            threshold = mProfileThresholdMs;
        }
        if (haveTask && task.task) {
            const auto start = std::chrono::steady_clock::now();
            try {
                task.task();
            } catch (const std::exception& e) {
                Logger("EventLoop").log(std::string("Exception: ") + e.what());
            } catch (...) {
                Logger("EventLoop").log("Exception: unknown");
            }
            if (profiling) {
                const auto elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::steady_clock::now() - start)
                                           .count();
                if (elapsedMs > threshold)
                    Logger("EventLoop").log(name(), task.name, TypeName(task.task.target_type()),
                                            static_cast<std::int64_t>(elapsedMs), "ms");
            }
        }
        if (finish) {
            {
                std::lock_guard<std::mutex> lock(mMutex);
                mRunning = false;
                mStopRequested = false;
                mRunner = std::thread::id();
            }
            mCondition.notify_all();
            return;
        }
    }
}

void EventLoop::stop(bool wait) {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStopRequested = true;
    }
    mCondition.notify_all();
    if (wait) {
        std::unique_lock<std::mutex> lock(mMutex);
        mCondition.wait(lock, [this] { return !mRunning; });
    }
}

bool EventLoop::claim() {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mRunning) return false;
    mRunning = true;
    return true;
}

void EventLoop::unclaim() {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mRunning = false;
    }
    mCondition.notify_all();
}

void EventLoop::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(mMutex);
    mCondition.wait(lock, [this] { return !mRunning; });
}

void EventLoop::setName(const std::string& name) {
    std::lock_guard<std::mutex> lock(mMutex);
    mName = name;
}

std::string EventLoop::name() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mName;
}

bool EventLoop::isRunning() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mRunning;
}

void EventLoop::setProfiling(bool on, std::int64_t thresholdMs) {
    std::lock_guard<std::mutex> lock(mMutex);
    mProfiling = on;
    mProfileThresholdMs = thresholdMs;
}

bool EventLoop::runsOnCallingThread() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mRunner == std::this_thread::get_id();
}

EventLoop& EventLoop::mainLoop() {
    static EventLoop* loop = new EventLoop();
    return *loop;
}

void PostToMainLoop(std::function<void()> task, std::string name) {
    EventLoop::mainLoop().post(std::move(task), 0, std::move(name));
}

void RunOnMainLoopAndWait(const std::function<void()>& task) {
    EventLoop& loop = EventLoop::mainLoop();
    if (loop.runsOnCallingThread() || !loop.isRunning()) {
        task();
        return;
    }
    // Whoever takes the job first runs it: the loop, or this thread when the
    // loop ends before reaching it.
    struct Job {
        std::function<void()> task;
        std::atomic<bool> taken{false};
        std::mutex mutex;
        std::condition_variable doneChanged;
        bool done = false;
    };
    auto job = std::make_shared<Job>();
    job->task = task;
    loop.post([job] {
        if (job->taken.exchange(true)) return;
        job->task();
        {
            std::lock_guard<std::mutex> lock(job->mutex);
            job->done = true;
        }
        job->doneChanged.notify_all();
    });
    std::unique_lock<std::mutex> lock(job->mutex);
    while (!job->done) {
        if (job->doneChanged.wait_for(lock, std::chrono::milliseconds(50), [&] { return job->done; })) break;
        if (!loop.isRunning() && !job->taken.exchange(true)) {
            lock.unlock();
            task();
            return;
        }
    }
}

void RunMainLoop(std::int64_t thresholdMs) {
    EventLoop& loop = EventLoop::mainLoop();
    loop.setName("MainLoop");
    if (thresholdMs > 0) loop.setProfiling(true, thresholdMs);
    loop.run();
}

void StopMainLoop(bool wait) { EventLoop::mainLoop().stop(wait); }

void SleepForMs(std::int64_t ms) {
    if (ms <= 0) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_until(deadline);
}

}  // namespace plix
