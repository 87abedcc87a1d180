// The run-time's life cycle: initialise, start the main thread's loop, end.

#include <atomic>
#include <mutex>

#include "statechart/runtime/om_framework.h"
#include "statechart/runtime/om_handle_closer.h"
#include "statechart/runtime/om_memory.h"
#include "statechart/runtime/om_thread.h"
#include "statechart/runtime/om_thread_manager.h"
#include "statechart/runtime/om_timer_manager.h"

namespace {

std::atomic<bool> gFrameworkInitialized{false};

// The handle closer when it has been started, else null.
OMHandleCloser* startedCloser() { return OMHandleCloser::startedInstance(); }

}  // namespace

bool InitializeFramework(std::int32_t tickTimeMs, std::int32_t maxTimeouts, bool realTime) {
    OMTimerManager::initialize(tickTimeMs == 0 ? OMTimerManager::kDefaultTickTime : tickTimeMs,
                               maxTimeouts == 0 ? OMTimerManager::kDefaultMaxTimeouts : maxTimeouts, realTime);
    gFrameworkInitialized = true;
    OMMainThread::instance(true);
    StartHandleCloser();
    return true;
}

bool IsFrameworkInitialized() { return gFrameworkInitialized.load(); }

void StartFramework(bool newThread, long stackSize) {
    SetMainThreadStackSize(stackSize);
    // Ended before the loop runs: the end is kept, the loop does not run.
    if (IsFrameworkEnding()) return;
    if (OMMainThread* mainThread = OMMainThread::instance(true)) mainThread->start(newThread ? 1 : 0);
}

void StartHandleCloser() {
    if (OMHandleCloser* closer = OMHandleCloser::start(&CloseHandleRoutine)) closer->startBehavior();
}

void StopHandleCloser() {
    OMHandleCloser* closer = startedCloser();
    OMThread* closerThread = closer ? closer->getThread() : nullptr;
    OMThread* own = OMThreadManager::instance().endOtherThreads(closerThread);

    if (closerThread && closerThread->getOsThread()) {
        OMOSHandle handle = closerThread->getOsHandle();
        closer->stopThread();
        OMOSFactory::instance()->waitOnThread(handle, OMThreadManager::kThreadEndWaitMs);
    }
    OMTimerManager::destroyInstance();
    delete own;
}

void EndFramework() {
    SetFrameworkEnding(true);
    // One end at a time: two at once would clean the same threads up twice.
    // A caller on an event thread (a dispatch that ends the run-time) never
    // waits for another end, which may be waiting for that very loop.
    static std::mutex* ending = new std::mutex;
    std::unique_lock<std::mutex> lock(*ending, std::defer_lock);
    if (OMThread::isInDispatchLoop()) {
        if (!lock.try_lock()) return;
    } else {
        lock.lock();
    }
    // Every timer callback from now on sees the flag and returns; one that
    // started before it is waited for, not a whole tick period.
    WaitForTimerCallbacks();
    StopHandleCloser();
    OMThread* own = OMThreadManager::instance().endAllThreads();
    if (OMMainThread* mainThread = GetRecordedMainThread()) mainThread->destroyThread();
    delete own;
    ForgetMainThread();
    UninstallMemoryManager();
    gFrameworkInitialized = false;
}
