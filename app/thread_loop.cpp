#include "app/thread_loop.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <limits>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

#include "app/log.h"
#include "platform/thread.h"

namespace plix {
namespace {

struct LoopRegistry {
    std::mutex mutex;
    std::set<ThreadLoop*> loops;
};

// Never destroyed: loops may be made and destroyed during static destruction.
LoopRegistry& registry() {
    static LoopRegistry* r = new LoopRegistry();
    return *r;
}

void enroll(ThreadLoop* loop) {
    std::lock_guard<std::mutex> lock(registry().mutex);
    registry().loops.insert(loop);
}

// The stop signal of the loop whose thread this is; null off a loop thread.
thread_local std::shared_ptr<void> tCurrentStop;

void withdraw(ThreadLoop* loop) {
    std::lock_guard<std::mutex> lock(registry().mutex);
    registry().loops.erase(loop);
}

}  // namespace

void ThreadLoop::StopSignal::set(bool stop) {
    stopped.store(stop ? 1 : 0);
    // Every sleeper wakes; one that had not yet gone to sleep finds the word
    // changed and does not.
    if (stop) syscall(SYS_futex, &stopped, FUTEX_WAKE_PRIVATE, std::numeric_limits<int>::max(), nullptr, nullptr, 0);
}

bool ThreadLoop::StopSignal::sleepUntil(std::chrono::steady_clock::time_point deadline) {
    // The steady clock is the system's monotonic clock, which the kernel's
    // wait takes as an absolute deadline.
    static_assert(std::chrono::steady_clock::is_steady);
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline.time_since_epoch()).count();
    timespec at{};
    at.tv_sec = static_cast<time_t>(ns / 1000000000);
    at.tv_nsec = static_cast<long>(ns % 1000000000);
    for (;;) {
        if (stopped.load() != 0) return true;
        const long result = syscall(SYS_futex, &stopped, FUTEX_WAIT_BITSET_PRIVATE, 0, &at, nullptr,
                                    FUTEX_BITSET_MATCH_ANY);
        // The deadline passed, or the kernel refused it: never a busy loop.
        if (result == -1 && errno != EINTR && errno != EAGAIN) return stopped.load() != 0;
        // Woken by the stop, by a change of the word, by a signal, or for
        // nothing: look again.
    }
}

ThreadLoop::ThreadLoop() : ThreadLoop(std::string("ThreadLoop")) {}

ThreadLoop::ThreadLoop(const char* name) : ThreadLoop(std::string(name ? name : "ThreadLoop")) {}

ThreadLoop::ThreadLoop(const std::string& name)
    : mName(name),
      mEventLoop(std::make_shared<EventLoop>()),
      mStop(std::make_shared<StopSignal>()) {
    Logger("ThreadLoop").log("Created", mName);
    mEventLoop->setName(mName);
    enroll(this);
}

ThreadLoop::~ThreadLoop() {
    withdraw(this);
    stop(true);
    mEventLoop.reset();
}

void ThreadLoop::start(int priority) {
    std::lock_guard<std::mutex> lock(mMutex);
    // A loop stopped without waiting may still be finishing on its old
    // thread; a second thread must never run the same event loop. The claim
    // marks the loop running before its thread exists, so a stop with wait
    // right after this start also waits for the tasks posted meanwhile.
    if (mStarted || !mEventLoop->claim()) {
        Logger("ThreadLoop").log("already started", mName);
        return;
    }
    mStop->set(false);
    std::shared_ptr<EventLoop> loop = mEventLoop;
    try {
        std::mutex readyMutex;
        std::condition_variable ready;
        bool haveId = false;
        std::int64_t osId = -1;
        std::thread thread([&, name = mName, priority, loop, stop = mStop]() mutable {
            {
                // Notified under the lock: the starter's condition variable
                // lives on its stack and goes away as soon as it sees the id.
                std::lock_guard<std::mutex> l(readyMutex);
                osId = ThreadUtil::currentThreadId();
                haveId = true;
                ready.notify_one();
            }
            threadMain(std::move(name), priority, std::move(loop), std::move(stop));
        });
        {
            std::unique_lock<std::mutex> l(readyMutex);
            ready.wait(l, [&] { return haveId; });
        }
        thread.detach();
        mThreadId.store(osId);
        mStarted = true;
    } catch (const std::system_error& e) {
        mEventLoop->unclaim();
        Logger("ThreadLoop").log("Error", mName, "Not started", e.what());
    }
}

void ThreadLoop::threadMain(std::string name, int priority, std::shared_ptr<EventLoop> loop,
                            std::shared_ptr<StopSignal> stop) {
    tCurrentStop = std::move(stop);
    ThreadUtil::setCurrentThreadName(name.c_str());
    if (priority == -1)
        Logger("ThreadLoop").log("Default priority is set already");
    else
        ThreadUtil::setCurrentThreadPriority(priority);
    loop->run();
    loop.reset();
    tCurrentStop.reset();
}

void ThreadLoop::setStopHook(std::function<void()> hook) {
    std::lock_guard<std::mutex> lock(mHookMutex);
    mStopHook = hook ? std::make_shared<const std::function<void()>>(std::move(hook)) : nullptr;
}

void ThreadLoop::runStopHook() {
    std::shared_ptr<const std::function<void()>> hook;
    {
        std::lock_guard<std::mutex> lock(mHookMutex);
        hook = mStopHook;
    }
    if (!hook) return;
    try {
        (*hook)();
    } catch (const std::exception& e) {
        Logger("ThreadLoop").log("Stop hook failed", name(), e.what());
    }
}

