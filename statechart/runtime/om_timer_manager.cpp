/*
 * Keeps pending timeouts in a heap and delivers each once the elapsed time reaches its due time.
 * addTimeout stamps the due time and inserts; a tick or step() moves the elapsed time, then
 * dispatchDueTimeouts takes due entries off the top and posts them to their reactives. mGuard
 * covers the heap and changes to the clock, while mBusyGuard covers only the busy count and may be
 * taken while mGuard is held, as tick() does. The process-wide manager is built once in static
 * storage, and flags rather than its pointer tell whether it is still usable.
 */
#include "statechart/runtime/om_timer_manager.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>

#include "statechart/runtime/om_error.h"
#include "statechart/runtime/om_framework.h"
#include "statechart/runtime/om_reactive.h"

namespace {

// Half of the 32-bit range. Once the elapsed time reaches it, dispatchDueTimeouts takes it off the
// clock and all pending due times together, so the clock never runs into a 32-bit overflow.
constexpr std::uint32_t kWrapBit = 0x80000000u;

// Raw storage gets no automatic destructor call at exit; destroyInstance() runs the destructor
// explicitly.
alignas(OMTimerManager) unsigned char gSingleStorage[sizeof(OMTimerManager)];
std::atomic<OMTimerManager*> gSingle{nullptr};
std::atomic<bool> gCreated{false};
std::atomic<bool> gDestroyed{false};
std::atomic<bool> gInitialised{false};
std::atomic<bool> gPoolPrimed{false};
std::atomic<OMTickSourceFactory> gTickSourceFactory{nullptr};

void destroySingleAtExit() { OMTimerManager::destroyInstance(); }

class GuardLock {
public:
    // A null mutex is accepted and simply means no locking.
    explicit GuardLock(OMOSMutex* mutex) : mMutex(mutex) {
        if (mMutex) mMutex->lock();
    }
    ~GuardLock() {
        if (mMutex) mMutex->unlock();
    }

private:
    OMOSMutex* mMutex;
};

}  // namespace

OMTimerManager::OMTimerManager(std::int32_t tickTime, std::int32_t maxTimeouts, bool realTime)
    : mTickTime(tickTime), mRealTime(realTime ? 1 : 0), mTimeouts(maxTimeouts + 1) {
    OMOSFactory* factory = OMOSFactory::instance();
    mGuard = factory->createMutex();
    mBusyGuard = factory->createMutex();
    // Must precede the priming below: a pool whose chunk size is still 0 adds no chunk and answers
    // null.
    OMTimeout::getMemoryPool().setChunkSize(maxTimeouts);
    if (!gPoolPrimed.exchange(true)) {
        // One chunk of timeouts is taken at once, so that the first timeouts
        // do not allocate.
        delete new OMTimeout();
    }
}

OMTimerManager::~OMTimerManager() {
    // Set first, so that instance() already answers null while the rest of the teardown runs.
    if (this == gSingle.load()) gDestroyed = true;
    // Returns once no event thread or reactive is inside a call on it.
    OMTimerService::uninstall(this);
    cleanup();
    delete mGuard;
    mGuard = nullptr;
    delete mBusyGuard;
    mBusyGuard = nullptr;
    mTickTime = 0;
}

void OMTimerManager::lockGuard() const {
    if (mGuard) mGuard->lock();
}

void OMTimerManager::unlockGuard() const {
    if (mGuard) mGuard->unlock();
}

void OMTimerManager::start() {
    OMOSFactory* factory = OMOSFactory::instance();
    if (!mGuard) mGuard = factory->createMutex();
    if (!mBusyGuard) mBusyGuard = factory->createMutex();
    if (!mRealTime) {
        GuardLock lock(mBusyGuard);
        mBusyCount = 0;
    }
    // A second start keeps the running timer, though in simulated time it has already reset the
    // busy count.
    if (mOsTimer) return;
    OMTickSourceFactory source = gTickSourceFactory.load();
    if (!source) source = &OMTimerManager::defaultTickSource;
    mOsTimer = source(mRealTime != 0, mTickTime.load(), &OMTimerManager::tick, this);
    if (mOsTimer && GetTimerAffinityMask() != 0) mOsTimer->setAffinity(GetTimerAffinityMask());
}

OMOSTimer* OMTimerManager::defaultTickSource(bool realTime, std::int32_t tickTime, OMOSTimerCallback tick,
                                             void* manager) {
    OMOSFactory* factory = OMOSFactory::instance();
    return realTime ? factory->createTickTimer(tickTime, tick, manager) : factory->createIdleTimer(tick, manager);
}

