/*
 * Shares simulated processor time among threads by spreading the elapsed time evenly over the
 * requests pending on a core. A caller of requestTime sends its core an event with a flag and
 * blocks on that flag. The core handles the event in rootStateDispatch, keeps the request in its
 * list and signals the flag once the requested time is used up. A timeout is armed for the moment
 * the shortest request is due, and a new request first settles the time already spent. Cores are
 * found by affinity mask in a registry behind one mutex.
 */
#include "statechart/runtime/om_core.h"

#include <mutex>

#include "statechart/runtime/om_map.h"
#include "statechart/runtime/om_thread_manager.h"
#include "statechart/runtime/om_timer_manager.h"

namespace {

constexpr const char* kCoreThreadName = "OMCore";

// The core registry, keyed by affinity mask. Built empty before anything
// else runs; at process exit it deletes its items, not the cores.
OMMap<unsigned long, OMCore*> gCores;
// Recursive: a core registers itself while attachCore holds the lock.
std::recursive_mutex gCoresMutex;

// The timer manager in service, kept in service for the object's scope;
// null when there is none.
class HeldTimerManager {
public:
    // Null too when the held service is not an OMTimerManager. The pointer is for use only while
    // this object lives.
    OMTimerManager* get() const { return dynamic_cast<OMTimerManager*>(mHold.get()); }

private:
    OMTimerService::Hold mHold;
};

}  // namespace

// ------------------------------------------------------------ request event

OMTimeRequestEvent::OMTimeRequestEvent(std::uint32_t requestedTime, OMOSEventFlag* doneFlag)
    : OMEvent(0, nullptr), requestedTime(requestedTime), doneFlag(doneFlag) {
    setId(OMTimeRequestEventId);
}

// ---------------------------------------------------------- request list

OMCore::TimeReqList::~TimeReqList() {
    OMPosition position;
    for (mRequests.getFirst(position); position; mRequests.getNext(position)) delete mRequests.getCurrent(position);
    mRequests.removeAll();
}

void OMCore::TimeReqList::add(OMOSEventFlag* doneFlag, std::uint32_t time) {
    TimeReq* request = new TimeReq(doneFlag, time);
    if (!mRequests.add(request)) delete request;
}

// Each pending request gets an equal share, so the shortest needs its remaining time once per
// request: 30 and 50 left give 30 x 2 = 60.
std::uint32_t OMCore::TimeReqList::getNextCompletionTime() const {
    if (mRequests.isEmpty()) return 0xFFFFFFFFu;
    std::uint32_t smallest = 0xFFFFFFFFu;
    OMPosition position;
    for (mRequests.getFirst(position); position; mRequests.getNext(position)) {
        std::uint32_t remaining = mRequests.getCurrent(position)->remaining;
        if (remaining < smallest) smallest = remaining;
    }
    return smallest * static_cast<std::uint32_t>(mRequests.getCount());
}

// Reverses the multiplication of getNextCompletionTime: 60 elapsed over two requests is 30 each,
// so 30 and 50 become 0 and 20. A request smaller than the share stops at 0 instead of wrapping.
void OMCore::TimeReqList::advance(std::uint32_t elapsed) {
    if (mRequests.isEmpty()) return;
    const std::uint32_t share = elapsed / static_cast<std::uint32_t>(mRequests.getCount());
    OMList<TimeReq*> done;
    OMPosition position;
    for (mRequests.getFirst(position); position; mRequests.getNext(position)) {
        TimeReq* request = mRequests.getCurrent(position);
        request->remaining = request->remaining > share ? request->remaining - share : 0;
        if (request->remaining == 0) done.add(request);
    }
    // Finished requests are removed only now, so the walk above never stands on a deleted entry.
    for (done.getFirst(position); position; done.getNext(position)) {
        TimeReq* request = done.getCurrent(position);
        // Read before the delete and signalled last: the waiter in requestTime deletes the flag
        // once it wakes.
        OMOSEventFlag* flag = request->doneFlag;
        mRequests.remove(request);
        delete request;
        if (flag) flag->signal();
    }
}

void OMCore::TimeReqList::completeAll() {
    while (!mRequests.isEmpty()) {
        OMPosition position;
        mRequests.getFirst(position);
        TimeReq* request = mRequests.getCurrent(position);
        mRequests.removeFirst();
        OMOSEventFlag* flag = request ? request->doneFlag : nullptr;
        delete request;
        if (flag) flag->signal();
    }
}

// -------------------------------------------------------------------- core

OMCore::OMCore(std::uint32_t affinity) : OMReactive(nullptr), mAffinity(affinity), mThread(kCoreThreadName) {
    setActiveContext(&mThread, true);
    // Destroyed with the core, never on its own.
    mThread.setDeleteOnEnd(false);
    registerCore(affinity, this);
}

OMCore::~OMCore() {
    cancelTimeout(mTimeout);
    mThread.cleanUp();
}

bool OMCore::forgetTimeout(const IOxfTimeout* timeout) {
    if (mTimeout && mTimeout == timeout) {
        mTimeout = nullptr;
        return true;
    }
    return false;
}

bool OMCore::startBehavior() {
    bool started = OMReactive::startBehavior();
    if (started) mThread.start();
    return started;
}

void OMCore::setState(State state) {
    mRootState = state;
    mActiveState = state;
}

void OMCore::rootStateEntry() { setState(Idle); }

void OMCore::charge() {
    HeldTimerManager held;
    OMTimerManager* timers = held.get();
    if (!timers) {
        // Without a timer manager no time passes and nothing can be armed:
        // whatever is pending is released rather than left waiting forever.
        mRequests.completeAll();
        return;
    }
    const std::uint32_t now = timers->getElapsedTime();
    // Unsigned, so a clock that wraps still gives the right difference: from 0xFFFFFFFB to 5 is
    // 10.
    const std::uint32_t elapsed = now - mLastTime;
    mBusyTime += elapsed;
    mLastTime = now;
    mRequests.advance(elapsed);
}

