#include "statechart/runtime/om_thread.h"

#include <chrono>
#include <mutex>
#include <new>
#include <thread>

#include "platform/thread.h"
#include "statechart/runtime/om_framework.h"
#include "statechart/runtime/om_interfaces.h"
#include "statechart/runtime/om_thread_manager.h"
#include "statechart/runtime/om_timeout.h"
#include "statechart/runtime/om_timer_service.h"

namespace {

// Set while the calling thread runs the dispatch loop of an event thread.
thread_local bool tInDispatchLoop = false;

// Whether a queued event is disposed of when its queue goes: not the events
// owned by other objects (see deleteMessageQueue).
bool disposedWithTheQueue(IOxfEvent* event) {
    if (!event) return false;
    const OMEventId id = event->getId();
    if (id == OMTimeoutEventId || id == OMEndThreadEventId) return false;
    return !event->isTypeOf(OMEndThreadEventId) && !event->isTypeOf(OMTerminationEventId) &&
           dynamic_cast<OMTimeout*>(event) == nullptr;  // a cancelled timeout no longer has its id
}

// Busy counting on the timer service in use; the service is held for the
// call, so one being removed meanwhile is never touched.
void countBusy(bool busy) {
    OMTimerService::Hold timers;
    if (!timers) return;
    if (busy)
        timers->incrementBusyCount();
    else
        timers->decrementBusyCount();
}

}  // namespace

// ------------------------------------------------------------ event queue

OMEventQueue::~OMEventQueue() { deleteMessageQueue(); }

IOxfEvent* OMEventQueue::get() {
    std::shared_lock<std::shared_mutex> lock(mAccess);
    OMOSMessageQueue* queue = mQueue.load(std::memory_order_relaxed);
    return queue ? static_cast<IOxfEvent*>(queue->get()) : nullptr;
}

void OMEventQueue::getMessageList(OMList<void*>& list) {
    std::shared_lock<std::shared_mutex> lock(mAccess);
    if (OMOSMessageQueue* queue = mQueue.load(std::memory_order_relaxed))
        queue->getMessageList(list);
    else
        list.removeAll();
}

OMOSHandle OMEventQueue::getOsHandle() const {
    std::shared_lock<std::shared_mutex> lock(mAccess);
    OMOSMessageQueue* queue = mQueue.load(std::memory_order_relaxed);
    return queue ? queue->getOsHandle() : nullptr;
}

bool OMEventQueue::isEmpty() const {
    std::shared_lock<std::shared_mutex> lock(mAccess);
    OMOSMessageQueue* queue = mQueue.load(std::memory_order_relaxed);
    return queue ? queue->isEmpty() : true;
}

bool OMEventQueue::isFull() const {
    std::shared_lock<std::shared_mutex> lock(mAccess);
    OMOSMessageQueue* queue = mQueue.load(std::memory_order_relaxed);
    return queue ? queue->isFull() : true;
}

void OMEventQueue::pend() {
    // Only the reading thread waits here, and the queue is removed only when
    // that thread's loop is not running.
    std::shared_lock<std::shared_mutex> lock(mAccess);
    if (OMOSMessageQueue* queue = mQueue.load(std::memory_order_relaxed)) queue->pend();
}

bool OMEventQueue::put(IOxfEvent* event, const IOxfEventGenerationParams& params) {
    // Counted in before the pointer is read, and both in one order with the
    // remover's exchange and look at the count: either this put finds no
    // queue, or the remover waits for it.
    struct UnderWay {
        std::atomic<std::uint32_t>& count;
        explicit UnderWay(std::atomic<std::uint32_t>& c) : count(c) { count.fetch_add(1, std::memory_order_seq_cst); }
        ~UnderWay() { count.fetch_sub(1, std::memory_order_release); }
    } underWay(mPutsUnderWay);
    OMOSMessageQueue* queue = mQueue.load(std::memory_order_seq_cst);
    return queue ? queue->put(static_cast<void*>(event), params) : false;
}

bool OMEventQueue::hasMessageQueue() const {
    std::shared_lock<std::shared_mutex> lock(mAccess);
    return mQueue.load(std::memory_order_relaxed) != nullptr;
}

void OMEventQueue::setMessageQueue(OMOSMessageQueue* queue) {
    {
        std::unique_lock<std::shared_mutex> lock(mAccess);
        if (!mQueue.load(std::memory_order_relaxed)) {
            mQueue.store(queue, std::memory_order_release);
            return;
        }
    }
    delete queue;
}