void OMTimerManager::setTickSourceFactory(OMTickSourceFactory factory) { gTickSourceFactory.store(factory); }

void OMTimerManager::tick(void* argument) {
    OMTimerManager* manager = static_cast<OMTimerManager*>(argument);
    if (!manager) return;
    manager->lockGuard();
    // The guard is released before dispatchDueTimeouts(), which takes it again itself.
    if (manager->mRealTime) {
        manager->mElapsedTime.fetch_add(static_cast<std::uint32_t>(manager->mTickTime.load()));
    } else if (manager->getBusyCount() == 0) {
        manager->jumpToNextDueTime();
    }
    manager->unlockGuard();
    manager->dispatchDueTimeouts();
}

void OMTimerManager::jumpToNextDueTime() {
    while (IOxfTimeout* top = mTimeouts.top()) {
        // Cancelled timeouts are dropped first, or the clock would jump to a moment at which
        // nothing is delivered. With a cancelled top due at 300 and the next one due at 700, the
        // elapsed time becomes 700. An empty heap leaves it unchanged.
        if (top->isCancelled()) {
            mTimeouts.removeTop();
            top->dispose();
            continue;
        }
        mElapsedTime = top->getDueTime();
        break;
    }
}

void OMTimerManager::step() {
    lockGuard();
    // Unlike tick(), this jumps whatever the busy count and in real time too.
    jumpToNextDueTime();
    unlockGuard();
    dispatchDueTimeouts();
}

void OMTimerManager::dispatchDueTimeouts() {
    GuardLock lock(mGuard);
    const std::uint32_t now = mElapsedTime.load();
    while (IOxfTimeout* top = mTimeouts.top()) {
        if (top->getDueTime() > now) break;
        // Off the heap before it is disposed or sent, so cleanup(), which deletes what the heap
        // still holds, cannot delete it a second time.
        mTimeouts.removeTop();
        if (top->isCancelled())
            top->dispose();
        else
            post(top);
    }
    if (mElapsedTime.load() >= kWrapBit) {
        // Every pending timeout is due after the elapsed time, so all of them
        // carry bit 31 as well and keep their order without it.
        OMPosition position;
        mTimeouts.getFirst(position);
        for (IOxfTimeout* timeout = mTimeouts.getCurrent(position); timeout;
             mTimeouts.getNext(position), timeout = mTimeouts.getCurrent(position)) {
            // Elapsed 0x80000010 and due 0x80000200 become 0x10 and 0x200, so the remaining 496 ms
            // are unchanged.
            timeout->setDueTime(timeout->getDueTime() & ~kWrapBit);
        }
        // Readers of getElapsedTime() see the value drop by 0x80000000 here.
        mElapsedTime.fetch_and(~kWrapBit);
    }
}

void OMTimerManager::post(IOxfTimeout* timeout) {
    if (!timeout) return;
    IOxfReactive* destination = timeout->getDestination();
    // cancel() clears the destination before it sets the mark, so a timeout that passed the mark
    // test can still arrive here without one.
    if (!destination) {
        timeout->dispose();
        return;
    }
    OMOSEventGenerationParams params(static_cast<void*>(this));
    destination->send(timeout, params);
}

IOxfTimeout* OMTimerManager::createTimeout(OMReactive* destination, std::int32_t delayMs) {
    return new OMTimeout(destination, delayMs);
}

bool OMTimerManager::addTimeout(IOxfTimeout* timeout) {
    if (!timeout) return false;
    GuardLock lock(mGuard);
    // Computed under the guard, so no tick can advance the clock between stamping and inserting. A
    // delay of 250 at elapsed 300 gives 550, which a 100 ms tick delivers at 600.
    timeout->setDueTime(static_cast<std::uint32_t>(timeout->getDelay()) + mElapsedTime.load());
    // A cancelled timeout keeps its slot until it reaches the top, so a full heap may still hold
    // entries that can go.
    if (!mTimeouts.hasRoom()) purgeCancelled();
    if (!mTimeouts.hasRoom()) {
        PrintFrameworkError("\n\nHeap overflow\n\n");
        // The timeout stays with the caller, which has to delete it, as setTimeout does.
        return false;
    }
    return mTimeouts.add(timeout);
}

