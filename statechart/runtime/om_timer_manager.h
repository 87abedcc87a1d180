#pragma once
// The timer manager: statecharts' timeouts on a tick.
//
// It keeps the pending timeouts in a heap ordered by due time and counts time
// in milliseconds from 0. When the elapsed time reaches a timeout's due time,
// the timeout is sent as an event (id -2) to the reactive that asked for it.
// Two time bases:
//  - real time: a periodic tick every tick time advances the elapsed time by
//    the tick time (100 ms in this program);
//  - simulated time: a tick that runs whenever the processor is otherwise
//    idle lets the elapsed time jump straight to the next due time as soon as
//    no event thread is busy.
//
// The tick comes from a tick source: by default the operating-system layer's
// periodic tick timer (real time) or idle timer (simulated time). Another
// source can be installed (setTickSourceFactory), for instance one that a
// test fires by hand.
//
// There is one process-wide manager (instance/initialize), created at
// framework start and destroyed at framework end, after which it can never
// be obtained again. While it exists it is the installed timer service of
// reactives and event threads. Further managers can be built on their own
// (tests) and installed as the timer service for a while.

#include <atomic>
#include <cstdint>

#include "statechart/runtime/om_heap.h"
#include "statechart/runtime/om_os.h"
#include "statechart/runtime/om_timeout.h"
#include "statechart/runtime/om_timer_service.h"

class IOxfReactive;

class IOxfAnimTimerManager {
public:
    virtual ~IOxfAnimTimerManager() = default;
    // Jumps to the next due time and delivers what is due.
    virtual void step() = 0;
    virtual std::uint32_t getElapsedTime() const = 0;
    // Always false.
    virtual bool isAnimationPaused() const = 0;
    // Schedules a timeout of the delay for the reactive; writes the timeout
    // (null when it could not be added) and the elapsed time.
    virtual void setTimeout(IOxfReactive* reactive, std::int32_t delayMs, IOxfTimeout*& timeout,
                            std::uint32_t& elapsedTime) = 0;
    // Clear and set a flag that nothing reads.
    virtual void clearAnimationFlag() = 0;
    virtual void setAnimationFlag() = 0;
};

// Makes the timer that calls `tick(manager)`: periodic every tickTime in real
// time, continuously at idle priority in simulated time. The manager deletes
// it when it stops.
using OMTickSourceFactory = OMOSTimer* (*)(bool realTime, std::int32_t tickTime, OMOSTimerCallback tick,
                                           void* manager);

class OMTimerManager : public IOxfAnimTimerManager, public OMTimerService {
public:
    static constexpr std::int32_t kDefaultTickTime = 100;
    static constexpr std::int32_t kDefaultMaxTimeouts = 100;

    // A manager on its own: elapsed time 0, a heap of maxTimeouts + 1 slots,
    // no timer running. It sets the timeout pool's chunk size to maxTimeouts,
    // and the first manager of the process primes the pool with one chunk.
    OMTimerManager(std::int32_t tickTime, std::int32_t maxTimeouts, bool realTime);
    // The process-wide manager marks itself destroyed. Every manager stops
    // being the timer service (waiting for calls in progress on it), stops its
    // timer, deletes its pending timeouts and deletes its guards.
    ~OMTimerManager() override;

    OMTimerManager(const OMTimerManager&) = delete;
    OMTimerManager& operator=(const OMTimerManager&) = delete;

    void step() override;
    std::uint32_t getElapsedTime() const override;
    bool isAnimationPaused() const override { return false; }
    void setTimeout(IOxfReactive* reactive, std::int32_t delayMs, IOxfTimeout*& timeout,
                    std::uint32_t& elapsedTime) override;
    void clearAnimationFlag() override { mAnimationFlag = 0; }
    void setAnimationFlag() override { mAnimationFlag = 1; }
    // Makes the guards when missing and starts the tick source.
    virtual void start();
    // Sends a due timeout to its destination (the manager as sender); one
    // without destination is disposed.
    virtual void post(IOxfTimeout* timeout);

    // A timeout for the destination from the timeout pool; null when the pool
    // is exhausted.
    IOxfTimeout* createTimeout(OMReactive* destination, std::int32_t delayMs) override;
    // Sets the due time (delay + elapsed time) and adds the timeout. A full
    // heap is purged of cancelled timeouts first; when it is still full,
    // "\n\nHeap overflow\n\n" is printed and the answer is false.
    bool addTimeout(IOxfTimeout* timeout) override;
    // Simulated time only: event threads now processing events.
    void incrementBusyCount() override;
    void decrementBusyCount() override;

    std::int32_t getTickTime() const { return mTickTime.load(); }
    bool isRealTime() const { return mRealTime != 0; }
    std::int32_t getPendingCount() const;
    std::int32_t getMaxTimeouts() const { return mTimeouts.getSize() - 1; }
    std::int32_t getBusyCount() const;
    OMOSTimer* getOsTimer() const { return mOsTimer; }

    // Stops and deletes the timer (waiting for a running tick), deletes every
    // pending timeout (each makes its destination forget it) and sets the
    // elapsed time to 0. The guards are kept until destruction.
    void cleanup();

    // The tick, on the tick source's thread: real time advances the elapsed
    // time by the tick time; simulated time jumps to the next due time when
    // no event thread is busy. Then the due timeouts are delivered.
    static void tick(void* manager);

    // The process-wide manager. Null once it was destroyed, or when it was
    // never created and create is false. The arguments of the call that
    // creates it count; later ones are ignored.
    static OMTimerManager* instance(std::int32_t tickTime, std::int32_t maxTimeouts, bool realTime, bool create);
    // Creates and starts the process-wide manager; null when it was
    // initialised already (or destroyed).
    static OMTimerManager* initialize(std::int32_t tickTime, std::int32_t maxTimeouts, bool realTime);
    // The manager in service (the process-wide one while it exists), or null.
    static OMTimerManager* existingInstance();
    // Destroys the process-wide manager; nothing when it does not exist.
    static void destroyInstance();

    // The tick source of managers started from now on; null restores the
    // default (the operating-system layer's tick and idle timers).
    static void setTickSourceFactory(OMTickSourceFactory factory);
    static OMOSTimer* defaultTickSource(bool realTime, std::int32_t tickTime, OMOSTimerCallback tick, void* manager);

private:
    void lockGuard() const;
    void unlockGuard() const;
    // Caller holds the guard.
    void jumpToNextDueTime();
    void purgeCancelled();
    void dispatchDueTimeouts();

    std::atomic<std::uint32_t> mElapsedTime{0};
    std::atomic<std::int32_t> mTickTime;
    std::uint8_t mRealTime;
    std::uint8_t mAnimationFlag = 0;
    OMHeap<IOxfTimeout> mTimeouts;
    std::int32_t mBusyCount = 0;
    OMOSMutex* mGuard = nullptr;
    OMOSMutex* mBusyGuard = nullptr;
    OMOSTimer* mOsTimer = nullptr;
};
