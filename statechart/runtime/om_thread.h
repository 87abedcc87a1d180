#pragma once
// Event threads: an OMThread owns an operating-system thread and an event
// queue and runs the dispatch loop that hands the queued events one at a time
// to their destination reactives, in the order they were put. OMMainThread is
// the process-wide thread of every reactive that names no thread of its own;
// its loop runs in the thread that starts it.
//
// Ending: endDispatching stops the dispatch of ordinary events (they are
// deleted unseen) and queues the thread's end event; the loop queues it once
// more when it first takes it and ends when it takes it the second time, so
// termination events queued meanwhile still get dispatched.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <shared_mutex>

#include "statechart/runtime/om_event.h"
#include "statechart/runtime/om_interfaces.h"
#include "statechart/runtime/om_internal_events.h"
#include "statechart/runtime/om_list.h"
#include "statechart/runtime/om_os.h"
#include "statechart/runtime/om_protected.h"

class OMCore;


// Holds the thread's message queue and forwards to it. Without a queue it
// answers empty, null and false. Senders on other threads may put while the
// queue is being removed: the pointer is guarded so they find either the
// queue or none. One thread reads (get, pend): the thread's loop, or, while
// no loop runs, the one that drains the queue.
class OMEventQueue {
public:
    OM_DECLARE_FRAMEWORK_MEMORY

    explicit OMEventQueue(OMOSMessageQueue* queue = nullptr) : mQueue(queue) {}
    virtual ~OMEventQueue();

    OMEventQueue(const OMEventQueue&) = delete;
    OMEventQueue& operator=(const OMEventQueue&) = delete;

    virtual IOxfEvent* get();
    virtual void getMessageList(OMList<void*>& list);
    virtual OMOSHandle getOsHandle() const;
    virtual bool isEmpty() const;
    virtual bool isFull() const;
    virtual void pend();
    virtual bool put(IOxfEvent* event, const IOxfEventGenerationParams& params);

    bool hasMessageQueue() const;

    // The same for the thread's own dispatch loop, without the guard: the
    // queue is removed only while the loop does not run, or from inside a
    // dispatch on the loop's own thread, so the loop never finds it half gone.
    IOxfEvent* getForLoop() {
        OMOSMessageQueue* queue = mQueue.load(std::memory_order_acquire);
        return queue ? static_cast<IOxfEvent*>(queue->get()) : nullptr;
    }
    bool isEmptyForLoop() const {
        OMOSMessageQueue* queue = mQueue.load(std::memory_order_acquire);
        return queue ? queue->isEmpty() : true;
    }
    void pendForLoop() {
        if (OMOSMessageQueue* queue = mQueue.load(std::memory_order_acquire)) queue->pend();
    }
    bool hasMessageQueueForLoop() const { return mQueue.load(std::memory_order_acquire) != nullptr; }
    // Takes the queue when there is none yet (else deletes the given one).
    void setMessageQueue(OMOSMessageQueue* queue);
    // Deletes the queue and forgets it. The events still queued are disposed
    // of, except those owned elsewhere: end and termination events (embedded
    // in their owners) and timeouts (their reactive holds them as handles;
    // they stay in the timeout pool).
    void deleteMessageQueue();
    void setOwner(OMOSThreadId threadId);

private:
    // The remover and the other callers hold the guard; the pointer is
    // atomic for the loop's calls above and for put, which do not.
    mutable std::shared_mutex mAccess;
    // Puts under way. A put counts itself before it reads the pointer and
    // counts itself out when done; the remover takes the pointer away first
    // and then waits until none is under way before it deletes the queue.
    std::atomic<std::uint32_t> mPutsUnderWay{0};
    // Senders write the guard for every put; the loop reads the pointer for
    // every get. Apart, the loop's reads do not miss the cache after each put.
    [[maybe_unused]] char mApart[64];
    std::atomic<OMOSMessageQueue*> mQueue;
};

class OMThread : public IOxfActive {
public:
    OM_DECLARE_FRAMEWORK_MEMORY

    static constexpr std::int32_t kDefaultQueueSize = 100;

    // Builds the thread suspended (it runs after start), registered with the
    // thread manager, with its message queue and priority set.
    explicit OMThread(const char* name = nullptr, int priority = 0, long stackSize = 0,
                      std::int32_t queueSize = kDefaultQueueSize, bool growable = true);
    // The same without a name; with wrapCurrentThread it wraps the calling
    // thread instead of creating one (the main thread).
    explicit OMThread(bool wrapCurrentThread);
    // cleanUp, then the queue, guard and end event go.
    ~OMThread() override;

    OMThread(const OMThread&) = delete;
    OMThread& operator=(const OMThread&) = delete;

    void endDispatching() override;
    bool queueEvent(IOxfEvent* event, const IOxfEventGenerationParams& params) override;
    void start() override;
    int dispatch(IOxfEvent* event) override;
    virtual bool isDeleteOnEnd() const { return mDeleteOnEnd != 0; }
    // Marks a queued event cancelled (id -3); the loop deletes it unseen.
    virtual void cancelEvent(IOxfEvent* event);
    // Cancels every queued event whose destination is the reactive. Call it
    // from the loop's own thread, or while the loop is held inside a
    // dispatch: only the loop takes (and deletes) queued events.
    virtual void cancelEvents(IOxfReactive* reactive);
    // Deletes the object when deleteOnEnd is set, else cleans it up.
    virtual void destroyThread();
    virtual OMProtected& getGuard() { return mGuard; }
    // Converts to a flag and starts; the main thread acts on the flag.
    virtual void start(int flag);
    // Unregisters the thread, ends and removes its operating-system thread
    // (a wrapper is left running) and its queue, and destroys the guard's
    // mutex. From another thread while the loop runs, it first asks the loop
    // to end and waits until it has: nothing is removed under a running loop.
    virtual void cleanUp();
    // The dispatch loop; returns 0 when it has ended.
    virtual int execute();