void OMEventQueue::deleteMessageQueue() {
    OMOSMessageQueue* queue;
    {
        std::unique_lock<std::shared_mutex> lock(mAccess);
        queue = mQueue.exchange(nullptr, std::memory_order_seq_cst);
    }
    if (!queue) return;
    // A put that read the pointer before it went finishes on the queue first.
    while (mPutsUnderWay.load(std::memory_order_seq_cst) != 0) std::this_thread::yield();
    // Nobody puts or takes any more: senders find no queue now.
    while (void* message = queue->get()) {
        IOxfEvent* event = static_cast<IOxfEvent*>(message);
        if (disposedWithTheQueue(event)) event->dispose();
    }
    delete queue;
}

void OMEventQueue::setOwner(OMOSThreadId threadId) {
    std::shared_lock<std::shared_mutex> lock(mAccess);
    if (OMOSMessageQueue* queue = mQueue.load(std::memory_order_relaxed)) queue->setOwner(threadId);
}

// ------------------------------------------------------------------ thread

OMThread::OMThread(const char* name, int priority, long stackSize, std::int32_t queueSize, bool growable) {
    initialize(false, name, stackSize, queueSize, growable);
    if (mOsThread) mOsThread->setPriority(priority);
}

OMThread::OMThread(bool wrapCurrentThread) {
    initialize(wrapCurrentThread, nullptr, 0, kDefaultQueueSize, true);
}

OMThread::OMThread(MainThreadTag) : mIsMainThread(true) { initialize(true, nullptr, 0, kDefaultQueueSize, true); }

OMThread::~OMThread() { cleanUp(); }

void OMThread::initialize(bool wrapCurrentThread, const char* name, long stackSize, std::int32_t queueSize,
                          bool growable) {
    mCore = nullptr;
    // A main thread that registered before it was recorded would be taken
    // for an ordinary thread (and deleted) by a framework end meanwhile.
    if (!mIsMainThread) OMThreadManager::instance().registerThread(this);
    mGuardDispatch = 0;
    mGuard.ensureMutex();
    OMOSFactory* factory = OMOSFactory::instance();
    replaceOsThread(wrapCurrentThread ? factory->createWrapperThread(0)
                                      : factory->createThread(&OMThread::threadEntry, this, name, stackSize));
    if (!mEventQueue.hasMessageQueue()) mEventQueue.setMessageQueue(factory->createMessageQueue(growable, queueSize));
    std::lock_guard<std::mutex> lock(mOsThreadMutex);
    if (mOsThread) mEventQueue.setOwner(mOsThread->getThreadId());
}

void OMThread::reinitialize(bool wrapCurrentThread, const char* name, long stackSize, std::int32_t queueSize,
                            bool growable) {
    mDeleteOnEnd = 1;
    mGuardDispatch = 0;
    mRunning = 1;
    mAccepting = 1;
    mEndSeen = 0;
    {
        std::lock_guard<std::mutex> lock(mLoopMutex);
        mLoopActive = false;
        mLoopThreadId = 0;
        mTornDownFromOutside = false;
        mSelfExit = false;
    }
    initialize(wrapCurrentThread, name, stackSize, queueSize, growable);
}

void OMThread::replaceOsThread(OMOSThread* thread) {
    OMOSThread* old;
    {
        std::lock_guard<std::mutex> lock(mOsThreadMutex);
        old = mOsThread;
        mOsThread = thread;
    }
    if (thread) mEventQueue.setOwner(thread->getThreadId());
    delete old;
}

OMOSThread* OMThread::getOsThread() const {
    std::lock_guard<std::mutex> lock(mOsThreadMutex);
    return mOsThread;
}

OMOSHandle OMThread::getOsHandle() const {
    std::lock_guard<std::mutex> lock(mOsThreadMutex);
    OMOSHandle handle = nullptr;
    if (mOsThread) mOsThread->getOsHandle(handle);
    return handle;
}

bool OMThread::isCallingThread() const {
    std::lock_guard<std::mutex> lock(mOsThreadMutex);
    return mOsThread && mOsThread->isCurrentThread();
}

bool OMThread::runsOnWrappedThread() const {
    std::lock_guard<std::mutex> lock(mOsThreadMutex);
    return mOsThread && mOsThread->isWrapper();
}

bool OMThread::waitForLoopEnd(long milliseconds) {
    std::unique_lock<std::mutex> lock(mLoopMutex);
    return mLoopChanged.wait_for(lock, std::chrono::milliseconds(milliseconds < 0 ? 0 : milliseconds),
                                 [this] { return !mLoopActive && !mSelfExit; });
}

bool OMThread::isInDispatchLoop() { return tInDispatchLoop; }

void OMThread::endDispatching() {
    mAccepting = 0;
    queueEvent(&mEndThreadEvent, OMOSEventGenerationParams::defaultParams());
}