bool WaitForStop(std::chrono::milliseconds period) {
    auto* stop = static_cast<ThreadLoop::StopSignal*>(tCurrentStop.get());
    const auto deadline = std::chrono::steady_clock::now() + period;
    if (!stop) {
        std::this_thread::sleep_until(deadline);
        return false;
    }
    return stop->sleepUntil(deadline);
}

bool StopRequestedOnThisLoop() {
    auto* stop = static_cast<ThreadLoop::StopSignal*>(tCurrentStop.get());
    return stop != nullptr && stop->stopped.load();
}

void ThreadLoop::post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mStarted) {
        Logger("ThreadLoop").log("Error, Not Posted", mName);
        return;
    }
    mEventLoop->post(std::move(task), 0, std::string());
}

void ThreadLoop::postPeriodic(std::function<void()> job, std::int64_t periodUs) {
    std::lock_guard<std::mutex> lock(mMutex);
    std::shared_ptr<StopSignal> stop = mStop;
    mEventLoop->post(
        [stop, job = std::move(job), periodUs, name = mName]() {
            while (!stop->stopped.load()) {
                // A run that throws is logged; the job keeps its period.
                try {
                    job();
                } catch (const std::exception& e) {
                    Logger("ThreadLoop").log("Periodic job failed", name, e.what());
                } catch (...) {
                    Logger("ThreadLoop").log("Periodic job failed", name, "unknown exception");
                }
                // The sleep ends early when the loop is asked to stop, so a
                // stop never waits out a period.
                auto deadline = std::chrono::steady_clock::now();
                if (periodUs > 0) {
                    // A period past the clock's range sleeps until the stop.
                    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::steady_clock::time_point::max() - deadline);
                    deadline = periodUs >= left.count() ? std::chrono::steady_clock::time_point::max()
                                                        : deadline + std::chrono::microseconds(periodUs);
                }
                if (stop->sleepUntil(deadline)) break;
            }
        },
        0, std::string());
}

std::shared_ptr<EventLoop> ThreadLoop::requestStop(bool* onLoopThread) {
    std::lock_guard<std::mutex> lock(mMutex);
    *onLoopThread = mThreadId.load() == ThreadUtil::currentThreadId();
    if (!mStarted) {
        // Only a loop that never ran is an error: one stopped already (by
        // StopAll, say, before its owner's own stop) stops again quietly.
        if (mThreadId.load() == -1) Logger("ThreadLoop").log("Error Stopping", mName, mThreadId.load());
        return nullptr;
    }
    mStop->set(true);
    Logger("ThreadLoop").log("Stoping", mName, mThreadId.load());
    mEventLoop->stop(false);
    mStarted = false;
    return mEventLoop;
}

void ThreadLoop::stop(bool wait) {
    // The wait is made without the loop's lock, so a running task may still
    // post to its own loop or ask for its name; a task of this loop that
    // stops it never waits for itself.
    bool onLoopThread = false;
    std::shared_ptr<EventLoop> loop = requestStop(&onLoopThread);
    if (loop) runStopHook();
    if (wait && !onLoopThread) {
        // Also when another caller requested the stop: return only once the
        // loop has ended.
        std::shared_ptr<EventLoop> current = loop;
        if (!current) {
            std::lock_guard<std::mutex> lock(mMutex);
            current = mEventLoop;
        }
        if (current) current->waitUntilIdle();
    }
    if (loop) Logger("ThreadLoop").log("Stopped", name(), mThreadId.load());
}

void ThreadLoop::setName(const std::string& name) {
    std::lock_guard<std::mutex> lock(mMutex);
    mName = name;
    mEventLoop->setName(name);
}

std::string ThreadLoop::name() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mName;
}

bool ThreadLoop::isStarted() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mStarted;
}

void ThreadLoop::StopAll() {
    // The stops are requested under the registry's lock, so no loop is
    // destroyed meanwhile; the waits happen after it, on the event loops,
    // which the stopping threads share.
    std::vector<std::shared_ptr<EventLoop>> stopping;
    {
        std::lock_guard<std::mutex> lock(registry().mutex);
        for (ThreadLoop* loop : registry().loops) {
            bool onLoopThread = false;
            if (!loop->isStarted()) continue;
            std::shared_ptr<EventLoop> eventLoop = loop->requestStop(&onLoopThread);
            if (eventLoop) loop->runStopHook();
            if (eventLoop && !onLoopThread) stopping.push_back(std::move(eventLoop));
        }
    }
    for (const std::shared_ptr<EventLoop>& loop : stopping) loop->waitUntilIdle();
}

namespace ThreadUtil {

void setCurrentThreadName(const char* name) {
    if (name == nullptr) {
        Logger("ThreadUtil").log("Thread Name is nullptr");
        return;
    }
    platform::SetCurrentThreadName(name);
}

void setCurrentThreadPriority(int priority) {
    // The value is in the platform's priority units (-15 idle ... 15 time
    // critical); the platform layer maps it onto the system.
    const int error = platform::SetCurrentThreadPriority(priority);
    if (error == 0) return;
    // A desktop user may not raise a thread above the normal priority: no
    // fault, every thread runs at the system's default. Said once a run.
    if (error == EACCES || error == EPERM) {
        static std::atomic<bool> said{false};
        if (!said.exchange(true))
            Logger("ThreadUtil").log("Thread priorities are left as they are: this system does not let the program "
                                     "raise them");
        return;
    }
    Logger("ThreadUtil").log("SetCurrentThreadPriority Error: ", error);
}

std::int64_t currentThreadId() { return platform::CurrentSystemThreadId(); }

}  // namespace ThreadUtil
}  // namespace plix
