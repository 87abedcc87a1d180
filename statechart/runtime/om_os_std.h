#pragma once
// The portable implementation of the operating-system layer, on the thread,
// synchronisation and timer primitives of platform/.
//
// Threads are never killed. A thread object destroyed from another thread
// asks its thread to end and waits for it; one destroyed on its own thread
// hands its handle to the receiver installed by the layer above (the handle
// closer) and lets the thread end as soon as control returns to the thread's
// loop (platform::RequestCurrentThreadExit).

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/sync.h"
#include "platform/timer_thread.h"
#include "statechart/runtime/om_containers.h"
#include "statechart/runtime/om_os.h"

class StdThread : public OMOSThread {
public:
    StdThread(OMOSHandle handle, OMOSThreadId id, bool wrapper);
    // A created thread whose end-in-destructor flag is set is ended here (see
    // above); a wrapper never ends its thread and only closes its handle.
    ~StdThread() override;

    bool isCurrentThread() const override;
    std::uint32_t getAffinity() override;
    OMOSThreadId getOsHandle(OMOSHandle& handle) const override;
    OMOSThreadId getThreadId() const override { return mId; }
    void getThreadEndCallback(OMOSThreadEndCallback& routine, void*& argument, bool onMyThread) override;
    int resume() override;
    std::uint32_t setAffinity(std::uint32_t mask) override;
    void setEndOSThreadInDtor(std::uint8_t flag) override { mEndOSThreadInDtor = flag; }
    void setPriority(int priority) override;
    void start() override { resume(); }
    int suspend() override;

    bool isWrapper() const override { return mWrapper != 0; }

    // End routine for the calling thread (argument: address of its handle):
    // hands the handle to the installed receiver (the handle closer, which
    // closes it once the thread has ended), and marks the calling thread to
    // end; the caller returns to its thread's entry routine, which then
    // returns.
    static void endCurrentThread(void* handleAddress);
    // End routine for another thread: asks it to end and waits until it has.
    static void terminateThread(void* handleAddress);

private:
    friend class StdOSFactory;
    OMOSHandle mHandle;
    OMOSThreadId mId;
    std::uint32_t mWrapper;
    std::uint8_t mEndOSThreadInDtor = 1;
};

class StdMutex : public OMOSMutex {
public:
    OMOSHandle getOsHandle() const override { return const_cast<platform::RecursiveMutex*>(&mMutex); }
    void lock() override { mMutex.lock(); }
    void unlock() override { mMutex.unlock(); }

private:
    platform::RecursiveMutex mMutex;
};

class StdOSEventFlag : public OMOSEventFlag {
public:
    OMOSHandle getOsHandle() const override { return getHandle(); }
    void reset() override { mEvent.reset(); }
    void signal() override { mEvent.signal(); }
    int wait(long milliseconds) override;
    virtual OMOSHandle getHandle() const { return const_cast<platform::AutoResetEvent*>(&mEvent); }

private:
    platform::AutoResetEvent mEvent;
};

class StdSemaphore : public OMOSSemaphore {
public:
    StdSemaphore(long initialCount, long maximumCount) : mSemaphore(initialCount, maximumCount) {}
    OMOSHandle getOsHandle() const override { return const_cast<platform::Semaphore*>(&mSemaphore); }
    void signal() override { mSemaphore.signal(); }
    bool wait(long milliseconds) override { return mSemaphore.wait(milliseconds < 0 ? -1 : milliseconds); }

private:
    platform::Semaphore mSemaphore;
};

// A ring buffer of pointers, its mutex and an auto-reset flag that is
// signalled by the put that finds the queue empty and reset by the get that
// empties it. Every look at the ring is made under the mutex.
//
// The reader of a growable queue takes everything queued at once, under one
// lock, and then hands it out one message at a time without locking; the
// messages it has taken and not yet handed out still count as queued (isEmpty,
// getMessageList, get) and are handed out before any that came later. A
// growable queue keeps its messages in an array that the reader swaps for its
// own emptied one, so a take holds the lock for the same short time however
// many messages wait. A fixed queue hands out one message per lock, so that
// what it holds stays bounded by its capacity.
class StdOSMessageQueue : public OMOSMessageQueue {
public:
    StdOSMessageQueue(bool growable, std::int32_t capacity) : mQueue(growable, capacity > 0 ? capacity : 0) {
        if (growable) mPending.reserve(static_cast<std::size_t>(capacity > 0 ? capacity : 0));
    }

