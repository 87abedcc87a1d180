#pragma once
// Helpers of the run-time tests: events and a statechart written the way the
// generated ones are, a counting allocator, a fake timer service and waits.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "platform/thread.h"
#include "statechart/runtime/om_event.h"
#include "statechart/runtime/om_memory.h"
#include "statechart/runtime/om_reactive.h"
#include "statechart/runtime/om_thread.h"
#include "statechart/runtime/om_timer_manager.h"
#include "statechart/runtime/om_timer_service.h"
#include "support/wait_for.h"

namespace charttest {

using talvo::test::WaitFor;

// Lets a test hold a thread inside one dispatch while it queues more events.
struct Gate {
    std::atomic<bool> entered{false};
    std::atomic<bool> open{false};
    void pass() {
        entered = true;
        while (!open) std::this_thread::yield();
    }
};

// An application event as generated: base built with id 0, own id stored,
// isTypeOf against its constant id, a payload behind the base fields.
template <int Id>
class Ev : public OMEvent {
public:
    static constexpr OMEventId kId = static_cast<OMEventId>(Id);
    static std::atomic<int> live;

    explicit Ev(int payload = 0) : OMEvent(0, nullptr), payload(payload) {
        setId(kId);
        ++live;
    }
    ~Ev() override { --live; }
    bool isTypeOf(OMEventId id) const override { return id == kId; }

    int payload;
};
template <int Id>
std::atomic<int> Ev<Id>::live{0};

using EvA = Ev<101>;
using EvB = Ev<102>;

// A statechart in the generated pattern whose entry and dispatch steps are
// given by the test. It records what it dispatched.
class Chart : public OMReactive {
public:
    struct Seen {
        OMEventId id;
        int payload;
        platform::ThreadId thread;
    };

    explicit Chart(IOxfActive* context = nullptr) : OMReactive(context) {}
    ~Chart() override {
        if (destroyedFlag) *destroyedFlag = true;
    }

    std::function<void(Chart&)> entry;
    // Answers the dispatch code; by default every event is consumed.
    std::function<int(Chart&, IOxfEvent*)> step;
    std::atomic<bool>* destroyedFlag = nullptr;

    void rootStateEntry() override {
        ++entries;
        if (entry) entry(*this);
    }

    // The event is recorded as it came in, once the step is over: a test that
    // has seen it may look at whatever the step did.
    int rootStateDispatch() override {
        IOxfEvent* event = getCurrentEvent();
        if (inDispatch.exchange(true)) overlapped = true;
        int payload = 0;
        if (auto* a = dynamic_cast<EvA*>(event)) payload = a->payload;
        if (auto* b = dynamic_cast<EvB*>(event)) payload = b->payload;
        const Seen record{event->getId(), payload, platform::CurrentThreadId()};
        int code = step ? step(*this, event) : OMEventConsumed;
        {
            std::lock_guard<std::mutex> lock(mutex);
            seen.push_back(record);
        }
        inDispatch = false;
        return code;
    }

    void onEventNotConsumed(IOxfEvent* event, int status) override {
        std::lock_guard<std::mutex> lock(mutex);
        notConsumed.push_back(status);
    }

    // Runs on the chart's thread when a timeout is deleted there.
    bool forgetTimeout(const IOxfTimeout* timeout) override {
        std::lock_guard<std::mutex> lock(mutex);
        if (timeoutHandle && timeoutHandle == timeout) {
            timeoutHandle = nullptr;
            return true;
        }
        return false;
    }
    // The handle as the chart's thread left it, from any thread.
    IOxfTimeout* heldTimeout() {
        std::lock_guard<std::mutex> lock(mutex);
        return timeoutHandle;
    }

    std::vector<Seen> seenEvents() {
        std::lock_guard<std::mutex> lock(mutex);
        return seen;
    }
    std::size_t seenCount() {
        std::lock_guard<std::mutex> lock(mutex);
        return seen.size();
    }
    std::size_t seenCountOf(OMEventId id) {
        std::lock_guard<std::mutex> lock(mutex);
        std::size_t n = 0;
        for (const Seen& s : seen) n += s.id == id;
        return n;
    }

    std::mutex mutex;
    std::vector<Seen> seen;
    std::vector<int> notConsumed;
    std::atomic<int> entries{0};
    std::atomic<bool> inDispatch{false};
    std::atomic<bool> overlapped{false};
    // Set by the test while the chart's thread leaves it alone; cleared under
    // the mutex by forgetTimeout.
    IOxfTimeout* timeoutHandle = nullptr;
};

// Counts what goes through it; takes memory from the general allocator, so
// memory may be given back through the default allocator as well.
class CountingAllocator : public IOxfMemoryAllocator {
public:
    void* allocate(std::size_t size) override {
        ++allocations;
        if (failNext) {
            failNext = false;
            return nullptr;
        }
        return ::operator new[](size, std::nothrow);
    }
    void release(void* memory, std::size_t size) override {
        if (!memory) return;
        ++releases;
        lastReleaseSize = size;
        ::operator delete[](memory);
    }