    void setDeleteOnEnd(bool deleteOnEnd) { mDeleteOnEnd = deleteOnEnd ? 1 : 0; }

    // Sets the flags back to their initial values and initialises again.
    void reinitialize(bool wrapCurrentThread, const char* name = nullptr, long stackSize = 0,
                      std::int32_t queueSize = kDefaultQueueSize, bool growable = true);

    // The operating-system thread object; read under its lock, so reading it
    // is safe from any thread, but only the thread's owner may use it while
    // start or cleanUp may replace it. Others use the two below.
    OMOSThread* getOsThread() const;
    // The operating-system thread's handle (null when there is none), read
    // under the lock that start and cleanUp replace it under.
    OMOSHandle getOsHandle() const;
    // Whether the calling thread is this thread's operating-system thread.
    bool isCallingThread() const;
    // Whether the operating-system thread is one the run-time wrapped (a loop
    // run on its caller's thread) rather than started.
    bool runsOnWrappedThread() const;
    // Waits at most `milliseconds` until no dispatch loop runs and the loop's
    // own thread has finished with the object; true when that is so.
    bool waitForLoopEnd(long milliseconds);
    // Runs once, on the loop's thread, as soon as the next dispatch loop is
    // running (a stop from then on ends it as a running loop); dropped when
    // that loop never runs. Null clears it.
    void setLoopStartedHook(std::function<void()> hook);
    // Whether this is the process-wide main thread (set before it registers).
    bool isMainThread() const { return mIsMainThread; }
    // Whether the calling thread is running the dispatch loop of some event
    // thread now.
    static bool isInDispatchLoop();
    OMEventQueue& getEventQueue() { return mEventQueue; }
    bool isAccepting() const { return mAccepting.load() != 0; }
    // Time-request core of simulated time; stays null in this program.
    OMCore* getCore() const { return mCore; }
    void setCore(OMCore* core) { mCore = core; }
    // Gives the thread an affinity mask. In real time (or without a timer
    // manager) the mask is applied to the operating-system thread; in
    // simulated time the thread is tied to the time-request core of the mask
    // (made and started when there is none yet), unless it has a core.
    void attachCore(std::uint32_t mask);

    // Entry routine of every operating-system thread made for an OMThread.
    static void threadEntry(void* thread);

protected:
    struct MainThreadTag {};
    // The main thread's: wraps the calling thread, and does not register;
    // the main thread registers once it has been recorded as the main thread.
    explicit OMThread(MainThreadTag);

    // Clears the core, registers the thread, makes (or wraps) the
    // operating-system thread and, when there is none, the message queue.
    void initialize(bool wrapCurrentThread, const char* name, long stackSize, std::int32_t queueSize, bool growable);
    // Runs execute with the bookkeeping that cleanUp relies on; 1 when the
    // loop ended by itself and the caller is to finish the object's end
    // (then finishSelfExit once it is done with an object that outlives it).
    int runLoop();
    void finishSelfExit();
    // Replaces the operating-system thread object (the old one is deleted).
    void replaceOsThread(OMOSThread* thread);
    void setGuardDispatch(bool guardDispatch) { mGuardDispatch = guardDispatch ? 1 : 0; }

private:
    // Asks a loop that runs on another thread to end and waits until it has
    // (or, when the loop ended by itself, until the thread has finished
    // cleaning the object up); afterwards the thread's entry routine leaves
    // the object alone.
    void stopLoopFromOutside();

    std::uint8_t mDeleteOnEnd = 1;
    const bool mIsMainThread = false;
    std::uint8_t mGuardDispatch = 0;
    std::uint8_t mRunning = 1;
    std::atomic<std::uint8_t> mAccepting{1};  // cleared from any thread
    OMEndThreadEvent mEndThreadEvent;
    std::uint8_t mEndSeen = 0;
    OMProtected mGuard;
    OMEventQueue mEventQueue;
    mutable std::mutex mOsThreadMutex;  // guards the pointer, not the object
    OMOSThread* mOsThread = nullptr;
    OMCore* mCore = nullptr;

    // Who runs and who ends the loop.
    std::mutex mLoopMutex;
    std::condition_variable mLoopChanged;
    bool mLoopActive = false;
    OMOSThreadId mLoopThreadId = 0;
    bool mTornDownFromOutside = false;
    bool mSelfExit = false;  // the entry routine is ending and cleaning up the object
    std::function<void()> mLoopStartedHook;
};

class OMMainThread : public OMThread {
public:
    // The recorded main thread. With create, when none is recorded, the
    // process-wide main thread (wrapping the calling thread on first use,
    // reinitialised when it was cleaned up) is recorded and returned; without
    // it, null.
    static OMMainThread* instance(bool create = true);

    // 0 runs the dispatch loop in the calling thread and returns when it has
    // ended (the main thread then follows the calling thread); non-zero
    // starts the loop on a new thread "mainThread".
    void start(int newThread) override;
    using OMThread::start;
    // Always cleans up and is never deleted.
    void destroyThread() override;

private:
    OMMainThread() : OMThread(MainThreadTag{}) {}
};
