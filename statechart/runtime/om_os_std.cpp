/*
 * Wraps the platform's threads, events, semaphores and timers in the interfaces the statechart
 * runtime uses, with a factory singleton that creates them. A thread is ended through one of two
 * static routines, chosen by whether the caller is the thread being ended; an idle timer destroyed
 * by its own callback borrows the first of them. In the message queue, writers and the reader meet
 * under a mutex, while two atomic indexes let the reader walk its current batch without it.
 * Handles change owner on several paths, so who closes one depends on how the thread ended.
 */
#include "statechart/runtime/om_os_std.h"

#include <algorithm>
#include <new>

#include "platform/thread.h"
#include "statechart/runtime/om_framework_state.h"

// ---------------------------------------------------------------- threads

StdThread::StdThread(OMOSHandle handle, OMOSThreadId id, bool wrapper)
    : mHandle(handle), mId(id), mWrapper(wrapper ? 1 : 0) {}

StdThread::~StdThread() {
    if (mWrapper) {
        platform::CloseThreadHandle(mHandle);
    } else if (mEndOSThreadInDtor && mHandle) {
        // The handle is not closed on the own-thread branch, because the thread behind it is still
        // running and endCurrentThread has already passed it on or detached it.
        if (isCurrentThread()) {
            endCurrentThread(&mHandle);
        } else {
            terminateThread(&mHandle);
            platform::CloseThreadHandle(mHandle);
        }
    }
    mHandle = nullptr;
}

bool StdThread::isCurrentThread() const { return platform::CurrentThreadId() == mId; }

std::uint32_t StdThread::getAffinity() { return platform::GetThreadAffinity(mHandle); }

OMOSThreadId StdThread::getOsHandle(OMOSHandle& handle) const {
    handle = mHandle;
    return mId;
}

void StdThread::getThreadEndCallback(OMOSThreadEndCallback& routine, void*& argument, bool onMyThread) {
    routine = onMyThread ? &StdThread::endCurrentThread : &StdThread::terminateThread;
    // The argument points into this object, so the routine has to be called while the StdThread
    // still exists.
    argument = &mHandle;
}

int StdThread::resume() { return mWrapper ? 0 : platform::ResumeThread(mHandle); }

std::uint32_t StdThread::setAffinity(std::uint32_t mask) { return platform::SetThreadAffinity(mHandle, mask); }

void StdThread::setPriority(int priority) { platform::SetThreadPriority(mHandle, priority); }

int StdThread::suspend() { return mWrapper ? -1 : platform::SuspendThread(mHandle); }

namespace {
std::atomic<OMOSEndedThreadReceiver> gEndedThreadReceiver{nullptr};
}  // namespace

void OMOSSetEndedThreadReceiver(OMOSEndedThreadReceiver receiver) { gEndedThreadReceiver.store(receiver); }

void StdThread::endCurrentThread(void* handleAddress) {
    // A null address or null handle skips the hand-over, but the calling thread is still asked to
    // exit.
    OMOSHandle handle = handleAddress ? *static_cast<OMOSHandle*>(handleAddress) : nullptr;
    if (handle) {
        OMOSEndedThreadReceiver receiver = gEndedThreadReceiver.load();
        // A receiver that returns true has taken the handle over; false, or no receiver at all,
        // leads to the detach.
        if (!receiver || !receiver(handle))
            platform::DetachThread(handle);  // nobody joins it: it frees itself; the handle stays open
    }
    platform::RequestCurrentThreadExit();
}

void StdThread::terminateThread(void* handleAddress) {
    OMOSHandle handle = handleAddress ? *static_cast<OMOSHandle*>(handleAddress) : nullptr;
    if (!handle) return;
    platform::RequestThreadExit(handle);
    // A thread waiting for its own end would block forever, so the wait is skipped when the handle
    // belongs to the caller. The handle stays open either way.
    if (platform::HandleThreadId(handle) != platform::CurrentThreadId()) platform::WaitForThread(handle, -1);
}

// ----------------------------------------------------------- event flags

int StdOSEventFlag::wait(long milliseconds) {
    return mEvent.wait(milliseconds < 0 ? -1 : milliseconds) ? OMOSWaitSignalled : OMOSWaitTimedOut;
}

// --------------------------------------------------------- message queues