void OMTimerManager::purgeCancelled() {
    bool found = true;
    while (found) {
        found = false;
        // Heap positions count from 1. The scan starts over after each removal instead of relying
        // on positions that the removal may have changed.
        for (std::int32_t position = 1; position <= mTimeouts.getCount(); ++position) {
            IOxfTimeout* timeout = mTimeouts.getCurrent(position);
            if (!timeout->isCancelled()) continue;
            mTimeouts.removeAt(position);
            timeout->dispose();
            found = true;
            break;
        }
    }
}

void OMTimerManager::setTimeout(IOxfReactive* reactive, std::int32_t delayMs, IOxfTimeout*& timeout,
                                std::uint32_t& elapsedTime) {
    timeout = nullptr;
    IOxfTimeout* created = new OMTimeout(reactive, delayMs);
    // The pool's operator new is noexcept, so an exhausted pool gives null here rather than an
    // exception. If the heap refuses the timeout, deleting it also makes the reactive forget it.
    if (created) {
        if (addTimeout(created))
            timeout = created;
        else
            delete created;
    }
    elapsedTime = getElapsedTime();
}

void OMTimerManager::incrementBusyCount() {
    if (mRealTime) return;
    GuardLock lock(mBusyGuard);
    ++mBusyCount;
}

void OMTimerManager::decrementBusyCount() {
    if (mRealTime) return;
    GuardLock lock(mBusyGuard);
    // start() zeroes the count, so a decrement can arrive whose increment was wiped. A negative
    // count would fail the test for 0 in tick() and hold back the jump.
    if (mBusyCount > 0) --mBusyCount;
}

std::int32_t OMTimerManager::getBusyCount() const {
    GuardLock lock(mBusyGuard);
    return mBusyCount;
}

std::uint32_t OMTimerManager::getElapsedTime() const {
    GuardLock lock(mGuard);
    return mElapsedTime.load();
}

std::int32_t OMTimerManager::getPendingCount() const {
    GuardLock lock(mGuard);
    return mTimeouts.getCount();
}

void OMTimerManager::cleanup() {
    // Lets initialize() start the same manager again after a cleanup; once it is destroyed,
    // instance() still refuses.
    if (this == gSingle.load()) gInitialised = false;
    // Not under the guard: a running tick takes it, and deleting the timer
    // waits for that tick to finish.
    OMOSTimer* timer = mOsTimer;
    mOsTimer = nullptr;
    delete timer;
    // The guards stay until the manager is destroyed: while it is the timer
    // service, event threads and reactives may still call it.
    GuardLock lock(mGuard);
    while (IOxfTimeout* timeout = mTimeouts.removeTop()) delete timeout;
    mElapsedTime = 0;
}

OMTimerManager* OMTimerManager::instance(std::int32_t tickTime, std::int32_t maxTimeouts, bool realTime,
                                         bool create) {
    if (gDestroyed.load()) return nullptr;
    if (!gCreated.load() && !create) return nullptr;
    gCreated = true;
    static std::once_flag built;
    // Threads that arrive during construction wait here, so none of them gets a half-built
    // manager.
    std::call_once(built, [&] {
        // The pool is built first, so that it outlives the manager at exit.
        OMTimeout::getMemoryPool();
        OMTimerManager* manager = new (gSingleStorage) OMTimerManager(tickTime, maxTimeouts, realTime);
        gSingle = manager;
        OMTimerService::install(manager);
        std::atexit(&destroySingleAtExit);
    });
    return gDestroyed.load() ? nullptr : gSingle.load();
}

OMTimerManager* OMTimerManager::initialize(std::int32_t tickTime, std::int32_t maxTimeouts, bool realTime) {
    // Only the first caller gets past this; later ones receive null even though the manager
    // exists.
    if (gInitialised.exchange(true)) return nullptr;
    OMTimerManager* manager = instance(tickTime, maxTimeouts, realTime, true);
    if (!manager) return nullptr;
    manager->start();
    return manager;
}

OMTimerManager* OMTimerManager::existingInstance() {
    // Null as well when the installed service is of another class.
    return dynamic_cast<OMTimerManager*>(OMTimerService::installed());
}

void OMTimerManager::destroyInstance() {
    // Never deleted, so it is still usable when the exit handler calls this.
    static std::mutex* destruction = new std::mutex;
    std::lock_guard<std::mutex> lock(*destruction);
    OMTimerManager* manager = gSingle.load();
    if (!manager || gDestroyed.load()) return;
    // Ends the object without freeing its static storage. gSingle keeps its value, so gDestroyed,
    // set by the destructor, is what turns a second call away.
    manager->~OMTimerManager();
}
