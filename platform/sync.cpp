/*
 * Blocks threads on a mutex-guarded flag or count until a signal arrives or the time runs out.
 * Each wait tests its condition under the same lock that signal takes, so a signal sent just
 * before the wait is not lost.
 */
#include "platform/sync.h"

#include <algorithm>
#include <chrono>

namespace platform {

void AutoResetEvent::signal() {
    std::lock_guard<std::mutex> lock(mMutex);
    mSignalled = true;
    mChanged.notify_one();
}

void AutoResetEvent::reset() {
    std::lock_guard<std::mutex> lock(mMutex);
    mSignalled = false;
}

bool AutoResetEvent::wait(long milliseconds) {
    std::unique_lock<std::mutex> lock(mMutex);
    if (milliseconds < 0) {
        mChanged.wait(lock, [this] { return mSignalled; });
    } else if (!mChanged.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return mSignalled; })) {
        return false;
    }
    // Cleared under the lock that saw it set, so one signal lets one waiter through; two signals
    // before a wait still release one.
    mSignalled = false;
    return true;
}

bool AutoResetEvent::isSignalled() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mSignalled;
}

Semaphore::Semaphore(long initialCount, long maximumCount)
    : mCount(std::max(0L, initialCount)), mMaximum(std::max(1L, maximumCount)) {
    // Capped here because mMaximum is initialised after mCount: an initial 5 with a maximum of 3
    // becomes 3.
    mCount = std::min(mCount, mMaximum);
}

bool Semaphore::signal() {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mCount >= mMaximum) return false;
    ++mCount;
    mChanged.notify_one();
    return true;
}

bool Semaphore::wait(long milliseconds) {
    std::unique_lock<std::mutex> lock(mMutex);
    if (milliseconds < 0) {
        mChanged.wait(lock, [this] { return mCount > 0; });
    } else if (!mChanged.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return mCount > 0; })) {
        return false;
    }
    --mCount;
    return true;
}

long Semaphore::count() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mCount;
}

}  // namespace platform
