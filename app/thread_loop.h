#pragma once
// Named worker threads, each owning an event loop that takes posted tasks and
// periodic jobs; and the thread utilities.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "app/event_loop.h"

namespace plix {

class ThreadLoop {
public:
    ThreadLoop();
    explicit ThreadLoop(const std::string& name);
    explicit ThreadLoop(const char* name);
    ~ThreadLoop();

    ThreadLoop(const ThreadLoop&) = delete;
    ThreadLoop& operator=(const ThreadLoop&) = delete;

    // -1 keeps the system's default priority.
    void start(int priority = -1);

    // Posts while started; otherwise logs "Error, Not Posted" and drops the task.
    void post(std::function<void()> task);

    // Repeats the job until the loop is stopped, sleeping `periodUs` between
    // the end of one run and the start of the next.
    void postPeriodic(std::function<void()> job, std::int64_t periodUs);

    void stop(bool wait);
    void setName(const std::string& name);

    std::string name() const;
    std::int64_t threadId() const { return mThreadId.load(); }
    bool isStarted() const;
    bool stopRequested() const { return mStop->stopped.load(); }
    EventLoop& eventLoop() { return *mEventLoop; }

    // Stops every thread loop that is still started (the end of the run).
    static void StopAll();

    // Runs whenever a stop of this loop is requested (by stop or StopAll),
    // on the stopping thread and outside the loop's lock: a task that blocks
    // outside the loop's own waits (a read on a socket) is ended by it. The
    // hook must not stop or start this loop. Kept across restarts; null
    // clears it.
    void setStopHook(std::function<void()> hook);

private:
    // Requests the stop without waiting; answers the event loop to wait on
    // (null when the loop was not started) and whether the caller is the
    // loop's own thread.
    std::shared_ptr<EventLoop> requestStop(bool* onLoopThread);
    struct StopSignal;
    static void threadMain(std::string name, int priority, std::shared_ptr<EventLoop> loop,
                           std::shared_ptr<StopSignal> stop);
    void runStopHook();

    std::string mName;
    std::atomic<std::int64_t> mThreadId{-1};
    mutable std::mutex mMutex;
    bool mStarted = false;
    std::shared_ptr<EventLoop> mEventLoop;
    // The stop request and its wake-up for periodic jobs sleeping out their
    // period. Shared with them: they may outlive a loop stopped without waiting.
    // A sleep is one wait of the kernel on the stop word itself, to an
    // absolute deadline: a job woken every millisecond pays a wake-up and
    // nothing else (no lock, no second look at the clock).
    struct StopSignal {
        std::atomic<int> stopped{0};
        void set(bool stop);
        // Sleeps until the deadline or the stop; answers whether stopped.
        bool sleepUntil(std::chrono::steady_clock::time_point deadline);
    };
    std::shared_ptr<StopSignal> mStop;
    std::mutex mHookMutex;
    std::shared_ptr<const std::function<void()>> mStopHook;

    friend bool WaitForStop(std::chrono::milliseconds);
    friend bool StopRequestedOnThisLoop();
};

// For tasks of a thread loop that wait (a connection retry, a pause): waits
// for the time given or until the loop running the calling task is asked to
// stop, whichever comes first, and answers whether the stop came. On a thread
// that is not a thread loop's, it only sleeps and answers false.
bool WaitForStop(std::chrono::milliseconds period);
// Whether the loop running the calling task is asked to stop (false off a
// thread loop).
bool StopRequestedOnThisLoop();

namespace ThreadUtil {
void setCurrentThreadName(const char* name);
void setCurrentThreadPriority(int priority);
std::int64_t currentThreadId();
}  // namespace ThreadUtil

}  // namespace plix