bool OMThread::queueEvent(IOxfEvent* event, const IOxfEventGenerationParams& params) {
    return mEventQueue.put(event, params);
}

void OMThread::start() {
    std::lock_guard<std::mutex> lock(mOsThreadMutex);
    if (mOsThread) mOsThread->start();
}

void OMThread::start(int flag) {
    (void)flag;
    start();
}

int OMThread::dispatch(IOxfEvent* event) {
    if (!event) return OMEventNotConsumed;
    const OMEventId id = event->getId();
    if (id == OMCancelledEventId) {
        event->dispose();
        return OMEventNotConsumed;
    }
    if (id == OMTimeoutEventId) {
        IOxfTimeout* timeout = dynamic_cast<IOxfTimeout*>(event);
        if (timeout && timeout->isCancelled()) {
            event->dispose();
            return OMEventNotConsumed;
        }
    }
    // Decided before the dispatch: an end or termination event is embedded in
    // its owner, which may be gone afterwards.
    const bool embedded = event->isTypeOf(OMEndThreadEventId) || event->isTypeOf(OMTerminationEventId);
    if (!mAccepting && !embedded) {
        event->dispose();
        return OMEventNotConsumed;
    }
    IOxfReactive* destination = event->getDestination();
    int code = destination ? destination->handleEvent(event) : OMEventNotConsumed;
    if (!embedded) event->dispose();
    return code;
}

int OMThread::execute() {
    while (mRunning) {
        countBusy(true);
        for (;;) {
            if (mGuardDispatch) mGuard.lock();
            IOxfEvent* event = mEventQueue.getForLoop();
            bool batchEnds = event == nullptr;
            if (event && event->getId() == OMEndThreadEventId) {
                if (mEndSeen) {
                    mRunning = 0;
                    if (mGuardDispatch) mGuard.unlock();
                    break;
                }
                mEndSeen = 1;
                endDispatching();
            }
            if (event) {
                IOxfReactive* destination = event->getDestination();
                int code = dispatch(event);
                if (platform::CurrentThreadExitRequested()) {
                    // The thread object was torn down from inside the
                    // dispatch, on this thread: leave it alone.
                    countBusy(false);
                    return 0;
                }
                if (code == OMTerminationRequested && destination) destination->terminate();
                if (mEventQueue.isEmptyForLoop()) batchEnds = true;
            }
            if (mGuardDispatch) mGuard.unlock();
            if (batchEnds) break;
        }
        countBusy(false);
        if (!mRunning) break;
        if (!mEventQueue.hasMessageQueueForLoop()) {
            // The queue was removed from inside a dispatch: nothing can arrive.
            mRunning = 0;
            break;
        }
        mEventQueue.pendForLoop();
    }
    return 0;
}

void OMThread::setLoopStartedHook(std::function<void()> hook) {
    std::lock_guard<std::mutex> lock(mLoopMutex);
    mLoopStartedHook = std::move(hook);
}

int OMThread::runLoop() {
    std::function<void()> started;
    {
        std::lock_guard<std::mutex> lock(mLoopMutex);
        started.swap(mLoopStartedHook);
        if (mTornDownFromOutside) return 0;
        mLoopActive = true;
        mLoopThreadId = platform::CurrentThreadId();
    }
    if (started) started();
    const bool wasInLoop = tInDispatchLoop;
    tInDispatchLoop = true;
    execute();
    tInDispatchLoop = wasInLoop;
    if (platform::CurrentThreadExitRequested()) return 0;
    std::lock_guard<std::mutex> lock(mLoopMutex);
    mLoopActive = false;
    mSelfExit = !mTornDownFromOutside;
    mLoopChanged.notify_all();
    return mSelfExit ? 1 : 0;
}

void OMThread::finishSelfExit() {
    std::lock_guard<std::mutex> lock(mLoopMutex);
    mSelfExit = false;
    mLoopChanged.notify_all();
}

void OMThread::stopLoopFromOutside() {
    std::unique_lock<std::mutex> lock(mLoopMutex);
    const OMOSThreadId caller = platform::CurrentThreadId();
    if (mLoopActive && mLoopThreadId == caller) {
        // Called from inside the loop's own dispatch: the loop is abandoned
        // and must not touch the object once the dispatch returns.
        mLoopActive = false;
        mLoopChanged.notify_all();
        return;
    }
    if (mLoopThreadId == caller) return;  // the entry routine cleaning up after its loop
    mTornDownFromOutside = true;
    if (mLoopActive) {
        lock.unlock();
        endDispatching();
        lock.lock();
    }
    mLoopChanged.wait(lock, [this] { return !mLoopActive && !mSelfExit; });
}

