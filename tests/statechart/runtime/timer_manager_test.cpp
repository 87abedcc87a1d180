/*
 * Tests the timer manager and its parts: the heap that orders timeouts by due time, the timeout
 * objects with their pool, and the service through which event threads report that they are busy.
 * Most cases schedule timeouts on a chart with its own thread, advance time by hand with ticks,
 * and wait for the chart to see what was posted. In real time a tick adds a fixed step; in
 * simulated time it jumps to the next due time, but only while no event thread is busy. The chart
 * is built before the manager or service guard, so it is also destroyed after them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <atomic>
#include <random>
#include <thread>
#include <vector>

#include "chart_test_support.h"
#include "statechart/runtime/om_heap.h"
#include "statechart/runtime/om_timeout.h"
#include "statechart/runtime/om_timer_manager.h"

namespace {

using namespace charttest;

// A chart on its own thread that keeps its timeouts by handle. Built before
// the timer manager of a test: its thread has been through its first pass
// over the queue by then, so later busy counts come only from what the test
// sends or fires.
struct TimedChart {
    using Settle = Ev<199>;

    // Must stay declared before the chart: members are initialised in this order, and the chart's
    // initialiser uses the thread.
    TestThread thread{"timedChart"};
    Chart* chart = new Chart(thread.get());

    TimedChart() {
        // The destructor below deletes the chart, so it must not delete itself.
        chart->setShouldDelete(false);
        // Deleted once its dispatch is over: the thread is done with the step
        // the test may set next.
        EXPECT_TRUE(chart->send(new Settle));
        EXPECT_TRUE(WaitFor([] { return Settle::live == 0; }));
    }
    ~TimedChart() {
        // The thread goes first, so nothing can dispatch to the chart when it is deleted. The
        // pointer is cleared because the TestThread member is destroyed after this body and must
        // not find a deleted thread.
        delete thread.thread;
        thread.thread = nullptr;
        delete chart;
    }
    // Lets a test write chart-> for the Chart itself and chart. for the members of this wrapper.
    Chart* operator->() { return chart; }
    std::size_t timeoutsSeen() { return chart->seenCountOf(OMTimeoutEventId); }
};

// Positions count from 1 and the parent of position p is p / 2, so 2 and 3 are both checked
// against 1. A heap with fewer than two elements passes without a comparison.
bool heapOrdered(const OMHeap<IOxfTimeout>& heap) {
    for (std::int32_t position = 2; position <= heap.getCount(); ++position)
        if (OMHeap<IOxfTimeout>::isLater(heap.getCurrent(position / 2), heap.getCurrent(position))) return false;
    return true;
}

TEST(OMHeap, KeepsTheEarliestOnTopThroughAddsAndRemovals) {
    // The fixed seed gives the same due times in every run, so a failure can be repeated.
    std::mt19937 random(7);
    OMHeap<IOxfTimeout> heap(65);
    // Sized once and never grown: the heap keeps pointers to these elements, and a reallocation
    // would leave them dangling.
    std::vector<OMTimeout> timeouts(64);
    for (OMTimeout& timeout : timeouts) {
        // Only 50 values for 64 timeouts, so duplicates are certain.
        timeout.setDueTime(random() % 50);  // many equal due times
        ASSERT_TRUE(heap.add(&timeout));
        ASSERT_TRUE(heapOrdered(heap));
    }
    OMTimeout extra;
    EXPECT_FALSE(heap.add(&extra)) << "64 elements fill 65 slots";

    // Removal at inner positions keeps the order (sifting up or down).
    for (std::int32_t position : {40, 3, 17, 64 - 3, 1, 9}) {
        // Three removals bring the count from 64 to 61, so the fourth position, 64 - 3 = 61, is
        // exactly the last element, and the fifth is the top. Six removals leave 58.
        ASSERT_NE(heap.removeAt(position), nullptr);
        ASSERT_TRUE(heapOrdered(heap));
    }
    EXPECT_EQ(heap.removeAt(heap.getCount() + 1), nullptr);

    std::uint32_t last = 0;
    while (IOxfTimeout* top = heap.removeTop()) {
        // Due times may repeat but must not go backwards as the rest is drained.
        EXPECT_GE(top->getDueTime(), last);
        last = top->getDueTime();
    }
    EXPECT_EQ(heap.getCount(), 0);
    OMPosition position;
    heap.getFirst(position);
    EXPECT_EQ(heap.getCurrent(position), nullptr);
}

// Ticks counted from the add until the timeout leaves the heap, in real time
// with a 100 ms tick; the timeout is added between ticks (after three).
TEST(OMTimerManager, RealTimeTimeoutIsPostedOnTheFirstTickAtOrAfterItsDueTime) {
    struct Case {
        std::int32_t delay;
        int tick;
    };
    // Three ticks put the time at 300 before the add. A delay of 1050 is due at 1350 and leaves at
    // 1400, the 11th tick; 150 is due at 450 and leaves at 500, the second. A delay of 0 is
    // already due but still waits for the next tick.
    for (Case c : {Case{1000, 10}, Case{1050, 11}, Case{0, 1}, Case{100, 1}, Case{150, 2}, Case{99, 1}}) {
        SCOPED_TRACE(c.delay);
        TimedChart chart;
        ManualTimerManager timers(true);
        for (int i = 0; i < 3; ++i) timers.tick();
        chart->timeoutHandle = chart->scheduleTimeout(c.delay, nullptr);
        ASSERT_NE(chart->timeoutHandle, nullptr);
        EXPECT_EQ(timers->getPendingCount(), 1) << "never posted while it is added";
        int ticks = 0;
        // The limit of 100 ends the loop if the timeout never fires; the count then fails the
        // comparison below.
        while (timers->getPendingCount() == 1 && ticks < 100) {
            timers.tick();
            ++ticks;
        }
        EXPECT_EQ(ticks, c.tick);
        ASSERT_TRUE(WaitFor([&] { return chart.timeoutsSeen() == 1; }));
        // Consumed and deleted: the chart's handle was cleared by the timeout.
        ASSERT_TRUE(WaitFor([&] { return chart->heldTimeout() == nullptr; }));
    }
}

TEST(OMTimerManager, AFullHeapOfLiveTimeoutsRefusesTheNextUntilCancelledOnesArePurged) {
    TimedChart chart;
    ManualTimerManager timers(true);
    std::vector<IOxfTimeout*> handles;
    for (int i = 0; i < 100; ++i) {
        handles.push_back(chart->scheduleTimeout(1000 + i, nullptr));
        ASSERT_NE(handles.back(), nullptr);
    }
    {
        StderrCapture stderrText;
        // The heap holds 100 live timeouts and nothing can be purged, so the request gets null and
        // the loss is reported on stderr.
        EXPECT_EQ(chart->scheduleTimeout(5000, nullptr), nullptr);
        EXPECT_EQ(stderrText.text(), "\n\nHeap overflow\n\nCould not create timeout. It is lost\n");
    }
    EXPECT_EQ(timers->getPendingCount(), 100);

    // Cancelling takes the handle by reference and sets it to null. The cancelled timeouts keep
    // their places in the heap until room is needed.
    for (int i : {5, 50, 99}) chart->cancelTimeout(handles[i]);
    EXPECT_EQ(handles[5], nullptr);
    {
        StderrCapture stderrText;
        EXPECT_NE(chart->scheduleTimeout(5000, nullptr), nullptr);
        EXPECT_EQ(stderrText.text(), "");
    }
    // 100 less the 3 purged plus the 1 just added.
    EXPECT_EQ(timers->getPendingCount(), 98) << "the three cancelled ones were purged";
}

TEST(OMTimerManager, ATimeoutCancelledAfterItWasPostedNeverReachesTheChart) {
    TimedChart chart;
    ManualTimerManager timers(true);
    std::atomic<bool> entered{false}, open{false};
    // Holds the chart's thread inside the dispatch of the EvA, so that the timeout can be posted
    // and cancelled while it is still waiting in the queue.
    chart->step = [&](Chart&, IOxfEvent* event) {
        if (event->getId() == EvA::kId) {
            entered = true;
            while (!open) std::this_thread::yield();
        }
        return static_cast<int>(OMEventConsumed);
    };
    IOxfTimeout* handle = chart->scheduleTimeout(100, nullptr);
    ASSERT_TRUE(chart->send(new EvA(1)));
    ASSERT_TRUE(WaitFor([&] { return entered.load(); }));
    timers.tick();  // posted behind the held event
    EXPECT_EQ(timers->getPendingCount(), 0);
    chart->cancelTimeout(handle);
    open = true;
    // Serves as a marker: it is queued behind the timeout, so once it has been seen the timeout's
    // turn has passed, and a count of 0 is final.
    ASSERT_TRUE(chart->send(new EvB(2)));
    ASSERT_TRUE(WaitFor([&] { return chart->seenCountOf(EvB::kId) == 1; }));
    EXPECT_EQ(chart.timeoutsSeen(), 0u);
}

TEST(OMTimerManager, CancelledTimeoutAtTheTopIsDisposedInsteadOfPosted) {
    TimedChart chart;
    ManualTimerManager timers(true);
    IOxfTimeout* first = chart->scheduleTimeout(100, nullptr);
    // The tick to 100 meets the cancelled timeout at the top and must drop it; the tick to 200
    // posts this one. Exactly one arrival proves both.
    chart->timeoutHandle = chart->scheduleTimeout(200, nullptr);
    chart->cancelTimeout(first);
    timers.tick();
    timers.tick();
    ASSERT_TRUE(WaitFor([&] { return chart.timeoutsSeen() == 1; }));
    EXPECT_EQ(timers->getPendingCount(), 0);
}

TEST(OMTimerManager, SimulatedTimeJumpsToEachDueTimeInOrder) {
    TimedChart chart;
    ManualTimerManager timers(false);
    // Added first though due last, so the order of arrival can only come from the due times.
    IOxfTimeout* late = chart->scheduleTimeout(30000, nullptr);
    IOxfTimeout* early = chart->scheduleTimeout(1000, nullptr);
    ASSERT_TRUE(late && early);
    // A tick does not move simulated time while an event thread is busy, so each jump is preceded
    // by a wait for the count to reach 0.
    ASSERT_TRUE(WaitFor([&] { return timers->getBusyCount() == 0; }));
    timers.tick();
    EXPECT_EQ(timers->getElapsedTime(), 1000u);
    ASSERT_TRUE(WaitFor([&] { return chart.timeoutsSeen() == 1 && timers->getBusyCount() == 0; }));
    timers.tick();
    // Both delays were counted from time 0, so the second jump ends at 30000 and not at 31000.
    EXPECT_EQ(timers->getElapsedTime(), 30000u);
    ASSERT_TRUE(WaitFor([&] { return chart.timeoutsSeen() == 2; }));
    timers.tick();
    EXPECT_EQ(timers->getElapsedTime(), 30000u) << "an empty heap leaves the time alone";
}

TEST(OMTimerManager, SimulatedTimeDoesNotJumpWhileAnEventThreadIsBusy) {
    TimedChart chart;
    ManualTimerManager timers(false);
    chart->scheduleTimeout(1000, nullptr);
    // Stands in for a thread at work; the tick that follows must leave the time at 0.
    timers->incrementBusyCount();
    timers.tick();
    EXPECT_EQ(timers->getElapsedTime(), 0u);
    timers->decrementBusyCount();
    // The count stays at 0 here. If it went to -1, the next thread to become busy would bring it
    // back to 0 and look idle.
    timers->decrementBusyCount();  // never below 0
    EXPECT_EQ(timers->getBusyCount(), 0);
    ASSERT_TRUE(WaitFor([&] { return timers->getBusyCount() == 0; }));
    timers.tick();
    EXPECT_EQ(timers->getElapsedTime(), 1000u);
}

TEST(OMTimerManager, IdleTickerFiresLongSimulatedTimeoutsWithoutWaitingForThem) {
    TimedChart chart;
    std::mutex delaysMutex;
    std::vector<std::int32_t> delays;
    chart->step = [&](Chart&, IOxfEvent* event) {
        // Records the delays in order of dispatch, on the chart's thread. The cast gives null for
        // an event that is not a timeout.
        if (auto* timeout = dynamic_cast<IOxfTimeout*>(event); timeout && event->getId() == OMTimeoutEventId) {
            std::lock_guard<std::mutex> lock(delaysMutex);
            delays.push_back(timeout->getDelay());
        }
        return static_cast<int>(OMEventConsumed);
    };
    ManualTimerManager::ScopedSource defaultSource(nullptr);
    OMTimerManager manager(100, 100, false);
    ScopedTimerService service(&manager);
    chart->scheduleTimeout(30000, nullptr);
    chart->scheduleTimeout(1000, nullptr);
    // From here the manager ticks by itself. The 30000 ms pass in simulated time, well inside the
    // 10 second limit of the wait.
    manager.start();
    ASSERT_TRUE(WaitFor([&] { return chart.timeoutsSeen() == 2; }, std::chrono::seconds(10)));
    EXPECT_EQ(manager.getElapsedTime(), 30000u);
    manager.cleanup();
    std::lock_guard<std::mutex> lock(delaysMutex);
    EXPECT_EQ(delays, (std::vector<std::int32_t>{1000, 30000}));
}

TEST(OMTimerManager, RealTickTimerDeliversAfterTheDelay) {
    TimedChart chart;
    ManualTimerManager::ScopedSource defaultSource(nullptr);
    OMTimerManager manager(100, 100, true);
    ScopedTimerService service(&manager);
    // Written on the chart's thread and read by the test thread, hence atomic.
    std::atomic<std::uint32_t> elapsedAtArrival{0};
    chart->step = [&](Chart&, IOxfEvent* event) {
        if (event->getId() == OMTimeoutEventId) elapsedAtArrival = manager.getElapsedTime();
        return static_cast<int>(OMEventConsumed);
    };
    manager.start();
    chart->scheduleTimeout(300, nullptr);
    ASSERT_TRUE(WaitFor([&] { return chart.timeoutsSeen() == 1; }));
    // At least 300, not exactly: the time can move on between posting and dispatch.
    EXPECT_GE(elapsedAtArrival.load(), 300u);
    manager.cleanup();
}

// Across 2^31 ms pending timeouts keep their remaining delay.
TEST(OMTimerManager, TimeoutsPendingAcrossTheWrapOfBit31FireAfterTheirDelay) {
    TimedChart chart;
    ManualTimerManager timers(false);
    chart->scheduleTimeout(0x7FFFFFF0, nullptr);
    ASSERT_TRUE(WaitFor([&] { return timers->getBusyCount() == 0; }));
    timers->step();
    ASSERT_EQ(timers->getElapsedTime(), 0x7FFFFFF0u);
    chart->scheduleTimeout(100, nullptr);   // due 0x80000054
    chart->scheduleTimeout(5000, nullptr);  // due 0x80001378
    // The time reaches 0x80000054, and bit 31 is then cleared from it and from the pending due
    // time. 0x80001378 becomes 0x1378 = 4984, which is 84 + 4900, so the remaining delay of 4900
    // is kept.
    timers->step();
    EXPECT_EQ(timers->getElapsedTime(), 0x54u) << "bit 31 cleared";
    EXPECT_EQ(timers->getPendingCount(), 1);
    timers->step();
    EXPECT_EQ(timers->getElapsedTime(), 0x54u + 4900u);
    ASSERT_TRUE(WaitFor([&] { return chart.timeoutsSeen() == 3; }));
}

TEST(OMTimerManager, CleanupDeletesPendingTimeoutsAndTheirChartsForgetThem) {
    TimedChart chart;
    ManualTimerManager timers(true);
    chart->timeoutHandle = chart->scheduleTimeout(1000, nullptr);
    IOxfTimeout* cancelled = chart->scheduleTimeout(2000, nullptr);
    chart->cancelTimeout(cancelled);
    // Moves the time to 100 without reaching either due time, so that the return to 0 after the
    // clean-up is a visible change.
    timers.tick();
    timers->cleanup();
    EXPECT_EQ(chart->timeoutHandle, nullptr);
    EXPECT_EQ(timers->getPendingCount(), 0);
    EXPECT_EQ(timers->getElapsedTime(), 0u);
}

// A service being removed (its manager destroyed) is never called after the
// removal returns: the removal waits for an event thread inside a call on it.
TEST(OMTimerService, RemovalWaitsForAnEventThreadInsideACallOnTheService) {
    struct BlockingService : FakeTimerService {
        // Called by the event thread when work arrives. It announces itself and spins until the
        // test opens it, so the removal can be attempted while the call is in progress.
        void incrementBusyCount() override {
            entered = true;
            while (!open) std::this_thread::yield();
            FakeTimerService::incrementBusyCount();
        }
        std::atomic<bool> entered{false}, open{false};
    } service;
    TimedChart chart;
    OMTimerService::install(&service);
    ASSERT_TRUE(chart->send(new EvA(1)));
    ASSERT_TRUE(WaitFor([&] { return service.entered.load(); }));

    std::atomic<bool> removed{false};
    // The removal runs on a thread of its own because it blocks until the service is opened; on
    // the test thread it would never return.
    std::thread remover([&] {
        OMTimerService::install(nullptr);
        removed = true;
    });
    // The service is already unpublished while the removal is still waiting: new calls are kept
    // out first, then the one in progress is waited for.
    ASSERT_TRUE(WaitFor([] { return OMTimerService::installed() == nullptr; }));
    EXPECT_FALSE(removed) << "returned while the event thread was inside the service";
    service.open = true;
    remover.join();
    EXPECT_TRUE(removed);
    ASSERT_TRUE(WaitFor([&] { return chart->seenCountOf(EvA::kId) == 1; }));
    // Taken after the removal has returned. The EvB sent next must be handled without changing it.
    const int busy = service.busy;
    ASSERT_TRUE(chart->send(new EvB(2)));
    ASSERT_TRUE(WaitFor([&] { return chart->seenCountOf(EvB::kId) == 1; }));
    EXPECT_EQ(service.busy, busy) << "no call on a removed service";
}

TEST(OMTimeout, CancelDetachesTheDestinationAndMarksIt) {
    TimedChart chart;
    // A local object that is never handed to a manager, so cancel is tested on its own: it clears
    // the destination and sets the mark.
    OMTimeout timeout(chart.chart, 10);
    EXPECT_TRUE(timeout.isTypeOf(OMTimeoutEventId));
    EXPECT_EQ(timeout.getDestination(), chart.chart);
    timeout.cancel();
    EXPECT_TRUE(timeout.isCancelled());
    EXPECT_EQ(timeout.getDestination(), nullptr);
}

TEST(OMTimeout, PoolReusesTheLastFreedTimeoutFirst) {
    ManualTimerManager timers(true);  // sets the chunk size and primes the pool
    EXPECT_GE(OMTimeout::getMemoryPool().chunkCount(), 1);
    OMTimeout* a = new OMTimeout();
    OMTimeout* b = new OMTimeout();
    // Freed in the order a, b, so the pool must hand out b first and then a.
    delete a;
    delete b;
    OMTimeout* first = new OMTimeout();
    OMTimeout* second = new OMTimeout();
    EXPECT_EQ(first, b);
    EXPECT_EQ(second, a);
    delete first;
    delete second;
}

}  // namespace
