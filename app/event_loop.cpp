/*
 * Queues tasks from different threads and runs them one at a time on the thread inside run. post
 * puts a task in the plain queue or the urgent heap under mMutex; run drains the plain queue in
 * batches, looks for urgent tasks in between, and ends once a stop is requested and nothing is
 * left. One condition variable serves both the runner waiting for work and the threads waiting for
 * the loop to end. The free functions work on the main loop, and RunOnMainLoopAndWait falls back
 * to the calling thread when that loop is not running.
 */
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
        Task t{std::move(task), name.empty() ? nullptr : std::make_unique<std::string>(std::move(name))};
        if (priority == 0) {
            mQueue.push_back(std::move(t));
        } else {
            // The sequence number settles ties, since a heap alone does not keep the order of
            // equals. Posts of priority 2, 5 and 5 with sequences 1, 2 and 3 run in the order 2,
            // 3, 1.
            mUrgent.push_back(UrgentTask{priority, mSequence.fetch_add(1) + 1, std::move(t)});
            std::push_heap(mUrgent.begin(), mUrgent.end(), Later());
            // Updated under the lock wherever mUrgent changes, so that run can notice urgent work
            // between batch tasks without locking.
            mUrgentWaiting.store(mUrgent.size(), std::memory_order_release);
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
        // Set here and not in claim, because the claiming thread need not be the one that runs the
        // loop.
        mRunner = std::this_thread::get_id();
    }
    // The plain tasks are taken from the queue all at once and run from this
    // batch without the lock, so that posting threads and this one meet on
    // the lock once a batch, not once a task. A task of a higher priority
    // still goes first: it is looked for before every task of the batch. The
    // last task of a batch is taken under the lock, where the stop is decided
    // as before any batch: tasks that the last one posts wait for the next run.
    std::deque<Task> batch;
    bool profiling = false;
    std::int64_t threshold = 0;
    for (;;) {
        Task task;
        bool haveTask = false;
        bool finish = false;
        if (batch.size() > 1 && mUrgentWaiting.load(std::memory_order_acquire) == 0) {
            task = std::move(batch.front());
            batch.pop_front();
            haveTask = true;
        } else {
            std::unique_lock<std::mutex> lock(mMutex);
            // A stop request also ends the wait, so a loop with nothing queued can finish without
            // having run a task.
            while (batch.empty() && mQueue.empty() && mUrgent.empty() && !mStopRequested) {
                ++mWaiters;
                mCondition.wait(lock);
                --mWaiters;
            }
            if (!mUrgent.empty()) {
                // pop_heap moves the first task in order to the back of the vector, where it can
                // be moved out and removed cheaply.
                std::pop_heap(mUrgent.begin(), mUrgent.end(), Later());
                task = std::move(mUrgent.back().task);
                mUrgent.pop_back();
                mUrgentWaiting.store(mUrgent.size(), std::memory_order_release);
                haveTask = true;
            } else {
                // Refilled only when empty, so plain tasks posted meanwhile stay behind the older
                // ones still in the batch.
                if (batch.empty()) batch.swap(mQueue);
                if (!batch.empty()) {
                    task = std::move(batch.front());
                    batch.pop_front();
                    haveTask = true;
                }
            }
            // Decided before the task taken above has run. With a stop requested and three plain
            // tasks queued, all three run, and finish turns true as the third is taken.
            finish = mStopRequested && batch.empty() && mQueue.empty() && mUrgent.empty();
            // The settings are copied while the lock is held, so a change by setProfiling takes
            // effect the next time the loop comes through here, not in the middle of a batch.
            profiling = mProfiling;
            threshold = mProfileThresholdMs;
        }
        if (haveTask && task.task) {
            const auto start = profiling ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point();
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
                // Elapsed time is cut to whole milliseconds and must exceed the threshold: with
                // 10, a task of 10.9 ms is not logged and one of 11 ms is. name() takes mMutex,
                // which is not held here.
                if (elapsedMs > threshold)
                    Logger("EventLoop").log(name(), task.name ? *task.name : std::string(),
                                            TypeName(task.task.target_type()),
                                            static_cast<std::int64_t>(elapsedMs), "ms");
            }
        }
        if (finish) {
            {
                std::lock_guard<std::mutex> lock(mMutex);
                mRunning = false;
                // The request is used up by this run; left set, it would end the next run as soon
                // as its queue was empty.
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
        // mRunning drops only after the current task has returned, so a task on this loop must not
        // ask for the wait: it would block on itself.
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
    // A thread in stop or waitUntilIdle may already be waiting for the claimed run to end.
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
    // Outside run, mRunner holds the id that stands for no thread, so this is false for every
    // caller.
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
    // Waiting on the loop's own thread would block the very thread that has to run the task.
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
    // Shared with the queued function, which may stay in the queue after this call has returned.
    // For the same reason the job holds its own copy of the task.
    auto job = std::make_shared<Job>();
    job->task = task;
    loop.post([job] {
        // The exchange lets exactly one side win; a queued job whose caller has already run the
        // task does nothing.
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
        // The loop's end does not signal doneChanged, so the wait wakes every 50 ms to see whether
        // the loop is still running.
        if (job->doneChanged.wait_for(lock, std::chrono::milliseconds(50), [&] { return job->done; })) break;
        // If the loop has ended but the job was taken, the task is not run a second time.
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
    // A threshold of 0 or less leaves the profiling setting as it was.
    if (thresholdMs > 0) loop.setProfiling(true, thresholdMs);
    loop.run();
}

void StopMainLoop(bool wait) { EventLoop::mainLoop().stop(wait); }

void SleepForMs(std::int64_t ms) {
    if (ms <= 0) return;
    // The deadline is fixed once, so a sleep that ends early resumes for the remainder only.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_until(deadline);
}

}  // namespace plix