void OMThread::threadEntry(void* argument) {
    OMThread* thread = static_cast<OMThread*>(argument);
    if (!thread->runLoop()) return;  // ended from outside or from inside a dispatch
    OMOSThread* osThread = thread->getOsThread();
    OMOSThreadEndCallback endRoutine = nullptr;
    void* endArgument = nullptr;
    if (osThread) osThread->getThreadEndCallback(endRoutine, endArgument, true);
    OMOSHandle handle = endArgument ? *static_cast<OMOSHandle*>(endArgument) : nullptr;
    if (osThread) osThread->setEndOSThreadInDtor(0);
    // The main thread is never deleted, whatever its deleteOnEnd says.
    const bool outlivesLoop = !thread->isDeleteOnEnd() || thread->isMainThread();
    thread->destroyThread();
    if (outlivesLoop) thread->finishSelfExit();
    // The handle goes to the handle closer; this thread then ends.
    if (endRoutine) endRoutine(&handle);
}

void OMThread::cleanUp() {
    OMThreadManager::instance().unregisterThread(this);
    stopLoopFromOutside();
    // Each object is taken out under its lock before it is deleted, so of
    // two concurrent clean-ups only one deletes it.
    OMOSThread* other = nullptr;
    {
        std::lock_guard<std::mutex> lock(mOsThreadMutex);
        if (mOsThread && !mOsThread->isCurrentThread()) {
            other = mOsThread;
            mOsThread = nullptr;
        }
    }
    if (other) {
        other->setEndOSThreadInDtor(1);
        delete other;  // a thread it created has ended by now; a wrapper is left running
    }
    mEventQueue.deleteMessageQueue();
    mGuard.cleanup();
    OMOSThread* own = nullptr;
    {
        std::lock_guard<std::mutex> lock(mOsThreadMutex);
        own = mOsThread;
        mOsThread = nullptr;
    }
    // The caller's own thread: its end-in-destructor flag decides whether
    // this thread ends once control is back in its loop.
    delete own;
}

void OMThread::destroyThread() {
    if (mDeleteOnEnd)
        delete this;
    else
        cleanUp();
}

void OMThread::cancelEvent(IOxfEvent* event) {
    if (event) event->setId(OMCancelledEventId);
}

void OMThread::cancelEvents(IOxfReactive* reactive) {
    OMList<void*> snapshot;
    mEventQueue.getMessageList(snapshot);
    OMPosition position;
    for (snapshot.getFirst(position); position; snapshot.getNext(position)) {
        IOxfEvent* event = static_cast<IOxfEvent*>(snapshot.getCurrent(position));
        if (event && event->getDestination() == reactive) cancelEvent(event);
    }
}

// ------------------------------------------------------------- main thread

OMMainThread* OMMainThread::instance(bool create) {
    if (OMMainThread* recorded = GetRecordedMainThread()) return recorded;
    if (!create) return nullptr;
    static std::mutex* creation = new std::mutex;
    std::lock_guard<std::mutex> lock(*creation);
    if (OMMainThread* recorded = GetRecordedMainThread()) return recorded;
    // The process-wide main thread lives in static storage and is never
    // destroyed; framework end only cleans it up.
    alignas(OMMainThread) static unsigned char storage[sizeof(OMMainThread)];
    static OMMainThread* mainThread = nullptr;
    if (!mainThread) {
        mainThread = new (storage) OMMainThread();
    } else if (!mainThread->getOsThread() && !OMThreadManager::instance().isRegistered(mainThread) &&
               !mainThread->isAccepting()) {
        mainThread->reinitialize(true);
    }
    InstallMainThread(mainThread);
    // Registered only now that it is recorded: a framework end then always
    // knows it for the main thread.
    OMThreadManager::instance().registerThread(mainThread);
    if (GetMainThreadAffinityMask() != 0) mainThread->attachCore(GetMainThreadAffinityMask());
    return GetRecordedMainThread();
}

void OMMainThread::start(int newThread) {
    OMOSFactory* factory = OMOSFactory::instance();
    if (!newThread) {
        // The loop runs in the calling thread, so the main thread follows it.
        if (!getOsThread() || !getOsThread()->isCurrentThread()) replaceOsThread(factory->createWrapperThread(0));
        runLoop();
        finishSelfExit();
        return;
    }
    replaceOsThread(factory->createThread(&OMThread::threadEntry, this, "mainThread", GetMainThreadStackSize()));
    OMOSThread* own = getOsThread();
    if (own && GetMainThreadAffinityMask() != 0) own->setAffinity(GetMainThreadAffinityMask());
    OMThread::start();
}

void OMMainThread::destroyThread() { cleanUp(); }