void OMCore::addRequest(IOxfEvent* event) {
    OMTimeRequestEvent* request = dynamic_cast<OMTimeRequestEvent*>(event);
    if (!request) return;
    // With no clock to measure it, the request is granted at once and never enters the list.
    if (!HeldTimerManager().get()) {
        if (request->doneFlag) request->doneFlag->signal();
        return;
    }
    mRequests.add(request->doneFlag, request->requestedTime);
}

// Needs a pending request: an empty list would give 0xFFFFFFFF, which the cast makes negative.
// Callers test isEmpty first.
void OMCore::enterServing() {
    setState(Serving);
    mTimeout = scheduleTimeout(static_cast<std::int32_t>(mRequests.getNextCompletionTime()), nullptr);
}

int OMCore::rootStateDispatch() {
    IOxfEvent* event = getCurrentEvent();
    if (!event) return OMEventNotConsumed;
    switch (mActiveState.load()) {
    case Idle:
        if (!event->isTypeOf(OMTimeRequestEventId)) return OMEventNotConsumed;
        addRequest(event);
        {
            HeldTimerManager held;
            // Counting starts with this request, so that charge does not bill the idle time before
            // it.
            if (OMTimerManager* timers = held.get()) mLastTime = timers->getElapsedTime();
        }
        if (mRequests.isEmpty())
            setState(Idle);
        else
            enterServing();
        return OMEventConsumed;
    case Serving:
        // Compared with mTimeout itself, so a timeout other than the one now armed is left
        // unconsumed.
        if (event->isTypeOf(OMTimeoutEventId) && mTimeout && event == static_cast<IOxfEvent*>(mTimeout)) {
            cancelTimeout(mTimeout);
            charge();
            pushNullConfig();
            setState(Settling);
            return OMEventConsumed;
        }
        if (event->isTypeOf(OMTimeRequestEventId)) {
            // Charging before adding splits the past time among the old requests only. With 100
            // pending, 40 elapsed and 30 new, the list holds 60 and 30, and the next timeout is 30
            // x 2 = 60.
            cancelTimeout(mTimeout);
            charge();
            addRequest(event);
            if (mRequests.isEmpty())
                setState(Idle);
            else
                enterServing();
            return OMEventConsumed;
        }
        return OMEventNotConsumed;
    case Settling:
        if (!event->isTypeOf(OMNullEventId)) return OMEventNotConsumed;
        // Balances the pushNullConfig made on the way into Settling.
        popNullConfig();
        if (mRequests.isEmpty())
            setState(Idle);
        else
            enterServing();
        return OMEventConsumed;
    default:
        return OMEventNotConsumed;
    }
}

OMCore* OMCore::findCore(std::uint32_t affinity) {
    std::lock_guard<std::recursive_mutex> lock(gCoresMutex);
    return gCores.lookUp(affinity);
}

void OMCore::registerCore(std::uint32_t affinity, OMCore* core) {
    std::lock_guard<std::recursive_mutex> lock(gCoresMutex);
    gCores.add(affinity, core);
    // The cores go when the thread manager does, at process exit.
    OMThreadManager::setExitHook(&OMCore::deleteAllCores);
}

std::int32_t OMCore::coreCount() {
    std::lock_guard<std::recursive_mutex> lock(gCoresMutex);
    return gCores.getCount();
}

// The cores leave the registry under the lock but are deleted after its release, so the thread
// clean-up in their destructors does not run with gCoresMutex held by this function.
void OMCore::deleteAllCores() {
    OMList<OMCore*> cores;
    {
        std::lock_guard<std::recursive_mutex> lock(gCoresMutex);
        OMPosition position;
        for (gCores.getFirst(position); position; gCores.getNext(position)) cores.add(gCores.getCurrent(position));
        gCores.removeAll();
    }
    OMPosition position;
    for (cores.getFirst(position); position; cores.getNext(position)) delete cores.getCurrent(position);
}

// Blocks the caller until the core has served the time; false when there is no core or the request
// was not sent. It waits only after a successful send, since otherwise nobody would signal the
// flag, which this function owns.
bool OMCore::requestTime(OMThread* thread, std::uint32_t time) {
    OMCore* core = thread ? thread->getCore() : nullptr;
    if (!core) return false;
    OMOSEventFlag* flag = OMOSFactory::instance()->createEventFlag();
    if (!flag) return false;
    OMTimeRequestEvent* request = new OMTimeRequestEvent(time, flag);
    bool sent = request && core->send(request);
    if (sent) flag->wait(-1);
    delete flag;
    return sent;
}

// ------------------------------------------------------------ attach core

void OMThread::attachCore(std::uint32_t mask) {
    // Stays false without a timer manager, which is then treated like real time: only the OS
    // affinity is set and no core is attached.
    bool simulatedTime = false;
    {
        HeldTimerManager held;
        simulatedTime = held.get() && !held.get()->isRealTime();
    }
    if (!simulatedTime) {
        if (OMOSThread* osThread = getOsThread()) osThread->setAffinity(mask);
        return;
    }
    if (mCore) return;
    // Held from lookup to creation, so two threads with the same mask share one core instead of
    // each making its own.
    std::lock_guard<std::recursive_mutex> lock(gCoresMutex);
    OMCore* core = OMCore::findCore(mask);
    if (!core) {
        // A constructor that throws gives the memory back on its way out.
        core = new OMCore(mask);
        if (core) core->startBehavior();
    }
    mCore = core;
}