void* StdOSMessageQueue::get() {
    // Relaxed loads are enough here, since both indexes are written by this same reading thread.
    const std::size_t next = mTakenNext.load(std::memory_order_relaxed);
    if (next < mTakenEnd.load(std::memory_order_relaxed)) {
        void* message = mTaken[next];
        mTakenNext.store(next + 1, std::memory_order_release);
        return message;
    }
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mQueue.isGrowable()) {
        if (mQueue.isEmpty()) return nullptr;
        void* message = mQueue.get();
        // Resetting under the mutex keeps the flag in step with the ring: the next put finds it
        // empty and signals again.
        if (mQueue.isEmpty()) mFlag.reset();
        return message;
    }
    if (mPending.empty()) return nullptr;
    // The batch handed out so far is done with: its array takes the next puts.
    mTaken.clear();
    // With A, B and C pending, the swap makes them the batch, A is returned below with next at 1
    // and end at 3, and the following two calls hand out B and C without locking.
    mTaken.swap(mPending);
    mTakenNext.store(1, std::memory_order_release);
    mTakenEnd.store(mTaken.size(), std::memory_order_release);
    mFlag.reset();
    return mTaken[0];
}

void StdOSMessageQueue::getMessageList(OMList<void*>& list) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mQueue.isGrowable()) {
        list.removeAll();
        // The order is newest first. With B and C left in the batch and D and E pending, the calls
        // add E, D, C, B.
        for (auto at = mPending.rbegin(); at != mPending.rend(); ++at) list.add(*at);
    } else {
        mQueue.copyNewestFirst(list);
    }
    // The reader may advance its position during this copy, but it cannot replace the slots
    // without the mutex, so they stay readable. For a fixed queue both indexes remain 0 and the
    // loop adds nothing.
    const std::size_t next = mTakenNext.load(std::memory_order_acquire);
    for (std::size_t at = mTakenEnd.load(std::memory_order_relaxed); at > next; --at) list.add(mTaken[at - 1]);
}

bool StdOSMessageQueue::isEmpty() const {
    if (takenLeft() != 0) return false;
    std::lock_guard<std::mutex> lock(mMutex);
    // The batch is checked again under the mutex because a get may have moved the pending messages
    // into it since the first check.
    return queuedEmpty() && takenLeft() == 0;
}

bool StdOSMessageQueue::isFull() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return !mQueue.isGrowable() && mQueue.isFull();
}

void StdOSMessageQueue::pend() {
    // A put signals after releasing the lock, so its message may already be taken by then. The
    // wait can therefore return with nothing queued, and the next get gives null.
    if (isEmpty()) mFlag.wait(-1);
}

bool StdOSMessageQueue::put(void* message, std::uint8_t) {
    bool wasEmpty;
    bool stored = true;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // Messages left in the reader's batch are not counted, so a put signals even while the
        // reader is still handing out earlier ones.
        wasEmpty = queuedEmpty();
        if (!mQueue.isGrowable()) {
            stored = mQueue.put(message);
        } else {
            try {
                mPending.push_back(message);
            } catch (const std::bad_alloc&) {
                // Running out of memory becomes a false result, like a full fixed queue, and the
                // message was not stored.
                stored = false;
            }
        }
    }
    // A reader that finds the queue empty and waits is woken by this signal
    // even when it comes after the lock: the flag stays set until a wait
    // takes it, and only the get that empties the queue (of this message
    // too) resets it.
    if (wasEmpty) mFlag.signal();
    return stored;
}

std::int32_t StdOSMessageQueue::capacity() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mQueue.capacity();
}

// ----------------------------------------------------------------- timers

StdTimer::StdTimer(Kind kind, std::int32_t periodMs, OMOSTimerCallback callback, void* argument)
    : mKind(kind), mCallback(callback), mArgument(argument) {
    if (kind == Kind::Idle) {
        mPeriodMs = 1;
        mTimer.reset(new platform::TimerThread(platform::TimerThread::Kind::Idle, 1, [this] { return fire(); }));
    } else {
        // The finest period the timer offers is its resolution.
        mPeriodMs = std::max<std::int32_t>(periodMs, platform::TimerThread::kMinimumPeriodMs);
        mTimer.reset(new platform::TimerThread(platform::TimerThread::Kind::Periodic, static_cast<unsigned>(mPeriodMs),
                                               [this] { return fire(); }));
    }
}

