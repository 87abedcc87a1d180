#include "statechart/runtime/system_model.h"

#include <atomic>
#include <map>
#include <new>
#include <string>

#include "app/log.h"
#include "statechart/runtime/om_framework.h"
#include "statechart/runtime/om_memory_pool.h"
#include "statechart/runtime/om_thread.h"

namespace {

std::atomic<ISystemZerm*> gListener{nullptr};
std::atomic<SystemModel*> gFacade{nullptr};
std::atomic<SystemModel::RootFactory> gRootFactory{nullptr};

// The attribute table and its lock; never destroyed, so writers that run
// while the process exits still find them.
struct AttributeTable {
    std::mutex mutex;
    std::map<std::int32_t, std::int32_t> values;
};

AttributeTable& attributes() {
    static AttributeTable* table = new AttributeTable;
    return *table;
}

// The facade is built while the process starts, before the application's
// main code runs.
const bool gFacadeBuilt = (GetSystemModelInstance(), true);

}  // namespace

// ------------------------------------------------------------------ event

evG_Event::evG_Event(std::int32_t eventId) : OMEvent(0, nullptr), eventId(eventId) { setId(kId); }

// --------------------------------------------------------------- listener

void ISystemZerm::startModel() {
    onPreModelStart();
    onStartModel();
    onPostModelStart();
    runMainLoop();
    onPostModelStop();
}

int ISystemZerm::stopModel() { return onStopModel(); }

void ISystemZerm::onReserved2() {}

// ---------------------------------------------------------------- facade

SystemModel::SystemModel() {
    // Events are made on the senders' threads and deleted on the statechart
    // thread: the framework memory keeps what is given back for reuse. The
    // first use of framework memory installs the allocator for good, so
    // this comes before the root statechart is made.
    InstallMemoryManager(&OMPooledMemory::instance());
    attributes();
    getRoot();
    gFacade = this;
}

OMReactive* SystemModel::getRoot() {
    if (OMReactive* root = mViewManager.load(std::memory_order_acquire)) return root;
    std::lock_guard<std::mutex> lock(mRootMutex);
    if (!mViewManager.load(std::memory_order_relaxed)) {
        if (RootFactory factory = gRootFactory.load()) mViewManager.store(factory(), std::memory_order_release);
    }
    return mViewManager.load(std::memory_order_relaxed);
}

void SystemModel::setRootFactory(RootFactory factory) { gRootFactory.store(factory); }

void SystemModel::setListener(ISystemZerm* listener) { gListener.store(listener); }

namespace {

// Start and stop of the run-time, one at a time: a stop that meets a start
// waits until the start has set the run-time up and its loop runs, then ends
// it; a start after a stop finds the end and returns. Never destroyed.
std::mutex& LifeCycleMutex() {
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}

}  // namespace

void SystemModel::start() {
    std::unique_lock<std::mutex> lock(LifeCycleMutex());
    // A stop requested before the loop runs is kept: the run-time is never
    // started again once it has been ended.
    if (IsFrameworkEnding()) return;
    InstallMemoryManager(&OMPooledMemory::instance());  // false when it is installed already
    InitializeFramework(100, 100, true);
    if (OMReactive* root = getRoot()) root->startBehavior();
    // The lock is let go once the dispatch loop runs on this thread; from
    // then on a stop ends it as a running loop.
    if (OMMainThread* mainThread = OMMainThread::instance(true))
        mainThread->setLoopStartedHook([&lock] { lock.unlock(); });
    StartFramework(false, 0);
    if (lock.owns_lock()) {
        // The loop never ran (ended meanwhile): nothing to wait for.
        if (OMMainThread* mainThread = OMMainThread::instance(false)) mainThread->setLoopStartedHook(nullptr);
        lock.unlock();
    }
}

void SystemModel::sendEventByName(const char*) {}

void SystemModel::sendEvent(std::int32_t eventId) {
    if (ISystemZerm* listener = gListener.load()) {
        const std::string text = std::to_string(static_cast<std::uint32_t>(eventId));
        listener->logModelText(text.c_str());
    }
    // The carrier, forwarding and overlay events carry a payload that the
    // charts read; a plain event re-posted with one of their ids would carry
    // none, so they are never taken by number.
    switch (static_cast<OMEventId>(eventId)) {
    case 21201:  // evG_Event
    case 21397:  // evA_Event
    case 21416:  // evI_Hide_Overlay
    case 21417:  // evI_Show_Overlay
        plix::Logger("SystemModel").log("Warning: event id refused, its payload cannot be sent by number",
                                        static_cast<std::uint32_t>(eventId));
        return;
    default:
        break;
    }
    evG_Event* event = new evG_Event(eventId);
    if (!event) return;
    OMReactive* root = getRoot();
    if (!root) {
        event->dispose();
        return;
    }
    // A refused event has been disposed of by send.
    root->send(event, OMOSEventGenerationParams());
}

void SystemModel::setAttribute(std::int32_t id, std::int32_t value) {
    AttributeTable& table = attributes();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.values[id] = value;
}

void SystemModel::setAttribute(std::int32_t id, bool value) { setAttribute(id, static_cast<std::int32_t>(value ? 1 : 0)); }

std::int32_t SystemModel::getAttribute(std::int32_t id) const {
    AttributeTable& table = attributes();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto found = table.values.find(id);
    return found == table.values.end() ? 0 : found->second;
}

void SystemModel::stop() {
    // A stop from a dispatch of the loop (a chart that ends the run-time)
    // cannot wait for a stop that waits for that very loop: the end is
    // flagged, and the other stop ends the run-time.
    std::unique_lock<std::mutex> lock(LifeCycleMutex(), std::defer_lock);
    if (OMThread::isInDispatchLoop()) {
        if (!lock.try_lock()) {
            SetFrameworkEnding(true);
            return;
        }
    } else {
        lock.lock();
    }
    EndFramework();
}

// -------------------------------------------------------------- accessors

SystemModel& GetSystemModelInstance() {
    static SystemModel* facade = new SystemModel();
    return *facade;
}

SystemModel& GetSystemModel() {
    SystemModel* facade = gFacade.load();
    return facade ? *facade : GetSystemModelInstance();
}

ISystemZerm* GetSystemZermListener() { return gListener.load(); }
