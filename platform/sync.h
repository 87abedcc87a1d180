#pragma once
// Synchronisation objects with the behaviour the run-time layers expect:
// a recursive mutex, an auto-reset event and a counting semaphore.

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace platform {

// The owning thread may lock again and must unlock as often.
class RecursiveMutex {
public:
    void lock() { mMutex.lock(); }
    void unlock() { mMutex.unlock(); }
    bool tryLock() { return mMutex.try_lock(); }

private:
    std::recursive_mutex mMutex;
};

// A flag that one wait consumes: signal sets it and wakes one waiter, a wait
// that finds it set clears it and returns at once; reset clears it.
class AutoResetEvent {
public:
    explicit AutoResetEvent(bool initiallySignalled = false) : mSignalled(initiallySignalled) {}

    void signal();
    void reset();
    // Waits at most `milliseconds` (negative: without limit); true when the
    // flag was set (and is now consumed), false on time-out.
    bool wait(long milliseconds);
    bool isSignalled() const;

private:
    mutable std::mutex mMutex;
    std::condition_variable mChanged;
    bool mSignalled;
};

// A counting semaphore with a maximum count.
class Semaphore {
public:
    Semaphore(long initialCount, long maximumCount);

    // Adds one unless the count is at its maximum (then false).
    bool signal();
    // Takes one, waiting at most `milliseconds` (negative: without limit);
    // true when one was taken.
    bool wait(long milliseconds);
    long count() const;

private:
    mutable std::mutex mMutex;
    std::condition_variable mChanged;
    long mCount;
    long mMaximum;
};

}  // namespace platform