    std::atomic<int> allocations{0};
    std::atomic<int> releases{0};
    std::size_t lastReleaseSize = 99;
    bool failNext = false;
};

// Installs the allocator for the length of a scope.
class ScopedAllocator {
public:
    explicit ScopedAllocator(IOxfMemoryAllocator* allocator) {
        UninstallMemoryManager();
        installed = InstallMemoryManager(allocator);
    }
    ~ScopedAllocator() { UninstallMemoryManager(); }
    bool installed;
};

// A timeout as the timer manager makes them: id -2, destination the
// reactive; cancel clears the destination first, then marks it cancelled;
// deleting a live one makes the destination forget it.
class FakeTimeout : public OMEvent {
public:
    static inline std::atomic<int> live{0};
    FakeTimeout(IOxfReactive* destination, std::int32_t delay) : OMEvent(OMTimeoutEventId, destination), mDelay(delay) {
        ++live;
    }
    ~FakeTimeout() override {
        if (IOxfReactive* destination = getDestination()) destination->forgetTimeout(this);
        --live;
    }
    void cancel() override {
        setDestination(nullptr);
        mCancelled = true;
    }
    bool isCancelled() const override { return mCancelled; }
    std::int32_t getDelay() const override { return mDelay; }

private:
    std::atomic<bool> mCancelled{false};
    std::int32_t mDelay;
};

class FakeTimerService : public OMTimerService {
public:
    IOxfTimeout* createTimeout(OMReactive* destination, std::int32_t delayMs) override {
        return new FakeTimeout(destination, delayMs);
    }
    bool addTimeout(IOxfTimeout* timeout) override {
        if (!accept) return false;
        pending.push_back(timeout);
        return true;
    }
    void incrementBusyCount() override { ++busy; }
    void decrementBusyCount() override { --busy; }

    // Posts a pending timeout as the timer manager does when it falls due.
    void fire(IOxfTimeout* timeout) {
        IOxfReactive* destination = timeout->getDestination();
        OMOSEventGenerationParams params(static_cast<void*>(this));
        if (destination)
            destination->send(timeout, params);
        else
            timeout->dispose();
    }

    bool accept = true;
    std::vector<IOxfTimeout*> pending;
    std::atomic<int> busy{0};
};

// Installs the service for the length of a scope.
class ScopedTimerService {
public:
    explicit ScopedTimerService(OMTimerService* service) { OMTimerService::install(service); }
    ~ScopedTimerService() { OMTimerService::install(nullptr); }
};

// An event thread owned by a test: started at once, not deleted by its loop;
// the destructor ends it from outside and deletes it.
class TestThread {
public:
    explicit TestThread(const char* name = "chartTest") : thread(new OMThread(name)) {
        thread->setDeleteOnEnd(false);
        thread->start();
    }
    ~TestThread() { delete thread; }
    OMThread* operator->() { return thread; }
    OMThread* get() { return thread; }
    platform::ThreadId id() { return thread->getOsThread() ? thread->getOsThread()->getThreadId() : 0; }

    OMThread* thread;
};

// Captures what the run-time writes to the standard error stream.
class StderrCapture {
public:
    StderrCapture() { testing::internal::CaptureStderr(); }
    std::string text() {
        if (!done) {
            captured = testing::internal::GetCapturedStderr();
            done = true;
        }
        return captured;
    }
    ~StderrCapture() { text(); }

private:
    bool done = false;
    std::string captured;
};

// A tick source that a test fires by hand: the timer manager's clock in
// tests that count ticks or step simulated time.
class ManualTimer : public OMOSTimer {
public:
    ManualTimer(OMOSTimerCallback callback, void* argument) : mCallback(callback), mArgument(argument) {}
    ~ManualTimer() override {
        if (last == this) last = nullptr;
    }
    OMOSHandle getOsHandle() const override { return nullptr; }
    void setAffinity(std::uint32_t) override {}
    // One tick of the manager.
    void fire() { mCallback(mArgument); }

    static OMOSTimer* make(bool, std::int32_t, OMOSTimerCallback callback, void* argument) {
        last = new ManualTimer(callback, argument);
        return last;
    }
    static inline ManualTimer* last = nullptr;

private:
    OMOSTimerCallback mCallback;
    void* mArgument;
};

// A timer manager of its own, ticked by hand and installed as the timer
// service for the length of a scope.
class ManualTimerManager {
public:
    explicit ManualTimerManager(bool realTime, std::int32_t maxTimeouts = 100, std::int32_t tickTime = 100)
        : source(&ManualTimer::make), manager(tickTime, maxTimeouts, realTime), service(&manager) {
        manager.start();
        timer = ManualTimer::last;
    }
    void tick() { timer->fire(); }
    OMTimerManager* operator->() { return &manager; }

    struct ScopedSource {
        explicit ScopedSource(OMTickSourceFactory factory) { OMTimerManager::setTickSourceFactory(factory); }
        ~ScopedSource() { OMTimerManager::setTickSourceFactory(nullptr); }
    };

    ScopedSource source;
    OMTimerManager manager;
    ScopedTimerService service;
    ManualTimer* timer = nullptr;
};

// Runs the body in a process of its own: ending the run-time (framework end,
// the thread manager's end operations, time-request cores that live until
// exit) cannot be undone within a process. Failures inside are printed on
// the standard error stream and make the child exit with 1.
class ChildFailurePrinter : public testing::EmptyTestEventListener {
    void OnTestPartResult(const testing::TestPartResult& result) override {
        if (result.failed())
            std::fprintf(stderr, "%s:%d: %s\n", result.file_name() ? result.file_name() : "?", result.line_number(),
                         result.message());
    }
};

template <typename Body>
void runInOwnProcess(Body body) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            testing::UnitTest::GetInstance()->listeners().Append(new ChildFailurePrinter);
            body();
            std::fflush(nullptr);
            std::_Exit(testing::Test::HasFailure() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace charttest