StdTimer::~StdTimer() {
    // Set before stopping, so a tick that has not yet passed the check in fire does not reach the
    // callback.
    mStop = 1;
    if (mTimer) {
        if (mKind == Kind::Idle && mTimer->isTimerThread()) {
            // Destroyed by its own callback: the thread cannot wait for
            // itself; the handle closer closes its handle once it has ended.
            OMOSHandle handle = mTimer->releaseHandle();
            StdThread::endCurrentThread(&handle);
        }
        mTimer->stop();
        mTimer.reset();
    }
    // Cleared after the stop, since fire reads both fields without a lock.
    mCallback = nullptr;
    mArgument = nullptr;
}

bool StdTimer::fire() {
    if (mStop || !EnterTimerCallback()) return false;
    struct Leave {
        ~Leave() { LeaveTimerCallback(); }
    } leave;
    // Nothing after this call touches a member, which lets an idle timer's callback destroy the
    // timer. The local guard leaves the callback section even if the callback throws.
    if (mCallback) mCallback(mArgument);
    return true;
}

bool StdTimer::isRunning() const { return mTimer && !mTimer->isStopped(); }

OMOSHandle StdTimer::getOsHandle() const { return mKind == Kind::Idle && mTimer ? mTimer->handle() : nullptr; }

void StdTimer::setAffinity(std::uint32_t mask) {
    if (mKind == Kind::Idle && mTimer) platform::SetThreadAffinity(mTimer->handle(), mask);
}

// ---------------------------------------------------------------- factory

OMOSEventFlag* StdOSFactory::createEventFlag() { return new StdOSEventFlag(); }

OMOSTimer* StdOSFactory::createIdleTimer(OMOSTimerCallback callback, void* argument) {
    return new StdTimer(StdTimer::Kind::Idle, 1, callback, argument);
}

OMOSMessageQueue* StdOSFactory::createMessageQueue(bool growable, std::int32_t capacity) {
    return new StdOSMessageQueue(growable, capacity);
}

OMOSMutex* StdOSFactory::createMutex() { return new StdMutex(); }

OMOSSemaphore* StdOSFactory::createSemaphore(long initialCount, long maximumCount, const char*) {
    return new StdSemaphore(initialCount, maximumCount);
}

OMOSThread* StdOSFactory::createThread(OMOSThreadEntry entry, void* argument, const char* name, long stackSize) {
    StdThread* thread = new StdThread(nullptr, 0, false);
    if (!thread) return nullptr;
    platform::ThreadId id = 0;
    thread->mHandle = platform::CreateThread([entry, argument] { entry(argument); }, name,
                                             stackSize > 0 ? static_cast<std::size_t>(stackSize) : 0, &id);
    thread->mId = id;
    return thread;
}

OMOSTimer* StdOSFactory::createTickTimer(std::int32_t periodMs, OMOSTimerCallback callback, void* argument) {
    return new StdTimer(StdTimer::Kind::Tick, periodMs, callback, argument);
}

OMOSThread* StdOSFactory::createWrapperThread(OMOSThreadId threadId) {
    // An id of 0 stands for the calling thread.
    StdThread* thread = new StdThread(nullptr, threadId ? threadId : getCurrentThreadId(), true);
    if (!thread) return nullptr;
    // The wrapper owns this duplicate, which is why its destructor closes it.
    thread->mHandle = platform::DuplicateCurrentThreadHandle();
    return thread;
}

void StdOSFactory::delay(long milliseconds) { platform::SleepMs(milliseconds > 0 ? static_cast<unsigned>(milliseconds) : 0); }

OMOSThreadId StdOSFactory::getCurrentThreadId() { return platform::CurrentThreadId(); }

bool StdOSFactory::waitOnThread(OMOSHandle handle, long milliseconds) {
    if (!handle) return false;
    if (!platform::WaitForThread(handle, milliseconds)) return false;
    // A true result also consumes the handle, so the caller must not use or close it again. After
    // a timeout it stays open and can be waited on again.
    platform::CloseThreadHandle(handle);
    return true;
}

StdOSFactory* StdOSFactory::instance() {
    alignas(StdOSFactory) static unsigned char storage[sizeof(StdOSFactory)];
    // Placement into static storage means no destructor is registered for exit, and the local
    // static is initialised once even if threads race here.
    static StdOSFactory* factory = new (storage) StdOSFactory();
    return factory;
}

OMOSFactory* OMOSFactory::instance() { return StdOSFactory::instance(); }
