#pragma once
// The operating-system layer of the statechart run-time: the interfaces of
// threads, mutexes, event flags, semaphores, message queues and timers, and
// the factory that makes them (OMOSFactory::instance). The run-time reaches
// the operating system only through these. All objects come from the
// framework allocator and go back to it when deleted.

#include <cstdint>

#include "statechart/runtime/om_event.h"
#include "statechart/runtime/om_list.h"
#include "statechart/runtime/om_memory.h"

using OMOSHandle = void*;
using OMOSThreadId = std::uint32_t;

using OMOSThreadEntry = void (*)(void* argument);
using OMOSThreadEndCallback = void (*)(void* argument);
using OMOSTimerCallback = void (*)(void* argument);

// Results of OMOSEventFlag::wait.
constexpr int OMOSWaitSignalled = 0;
constexpr int OMOSWaitTimedOut = 1;

class OMOSThread {
public:
    OM_DECLARE_FRAMEWORK_MEMORY
    virtual ~OMOSThread() = default;
    // Whether the calling thread is this thread.
    virtual bool isCurrentThread() const = 0;
    virtual std::uint32_t getAffinity() = 0;
    // Writes the thread's handle and returns its id.
    virtual OMOSThreadId getOsHandle(OMOSHandle& handle) const = 0;
    virtual OMOSThreadId getThreadId() const = 0;
    // The routine that ends the thread, and its argument (the address of the
    // stored handle): for the thread itself (onMyThread) the routine that hands
    // the handle to the handle closer and lets the thread end, else the routine
    // that asks the thread to end and waits for it.
    virtual void getThreadEndCallback(OMOSThreadEndCallback& routine, void*& argument, bool onMyThread) = 0;
    // Returns the previous suspend count (-1 when it failed).
    virtual int resume() = 0;
    // Returns the previous mask (0 when it failed).
    virtual std::uint32_t setAffinity(std::uint32_t mask) = 0;
    virtual void setEndOSThreadInDtor(std::uint8_t flag) = 0;
    virtual void setPriority(int priority) = 0;
    virtual void start() = 0;
    // Returns the previous suspend count (-1 when it failed).
    virtual int suspend() = 0;
    // Whether this object wraps a thread that the run-time did not start (it
    // then does not end when the run-time is done with it).
    virtual bool isWrapper() const { return false; }
};

// A recursive mutex: the owning thread may lock again and must unlock as often.
class OMOSMutex {
public:
    OM_DECLARE_FRAMEWORK_MEMORY
    virtual ~OMOSMutex() = default;
    virtual OMOSHandle getOsHandle() const = 0;
    virtual void lock() = 0;
    virtual void unlock() = 0;
};

// An auto-reset flag: one wait consumes a signal.
class OMOSEventFlag {
public:
    OM_DECLARE_FRAMEWORK_MEMORY
    virtual ~OMOSEventFlag() = default;
    virtual OMOSHandle getOsHandle() const = 0;
    virtual void reset() = 0;
    virtual void signal() = 0;
    // Milliseconds, -1 without limit; OMOSWaitSignalled or OMOSWaitTimedOut.
    virtual int wait(long milliseconds) = 0;
};

class OMOSSemaphore {
public:
    OM_DECLARE_FRAMEWORK_MEMORY
    virtual ~OMOSSemaphore() = default;
    virtual OMOSHandle getOsHandle() const = 0;
    virtual void signal() = 0;
    // Milliseconds, negative without limit; true when taken.
    virtual bool wait(long milliseconds) = 0;
};

// A queue of pointers read by one thread and written by any.
class OMOSMessageQueue {
public:
    OM_DECLARE_FRAMEWORK_MEMORY
    virtual ~OMOSMessageQueue() = default;
    // The oldest message, or null.
    virtual void* get() = 0;
    // Appends every queued message to the list, newest first.
    virtual void getMessageList(OMList<void*>& list) = 0;
    virtual OMOSHandle getOsHandle() const = 0;
    virtual bool isEmpty() const = 0;
    virtual bool isFull() const = 0;
    // Waits while the queue is empty; returns at once otherwise.
    virtual void pend() = 0;
    // Queues the message; false when refused. The flag is not acted on.
    virtual bool put(void* message, std::uint8_t flag) = 0;
    virtual bool put(void* message, const IOxfEventGenerationParams& params) { return put(message, params.getFlag()); }
    // Told the id of the thread that reads the queue.
    virtual void setOwner(OMOSThreadId threadId) = 0;
};

class OMOSTimer {
public:
    OM_DECLARE_FRAMEWORK_MEMORY
    virtual ~OMOSTimer() = default;
    // The idle timer's thread handle; null for a tick timer.
    virtual OMOSHandle getOsHandle() const = 0;
    // Applied to the idle timer's thread.
    virtual void setAffinity(std::uint32_t mask) = 0;
};

// Where a thread that ends itself hands its handle, for a layer above to
// close once the thread has ended (the handle closer installs one). The
// receiver answers false when it cannot take the handle; the thread is then
// detached (it frees itself; its handle stays open). Null: none installed.
using OMOSEndedThreadReceiver = bool (*)(OMOSHandle handle);
void OMOSSetEndedThreadReceiver(OMOSEndedThreadReceiver receiver);

class OMOSFactory {
public:
    virtual ~OMOSFactory() = default;
    virtual OMOSEventFlag* createEventFlag() = 0;
    // A timer thread at idle priority that sleeps 1 ms and calls back, until stopped.
    virtual OMOSTimer* createIdleTimer(OMOSTimerCallback callback, void* argument) = 0;
    // No buffer when the capacity is 0 or less.
    virtual OMOSMessageQueue* createMessageQueue(bool growable, std::int32_t capacity) = 0;
    virtual OMOSMutex* createMutex() = 0;
    virtual OMOSSemaphore* createSemaphore(long initialCount, long maximumCount, const char* name) = 0;
    // A thread that is created suspended; it runs `entry` after OMOSThread::start.
    virtual OMOSThread* createThread(OMOSThreadEntry entry, void* argument, const char* name, long stackSize) = 0;
    // A periodic timer; periods below the finest one run at the finest one.
    virtual OMOSTimer* createTickTimer(std::int32_t periodMs, OMOSTimerCallback callback, void* argument) = 0;
    // Wraps the calling thread; a thread id of 0 means the calling thread's id.
    virtual OMOSThread* createWrapperThread(OMOSThreadId threadId) = 0;
    virtual void delay(long milliseconds) = 0;
    virtual OMOSThreadId getCurrentThreadId() = 0;
    // False for a null handle; otherwise waits for the thread to end at most
    // the given time and, when it ended, closes the handle and answers true
    // (the handle stays open on false).
    virtual bool waitOnThread(OMOSHandle handle, long milliseconds) = 0;

    // The one factory of the process, built on first use.
    static OMOSFactory* instance();
};
