#pragma once
// Task loops: a queue of tasks run one at a time by whichever thread runs the
// loop (highest priority first, first in first out among equals), and the
// process's main loop.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace plix {

class EventLoop {
public:
    // A queued task: 40 bytes, so that a long queue stays small.
    struct Task {
        std::function<void()> task;
        std::unique_ptr<std::string> name;  // only for a named task
    };

    EventLoop() = default;
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    void post(std::function<void()> task, std::uint32_t priority = 0, std::string name = std::string());

    // Runs tasks on the calling thread until a stop is requested and the
    // queue is empty. A stop requested while the loop was not running is kept
    // for the next run. A task that throws is logged and the loop goes on.
    void run();

    // Requests the stop; with wait, blocks until the loop is no longer running.
    void stop(bool wait);

    // Marks the loop running for a thread that is about to run it, so that a
    // stop with wait made before that thread reached run waits for it too.
    // False when the loop is running (or claimed) already. unclaim takes a
    // claim back when the thread could not be made.
    bool claim();
    void unclaim();
    // Blocks until the loop is not running; requests nothing.
    void waitUntilIdle();

    void setName(const std::string& name);
    std::string name() const;
    bool isRunning() const;
    // Whether the calling thread is the one running the loop now.
    bool runsOnCallingThread() const;

    void setProfiling(bool on, std::int64_t thresholdMs);

    // The process's main loop, built on first use and never destroyed.
    static EventLoop& mainLoop();

private:
    struct UrgentTask {
        std::uint32_t priority = 0;
        std::uint64_t sequence = 0;
        Task task;
    };
    struct Later {
        bool operator()(const UrgentTask& a, const UrgentTask& b) const {
            if (a.priority != b.priority) return a.priority < b.priority;
            return a.sequence > b.sequence;
        }
    };

    std::atomic<std::uint64_t> mSequence{0};
    // Priority 0 (every post in the program) is a plain FIFO; higher
    // priorities wait in a heap ordered by Later and always go first.
    std::deque<Task> mQueue;
    std::vector<UrgentTask> mUrgent;
    std::atomic<std::size_t> mUrgentWaiting{0};  // mUrgent.size(), read without the lock
    mutable std::mutex mMutex;
    std::condition_variable mCondition;
    int mWaiters = 0;  // threads waiting in run for a task
    bool mRunning = false;
    bool mStopRequested = false;
    std::thread::id mRunner;  // the thread inside run, if any
    bool mProfiling = false;
    std::int64_t mProfileThresholdMs = 0;
    std::string mName = "NoName";
};

void PostToMainLoop(std::function<void()> task, std::string name = std::string());
// Runs the task on the main loop and returns when it has run. On the main
// loop's own thread, or while no thread runs the main loop (or once it has
// ended with the task still queued), the task runs on the calling thread.
void RunOnMainLoopAndWait(const std::function<void()>& task);
void RunMainLoop(std::int64_t thresholdMs);
void StopMainLoop(bool wait);

// Returns once the monotonic clock has advanced by that many milliseconds.
void SleepForMs(std::int64_t ms);

}  // namespace plix
