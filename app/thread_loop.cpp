#include "app/thread_loop.h"

#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <limits>
#include <set>
#include <system_error>
#include <thread>

#include "app/log.h"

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

void withdraw(ThreadLoop* loop) {
    std::lock_guard<std::mutex> lock(registry().mutex);
    registry().loops.erase(loop);
}

}  // namespace

ThreadLoop::ThreadLoop() : ThreadLoop(std::string("ThreadLoop")) {}

ThreadLoop::ThreadLoop(const char* name) : ThreadLoop(std::string(name ? name : "ThreadLoop")) {}

ThreadLoop::ThreadLoop(const std::string& name)
    : mName(name),
      mEventLoop(std::make_shared<EventLoop>()),
      mStopFlag(std::make_shared<std::atomic<bool>>(false)) {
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
    // thread; a second thread must never run the same event loop.
    if (mStarted || mEventLoop->isRunning()) {
        Logger("ThreadLoop").log("already started", mName);
        return;
    }
    mStopFlag->store(false);
    std::shared_ptr<EventLoop> loop = mEventLoop;
    try {
        std::mutex readyMutex;
        std::condition_variable ready;
        bool haveId = false;
        std::int64_t osId = -1;
        std::thread thread([&, name = mName, priority, loop]() mutable {
            {
                // Notified under the lock: the starter's condition variable
                // lives on its stack and goes away as soon as it sees the id.
                std::lock_guard<std::mutex> l(readyMutex);
                osId = ThreadUtil::currentThreadId();
                haveId = true;
                ready.notify_one();
            }
            threadMain(std::move(name), priority, std::move(loop));
        });
        {
            std::unique_lock<std::mutex> l(readyMutex);
            ready.wait(l, [&] { return haveId; });
        }
        thread.detach();
        mThreadId.store(osId);
        mStarted = true;
    } catch (const std::system_error& e) {
        Logger("ThreadLoop").log("Error", mName, "Not started", e.what());
    }
}

void ThreadLoop::threadMain(std::string name, int priority, std::shared_ptr<EventLoop> loop) {
    ThreadUtil::setCurrentThreadName(name.c_str());
    if (priority == -1)
        Logger("ThreadLoop").log("Default priority is set already");
    else
        ThreadUtil::setCurrentThreadPriority(priority);
    loop->run();
    loop.reset();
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
    std::shared_ptr<std::atomic<bool>> stopFlag = mStopFlag;
    mEventLoop->post(
        [stopFlag, job = std::move(job), periodUs]() {
            while (!stopFlag->load()) {
                job();
                auto deadline = std::chrono::steady_clock::now();
                if (periodUs > 0) {
                    const std::int64_t maxUs = std::numeric_limits<std::int64_t>::max() / 1000;
                    deadline += std::chrono::microseconds(periodUs > maxUs ? maxUs : periodUs);
                }
                while (std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_until(deadline);
            }
        },
        0, std::string());
}

void ThreadLoop::stop(bool wait) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mStarted) {
        Logger("ThreadLoop").log("Error Stopping", mName, mThreadId.load());
        return;
    }
    mStopFlag->store(true);
    Logger("ThreadLoop").log("Stoping", mName, mThreadId.load());
    mEventLoop->stop(wait);
    mStarted = false;
    Logger("ThreadLoop").log("Stopped", mName, mThreadId.load());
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
    std::set<ThreadLoop*> loops;
    {
        std::lock_guard<std::mutex> lock(registry().mutex);
        loops = registry().loops;
    }
    for (ThreadLoop* loop : loops)
        if (loop->isStarted()) loop->stop(true);
}

namespace ThreadUtil {

void setCurrentThreadName(const char* name) {
    if (name == nullptr) {
        Logger("ThreadUtil").log("Thread Name is nullptr");
        return;
    }
    char shortName[16];
    std::snprintf(shortName, sizeof shortName, "%s", name);
    pthread_setname_np(pthread_self(), shortName);
}

void setCurrentThreadPriority(int priority) {
    // Priorities are given in the target's units, higher meaning more urgent;
    // here they become the thread's nice value, lower meaning more urgent.
    int nice = -priority;
    if (nice < -20) nice = -20;
    if (nice > 19) nice = 19;
    if (setpriority(PRIO_PROCESS, static_cast<id_t>(currentThreadId()), nice) != 0)
        Logger("ThreadUtil").log("SetCurrentThreadPriority Error: ", errno);
}

std::int64_t currentThreadId() { return static_cast<std::int64_t>(::syscall(SYS_gettid)); }

}  // namespace ThreadUtil
}  // namespace plix