    // On the reading thread only.
    void* get() override;
    void getMessageList(OMList<void*>& list) override;
    OMOSHandle getOsHandle() const override { return nullptr; }
    bool isEmpty() const override;
    bool isFull() const override;
    // On the reading thread only.
    void pend() override;
    bool put(void* message, std::uint8_t flag) override;
    using OMOSMessageQueue::put;
    void setOwner(OMOSThreadId) override {}

    std::int32_t capacity() const;

private:
    // Messages taken and not yet handed out. Exact under the mutex and on
    // the reading thread; elsewhere a mix of two batches may answer 0.
    std::size_t takenLeft() const {
        const std::size_t end = mTakenEnd.load(std::memory_order_acquire);
        const std::size_t next = mTakenNext.load(std::memory_order_acquire);
        return end > next ? end - next : 0;
    }

    // Whether nothing waits beyond the reader's batch; under the mutex.
    bool queuedEmpty() const { return mQueue.isGrowable() ? mPending.empty() : mQueue.isEmpty(); }

    // A fixed queue's messages.
    OMQueue<void*> mQueue;
    // A growable queue's messages, oldest first.
    std::vector<void*> mPending;
    mutable std::mutex mMutex;
    StdOSEventFlag mFlag;
    // The reader's batch: its slots and its end change only under the mutex,
    // the next position only on the reading thread.
    std::vector<void*> mTaken;
    std::atomic<std::size_t> mTakenEnd{0};
    std::atomic<std::size_t> mTakenNext{0};
};

// A tick timer (periodic) or an idle timer (idle-priority thread that sleeps
// one period and calls back). Both stop when stopped or when the framework is
// ending; destroying the timer waits until a running tick has finished.
class StdTimer : public OMOSTimer {
public:
    enum class Kind { Tick, Idle };

    StdTimer(Kind kind, std::int32_t periodMs, OMOSTimerCallback callback, void* argument);
    ~StdTimer() override;

    OMOSHandle getOsHandle() const override;
    void setAffinity(std::uint32_t mask) override;

    Kind kind() const { return mKind; }
    std::int32_t periodMs() const { return mPeriodMs; }
    // Whether the timer still calls back.
    bool isRunning() const;

private:
    bool fire();

    Kind mKind;
    OMOSTimerCallback mCallback;
    void* mArgument;
    std::int32_t mPeriodMs;
    std::atomic<std::uint8_t> mStop{0};
    std::unique_ptr<platform::TimerThread> mTimer;
};

class StdOSFactory : public OMOSFactory {
public:
    OMOSEventFlag* createEventFlag() override;
    OMOSTimer* createIdleTimer(OMOSTimerCallback callback, void* argument) override;
    OMOSMessageQueue* createMessageQueue(bool growable, std::int32_t capacity) override;
    OMOSMutex* createMutex() override;
    OMOSSemaphore* createSemaphore(long initialCount, long maximumCount, const char* name) override;
    OMOSThread* createThread(OMOSThreadEntry entry, void* argument, const char* name, long stackSize) override;
    OMOSTimer* createTickTimer(std::int32_t periodMs, OMOSTimerCallback callback, void* argument) override;
    OMOSThread* createWrapperThread(OMOSThreadId threadId) override;
    void delay(long milliseconds) override;
    OMOSThreadId getCurrentThreadId() override;
    bool waitOnThread(OMOSHandle handle, long milliseconds) override;

    // Built on first use and never destroyed (it holds no state), so threads
    // and timers that end while the process exits still reach it.
    static StdOSFactory* instance();
};
